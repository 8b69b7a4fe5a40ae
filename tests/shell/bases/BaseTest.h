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
        resetGameState();
        TestStageOne::s_showAds = false;
        moveClockPastEarlierClicks();
        runScene();
    }
    void TearDown() override {
        keys.reset();
        resetGameState();
        ShellTest::TearDown();
    }
    // The fields of the game state the scene bases write, as a fresh process has them.
    static void resetGameState() {
        GameManager* game = GameManager::sharedGameManager();
        game->m_playMode = 2;
        game->m_activityMusic = -1;
        game->m_activityEnterCount = 0;
        game->m_clickedModelKey.clear();
        game->m_isGuestLeave = false;
        game->m_clickedPlate = -1;
        game->m_clickedShelf = -1;
        game->m_foodNode.reset();
        game->m_shelfCake1.reset();
        game->m_shelfCake2.reset();
        game->m_drinkKind = -1;
        game->m_lastCompletedScene = -1;
        game->m_completedCount = 0;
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

    // A guest waiting for the activity `wish`, made the one being served (play mode 1).
    static std::string serveNewGuest(const char* wish = "P007") {
        DataPortal* save = DataPortal::getInstance();
        GuestInfo guest{save->genKeyForNewItem(), 4, 2, wish, 0};
        save->addGuest(&guest);
        GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
        return guest.guest;
    }
    // The state of the guest's row; -1 without one.
    static int guestState(const std::string& key) {
        GuestInfo guest;
        return DataPortal::getInstance()->getGuestInfo(key, &guest) == 0 ? guest.isCompleted : -1;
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
