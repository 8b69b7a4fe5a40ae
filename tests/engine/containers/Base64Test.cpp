/*
 * Checks which texts the base64 decoder accepts and which it refuses as a whole. A helper turns
 * the bytes into a string but keeps a refusal as nullopt, so it cannot be mistaken for empty
 * output.
 */
#include "engine/containers/Base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::optional<std::string> decode(const char* text) {
    const auto bytes = eng::base64Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

TEST(Base64, DecodesPaddedUnpaddedAndWrappedText) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TWE", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},
        {"\n\tSGVs\n  bG8s\r\n IHdv cmxk\nIQ==\n", "Hello, world!"},
        {"TQ= =", "M"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.text), std::optional<std::string>(c.bytes)) << c.text;
    EXPECT_EQ(eng::base64Decode("AP//"), (std::optional<std::vector<std::uint8_t>>{{0x00, 0xFF, 0xFF}}));
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // A lone "T" carries only six bits, less than a byte, and "TQ==TWFu" goes on after its
    // padding.
    for (const char* text : {"TW*u", "T", "TWFuT", "TQ==TWFu", "TWE==", "====", "TQ===", "SGVsbG8-"}) {
        EXPECT_EQ(decode(text), std::nullopt) << text;
    }
}

}  // namespace
