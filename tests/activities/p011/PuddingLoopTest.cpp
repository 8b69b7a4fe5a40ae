// The pudding from the room's entries back to the room: the base, the cups
// and the freezer played by touch, the completion recording the pudding
// for the guest or for the cake rack.
#include <gtest/gtest.h>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "shell/scene/Middle.h"
#include "tests/activities/p011/PuddingPlay.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

TEST(PuddingEntry, ThePuddingBaseIsTheEntryOfSceneEleven) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kPudding), &P011::scene);
}

class PuddingLoopTest : public PuddingPlay {};

TEST_F(PuddingLoopTest, AGuestsWishLeadsThroughTheThreeStagesAndBackToTheRoomWithAPuddingServed) {
    SceneManager::registerScene(SceneId::kPudding, P011::scene);
    const std::string key = serveNewGuest("P011", 6);
    leaveRoomFor(SceneId::kPudding);
    P011* base = runningStage<P011>();
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->getBackButton()->isEnabled()) << "under the curtain";
    stepTime(1.5);

    P011001* cups = playBase(base);
    ASSERT_NE(cups, nullptr);
    stepTime(kTrayInSeconds);
    P011002* freezer = playCups(cups);
    ASSERT_NE(freezer, nullptr);
    playFreezer(freezer);
    ASSERT_TRUE(freezer->isCompleted());
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kPudding);
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr) << "a pudding for the guest";
    EXPECT_EQ(treat->getSpriteFileName().rfind("game/02_main/dessert/pudding00", 0), 0u) << treat->getSpriteFileName();

    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

}  // namespace
}  // namespace activitytest
