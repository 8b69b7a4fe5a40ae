// The request name and members text each request operation sends, as the
// server deciphers them.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"

#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using testsupport::decodedEnvelope;
using testsupport::FakeJavaSide;

// Gives these tests the loopback server and the fake device values under their own suite name.
// RequestDataTest below does without it, because it calls the generators directly.
class RequestMembersTest : public testsupport::HttpClientTest {};

// `members` is the expected text between the braces of the envelope's "data" object, compared
// character for character.
struct Sent {
    const char* what;
    std::function<void()> send;
    const char* path;
    const char* members;
};

// Checks the complete path from a public operation to the deciphered body on the server. Comparing
// text instead of parsed JSON also fixes the order of the members and their escaping. For validate
// the envelope must be {"data":{"code":"t1"},"response-auth":"C"}.
TEST_F(RequestMembersTest, EachOperationSendsItsNameAndMembersInOrder) {
    // Several rows pin down a choice made by the client. Empty optional members are left out
    // entirely, as with nick, email and appcode in uregist. Autologin goes to /ulogin when the
    // first code is given and to /alogin when it is empty. Associate sends "1" for method 1 and
    // "2" for any other number, such as 5.
    const Sent cases[] = {
        {"aregist without a password", [] { RZHttpClient::registerAppUser("", nullptr, nullptr); }, "/aregist",
         R"("udid":"U","mac":"M","ifa":"I")"},
        {"aregist", [] { RZHttpClient::registerAppUser("pw1", nullptr, nullptr); }, "/aregist",
         R"("pw":"pw1","udid":"U","mac":"M","ifa":"I")"},
        {"alogin", [] { RZHttpClient::loginAppUser("a1", "p1", nullptr, nullptr, false); }, "/alogin",
         R"("appcode":"a1","pw":"p1","udid":"U","mac":"M","ifa":"I")"},
        {"validate", [] { RZHttpClient::validateTovanUserID("t1", nullptr, nullptr); }, "/validate",
         R"("code":"t1")"},
        {"uregist with the optional members empty",
         [] { RZHttpClient::registerTovanUser("t1", "", "p1", "", "", nullptr, nullptr); }, "/uregist",
         R"("code":"t1","pw":"p1","udid":"U","mac":"M","ifa":"I")"},
        {"uregist", [] { RZHttpClient::registerTovanUser("t1", "Ann", "p1", "a@b.c", "a1", nullptr, nullptr); },
         "/uregist", R"("code":"t1","nick":"Ann","pw":"p1","email":"a@b.c","appcode":"a1","udid":"U","mac":"M","ifa":"I")"},
        {"ulogin", [] { RZHttpClient::loginTovanUser("t1", "p1", nullptr, nullptr); }, "/ulogin",
         R"("code":"t1","pw":"p1","udid":"U","mac":"M","ifa":"I")"},
        {"autologin without a maker-account code", [] { RZHttpClient::autoLoginUser("", "tp", "a1", "ap", nullptr, nullptr); },
         "/alogin", R"("appcode":"a1","pw":"ap","udid":"U","mac":"M","ifa":"I")"},
        {"autologin with one", [] { RZHttpClient::autoLoginUser("t1", "tp", "a1", "ap", nullptr, nullptr); },
         "/ulogin", R"("code":"t1","pw":"tp","udid":"U","mac":"M","ifa":"I")"},
        {"associate by method 1", [] { RZHttpClient::associateUserID("t1", "a1", 1, nullptr, nullptr); },
         "/associate", R"("code":"t1","appcode":"a1","method":"1")"},
        {"associate by any other method", [] { RZHttpClient::associateUserID("t1", "a1", 5, nullptr, nullptr); },
         "/associate", R"("code":"t1","appcode":"a1","method":"2")"},
        {"update", [] { RZHttpClient::updateUserInfo("t1", "acc", "Ann", nullptr, nullptr); }, "/update",
         R"("code":"t1","account":"acc","nick":"Ann")"},
        {"changepassword", [] { RZHttpClient::changePassword("t1", "acc", "old", "new", nullptr, nullptr); },
         "/changepassword", R"("code":"t1","account":"acc","oldpw":"old","newpw":"new")"},
        {"validlogin", [] { RZHttpClient::validateOtherLogin("a1", "d1", nullptr, nullptr); }, "/validlogin",
         R"("appcode":"a1","devicecd":"d1")"},
        {"gettovancodes of none", [] { RZHttpClient::getTovanCodeList({}, nullptr, nullptr); }, "/gettovancodes",
         R"("appcodes":[])"},
        {"gettovancodes", [] { RZHttpClient::getTovanCodeList({"a1", "a\"2"}, nullptr, nullptr); },
         "/gettovancodes", R"("appcodes":["a1","a\"2"])"},
        {"escaped values", [] { RZHttpClient::updateUserInfo("q\"t", "back\\slash", "line\nbreak", nullptr, nullptr); },
         "/update", R"("code":"q\"t","account":"back\\slash","nick":"line\nbreak")"},
    };
    // All operations are issued before anything is checked, and the results are matched by index
    // below, so the test also relies on requests arriving in the order they were made.
    for (const Sent& c : cases) c.send();
    // Must be an ASSERT: with fewer requests than rows, the indexing below would run past the end.
    ASSERT_TRUE(server->waitForRequests(std::size(cases)));

    const auto requests = server->requests();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(requests[i].path, cases[i].path);
        // Empty when the body does not decipher, which makes the comparison below fail.
        const std::string envelope = decodedEnvelope(requests[i].body);
        EXPECT_EQ(envelope, std::string(R"({"data":{)") + cases[i].members + R"(},"response-auth":"C"})");
        // Guards the expected texts as well: a row with wrong escaping could match and still not
        // be JSON. cJSON_Parse() gives null for such text, which cJSON_IsObject() reports as false
        // and cJSON_Delete() accepts.
        cJSON* parsed = cJSON_Parse(envelope.c_str());
        EXPECT_TRUE(cJSON_IsObject(parsed));
        cJSON_Delete(parsed);
    }
}

// The questions are read back with no frame run and no wait in between, so they must have been
// asked before registerAppUser() returned, on the calling thread.
TEST_F(RequestMembersTest, DeviceValuesAreAskedOfThePlatformOnTheFrameThreadInOrder) {
    RZHttpClient::registerAppUser("", nullptr, nullptr);
    RZHttpClient::validateTovanUserID("t1", nullptr, nullptr);  // carries no device values
    std::vector<int> asked;
    for (const FakeJavaSide::Request& r : java->requests()) {
        // Other kinds of call to the Java side are skipped; only requests for a text count here.
        if (r.kind == FakeJavaSide::Kind::RetString) asked.push_back(r.action);
    }
    // This order matches the members udid, mac and ifa, which the fixture answers with "U", "M"
    // and "I". Exactly three entries also show that validate asked for nothing.
    EXPECT_EQ(asked, (std::vector<int>{67, 66, 65}));
    ASSERT_TRUE(server->waitForRequests(2));
}

// One direct generator call: the members given, then the expected return code, the text written
// and whether the assertion message is logged.
struct Generated {
    const char* what;
    rz::RequestDataGenerator generator;
    std::vector<std::string> params;
    int code;
    const char* text;
    bool logsAssertion;
};

// The two generators treat a bad shape differently. The default one needs complete name and value
// pairs, so three texts give -1 and no output, without a log entry. The one for code lists expects
// exactly two texts and logs an assertion otherwise: one text gives -1, while with three it still
// writes the first two and returns 0.
TEST(RequestDataTest, GeneratorsRefuseMemberListsOfTheWrongShape) {
    const auto members = RZHttpClient::defaultRequestDataGenerator;
    const auto codes = RZHttpClient::getTovanCodeListRequestDataGenerator;
    const Generated cases[] = {
        {"no members", members, {}, 0, "", false},
        {"an odd number of texts", members, {"code", "t1", "pw"}, -1, "", false},
        {"the array and its name", codes, {"appcodes", R"(["a1"])"}, 0, R"("appcodes":["a1"])", false},
        {"the name alone", codes, {"appcodes"}, -1, "", true},
        {"one text too many", codes, {"appcodes", "[]", "extra"}, 0, R"("appcodes":[])", true},
    };
    for (const Generated& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each row, so a message logged by one row cannot satisfy the check of
        // another.
        eng::LogCapture log;
        std::string out;
        EXPECT_EQ(c.generator(c.params, out), c.code);
        EXPECT_EQ(out, c.text);
        // The match includes the position named in the message, so moving that assertion within
        // the client's source can mean updating this text.
        EXPECT_EQ(log.contains("RZHttpClient function:getTovanCodeListRequestDataGenerator line:705"),
                  c.logsAssertion);
    }
}

// Follows a failure on the worker back to the caller. The task is built by hand to give it a lone
// name without a value, which the default generator turns into -1.
TEST_F(RequestMembersTest, MembersThatCannotBeWrittenGiveMinusOneWithoutARequest) {
    testsupport::ResultRecorder* r = recorder();
    auto info = std::make_unique<rz::RZHttpInfo>();
    info->url = RZHttpClient::m_accountAPI + "validate";
    info->method = "POST";
    info->params = {"code"};
    info->requestDataGenerator = RZHttpClient::defaultRequestDataGenerator;
    info->responseDataHandler = RZHttpClient::defaultResponseDataHandler;
    info->target = rz::RZCallbackTarget(r);
    info->selector = onResult();
    // Queueing succeeds even though the members are bad; the failure shows only when the task is
    // carried out, and it is reported through the callback.
    ASSERT_EQ(RZHttpClient::getInstance()->addHttpTask(std::move(info)), 0);
    // Without this wait the frame could run before the worker has handed over the result, and the
    // recorder would still be empty.
    ASSERT_TRUE(waitForHandOver());
    nextFrame();
    ASSERT_EQ(r->seen.size(), 1u);
    EXPECT_EQ(r->seen[0].code, -1);
    // Checked after the result has been delivered, when the task is finished, so an empty list
    // means that nothing was sent for it.
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
