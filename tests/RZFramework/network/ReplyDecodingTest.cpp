// Reading replies into results: the handlers of each request on bodies as
// a server (or something else) might send them.
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"
#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using rz::RZHttpCodeMap;
using rz::RZHttpInfo;
using rz::RZHttpResult;
using rz::RZHttpResultData;
using rz::RZHttpTextPair;
using rz::ResponseDataHandler;
using testsupport::encodedReply;

// One row: the request's members and the reply body go in, and the code, verdict and payload are
// what must come out. The members matter because several handlers build their payload from what
// was sent instead of from the reply.
struct ReplyCase {
    const char* what;
    ResponseDataHandler handler;
    std::vector<std::string> params;
    std::string body;  // as it comes over the wire
    int code;
    int rt;
    RZHttpResultData data;
};

// Calls a handler directly, with no client, server or thread involved. The handler's return value
// becomes the result's code, while `rt`, the payload and the message are written into the result
// by the handler. With `responseAuth` 1 the body is deciphered first; with 0 it is read as it
// stands.
RZHttpResult handle(const ReplyCase& c, int responseAuth = 1) {
    RZHttpInfo request;
    request.params = c.params;
    request.responseAuth = responseAuth;
    request.responseBody = c.body;
    RZHttpResult result;
    result.code = c.handler(request, result);
    return result;
}

const std::vector<std::string> kNoMembers;
// Members are a flat list in which each name is followed by its value, so "a1" is the value of
// "appcode".
const std::vector<std::string> kLogin{"appcode", "a1", "pw", "p1"};
const std::vector<std::string> kRegister{"code", "t1", "pw", "p1", "udid", "U"};
const std::vector<std::string> kChange{"code", "t1", "account", "acc", "oldpw", "o", "newpw", "n"};
// The array travels as a single value holding JSON text, not as separate list entries.
const std::vector<std::string> kThreeCodes{"appcodes", R"(["a1","a2","a3"])"};

// Separates a reply that was understood from one that was not. A readable verdict gives code 0
// even when the server refuses, as with `rt` 3, and an unreadable reply gives code -5 with `rt`
// -1. A server that really sends -1 is treated like one that sent no verdict. A missing appcode is
// handled in two ways: ulogin reports -5, while aregist keeps code 0 and turns only `rt` into -1.
TEST(ReplyDecodingTest, EachHandlerReadsItsReply) {
    const auto dflt = RZHttpClient::defaultResponseDataHandler;
    const auto ulogin = RZHttpClient::getAppUserIDResponseDataHandler;
    const auto aregist = RZHttpClient::registerAppUserResponseDataHandler;
    const auto codes = RZHttpClient::getTovanCodeListResponseDataHandler;
    // Payload rows worth tracing: write-back returns the "a1" that was sent and ignores the
    // reply's "other", and changepassword returns the account and the new password, not the code.
    // For gettovancodes, three app codes meet the reply ["t1",5]: "a1" pairs with "t1", "a2" gets
    // an empty text because 5 is not a text, and "a3" is left out because the reply is shorter.
    // When an app code is repeated, its first pairing stays.
    const ReplyCase cases[] = {
        {"validate, rt 0", dflt, kNoMembers, encodedReply(R"({"data":{"rt":0}})"), 0, 0, {}},
        {"a verdict other than 0", dflt, kNoMembers, encodedReply(R"({"data":{"rt":3}})"), 0, 3, {}},
        {"rt cut toward zero", dflt, kNoMembers, encodedReply(R"({"data":{"rt":2.9}})"), 0, 2, {}},
        {"names in any case", dflt, kNoMembers, encodedReply(R"({"DATA":{"Rt":0}})"), 0, 0, {}},
        {"rt -1", dflt, kNoMembers, encodedReply(R"({"data":{"rt":-1}})"), -5, -1, {}},
        {"rt missing", dflt, kNoMembers, encodedReply(R"({"data":{}})"), -5, -1, {}},
        {"rt a text", dflt, kNoMembers, encodedReply(R"({"data":{"rt":"0"}})"), -5, -1, {}},
        {"rt true", dflt, kNoMembers, encodedReply(R"({"data":{"rt":true}})"), -5, -1, {}},
        {"data not an object", dflt, kNoMembers, encodedReply(R"({"data":[0]})"), -5, -1, {}},
        {"no data", dflt, kNoMembers, encodedReply(R"({"rt":0})"), -5, -1, {}},
        {"not JSON", dflt, kNoMembers, encodedReply("rt=0"), -5, -1, {}},
        {"not base64 of whole blocks", dflt, kNoMembers, "!!not base64!!", -5, -1, {}},
        {"base64 of 5 bytes", dflt, kNoMembers, rz::RZNetworkUtils::base64Encode("12345"), -5, -1, {}},
        {"plain JSON where a cipher was asked for", dflt, kNoMembers, R"({"data":{"rt":0}})", -5, -1, {}},
        {"empty body", dflt, kNoMembers, "", -5, -1, {}},

        {"ulogin", ulogin, kRegister, encodedReply(R"({"data":{"rt":0,"appcode":"a9"}})"), 0, 0, std::string("a9")},
        {"ulogin without appcode", ulogin, kRegister, encodedReply(R"({"data":{"rt":0}})"), -5, -1, {}},
        {"ulogin with a numeric appcode", ulogin, kRegister, encodedReply(R"({"data":{"rt":0,"appcode":9}})"), -5,
         -1, {}},
        {"ulogin refused", ulogin, kRegister, encodedReply(R"({"data":{"rt":4}})"), 0, 4, {}},

        {"alogin with write-back", RZHttpClient::writebackAppUserIDResponseDataHandler, kLogin,
         encodedReply(R"({"data":{"rt":0,"appcode":"other"}})"), 0, 0, std::string("a1")},
        {"alogin with write-back, no appcode sent", RZHttpClient::writebackAppUserIDResponseDataHandler,
         kNoMembers, encodedReply(R"({"data":{"rt":0}})"), 0, 0, std::string()},
        {"alogin without write-back", dflt, kLogin, encodedReply(R"({"data":{"rt":0}})"), 0, 0, {}},

        {"aregist", aregist, kNoMembers, encodedReply(R"({"data":{"rt":0,"appcode":"a7","pw":"p7"}})"), 0, 0,
         RZHttpTextPair("a7", "p7")},
        {"aregist without appcode", aregist, kNoMembers, encodedReply(R"({"data":{"rt":0}})"), 0, -1, {}},
        {"aregist with a numeric pw", aregist, kNoMembers,
         encodedReply(R"({"data":{"rt":0,"appcode":"a7","pw":7}})"), 0, 0, RZHttpTextPair("a7", "")},
        {"aregist refused", aregist, kNoMembers, encodedReply(R"({"data":{"rt":2,"appcode":"a7"}})"), 0, 2, {}},

        {"uregist", RZHttpClient::registerTovanUserResponseDataHandler, kRegister,
         encodedReply(R"({"data":{"rt":0}})"), 0, 0, RZHttpTextPair("t1", "p1")},
        {"changepassword", RZHttpClient::changePasswordResponseDataHandler, kChange,
         encodedReply(R"({"data":{"rt":0}})"), 0, 0, RZHttpTextPair("acc", "n")},

        {"gettovancodes pairs in step", codes, kThreeCodes,
         encodedReply(R"({"data":{"rt":0,"tovancodes":["t1",5]}})"), 0, 0,
         RZHttpCodeMap{{"a1", "t1"}, {"a2", ""}}},
        {"gettovancodes keeps an app code's first pairing", codes, {"appcodes", R"(["a1","a1"])"},
         encodedReply(R"({"data":{"rt":0,"tovancodes":["t1","t2"]}})"), 0, 0, RZHttpCodeMap{{"a1", "t1"}}},
        {"gettovancodes without tovancodes", codes, kThreeCodes, encodedReply(R"({"data":{"rt":0}})"), -5, -1, {}},
        {"gettovancodes with tovancodes not an array", codes, kThreeCodes,
         encodedReply(R"({"data":{"rt":0,"tovancodes":"t1"}})"), -5, -1, {}},
        {"gettovancodes without the request's array", codes, kNoMembers,
         encodedReply(R"({"data":{"rt":0,"tovancodes":[]}})"), -5, -1, {}},
    };
    for (const ReplyCase& c : cases) {
        // Names the row in a failure message. The checks below are EXPECT, so one failing row does
        // not hide the rows after it.
        SCOPED_TRACE(c.what);
        const RZHttpResult result = handle(c);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.rt, c.rt);
        // Compares the whole payload, so a handler that fills one in where the row expects none
        // fails too, as for a refused ulogin or aregist.
        EXPECT_TRUE(result.data == c.data);
    }
}

// Sends the same plain body through both settings: with 0 its `rt` of 6 is read, and with 1 the
// deciphering step fails on it and gives -5. Plain text is thus not accepted as a fallback when a
// cipher was asked for.
TEST(ReplyDecodingTest, APlainReplyIsReadUnchangedWhenNoCipherWasAskedFor) {
    const ReplyCase plain{"plain", RZHttpClient::defaultResponseDataHandler, kNoMembers, R"({"data":{"rt":6}})", 0,
                          6, {}};
    EXPECT_EQ(handle(plain, 0).rt, 6);
    EXPECT_EQ(handle(plain, 1).code, -5);
}

// `msg` is raw JSON placed into the reply as it stands, so it carries its own quotes: R"("Hi")" is
// a JSON text, not an object. The remaining fields are the expected results.
struct MessageCase {
    const char* what;
    const char* msg;
    const char* content;
    const char* url;
    int type;
};

// The message is optional extra information: however malformed it is, the code stays 0 and each
// part that cannot be read falls back to an empty text or 0. The type is expected as a text and
// read up to its first non-digit, so "12ab" gives 12, while the bare number 12 gives 0.
TEST(ReplyDecodingTest, TheServerMessageIsCopiedIntoTheResult) {
    const MessageCase cases[] = {
        {"whole", R"({"content":"Hi","url":"https://example.net","type":"3"})", "Hi", "https://example.net", 3},
        {"type read by its leading digits", R"({"content":"Hi","type":"12ab"})", "Hi", "", 12},
        {"type without digits", R"({"content":"Hi","type":"ab"})", "Hi", "", 0},
        {"type that is not a text", R"({"content":"Hi","type":12})", "Hi", "", 0},
        {"content missing", R"({"url":"u"})", "", "u", 0},
        {"content not a text", R"({"content":5})", "", "", 0},
        {"msg not an object", R"("Hi")", "", "", 0},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the full reply around the message, for example {"data":{"rt":0,"msg":"Hi"}} for
        // the last row, and enciphers it so that it takes the usual path through the handler.
        const ReplyCase reply{c.what, RZHttpClient::defaultResponseDataHandler, kNoMembers,
                              encodedReply(std::string(R"({"data":{"rt":0,"msg":)") + c.msg + "}}"), 0, 0, {}};
        const RZHttpResult result = handle(reply);
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.svrMsgContent, c.content);
        EXPECT_EQ(result.svrMsgUrl, c.url);
        EXPECT_EQ(result.svrMsgType, c.type);
    }
}

}  // namespace
