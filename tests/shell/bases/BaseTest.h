#pragma once

#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/shell/bases/TestActivity.h"
#include "tests/shell/support/ClickThrottle.h"
#include "tests/shell/support/ShellTest.h"
#include "tests/shell/support/SoundKeys.h"

namespace shelltest {

// The shell fixture with the test activity's layout, a test room for id 16
// (an empty scene tagged 16) and the game state an activity reads reset.
class BaseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeTestActivityLayout(dir.path());
        keys = std::make_unique<SoundKeys>(sound->device);
        registerTaggedScenes({16});
        TestStageOne::s_showAds = false;
        TestStageOne::s_nextFails = false;
        TestStageOne::s_handOvers = 0;
        moveClockPastEarlierClicks();
        runScene();
    }
    void TearDown() override {
        keys.reset();
        ShellTest::TearDown();
    }
    // The room leaves for the activity `id` (stage one registered for it):
    // the ids set, the intermediate scene shown, and its second gone by.
    static TestStageOne* enterFromRoom(int id) {
        SceneManager::registerScene(id, TestStageOne::scene);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 16, id);
        eng::Director::shared()->replaceScene(Middle::scene(false));
        stepFrames(1);
        stepTime(Middle::kStaySeconds + 0.05);
        return runningStage<TestStageOne>();
    }
    // Stage two as a chain reaches it: stage one's hand-over after `delay`
    // and the 0.5 s fade.
    static TestStageTwo* handOver(TestStageOne* one, float delay = 0.8f) {
        one->gotoNext(delay);
        stepTime(delay + 0.6);
        return runningStage<TestStageTwo>();
    }
    // The curtain slides in (0.54 s), the intermediate scene waits 1 s, the room shows.
    static bool reachesTheRoom() {
        stepTime(0.6);
        if (!dynamic_cast<Middle*>(eng::Director::shared()->getRunningScene()->getChildren().front())) return false;
        stepTime(Middle::kStaySeconds + 0.05);
        return runningSceneTag() == 16;
    }

    // The first node below `node` of the class, depth first.
    template <class T>
    static T* findBelow(eng::Node* node) {
        for (eng::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
            if (T* below = findBelow<T>(child)) return below;
        }
        return nullptr;
    }

    std::unique_ptr<SoundKeys> keys;
};

}  // namespace shelltest
