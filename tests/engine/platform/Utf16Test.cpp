#include "engine/platform/jni/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, ConvertsEveryPlaneBothWays) {
    const std::string texts[] = {"", "plain", "caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "cake \xF0\x9F\x8D\xB0!"};
    for (const std::string& text : texts) EXPECT_EQ(eng::utf16ToUtf8(eng::utf8ToUtf16(text)), text) << text;
    EXPECT_EQ(eng::utf8ToUtf16("\xF0\x9F\x8D\xB0"), std::u16string(u"\U0001F370"));
    EXPECT_EQ(eng::utf8ToUtf16("\xF0\x9F\x8D\xB0").size(), 2u);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"a\x80" "b", u"a\uFFFDb"},               // stray continuation byte
        {"a\xC3", u"a\uFFFD"},                    // cut at the end
        {"\xE4\xB8" "x", u"\uFFFD\uFFFDx"},       // cut before another character
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate, never a lone unit for Java
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::utf8ToUtf16(c.utf8), c.expected) << c.utf8;

    // Lone surrogates coming from Java.
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
