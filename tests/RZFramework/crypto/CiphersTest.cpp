/*
 * Checks the AES and triple DES helpers of RZNetworkUtils against ciphertexts made by OpenSSL,
 * along with the helper that stretches a text into key or vector bytes. The table run encodes a
 * text, compares the result in Base64, then decodes the same bytes, so both directions must agree
 * with OpenSSL and with each other. The later tests cover how padding grows the output and which
 * ciphertexts must yield no plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace {

using rz::RZNetworkUtils;

// The buffer starts out filled with 0x7f, so a byte the helper fails to write shows up as a
// mismatch instead of passing for a zero.
std::string fixedBytes(const std::string& text, size_t n) {
    std::string buffer(n, '\x7f');
    RZNetworkUtils::generateFixLengthByteArray(text, reinterpret_cast<unsigned char*>(buffer.data()), n);
    return buffer;
}

// A short text is repeated from its start until n bytes are filled: "RZKey" fits three times into
// 16 bytes and leaves room for one more R. A long one is cut, so the 20-character text loses its
// last four.
TEST(FixedLengthKey, RepeatsCutsOrZeroes) {
    EXPECT_EQ(fixedBytes("", 24), std::string(24, '\0'));
    EXPECT_EQ(fixedBytes("abc", 8), "abcabcab");
    EXPECT_EQ(fixedBytes("0123456789abcdefghij", 16), "0123456789abcdef");
    EXPECT_EQ(fixedBytes("0123456789abcdefghijklmn", 24), "0123456789abcdefghijklmn");
    EXPECT_EQ(fixedBytes("RZKey", 16), "RZKeyRZKeyRZKeyR");
}

// Expected ciphertexts come from OpenSSL on the command line, with the key
// and vector bytes that generateFixLengthByteArray makes of the texts:
//   printf '%s' "$PLAIN" | openssl enc -aes-128-cbc -K <key hex> -iv <iv hex> | base64 -w0
//   printf '%s' "$PLAIN" | openssl enc -des-ede3-cbc -K <key hex> -iv <iv hex> | base64 -w0
struct CipherVector {
    const char* name;
    bool aes;
    std::string key, iv, plain, cipherBase64;
};
const CipherVector kVectors[] = {
    // key 525a4b6579525a4b6579525a4b657952, iv 525a566563746f72525a566563746f72
    {"aes one block", true, "RZKey", "RZVector", "hello, princess", "NoqXodvJfdt7XWAXBU/Ygg=="},
    // all-zero key and iv
    {"aes zero key", true, "", "", "42", "0d2+CUHEdrqus6aUZDeQ5Q=="},
    {"aes zero key, empty text", true, "", "", "", "AUPbY+5msM3/n2mRdoAVHg=="},
    // key 616263 repeated to 24 bytes, iv 78797a78797a7879
    {"triple des", false, "abc", "xyz", "The guest wishes for tea.", "IJ0nIGggtUMTN3tgMzzCeihuJFpURfH5YkOAeYn7BO8="},
    // all-zero 24-byte key and 8-byte iv
    {"triple des zero key, empty text", false, "", "", "", "fkIoInc2ZsA="},
    {"triple des zero key, one block", false, "", "", "12345678", "Yt2OSmFOGvlcLhTFm/qjUA=="},
};

TEST(Ciphers, MatchOpenSslAndRoundTrip) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.name);
        const std::string cipher = v.aes ? RZNetworkUtils::AESEncode(v.key, v.iv, v.plain)
                                         : RZNetworkUtils::tripleDESEncode(v.key, v.iv, v.plain);
        EXPECT_EQ(RZNetworkUtils::base64Encode(cipher), v.cipherBase64);
        const auto plain = v.aes ? RZNetworkUtils::AESDecode(v.key, v.iv, cipher)
                                 : RZNetworkUtils::tripleDESDecode(v.key, v.iv, cipher);
        // Stops the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, v.plain);
    }
}

// A text that already fills whole blocks gets one more: 8 bytes become 16 under triple DES, 16
// become 32 under AES.
TEST(Ciphers, PaddingAlwaysAddsAtLeastOneByte) {
    EXPECT_EQ(RZNetworkUtils::tripleDESEncode("k", "v", "").size(), 8u);
    EXPECT_EQ(RZNetworkUtils::tripleDESEncode("k", "v", "8 bytes!").size(), 16u);
    EXPECT_EQ(RZNetworkUtils::AESEncode("k", "v", std::string(16, 'a')).size(), 32u);
    const std::string binary("\0\xff\0", 3);
    EXPECT_EQ(RZNetworkUtils::AESDecode("k", "v", RZNetworkUtils::AESEncode("k", "v", binary)), binary);
}

TEST(Ciphers, BrokenCiphertextGivesNoPlainText) {
    const std::string aes = RZNetworkUtils::AESEncode("RZKey", "RZVector", "hello, princess");
    const std::string des = RZNetworkUtils::tripleDESEncode("abc", "xyz", "The guest wishes for tea.");
    // The 15-byte text and one padding byte make a single block, so changing its last cipher byte
    // garbles the whole decrypted block, padding included.
    std::string badPadding = aes;
    badPadding.back() = static_cast<char>(badPadding.back() ^ 0x5A);
    // CBC carries no checksum, so a wrong key shows only through broken padding. The fixed texts
    // keep that outcome repeatable.
    const std::vector<std::pair<const char*, std::string>> aesCases = {
        {"empty", ""}, {"part of a block", aes.substr(0, 15)}, {"a block and a byte", aes + "x"},
        {"bad padding", badPadding}, {"other key", RZNetworkUtils::AESEncode("other", "RZVector", "hello")},
    };
    for (const auto& [name, cipher] : aesCases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RZNetworkUtils::AESDecode("RZKey", "RZVector", cipher).has_value());
    }
    EXPECT_FALSE(RZNetworkUtils::tripleDESDecode("abc", "xyz", des.substr(0, 12)).has_value());
    EXPECT_FALSE(RZNetworkUtils::tripleDESDecode("abc", "xyz", "").has_value());
}

}  // namespace
