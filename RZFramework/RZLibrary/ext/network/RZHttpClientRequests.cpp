// The request operations: each builds its record (URL, members, generator
// and handler, callback) on the frame thread and hands it to the worker.
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"

namespace rz {
namespace {

std::unique_ptr<RZHttpInfo> newRequest(const char* name, std::vector<std::string> params,
                                       ResponseDataHandler handler,
                                       RequestDataGenerator generator = RZHttpClient::defaultRequestDataGenerator) {
    auto info = std::make_unique<RZHttpInfo>();
    // The name is joined on directly, so the endpoint has to end in a slash. It is copied here,
    // and a later change of m_accountAPI leaves requests already built alone.
    info->url = RZHttpClient::m_accountAPI + name;
    info->method = "POST";
    info->params = std::move(params);
    info->requestDataGenerator = generator;
    info->responseDataHandler = handler;
    // With 1, readReply deciphers the body before parsing it; with another value it parses the
    // body as received.
    info->responseAuth = 1;
    return info;
}

// Takes the list by value, so callers can pass a braced list or move one in; the device pairs
// follow the request's own members.
std::vector<std::string> withDeviceFeatures(std::vector<std::string> params) {
    RZHttpClient::addDeviceFeatureToParam(params);
    return params;
}

// Appends the member only when its value is not empty.
void addOptional(std::vector<std::string>& params, const char* name, const std::string& value) {
    // Name and value are added together or not at all, which keeps the pairs aligned. An empty
    // value drops the member instead of sending it as "".
    if (value.empty()) return;
    params.push_back(name);
    params.push_back(value);
}

void send(std::unique_ptr<RZHttpInfo> info, eng::Ref* target, SEL_HttpResult selector) {
    // This retains the target, so it has to happen on the frame thread, before the worker can see
    // the record. The dispatcher skips the callback when target or selector is null.
    info->target = RZCallbackTarget(target);
    info->selector = selector;
    RZHttpClient::getInstance()->addHttpTask(std::move(info));
}

}  // namespace

// With an empty password only the device values are sent. The text pair for the callback is taken
// from the reply, so its password is the server's "pw", not the argument.
void RZHttpClient::registerAppUser(const std::string& password, eng::Ref* target, SEL_HttpResult selector) {
    std::vector<std::string> params;
    addOptional(params, "pw", password);
    send(newRequest("aregist", withDeviceFeatures(std::move(params)), registerAppUserResponseDataHandler), target,
         selector);
}

void RZHttpClient::loginAppUser(const std::string& appCode, const std::string& password, eng::Ref* target,
                                SEL_HttpResult selector, bool writeBack) {
    // Both handlers report rt; the write-back one also copies the "appcode" sent here into the
    // result when rt is 0.
    send(newRequest("alogin", withDeviceFeatures({"appcode", appCode, "pw", password}),
                    writeBack ? writebackAppUserIDResponseDataHandler : defaultResponseDataHandler),
         target, selector);
}

void RZHttpClient::validateTovanUserID(const std::string& code, eng::Ref* target, SEL_HttpResult selector) {
    send(newRequest("validate", {"code", code}, defaultResponseDataHandler), target, selector);
}

void RZHttpClient::registerTovanUser(const std::string& code, const std::string& nick, const std::string& password,
                                     const std::string& email, const std::string& appCode, eng::Ref* target,
                                     SEL_HttpResult selector) {
    std::vector<std::string> params{"code", code};
    addOptional(params, "nick", nick);
    // Code and password are sent even when empty. The handler looks both up by these names to
    // build the callback's pair, so renaming them here would leave that pair empty.
    params.insert(params.end(), {"pw", password});
    addOptional(params, "email", email);
    addOptional(params, "appcode", appCode);
    send(newRequest("uregist", withDeviceFeatures(std::move(params)), registerTovanUserResponseDataHandler), target,
         selector);
}

void RZHttpClient::loginTovanUser(const std::string& code, const std::string& password, eng::Ref* target,
                                  SEL_HttpResult selector) {
    // On an rt of 0 the reply has to carry an "appcode" string, which becomes the result's data;
    // without it the handler returns -5.
    send(newRequest("ulogin", withDeviceFeatures({"code", code, "pw", password}), getAppUserIDResponseDataHandler),
         target, selector);
}

void RZHttpClient::autoLoginUser(const std::string& tovanCode, const std::string& tovanPassword,
                                 const std::string& appCode, const std::string& appPassword, eng::Ref* target,
                                 SEL_HttpResult selector) {
    if (!tovanCode.empty()) {
        loginTovanUser(tovanCode, tovanPassword, target, selector);
    } else {
        // Write-back makes both branches alike for the callback: on an rt of 0 the data is an app
        // code, from the reply after loginTovanUser and from the request here.
        loginAppUser(appCode, appPassword, target, selector, true);
    }
}

void RZHttpClient::associateUserID(const std::string& code, const std::string& appCode, int method,
                                   eng::Ref* target, SEL_HttpResult selector) {
    // Only 1 is sent as "1"; 0, 2 or 7 all go out as "2".
    send(newRequest("associate", {"code", code, "appcode", appCode, "method", method == 1 ? "1" : "2"},
                    defaultResponseDataHandler),
         target, selector);
}

void RZHttpClient::updateUserInfo(const std::string& code, const std::string& account, const std::string& nick,
                                  eng::Ref* target, SEL_HttpResult selector) {
    send(newRequest("update", {"code", code, "account", account, "nick", nick}, defaultResponseDataHandler), target,
         selector);
}

void RZHttpClient::changePassword(const std::string& code, const std::string& account,
                                  const std::string& oldPassword, const std::string& newPassword, eng::Ref* target,
                                  SEL_HttpResult selector) {
    // The handler reads "account" and "newpw" back from these members once rt is 0, so the names
    // have to match there.
    send(newRequest("changepassword", {"code", code, "account", account, "oldpw", oldPassword, "newpw", newPassword},
                    changePasswordResponseDataHandler),
         target, selector);
}

void RZHttpClient::validateOtherLogin(const std::string& appCode, const std::string& deviceCode, eng::Ref* target,
                                      SEL_HttpResult selector) {
    // The device code is the caller's argument, not the client's member of the same name.
    send(newRequest("validlogin", {"appcode", appCode, "devicecd", deviceCode}, defaultResponseDataHandler), target,
         selector);
}

void RZHttpClient::getTovanCodeList(const std::vector<std::string>& appCodes, eng::Ref* target,
                                    SEL_HttpResult selector) {
    std::string array;
    // The record holds only texts, so the list travels as one array text. The handler parses it
    // again and pairs it with the reply by position: a, b sent and x, y returned give a with x and
    // b with y, stopping at the shorter list.
    printArrayInJsonFormat(appCodes, array);
    send(newRequest("gettovancodes", {"appcodes", array}, getTovanCodeListResponseDataHandler,
                    getTovanCodeListRequestDataGenerator),
         target, selector);
}

}  // namespace rz
