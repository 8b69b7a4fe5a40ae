#pragma once

// Default values of the account server's address and of the identity the
// requests carry. They are settings: callers replace them at run time through
// RZHttpClient::m_accountAPI and m_pastroletAPI and RZNetworkUtils::_appID and
// _version, and nothing else in the code spells them out. The envelope
// cipher's key and vector are in crypto/CipherDefaults.h.
namespace rz::account_server_defaults {

// Host name and port with a trailing slash and no scheme: requests go over
// plain HTTP to port 10000 unless a setting names "https://".
inline constexpr const char* kAccountAPI = "account.example.net:10000/";
inline constexpr const char* kPastroletAPI = "pastrolet.example.net:10000/";

// The application key: 14 upper-case letters and digits.
inline constexpr const char* kAppID = "RZGUESTROOM001";
inline constexpr const char* kVersion = "1.0";

}  // namespace rz::account_server_defaults
