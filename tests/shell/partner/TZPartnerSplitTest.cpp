// The sprite cut in two through a render texture, drawn for real.
#include <gtest/gtest.h>

#include "engine/containers/Array.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "shell/partner/TZPartner.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {

using eng::Color4B;
using eng::Point;

// Cuts sprites made from generated pictures with TZPartner::SplitSprite, then checks the sizes of
// the halves, the state of the source and, after a drawn frame, single pixels. A vertical cut
// returns left then right, a horizontal one top then bottom. Picture rows count from the top,
// while positions and pixelAt count from the bottom.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

using TZPartnerSplitTest = GLTest;

TEST_F(TZPartnerSplitTest, HalvesSideBySideAndTopOverBottom) {
    eng::Scene* scene = runScene();
    // 101 x 60: red left of column 50, green on it, blue right of it; the
    // top 30 rows lighter.
    const std::string file = writePng("split.png", 101, 60, [](int x, int y) {
        // Light fills the other two channels, so the top 30 rows are white whatever their column,
        // and only the lower rows show red, green and blue.
        const uint8_t light = y < 30 ? 255 : 0;
        if (x < 50) return Color4B{255, light, light, 255};
        if (x == 50) return Color4B{light, 255, light, 255};
        return Color4B{light, light, 255, 255};
    });
    eng::Sprite* bread = eng::Sprite::create(file);
    bread->setAnchorPoint({0, 0});
    // An unusual place and anchor, so the checks after the cut would notice if the split left the
    // source moved.
    bread->setPosition(700, 500);
    scene->addChild(bread);

    eng::Array* halves = TZPartner::SplitSprite(bread, true);
    ASSERT_NE(halves, nullptr);
    ASSERT_EQ(halves->count(), 2u);
    auto* left = static_cast<eng::Sprite*>(halves->objectAtIndex(0));
    auto* right = static_cast<eng::Sprite*>(halves->objectAtIndex(1));
    // 101 / 2 = 50.5, rounded down to whole pixels.
    EXPECT_EQ(left->getTexture()->getPixelsWide(), 50) << "a 101-wide sprite halves on 50 pixels";
    EXPECT_EQ(left->getTexture()->getPixelsHigh(), 60);
    EXPECT_EQ(left->getTexture()->getReferenceCount(), 1u) << "the sprite holds the only reference";
    EXPECT_EQ(bread->getPosition(), Point(700, 500));
    EXPECT_EQ(bread->getAnchorPoint(), Point(0, 0));

    // The same sprite is cut again, which relies on the first cut having left it intact.
    eng::Array* rows = TZPartner::SplitSprite(bread, false);
    ASSERT_NE(rows, nullptr);
    auto* top = static_cast<eng::Sprite*>(rows->objectAtIndex(0));
    auto* bottom = static_cast<eng::Sprite*>(rows->objectAtIndex(1));
    EXPECT_EQ(top->getTexture()->getPixelsWide(), 101);
    EXPECT_EQ(top->getTexture()->getPixelsHigh(), 30);

    // The places do not overlap, and with the anchor at (0, 0) a pixel is the place plus the
    // column and row: (149, 159) is column 49 and row 59 of the left half.
    const struct {
        eng::Sprite* half;
        Point at;
    } placed[] = {{left, {100, 100}}, {right, {300, 100}}, {top, {100, 300}}, {bottom, {300, 300}}};
    for (const auto& p : placed) {
        p.half->setAnchorPoint({0, 0});
        p.half->setPosition(p.at);
        scene->addChild(p.half);
    }
    drawFrame();
    // Left: red, lighter above; right: blue, its first column half the
    // green middle column, which the cut at 50.5 splits.
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kRed, 1));
    EXPECT_TRUE(colorNear(pixelAt(149, 159), Color4B{255, 255, 255, 255}, 1));
    // The right half starts at 50.5, so its first pixel takes half of green column 50 and half of
    // blue column 51: 255 / 2 is about 128 in both channels.
    EXPECT_TRUE(colorNear(pixelAt(300, 100), Color4B{0, 128, 128, 255}, 2));
    EXPECT_TRUE(colorNear(pixelAt(301, 100), kBlue, 1));
    EXPECT_TRUE(colorNear(pixelAt(349, 100), kBlue, 1));
    // Top: the light rows, all three colours; bottom: the dark ones.
    EXPECT_TRUE(colorNear(pixelAt(100, 310), Color4B{255, 255, 255, 255}, 1));
    EXPECT_TRUE(colorNear(pixelAt(150, 310), Color4B{255, 255, 255, 255}, 1));
    // Columns 0, 50 and 90 of the bottom half; this cut leaves the columns whole, so the green one
    // is unmixed.
    EXPECT_TRUE(colorNear(pixelAt(300, 310), kRed, 1));
    EXPECT_TRUE(colorNear(pixelAt(350, 310), kGreen, 1));
    EXPECT_TRUE(colorNear(pixelAt(390, 310), kBlue, 1));
}

TEST_F(TZPartnerSplitTest, AHalfUnderAPixelIsRefused) {
    eng::Sprite* thin = eng::Sprite::create(writePng("thin.png", 1, 40, [](int, int) { return kRed; }));
    // Half of a width of 1 is 0.5, which leaves no whole pixel for a texture, so the result is
    // null.
    EXPECT_EQ(TZPartner::SplitSprite(thin, true), nullptr);
    ASSERT_NE(TZPartner::SplitSprite(thin, false), nullptr) << "1 x 40 cuts into two 1 x 20 rows";
    eng::Sprite* flat = eng::Sprite::create(writePng("flat.png", 40, 1, [](int, int) { return kRed; }));
    EXPECT_EQ(TZPartner::SplitSprite(flat, false), nullptr);
    EXPECT_EQ(TZPartner::SplitSprite(nullptr, true), nullptr);
}

}  // namespace
}  // namespace rendertest
