// A good's grey image, drawn for real.
#include <gtest/gtest.h>

#include "engine/node/Scene.h"
#include "room/goods/PotSprite.h"
#include "tests/support/GLTestFixture.h"

namespace {

using eng::Color4B;
using rendertest::colorNear;

// The fixture adds nothing of its own, so the scene, the PNG writer and the pixel reader used
// below come from the GL base class.
class GoodsGreyTest : public rendertest::GLTest {};

TEST_F(GoodsGreyTest, TheGreyIsALittleDarkerThanTheImagesBrightnessAndTheGoodStaysInPlace) {
    eng::Scene* scene = runScene();
    // One flat colour fills all 1200 pixels, so a sample anywhere inside the sprite has a single
    // expected value, before and after the change.
    const std::string image = writePng("pot.png", 40, 30, [](int, int) { return Color4B{200, 100, 50, 255}; });
    PotSprite* pot = PotSprite::create(image, PotSprite::kCoffeePot);
    ASSERT_TRUE(pot);
    pot->setPosition(300, 200);
    scene->addChild(pot);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(300, 200), {200, 100, 50, 255}, 1));

    pot->graylightWithSprite();
    // Turning grey must not disturb the layout: position, centre anchor and the 40 x 30 size are
    // compared before the next frame is drawn.
    EXPECT_EQ(pot->getPosition(), eng::Point(300, 200));
    EXPECT_EQ(pot->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(pot->getContentSize(), eng::Size(40, 30));
    drawFrame();
    // 0.2 x 200 + 0.4 x 100 + 0.3 x 50 = 95: the weights add up to 0.9.
    EXPECT_TRUE(colorNear(pixelAt(300, 200), {95, 95, 95, 255}, 1));
    // Around its centre the image reaches 20 pixels sideways and 15 down, so this sample lies one
    // pixel inside a corner.
    EXPECT_TRUE(colorNear(pixelAt(300 - 19, 200 - 14), {95, 95, 95, 255}, 1)) << "the whole image";
}

}  // namespace
