/*
 * Builds two small scenes out of layers, sprites, a progress timer and a text label, renders each
 * to an image off its root node and hands that image to matchesGolden under a fixed name. Each
 * test puts its nodes under a running scene, then captures a rectangle as large as its background,
 * so the picture has no uncovered border. The golden names "composite" and "label-ttf" tie each
 * test to its stored picture.
 */
#include <gtest/gtest.h>

#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

// Small pictures compared with the images under tests/data/engine/render:
// opaque pixels exactly, blended ones within 2 per channel. Run with
// GAME_BLESS_GOLDENS=1 to write them anew after a deliberate change.
namespace rendertest {
namespace {
using eng::Color4B;

using GoldenImageTest = GLTest;

TEST_F(GoldenImageTest, GradientRotatedSpriteTintAndRadialProgress) {
    eng::Scene* scene = runScene();
    eng::Node* root = eng::Node::create();
    scene->addChild(root);
    eng::LayerGradient* background =
        eng::LayerGradient::create(Color4B{20, 20, 80, 255}, Color4B{200, 200, 40, 255}, eng::Point(1, 1));
    background->setContentSize({64, 48});
    root->addChild(background);
    // Four different corner colours make a flip, a mirror or a wrong turn visible; a plain square
    // would look the same after any of them.
    const std::string quadrants = writePng("q.png", 2, 2, [](int x, int y) {
        if (y == 0) return x == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x == 0 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255};
    });
    eng::Sprite* rotated = eng::Sprite::create(quadrants);
    rotated->getTexture()->setAliasTexParameters();
    rotated->setScale(8);
    rotated->setRotation(30);
    rotated->setPosition(16, 24);
    root->addChild(rotated);
    eng::Sprite* glass = eng::Sprite::create(quadrants);
    glass->setScale(10);
    glass->setColor({255, 128, 0});
    // 100 of 255 is about 39 percent, so the tinted square mixes with the gradient behind it and
    // its pixels are blended ones.
    glass->setOpacity(100);
    glass->setPosition(40, 30);
    root->addChild(glass);
    eng::ProgressTimer* progress = eng::ProgressTimer::create(eng::Sprite::create(quadrants));
    progress->getSprite()->getTexture()->setAliasTexParameters();
    progress->setScale(7);
    progress->setPercentage(40);
    progress->setPosition(52, 12);
    root->addChild(progress);
    // The capture hands over a reference that adopt takes on; the assertion below stops the test
    // before a null image is dereferenced.
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(eng::newImageOfNode(root, eng::Rect(0, 0, 64, 48)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(matchesGolden(*image, "composite"));
}

TEST_F(GoldenImageTest, TrueTypeTextOnColour) {
    eng::Scene* scene = runScene();
    eng::LayerColor* panel = eng::LayerColor::create(Color4B{40, 90, 40, 255}, 72, 28);
    scene->addChild(panel);
    eng::LabelTTF* label = eng::LabelTTF::create("Tea 42", "Arial", 18);
    label->setColor({255, 230, 120});
    // Half of 72 x 28, the middle of the panel.
    label->setPosition(36, 14);
    panel->addChild(label);
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(eng::newImageOfNode(panel, eng::Rect(0, 0, 72, 28)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(matchesGolden(*image, "label-ttf"));
}

}  // namespace
}  // namespace rendertest
