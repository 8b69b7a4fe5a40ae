// The toast-sandwich activity from the room's entry back to the room: the
// three steps played by touch, the completion recording the served guest's
// sandwich or the filled cake rack.
#include <gtest/gtest.h>

#include "activities/activities1/p006/P006.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/p006/SandwichPlay.h"

namespace activitytest {
namespace {

TEST(SandwichEntry, TheSandwichSceneIsTheEntryOfSceneSix) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kSandwich), &P006::scene);
}

class SandwichLoopTest : public SandwichPlay {};

TEST_F(SandwichLoopTest, AGuestsWishLeadsThroughTheThreeStepsAndBackToTheRoomWithTheSandwichServed) {
    const std::string key = serveNewGuest("P006", 5);
    leaveRoomFor(SceneId::kSandwich);
    P006* stage = runningStage<P006>();
    ASSERT_NE(stage, nullptr);
    stepTime(1.0);
    playAll(stage);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    EXPECT_EQ(treat->getSpriteFileName(), "game/02_main/dessert/sandwich.png");
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kSandwich);

    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

}  // namespace
}  // namespace activitytest
