#include "engine/label/Utf8.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<char32_t>;

TEST(Utf8, EveryLengthDecodesToItsCodePoint) {
    EXPECT_EQ(eng::utf8ToCodePoints("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\xB0"), (Points{'a', 0xE9, 0x4E2D, 0x1F370}));
    // The edges of each length.
    EXPECT_EQ(eng::utf8ToCodePoints("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
              (Points{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}));
}

// Whatever the bytes, the result is text: never a surrogate, never past
// U+10FFFF, each bad byte one U+FFFD.
TEST(Utf8, MalformedFormsBecomeReplacementCharacters) {
    constexpr char32_t R = 0xFFFD;
    const struct {
        std::string utf8;
        Points expected;
    } cases[] = {
        {"a\x80" "b", {'a', R, 'b'}},                 // stray continuation byte
        {"a\xC3", {'a', R}},                          // cut at the end
        {"\xE4\xB8" "x", {R, R, 'x'}},                // cut before another character
        {"\xED\xA0\x80", {R, R, R}},                  // a surrogate, U+D800
        {"\xED\xBF\xBF", {R, R, R}},                  // U+DFFF
        {"\xF4\x90\x80\x80", {R, R, R, R}},           // U+110000
        {"\xF7\xBF\xBF\xBF", {R, R, R, R}},           // the largest four-byte form
        {"\xC0\x80", {R, R}},                         // overlong NUL
        {"\xE0\x80\xAF", {R, R, R}},                  // overlong '/'
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},           // overlong U+FFFF
        {"\xFF\xFE", {R, R}},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::utf8ToCodePoints(c.utf8), c.expected) << c.utf8;
}

}  // namespace
