// The endpoint settings and what the client writes to the log.
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "engine/base/Log.h"
#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using testsupport::LoopbackHttpServer;

class SettingsTest : public testsupport::HttpClientTest {};

// The account endpoint's host decides for both settings: an unresolvable m_pastroletAPI alone is
// kept by the first call, and once m_accountAPI can't be resolved the second call resets the two
// together.
TEST_F(SettingsTest, AnEndpointWhoseHostCannotBeResolvedGoesBackToTheDefaults) {
    const std::string pastrolet = RZHttpClient::m_pastroletAPI;
    RZHttpClient::m_pastroletAPI = "elsewhere.invalid:10000/";
    RZHttpClient::testServerDNS();  // the loopback server answers: kept
    EXPECT_EQ(RZHttpClient::m_accountAPI, server->endpoint());
    EXPECT_EQ(RZHttpClient::m_pastroletAPI, "elsewhere.invalid:10000/");

    RZHttpClient::m_accountAPI = "account.invalid:10000/";
    RZHttpClient::testServerDNS();
    EXPECT_EQ(RZHttpClient::m_accountAPI, "account.example.net:10000/");
    EXPECT_EQ(RZHttpClient::m_pastroletAPI, "pastrolet.example.net:10000/");
    // The setting is static, so the value saved at the start is put back for the tests that run
    // later.
    RZHttpClient::m_pastroletAPI = pastrolet;
}

TEST_F(SettingsTest, NothingTheClientLogsHoldsAKeyAPasswordOrABody) {
    testsupport::SettingsGuard guard;
    eng::LogCapture log;
    rz::RZNetworkUtils::setTripleDESKeyAndIV("key-in-the-settings-0001", "iv-00001");
    std::string body;
    // Keeps the body as it came over the wire, so that the encoded envelope can be searched for in
    // the log as well as the plain texts.
    replyWith([&body](const LoopbackHttpServer::Request& request) {
        body = request.body;
        return LoopbackHttpServer::Reply{500, "secret reply"};
    });
    RZHttpClient::changePassword("t1", "acc", "old-hunter2", "new-hunter2", nullptr, nullptr);
    ASSERT_TRUE(waitForHandOver());
    // The second request goes to a closed port, which covers a failed connection after the 500
    // reply.
    RZHttpClient::m_accountAPI = "127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/";
    RZHttpClient::loginAppUser("a1", "app-hunter2", nullptr, nullptr, true);
    ASSERT_TRUE(waitForHandOver(2));
    nextFrame();

    ASSERT_FALSE(body.empty());
    // One search for hunter2 covers the old, the new and the application password, since it is the
    // part they share.
    for (const std::string& secret : {std::string("hunter2"), std::string("key-in-the-settings"),
                                      std::string("RZGUESTROOM001"), std::string("secret reply"), body}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

}  // namespace
