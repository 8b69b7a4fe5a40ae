#include "engine/label/BMFontLayout.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/Utf8.h"

namespace {

using eng::BMFontConfiguration;
using eng::TextHAlignment;

BMFontConfiguration parse(const std::string& text) {
    BMFontConfiguration font;
    EXPECT_TRUE(BMFontConfiguration::parse(text, "/fonts/", font));
    return font;
}

TEST(BMFontLayout, LinesAlignInsideTheWidestOne) {
    const BMFontConfiguration font = parse(
        "common lineHeight=10 base=8\npage id=0 file=\"f.png\"\n"
        "char id=65 x=0 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=6 page=0\n"
        "kerning first=65 second=65 amount=-2\n");
    const auto text = eng::utf8ToCodePoints("AAA\nA");
    const struct {
        TextHAlignment alignment;
        float secondLineLeft;
    } cases[] = {{TextHAlignment::Left, 1}, {TextHAlignment::Center, 1 + 4}, {TextHAlignment::Right, 1 + 8}};
    for (const auto& c : cases) {
        const eng::BMFontLayout layout = eng::layOutBMFontText(font, text, c.alignment);
        // Advances 6 less 2 of kerning: the third glyph starts at 8, the line ends
        // at its advance, 14; the second line ends at 6.
        EXPECT_EQ(layout.size, eng::Size(14, 20));
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].left, 1);
        EXPECT_FLOAT_EQ(layout.glyphs[0].top, 18);
        EXPECT_FLOAT_EQ(layout.glyphs[2].left, 9);
        EXPECT_FLOAT_EQ(layout.glyphs[3].left, c.secondLineLeft);
        EXPECT_FLOAT_EQ(layout.glyphs[3].top, 8);
    }
}

// Numbers a file can hold but no font means: out-of-range values saturate,
// page ids outside the list's range are refused, and sums of the largest
// advances and line heights stay in order instead of wrapping.
TEST(BMFontLayout, HugeNumbersInTheFileNeitherAllocateNorWrap) {
    eng::LogCapture log;
    const BMFontConfiguration font = parse(
        "common lineHeight=99999999999 base=8\n"
        "page id=0 file=\"f.png\"\npage id=2147483647 file=\"huge.png\"\npage id=-1 file=\"minus.png\"\n"
        "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=0 xadvance=2147483647 page=0\n");
    EXPECT_EQ(font.pageFiles, (std::vector<std::string>{"/fonts/f.png"}));
    EXPECT_EQ(font.lineHeight, 2147483647);
    EXPECT_TRUE(log.contains("font page id 2147483647 is not between 0 and 255; skipped"));
    EXPECT_TRUE(log.contains("font page id -1"));

    const eng::BMFontLayout layout = eng::layOutBMFontText(font, eng::utf8ToCodePoints("AAA\nA\nA"), TextHAlignment::Right);
    EXPECT_FLOAT_EQ(layout.size.width, 3 * 2147483647.0f);
    EXPECT_FLOAT_EQ(layout.size.height, 3 * 2147483647.0f);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_LT(layout.glyphs[0].left, layout.glyphs[1].left);
    EXPECT_LT(layout.glyphs[1].left, layout.glyphs[2].left);
    EXPECT_GT(layout.glyphs[3].top, layout.glyphs[4].top);
    EXPECT_GT(layout.glyphs[4].top, 0);
}

}  // namespace
