// Fuzz target: an account server's reply, read by every reply handler both
// as a plain body and as an enciphered one, and as a reply's header text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using rz::RZHttpClient;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string enciphered;
    // The encryption gets a copy, so whatever it does to its first argument, the raw input stays
    // whole for the plain-body calls and the header parse below.
    std::string scratch = bytes;
    rz::RZNetworkUtils::encryptData(scratch, enciphered);
    const rz::ResponseDataHandler handlers[] = {
        RZHttpClient::defaultResponseDataHandler,          RZHttpClient::getAppUserIDResponseDataHandler,
        RZHttpClient::writebackAppUserIDResponseDataHandler, RZHttpClient::registerAppUserResponseDataHandler,
        RZHttpClient::registerTovanUserResponseDataHandler,  RZHttpClient::changePasswordResponseDataHandler,
        RZHttpClient::getTovanCodeListResponseDataHandler,
    };
    for (const rz::ResponseDataHandler handler : handlers) {
        // Both responseAuth values meet both bodies, so a handler runs four times per input: 28
        // calls for the seven.
        for (const int responseAuth : {0, 1}) {
            for (const std::string& body : {bytes, enciphered}) {
                // Request and result are built anew inside the innermost loop, so no handler
                // starts from fields an earlier call filled in.
                rz::RZHttpInfo request;
                // A flat list in which each name is followed by its value; it stays fixed, so only
                // responseAuth and the body vary between calls.
                request.params = {"appcodes", R"(["a1","a2"])", "code", "t1", "pw", "p1"};
                request.responseAuth = responseAuth;
                request.responseBody = body;
                rz::RZHttpResult result;
                handler(request, result);
            }
        }
    }
    std::map<std::string, std::string> headers;
    rz::RZNetworkUtils::parseHttpResponseHeader(bytes, headers);
    return 0;
}
