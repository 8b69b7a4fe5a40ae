// What a request looks like on the wire, read by the loopback server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using rz::RZNetworkUtils;
using testsupport::decodedEnvelope;
using testsupport::LoopbackHttpServer;

class WireFormatTest : public testsupport::HttpClientTest {};

// The header lines of the protocol's own, in the order they came.
std::vector<std::string> protocolHeaders(const LoopbackHttpServer::Request& request) {
    // The outer loop runs over the received lines, not over the names, so the result keeps the
    // order of arrival. A match at position 0 makes it a prefix test.
    std::vector<std::string> lines;
    for (const std::string& line : request.headerLines) {
        for (const char* name : {"AID:", "PF:", "VS:", "Auth:"}) {
            if (line.rfind(name, 0) == 0) lines.push_back(line);
        }
    }
    return lines;
}

// Returns the text after the name, the colon and the space: for VS and the line "VS: 1.0" it skips
// 2 + 2 characters and gives 1.0. A header that didn't come gives an empty string, and the name
// must match in upper and lower case.
std::string header(const LoopbackHttpServer::Request& request, const std::string& name) {
    for (const std::string& line : request.headerLines) {
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    }
    return {};
}

TEST_F(WireFormatTest, ARequestIsOnePostOfOneBase64LineUnderTheFourHeadersInOrder) {
    RZHttpClient::validateTovanUserID("c1", nullptr, nullptr);
    ASSERT_TRUE(server->waitForRequests(1));
    const LoopbackHttpServer::Request request = server->requests().at(0);

    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/validate");
    EXPECT_EQ(protocolHeaders(request),
              (std::vector<std::string>{"AID: RZGUESTROOM001", "PF: G", "VS: 1.0", "Auth: C"}));
    // MatchesRegex has to match the whole body, so a line break inside the Base64 text would fail
    // here.
    EXPECT_THAT(request.body, ::testing::MatchesRegex("[A-Za-z0-9+/]+=*"));
    EXPECT_EQ(header(request, "Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(decodedEnvelope(request.body), R"({"data":{"code":"c1"},"response-auth":"C"})");
}

TEST_F(WireFormatTest, TheApplicationKeyVersionAndCipherKeyComeFromTheSettings) {
    testsupport::SettingsGuard guard;
    RZNetworkUtils::_appID = "TESTKEY0000001";
    RZNetworkUtils::_version = "2.5";
    // The key has the 24 bytes of a three-part Triple DES key, and the vector below has the 8
    // bytes of one cipher block.
    const std::string key = "a-key-of-twenty-four-byt";
    const std::string iv = "vector-8";
    RZNetworkUtils::setTripleDESKeyAndIV(key, iv);

    RZHttpClient::validateTovanUserID("c1", nullptr, nullptr);
    ASSERT_TRUE(waitForHandOver());  // the settings stay until the worker is done with them
    const LoopbackHttpServer::Request request = server->requests().at(0);

    EXPECT_EQ(header(request, "AID"), "TESTKEY0000001");
    EXPECT_EQ(header(request, "VS"), "2.5");
    // Deciphered here with the key and vector spelled out, not the settings.
    std::optional<std::string> plain =
        RZNetworkUtils::tripleDESDecode(key, iv, RZNetworkUtils::base64Decode(request.body));
    // Decoding gives an optional, so a failure ends the test here before the value is used.
    ASSERT_TRUE(plain.has_value());
    // addSalt4Data works in place on the deciphered text, and the comparison below is made with
    // its result, so it has to run first.
    RZNetworkUtils::addSalt4Data(*plain);
    EXPECT_EQ(*plain, R"({"data":{"code":"c1"},"response-auth":"C"})");
}

}  // namespace
