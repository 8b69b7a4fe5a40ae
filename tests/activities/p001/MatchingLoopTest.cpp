// The matching activity from the room's wish "P001" back to the room: both
// stages played by touch, the completion recording the served guest.
#include <gtest/gtest.h>

#include "activities/activities1/p001/P001_001.h"
#include "activities/activities1/p001/P001_002.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "tests/activities/p001/MatchingPlay.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

TEST(MatchingEntry, TheMatchingStageIsTheEntryOfSceneOne) {
    EXPECT_EQ(SceneManager::sceneFactory(1), &P001_001::scene);
}

class MatchingLoopTest : public MatchingPlay {};

TEST_F(MatchingLoopTest, AGuestsWishLeadsThroughBothStagesAndBackToTheRoomWithTheGuestServed) {
    SceneManager::registerScene(1, P001_001::scene);
    const std::string key = serveNewGuest("P001", 5);
    leaveRoomFor(1);
    P001_001* matching = runningStage<P001_001>();
    ASSERT_NE(matching, nullptr);
    EXPECT_FALSE(matching->getBackButton()->isEnabled()) << "under the curtain";
    stepTime(1.5);

    P001_002* table = playMatchingStage(matching);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getGuest()->getModelNo(), 5);
    playDessertsAndJam(table);
    EXPECT_EQ(table->getJamsDone(), 2);
    ASSERT_TRUE(table->isCompleted());
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_foodNode.get(), table->getJsonLayer()->getSubNodeByKey("sweetsdish"));
    EXPECT_EQ(game->m_lastCompletedScene, 1);

    // The end animation, the fireworks, 3 s, the curtain and the intermediate scene.
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
    EXPECT_TRUE(game->m_foodNode) << "the dish waits for the room";
}

}  // namespace
}  // namespace activitytest
