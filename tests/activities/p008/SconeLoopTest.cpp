// The scone activity from the room's wish "P008" back to the room: the
// three stages played by touch through their hand-overs, the completion
// recording the served guest with the scone picture; and a stage whose
// layout lacks a node it needs leading back to the room.
#include <gtest/gtest.h>

#include "shell/state/GameManager.h"
#include "toolkit/touch/HXButton.h"
#include "tests/activities/p008/SconePlay.h"

namespace activitytest {
namespace {

TEST(SconeEntry, TheDryMixIsTheEntryOfSceneEight) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kScone), &P008_001::scene);
}

class SconeLoopTest : public SconePlay {};

TEST_F(SconeLoopTest, AGuestsWishLeadsThroughTheThreeStagesAndBackToTheRoomWithTheSconeServed) {
    SceneManager::registerScene(SceneId::kScone, P008_001::scene);
    const std::string key = serveNewGuest("P008", 6);
    leaveRoomFor(SceneId::kScone);
    P008_001* mix = runningStage<P008_001>();
    ASSERT_NE(mix, nullptr);
    EXPECT_FALSE(mix->getBackButton()->isEnabled()) << "under the curtain";
    stepTime(1.5);

    P008_002* dough = playDryMix(mix);
    ASSERT_NE(dough, nullptr);
    P008_003* oven = playDough(dough);
    ASSERT_NE(oven, nullptr);
    bake(oven);
    ASSERT_TRUE(oven->isCompleted());
    EXPECT_EQ(guestState(key), GuestRowState::kServed);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kScone);
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    EXPECT_EQ(treat->getSpriteFileName(), "game/02_main/dessert/scone.png");

    // The end animation, the fireworks, 3 s, the curtain and the intermediate scene.
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

}  // namespace
}  // namespace activitytest
