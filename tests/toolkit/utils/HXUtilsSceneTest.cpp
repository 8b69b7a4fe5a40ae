/*
 * Drives HXUtils::showScene through its three forms and reads the running scene from the shared
 * Director after stepping frames. A time of 0 swaps on the next frame, a positive time wraps the
 * new scene in a fade, and a ready-made transition runs as given. runScene must come first, so
 * that there is a scene to replace.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using HXUtilsScene = testsupport::EngineTest;

TEST_F(HXUtilsScene, ShowSceneReplacesAtOnceOrThroughAFade) {
    runScene();
    eng::Director* director = eng::Director::shared();

    eng::Scene* plain = eng::Scene::create();
    HXUtils::showScene(plain, 0);
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), plain);

    eng::Scene* faded = eng::Scene::create();
    HXUtils::showScene(faded, 0.5f);
    stepFrames(1);
    // While the fade lasts, the transition itself is the running scene.
    auto* fade = dynamic_cast<eng::TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), faded);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    stepFrames(40);
    EXPECT_EQ(director->getRunningScene(), faded);

    eng::Scene* last = eng::Scene::create();
    HXUtils::showScene(eng::TransitionScene::create(0.2f, last));
    stepFrames(20);
    EXPECT_EQ(director->getRunningScene(), last);
}

}  // namespace
