// The identity values the request headers carry, and their settings.
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/transfer/AccountServerDefaults.h"

namespace rz {

std::string RZNetworkUtils::_version = account_server_defaults::kVersion;
std::string RZNetworkUtils::_appID = account_server_defaults::kAppID;

std::string RZNetworkUtils::getAppID() { return _appID; }

std::string RZNetworkUtils::getPlatformID() { return "G"; }

std::string RZNetworkUtils::getAppVersion() { return _version; }

// "C": bodies go out enciphered (see setRequestInfo).
std::string RZNetworkUtils::getAuthMethod() { return "C"; }

}  // namespace rz
