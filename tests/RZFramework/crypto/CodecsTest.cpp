/*
 * Tests two Base64 codecs and the hex helpers. The RZNetworkUtils functions work on strings, while
 * the raw functions write into buffers of the caller; both are held to the same RFC 4648 vectors.
 * The raw decoder is then checked for how it reacts to each kind of ending, and the exported entry
 * points for the buffers they allocate and hand over to the caller.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RZFramework/RZLibrary/crypto/RZBase64.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace {

using rz::RZNetworkUtils;

// RFC 4648, section 10.
struct Base64Vector {
    std::string bytes;
    std::string text;
};
const Base64Vector kRfc4648[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

// Since 37 is odd, no value repeats within the first 256 bytes, and the values spread over the
// whole byte range: 0, 37, 74, 111 and so on. The first byte is zero, so code that treats the data
// as a C string would lose it all.
std::string bytesUpTo(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
    return bytes;
}

TEST(Base64, StandardVectorsBothWays) {
    for (const auto& vector : kRfc4648) {
        SCOPED_TRACE(vector.text);
        EXPECT_EQ(RZNetworkUtils::base64Encode(vector.bytes), vector.text);
        EXPECT_EQ(RZNetworkUtils::base64Decode(vector.text), vector.bytes);
    }
}

TEST(Base64, LongInputStaysOnOneLineAndDecodingSkipsBreaksAndPadding) {
    const std::string bytes = bytesUpTo(100);
    std::string text = RZNetworkUtils::base64Encode(bytes);
    // 100 bytes make 34 groups of three, the last one incomplete, and 34 times 4 characters is
    // 136.
    EXPECT_EQ(text.size(), 136u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::string broken = text;
    // The later position is filled first, so the blank put in at 10 does not shift where this
    // break lands. Position 60 lies between two groups of four, position 10 inside one.
    broken.insert(60, "\r\n");
    broken.insert(10, " ");
    EXPECT_EQ(RZNetworkUtils::base64Decode(broken), bytes);
    // Unpadded input decodes like padded input; a zero byte survives.
    EXPECT_EQ(RZNetworkUtils::base64Decode("Zm8"), "fo");
    EXPECT_EQ(RZNetworkUtils::base64Encode(std::string("\0\xff", 2)), "AP8=");
}

TEST(Hex, UpperCaseOutAndLenientIn) {
    EXPECT_EQ(RZNetworkUtils::hexEncode(std::string("\x00\x1f\xab\xff", 4)), "001FABFF");
    EXPECT_EQ(RZNetworkUtils::hexDecode("001fAbFF"), std::string("\x00\x1f\xab\xff", 4));
    // The digits left after skipping are 0, A, 0, B and 0, which make two pairs and one lone
    // digit.
    EXPECT_EQ(RZNetworkUtils::hexDecode("0A:0b 0"), "\x0a\x0b") << "separators skipped, unpaired digit dropped";
}

// The framework's own codec over raw buffers.
TEST(RawBase64, EncodesLikeTheStandardCodec) {
    for (const auto& vector : kRfc4648) {
        // The longest vector encodes to 8 characters, so 16 bytes hold it together with the
        // closing NUL.
        char buffer[16];
        const uint32_t length = rz::_base64Encode(reinterpret_cast<const unsigned char*>(vector.bytes.data()),
                                                  static_cast<uint32_t>(vector.bytes.size()), buffer);
        EXPECT_EQ(std::string(buffer), vector.text) << "NUL-terminated";
        EXPECT_EQ(length, vector.text.size());
    }
}

// The result is 0 for an accepted ending and 1 for a single symbol before the padding. The byte
// count is set in both cases: "Zm9vY=" answers 1 and still reports the three bytes of its first
// group.
TEST(RawBase64, DecodingEndings) {
    struct Case {
        const char* text;
        int result;
        std::string bytes;
    };
    const Case cases[] = {
        {"Zg==", 0, "f"},          // two symbols and padding: one byte
        {"Zm8=", 0, "fo"},         // three symbols and padding: two bytes
        {"Zm9v", 0, "foo"},
        {"Zg", 0, ""},             // no padding: only whole groups count
        {"Zm9vYg", 0, "foo"},
        {"Z=", 1, ""},             // one symbol before the padding is malformed
        {"Zm9vY=", 1, "foo"},      // ... after the bytes decoded before it
        {"Zm\n9v", 0, "foo"},      // a line break is no symbol
        {"=Zm9v", 0, ""},          // stops at the first "="
        {"", 0, ""},
        {"Zm9v=Zm9v", 0, "foo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned char buffer[16] = {};
        // Starting at 99 proves that the function sets the count itself, even where it decodes
        // nothing.
        uint32_t decoded = 99;
        const auto length = static_cast<uint32_t>(std::string(c.text).size());
        EXPECT_EQ(rz::_base64Decode(c.text, length, buffer, decoded), c.result);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), decoded), c.bytes);
    }
    // The length bounds the read.
    unsigned char buffer[8];
    uint32_t decoded = 0;
    // Eight characters are there, but a length of 4 admits only the first group, which gives three
    // bytes.
    EXPECT_EQ(rz::_base64Decode("Zm9vYmFy", 4, buffer, decoded), 0);
    EXPECT_EQ(decoded, 3u);
}

TEST(RawBase64, ExportedEntryPointsAllocateWithMalloc) {
    // Lengths 1 to 3 cover each padding case within one group of 4 characters, and 4 bytes spill
    // into a second group, which makes 8.
    for (uint32_t length : {1u, 2u, 3u, 4u}) {
        char* text = nullptr;
        const std::string bytes = bytesUpTo(static_cast<int>(length));
        const uint32_t encoded =
            rzbase64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), length, &text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(encoded, length < 4 ? 4u : 8u);
        EXPECT_EQ(std::string(text), RZNetworkUtils::base64Encode(bytes));

        unsigned char* decoded = nullptr;
        const uint32_t decodedLength = rzbase64Decode(text, encoded, &decoded);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), decodedLength), bytes);
        // Both buffers come from malloc and belong to the caller, so they must go back through
        // free, not delete.
        std::free(decoded);
        std::free(text);
    }
    // Any non-null start value will do: the null checked below must then have been written by the
    // call.
    unsigned char* decoded = reinterpret_cast<unsigned char*>(&decoded);
    EXPECT_EQ(rzbase64Decode("Z=", 2, &decoded), 0u);
    EXPECT_EQ(decoded, nullptr) << "a malformed ending frees the buffer";
    EXPECT_EQ(rzbase64Decode("", 0, &decoded), 0u);
    EXPECT_NE(decoded, nullptr) << "an empty result still has a buffer to free";
    std::free(decoded);
}

}  // namespace
