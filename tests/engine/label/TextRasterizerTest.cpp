#include "engine/label/TextRasterizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::TextHAlignment;
using eng::TextVAlignment;

eng::TextBitmap draw(const std::string& text, float size, float boxWidth = 0) {
    return eng::renderText(text, eng::resolveFontFile("Arial"), size, eng::Size(boxWidth, 0), TextHAlignment::Left,
                           TextVAlignment::Top);
}

// Glyphs are kept between texts by face and size: what a text draws is the
// same whether its glyphs were kept, drawn at another size in between, or
// forgotten first.
TEST(TextRasterizer, KeptGlyphsDrawTheSamePixelsAsFreshOnes) {
    eng::clearTextGlyphs();
    const std::string text = "Hearts for every guest, wrapped where the box ends.";
    const eng::TextBitmap fresh = draw(text, 20, 150);
    ASSERT_FALSE(fresh.rgba.empty());
    const eng::TextBitmap larger = draw(text, 31, 150);
    EXPECT_GT(larger.height, fresh.height) << "another size draws glyphs of its own";
    const eng::TextBitmap kept = draw(text, 20, 150);
    EXPECT_EQ(kept.width, fresh.width);
    EXPECT_EQ(kept.height, fresh.height);
    EXPECT_EQ(kept.rgba, fresh.rgba);
    eng::clearTextGlyphs();
    EXPECT_EQ(draw(text, 20, 150).rgba, fresh.rgba);
}

TEST(TextRasterizer, NoTextOrNoFontGivesNoPixels) {
    EXPECT_TRUE(draw("", 20).rgba.empty());
    EXPECT_TRUE(draw("A", 0).rgba.empty());
    EXPECT_TRUE(eng::renderText("A", "/no/such/font.ttf", 20, eng::Size(), TextHAlignment::Left, TextVAlignment::Top)
                    .rgba.empty());
}

}  // namespace
