// Reading a reply: deciphering its body, the "data" object with its "rt"
// and optional "msg", and the members each request hands to its callback.
// Member names are matched without regard to case (cJSON's lookup); texts
// count only when they are JSON strings.
#include <cjson/cJSON.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"

namespace rz {
namespace {

struct JsonDeleter {
    void operator()(cJSON* document) const { cJSON_Delete(document); }
};
using JsonDocument = std::unique_ptr<cJSON, JsonDeleter>;

JsonDocument parseJson(const std::string& text) { return JsonDocument(cJSON_ParseWithLength(text.data(), text.size())); }

const cJSON* member(const cJSON* object, const char* name) {
    return cJSON_IsObject(object) ? cJSON_GetObjectItem(object, name) : nullptr;
}

// The item's text when it is a JSON string.
std::optional<std::string> textOf(const cJSON* item) {
    if (!cJSON_IsString(item)) return std::nullopt;
    return std::string(item->valuestring);
}

// A number as the server's single-precision reading cut toward zero, kept
// inside the int range.
int truncatedInt(double value) {
    if (value != value) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    const float single = static_cast<float>(value);
    if (single >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(single);
}

// The leading digits of a text (after an optional sign); 0 without any.
int leadingInteger(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The value after the first member text equal to the name; empty without one.
std::string requestMember(const RZHttpInfo& request, const char* name) {
    for (size_t i = 0; i + 1 < request.params.size(); i += 2) {
        if (request.params[i] == name) return request.params[i + 1];
    }
    return {};
}

struct Reply {
    JsonDocument document;
    const cJSON* data = nullptr;
    int rt = -1;
};

// 0 with the reply's "data" and "rt", the server message copied into the
// result; -5 when the reply is unusable.
int readReply(const RZHttpInfo& request, RZHttpResult& result, Reply& reply) {
    std::string text;
    if (request.responseAuth == 1) {
        if (!RZNetworkUtils::decryptData(request.responseBody, text)) return -5;
    } else {
        text = request.responseBody;
    }
    reply.document = parseJson(text);
    reply.data = member(reply.document.get(), "data");
    if (!cJSON_IsObject(reply.data)) return -5;
    // An "rt" that is no number is no verdict.
    const cJSON* rt = member(reply.data, "rt");
    if (!cJSON_IsNumber(rt)) return -5;
    reply.rt = truncatedInt(rt->valuedouble);
    if (reply.rt == -1) return -5;
    if (const cJSON* message = member(reply.data, "msg")) {
        result.svrMsgContent = textOf(member(message, "content")).value_or("");
        if (auto url = textOf(member(message, "url"))) result.svrMsgUrl = *url;
        if (auto type = textOf(member(message, "type"))) result.svrMsgType = leadingInteger(type->c_str());
    }
    return 0;
}

}  // namespace

int RZHttpClient::defaultResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::getAppUserIDResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) {
        std::optional<std::string> appCode = textOf(member(reply.data, "appcode"));
        if (!appCode) return -5;
        result.data = std::move(*appCode);
    }
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::writebackAppUserIDResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) result.data = requestMember(request, "appcode");
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::registerAppUserResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) {
        std::optional<std::string> appCode = textOf(member(reply.data, "appcode"));
        // Without an app code there is nothing to hand on, and no verdict.
        if (!appCode) return 0;
        result.data = RZHttpTextPair(std::move(*appCode), textOf(member(reply.data, "pw")).value_or(""));
    }
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::registerTovanUserResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) result.data = RZHttpTextPair(requestMember(request, "code"), requestMember(request, "pw"));
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::changePasswordResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) {
        result.data = RZHttpTextPair(requestMember(request, "account"), requestMember(request, "newpw"));
    }
    result.rt = reply.rt;
    return 0;
}

int RZHttpClient::getTovanCodeListResponseDataHandler(RZHttpInfo& request, RZHttpResult& result) {
    Reply reply;
    if (const int code = readReply(request, result, reply)) return code;
    if (reply.rt == 0) {
        // The app codes as they were sent, read back from the array text.
        if (request.params.size() < 2) return -5;
        const JsonDocument sent = parseJson("{\"appcodes\" : " + request.params[1] + "}");
        const cJSON* appCodes = member(sent.get(), "appcodes");
        const cJSON* tovanCodes = member(reply.data, "tovancodes");
        if (!cJSON_IsArray(appCodes) || !cJSON_IsArray(tovanCodes)) return -5;
        RZHttpCodeMap codes;
        for (const cJSON *app = appCodes->child, *tovan = tovanCodes->child; app && tovan;
             app = app->next, tovan = tovan->next) {
            codes.emplace(textOf(app).value_or(""), textOf(tovan).value_or(""));
        }
        result.data = std::move(codes);
    }
    result.rt = reply.rt;
    return 0;
}

}  // namespace rz
