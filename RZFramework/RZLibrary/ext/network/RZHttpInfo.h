#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "RZFramework/RZLibrary/ext/network/RZCallbackTarget.h"

namespace rz {

struct RZHttpInfo;
struct RZHttpResult;
class RZHttpClient;

// The callback of a request: a member function of the target.
using SEL_HttpResult = void (eng::Ref::*)(RZHttpResult*);
#define RZ_HTTP_RESULT(member) static_cast<rz::SEL_HttpResult>(&member)

// Writes the members text from the member texts (name, value, ...); 0 on success.
using RequestDataGenerator = int (*)(const std::vector<std::string>& params, std::string& out);
// Reads the reply into the result; its return value becomes the result's code.
using ResponseDataHandler = int (*)(RZHttpInfo& request, RZHttpResult& result);

// Pair of texts: (app code, password), (code, password) or (account, new password).
using RZHttpTextPair = std::pair<std::string, std::string>;
// App code to maker-account code.
using RZHttpCodeMap = std::map<std::string, std::string>;
// What a successful request hands its callback, which may move it out.
using RZHttpResultData = std::variant<std::monostate, std::string, RZHttpTextPair, RZHttpCodeMap>;

// One request: made on the frame thread, performed and deleted on the worker.
struct RZHttpInfo {
    std::string url;
    std::string method;
    RequestDataGenerator requestDataGenerator = nullptr;
    std::vector<std::string> params;  // name, value, name, value, ...
    ResponseDataHandler responseDataHandler = nullptr;
    std::vector<std::string> headers;
    std::string requestData;  // the members text; after the set-up, the posted body
    int32_t responseAuth = 1;  // 1: the reply comes enciphered
    long statusCode = 0;
    std::string responseHeader;
    std::string responseBody;
    RZCallbackTarget target;
    SEL_HttpResult selector = nullptr;
    RZHttpClient* client = nullptr;  // whose result queue receives the result
};

// One result: made on the worker, handed to the callback on the frame thread.
struct RZHttpResult {
    int32_t code = 0;  // 0, -1 members, -3 transport, -4 status, -5 reply unusable
    int32_t rt = -1;   // the server's "rt"
    RZHttpResultData data;
    std::string svrMsgContent;
    std::string svrMsgUrl;
    int32_t svrMsgType = 0;
    RZCallbackTarget target;
    SEL_HttpResult selector = nullptr;
};

// A message from the server, kept for the application.
struct RZSvrMsg {
    std::string content;
    std::string url;
    int32_t type = 0;
};

}  // namespace rz
