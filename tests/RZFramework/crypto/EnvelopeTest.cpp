/*
 * Tests the envelope that encryptData puts around a text: XOR with two alternating bytes, then
 * triple DES, then Base64, with decryptData undoing the steps in reverse. Key, vector and scramble
 * bytes are static settings of RZNetworkUtils, so both directions must run under the same ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "RZFramework/RZLibrary/crypto/CipherDefaults.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace {

using rz::RZNetworkUtils;

class Envelope : public ::testing::Test {
protected:
    // The settings outlive a test, so the defaults are put back after each one, even when an
    // assertion ended it early. Otherwise the outcome of a test would depend on which ran before
    // it.
    void TearDown() override {
        RZNetworkUtils::setTripleDESKeyAndIV(rz::cipher_defaults::kTripleDESKey, rz::cipher_defaults::kTripleDESIV);
        RZNetworkUtils::setScrambleBytes(rz::cipher_defaults::kScrambleEvenByte,
                                         rz::cipher_defaults::kScrambleOddByte);
    }
};

TEST_F(Envelope, ScramblingIsItsOwnInverse) {
    RZNetworkUtils::setScrambleBytes(0x0F, 0xF0);
    std::string one = "A";
    // The letter A is 0x41, and 0x41 ^ 0x0F gives 0x4E.
    RZNetworkUtils::addSalt4Data(one);
    EXPECT_EQ(one, "\x4E") << "a single byte meets only the even-position byte";
    std::string text = "guest \x00\xff wish";
    const std::string plain = text;
    RZNetworkUtils::addSalt4Data(text);
    EXPECT_NE(text, plain);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), static_cast<unsigned char>('u' ^ 0xF0));
    RZNetworkUtils::addSalt4Data(text);
    EXPECT_EQ(text, plain);
    std::string empty;
    RZNetworkUtils::addSalt4Data(empty);
    EXPECT_TRUE(empty.empty());
}

// With the default settings: the scrambled bytes are 21e128b778f96abe, and
//   printf '21e128b778f96abe' | xxd -r -p |
//     openssl enc -des-ede3-cbc -K 000000000000000000000000000000000000000000000000 -iv 0000000000000000 | base64
// gives the body below.
TEST_F(Envelope, EncryptsScrambledTextWithTheDefaultSettings) {
    std::string text = "{\"rt\":0}";
    // The prefix shows that encryptData appends to the body.
    std::string body = "prefix:";
    RZNetworkUtils::encryptData(text, body);
    // The 8 scrambled bytes fill one block, so padding adds a second, and 16 bytes make 24 Base64
    // characters.
    EXPECT_EQ(body, "prefix:aFeg77h35P2DqhlBMxp5TQ==");
    EXPECT_EQ(RZNetworkUtils::hexEncode(text), "21E128B778F96ABE") << "the caller's text is left scrambled";

    std::string plain;
    ASSERT_TRUE(RZNetworkUtils::decryptData("aFeg77h35P2DqhlBMxp5TQ==", plain));
    EXPECT_EQ(plain, "{\"rt\":0}");
}

TEST_F(Envelope, RoundTripsUnderOtherSettingsAndKeepsEarlierOutput) {
    RZNetworkUtils::setTripleDESKeyAndIV("server key", "iv");
    RZNetworkUtils::setScrambleBytes(0x11, 0x22);
    EXPECT_EQ(RZNetworkUtils::getTripleDESKey(), "server key");
    EXPECT_EQ(RZNetworkUtils::getTripleDESIV(), "iv");
    std::string text = "{\"data\":{\"rt\":1,\"appcode\":\"A\"}}";
    std::string body;
    RZNetworkUtils::encryptData(text, body);
    // decryptData appends too, so these two letters stay in front of the plain text.
    std::string out = "ab";
    ASSERT_TRUE(RZNetworkUtils::decryptData(body, out));
    EXPECT_EQ(out, "ab{\"data\":{\"rt\":1,\"appcode\":\"A\"}}");
}

TEST_F(Envelope, UndecipherableBodyFailsWithoutOutput) {
    std::string text = "{\"rt\":0}";
    std::string body;
    RZNetworkUtils::encryptData(text, body);
    // The cut body holds 8 Base64 characters, which is 6 bytes and less than one block. The last
    // case decodes to 16 bytes, two whole blocks, so only the padding can give it away.
    const std::string cases[] = {"", "not base64 of whole blocks", body.substr(0, 8), "AAAAAAAAAAAAAAAAAAAAAA=="};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad);
        std::string out = "kept";
        EXPECT_FALSE(RZNetworkUtils::decryptData(bad, out));
        EXPECT_EQ(out, "kept");
    }
}

}  // namespace
