#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

eng::Scene* filled(const Color4B& colour) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(colour));
    return scene;
}

using TransitionDrawingTest = GLTest;

TEST_F(TransitionDrawingTest, AFadeDarkensTheOldSceneThenBrightensTheNewOne) {
    eng::Director* director = eng::Director::shared();
    director->runWithScene(filled(Color4B{255, 0, 0, 255}));
    stepFrames(1, 0);
    director->replaceScene(eng::TransitionFade::create(1, filled(Color4B{0, 255, 0, 255}), {0, 0, 255}));
    stepFrames(1, 0);
    // A quarter through: the old scene under half of the fade colour.
    stepFrames(15);
    EXPECT_TRUE(colorNear(pixelAt(600, 400), Color4B{127, 0, 128, 255}, 2));
    // Three quarters: the new scene under half of it.
    stepFrames(30);
    EXPECT_TRUE(colorNear(pixelAt(600, 400), Color4B{0, 127, 128, 255}, 2));
    stepFrames(20);
    EXPECT_TRUE(colorNear(pixelAt(600, 400), Color4B{0, 255, 0, 255}));
}

}  // namespace
}  // namespace rendertest
