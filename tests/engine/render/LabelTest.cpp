/*
 * Tests both kinds of text label by drawing them and reading the screen back, and by comparing
 * their content sizes. The bitmap font tests use a tiny two-glyph font written to disk, so each
 * expected pixel can be worked out by hand. The TrueType tests cannot know exact glyph shapes, so
 * they measure where the ink lies, count coloured pixels or compare two renderings with each
 * other. Labels must be in the running scene before a frame is drawn, but their sizes can be read
 * without that.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextRasterizer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class LabelTest : public GLTest {
protected:
    // Glyph 'A' red and 'B' green, 4 x 4 each, one pixel below the line top,
    // 5 apart, with 'B' pulled one closer after 'A'.
    std::string font() {
        // Plain blocks of colour stand in for letters: one pixel tells which glyph was drawn
        // there.
        writePng("font.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; });
        const std::string path = m_dir.file("font.fnt");
        testsupport::writeFile(path,
                               "info face=\"Test\" size=4 bold=0\n"
                               "common lineHeight=5 base=4 scaleW=8 scaleH=4 pages=1\n"
                               "page id=0 file=\"font.png\"\n"
                               "chars count=2\n"
                               "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0\n"
                               "char id=66 x=4 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0\n"
                               "kernings count=1\n"
                               "kerning first=65 second=66 amount=-1\n");
        return path;
    }

    // The box holding every pixel brighter than grey, in GL pixels; empty when none.
    static eng::Rect inkBox(const eng::Rect& area) {
        eng::RefPtr<eng::Image> screen = screenImage();
        // The minima start above and the maxima below any screen coordinate, so the first bright
        // pixel sets all four; maxX still at -1 means none was found.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        for (int y = static_cast<int>(area.getMinY()); y < area.getMaxY(); ++y) {
            for (int x = static_cast<int>(area.getMinX()); x < area.getMaxX(); ++x) {
                // Image rows run from the top down and GL lines from the bottom up, hence the
                // flip. Just the red channel is looked at, which is enough for white or red text
                // on black.
                if (screen->row(screen->getHeight() - 1 - y)[x * 4] > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0) return {};
        // The bounds are inclusive, so one is added: ink in columns 10 to 12 is 3 wide.
        return eng::Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                         static_cast<float>(maxY - minY + 1));
    }
};

TEST_F(LabelTest, BitmapFontLabelsPlaceGlyphsByOffsetAdvanceKerningAndLine) {
    eng::Scene* scene = runScene();
    eng::LabelBMFont* label = eng::LabelBMFont::create();
    ASSERT_TRUE(label->setFntFile(font()));
    label->setString("AB\nB");
    // Width: 'A' advances 5, the kerning takes 1 back and 'B' advances 5, giving 9. Height: two
    // lines of 5.
    EXPECT_EQ(label->getContentSize(), eng::Size(9, 10));
    // With the anchor in the lower left corner the label, scaled by 10, covers x 100 to 190 and y
    // 100 to 200, which the pixel positions below rely on.
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(100, 100);
    label->setScale(10);
    scene->addChild(label);
    drawFrame();
    // The first line starts at y 200 and its glyphs one scaled pixel lower, filling y 150 to 190:
    // 'A' from x 100 to 140, 'B' from 140 to 180.
    EXPECT_TRUE(colorNear(pixelAt(120, 170), kRed));
    EXPECT_TRUE(colorNear(pixelAt(160, 170), kGreen));
    // The second line's 'B' fills x 100 to 140 and y 100 to 140. That leaves y 140 to 150 empty
    // between the lines, and nothing to the right of x 140.
    EXPECT_TRUE(colorNear(pixelAt(120, 120), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(120, 145), kBlack)) << "the line gap";
    EXPECT_TRUE(colorNear(pixelAt(160, 120), kBlack));

    label->setOpacity(128);
    drawFrame();
    // Half-opaque red over black: 255 * 128 / 255 = 128, with 1 allowed for rounding.
    EXPECT_TRUE(colorNear(pixelAt(120, 170), Color4B{128, 0, 0, 255}, 1));
}

TEST_F(LabelTest, BitmapFontsThatCannotLoadAreRefusedWithALogLine) {
    eng::LogCapture log;
    eng::LabelBMFont* label = eng::LabelBMFont::create();
    EXPECT_FALSE(label->setFntFile(m_dir.file("none.fnt")));
    // This description can be read, but the page image it names does not exist, which must also
    // fail the load.
    testsupport::writeFile(m_dir.file("nopage.fnt"),
                           "common lineHeight=5\npage id=0 file=\"missing.png\"\nchar id=65 x=0 y=0 width=1 height=1\n");
    EXPECT_FALSE(label->setFntFile(m_dir.file("nopage.fnt")));
    EXPECT_TRUE(log.contains("none.fnt"));
    EXPECT_TRUE(log.contains("missing.png"));
    // Without a font no glyph can be measured, so the text gives an empty size.
    label->setString("AB");
    EXPECT_EQ(label->getContentSize(), eng::Size());
}

TEST_F(LabelTest, TrueTypeLabelsRenderTintableTextAlignedInTheirBox) {
    eng::Scene* scene = runScene();
    eng::LabelTTF* free = eng::LabelTTF::create("Hello", "Arial", 32);
    ASSERT_NE(free->getTexture(), nullptr);
    EXPECT_GT(free->getContentSize().width, 50);
    EXPECT_GT(free->getContentSize().height, 30);
    EXPECT_LT(free->getContentSize().height, 45);

    struct Case {
        eng::TextHAlignment h;
        eng::TextVAlignment v;
        bool left, right, top, bottom;  // which box edge the ink hugs
    } cases[] = {
        {eng::TextHAlignment::Left, eng::TextVAlignment::Top, true, false, true, false},
        {eng::TextHAlignment::Right, eng::TextVAlignment::Bottom, false, true, false, true},
        {eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        // Takes the previous case's text away, which would otherwise be counted as ink of this
        // one.
        scene->removeAllChildren();
        eng::LabelTTF* boxed = eng::LabelTTF::create("Hi", "Arial", 32, eng::Size(400, 200), c.h, c.v);
        EXPECT_EQ(boxed->getContentSize(), eng::Size(400, 200));
        boxed->setAnchorPoint(eng::Point(0, 0));
        boxed->setPosition(100, 100);
        scene->addChild(boxed);
        drawFrame();
        const eng::Rect ink = inkBox(eng::Rect(100, 100, 400, 200));
        // Stops when nothing was drawn: the empty box sits at 0, 0 and would pass for ink hugging
        // the left and bottom edges.
        ASSERT_GT(ink.size.width, 10);
        // The box covers x 100 to 500 and y 100 to 300. Ink hugs a side edge within 20 pixels and
        // the top or bottom within 30, and each comparison also fails when ink hugs an edge it
        // should not.
        EXPECT_EQ(ink.getMinX() < 120, c.left);
        EXPECT_EQ(ink.getMaxX() > 480, c.right);
        EXPECT_EQ(ink.getMaxY() > 270, c.top);
        EXPECT_EQ(ink.getMinY() < 130, c.bottom);
        if (!c.left && !c.right) {
            // A few pixels of slack, since the blank margins beside the first and last letter need
            // not be equal.
            EXPECT_NEAR(ink.getMidX(), 300, 6);
        }
    }

    // Tinted: the white glyphs take the colour.
    scene->removeAllChildren();
    eng::LabelTTF* red = eng::LabelTTF::create("HHHH", "Arial", 40);
    red->setColor({255, 0, 0});
    red->setPosition(300, 300);
    scene->addChild(red);
    drawFrame();
    eng::RefPtr<eng::Image> screen = screenImage();
    int redPixels = 0, otherPixels = 0;
    for (int y = 250; y < 350; ++y) {
        for (int x = 200; x < 400; ++x) {
            // Line y counted from the bottom is row 767 - y on a screen 768 high.
            const uint8_t* p = screen->row(767 - y) + x * 4;
            if (p[0] > 200) ++redPixels;
            // A pure red tint must remove green and blue even from the soft glyph edges, which may
            // be too dark to count as red.
            if (p[1] > 20 || p[2] > 20) ++otherPixels;
        }
    }
    EXPECT_GT(redPixels, 100);
    EXPECT_EQ(otherPixels, 0);
}

TEST_F(LabelTest, TextBreaksAtSpacesInABoxAndFontsFallBackToTheDefaultFace) {
    eng::LabelTTF* one = eng::LabelTTF::create("one two three", "Arial", 20);
    // The box height of 0 leaves the height to the text: three lines here, one for each word.
    eng::LabelTTF* wrapped = eng::LabelTTF::create("one two three", "Arial", 20, eng::Size(60, 0),
                                                   eng::TextHAlignment::Left);
    eng::LabelTTF* lines = eng::LabelTTF::create("one\ntwo\nthree", "Arial", 20);
    EXPECT_EQ(wrapped->getContentSize().width, 60);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 3 * one->getContentSize().height);
    EXPECT_FLOAT_EQ(lines->getContentSize().height, 3 * one->getContentSize().height);
    // Broken lines are aligned by their own widths, as if they had been set apart.
    const std::string font = eng::resolveFontFile("Arial");
    // Left alignment would hide the mistake looked for: a space kept at the end of a broken line
    // widens that line and moves its text when it is centred or set to the right.
    for (const auto alignment : {eng::TextHAlignment::Center, eng::TextHAlignment::Right}) {
        eng::RefPtr<eng::Image> broken = eng::RefPtr<eng::Image>::adopt(eng::newTextImage(
            "one two three", font, 20, eng::Size(60, 0), alignment, eng::TextVAlignment::Top));
        eng::RefPtr<eng::Image> apart = eng::RefPtr<eng::Image>::adopt(eng::newTextImage(
            "one\ntwo\nthree", font, 20, eng::Size(60, 0), alignment, eng::TextVAlignment::Top));
        ASSERT_TRUE(broken && apart);
        // Equal lengths are needed first, because the comparison reads as many bytes from both
        // images.
        ASSERT_EQ(broken->getDataLen(), apart->getDataLen());
        EXPECT_EQ(std::memcmp(broken->getData(), apart->getData(), broken->getDataLen()), 0);
    }

    EXPECT_TRUE(eng::FileUtils::shared().isFileExist(eng::resolveFontFile("Arial")));
    EXPECT_NE(eng::resolveFontFile("Courier"), eng::resolveFontFile("Arial"));
    eng::LogCapture log;
    EXPECT_EQ(eng::resolveFontFile("fonts/nope.ttf"), eng::resolveFontFile("Arial"));
    EXPECT_TRUE(log.contains("nope.ttf"));

    eng::LabelTTF* empty = eng::LabelTTF::create();
    EXPECT_EQ(empty->getString(), "");
    EXPECT_EQ(empty->getContentSize(), eng::Size());
    // A label that began without text must still build its picture when text arrives later.
    empty->setString("x");
    EXPECT_GT(empty->getContentSize().width, 0);
}

}  // namespace
}  // namespace rendertest
