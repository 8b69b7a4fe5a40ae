// The matching activity from the room's wish "P001" back to the room: both
// stages played by touch, the completion recording the served guest.
#include <gtest/gtest.h>

#include "activities/activities1/p001/P001_001.h"
#include "activities/activities1/p001/P001_002.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

TEST(MatchingEntry, TheMatchingStageIsTheEntryOfSceneOne) {
    EXPECT_EQ(SceneManager::sceneFactory(1), &P001_001::scene);
}

class MatchingLoopTest : public ActivityTest {};

TEST_F(MatchingLoopTest, AGuestsWishLeadsThroughBothStagesAndBackToTheRoomWithTheGuestServed) {
    SceneManager::registerScene(1, P001_001::scene);
    const std::string key = serveNewGuest("P001", 5);
    leaveRoomFor(1);
    P001_001* matching = runningStage<P001_001>();
    ASSERT_NE(matching, nullptr);
    EXPECT_FALSE(matching->getBackButton()->isEnabled()) << "under the curtain";
    stepTime(1.5);

    for (int number = 1; number <= P001_001::kPieceCount; ++number) {
        HXSprite* piece = matching->piece(number);
        drag(eng::worldPositionOf(piece), eng::worldPositionOf(matching->outlineOf(piece)));
        stepTime(0.4);
    }
    stepTime(P001_001::kNextStageDelay + P001_001::kNextStageFade + 0.1);
    P001_002* table = runningStage<P001_002>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getGuest()->getModelNo(), 5);
    stepTime(1.5);

    HXLayerJson* layout = table->getJsonLayer();
    for (const char* place : {"dessertex_001", "dessertex_002"}) {
        HXSprite* wished = layout->getSubSpriteByKey(table->getWishedDessert());
        drag(centreOf(wished), eng::worldPositionOf(layout->getSubSpriteByKey(place)));
        stepTime(1.0);
    }
    stepTime(1.5);
    for (const int jar : {table->getWishedJam2(), table->getWishedJam1()}) {
        tap(layout->getSubSpriteByKey(P001_002::jarName(jar)));
        stepTime(P001_002::kPourSeconds + 1.5);
    }
    EXPECT_EQ(table->getJamsDone(), 2);
    stepTime(P001_002::kServeDelay + 0.2);
    ASSERT_TRUE(table->isCompleted());
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_foodNode.get(), layout->getSubNodeByKey("sweetsdish"));
    EXPECT_EQ(game->m_lastCompletedScene, 1);

    // The end animation, the fireworks, 3 s, the curtain and the intermediate scene.
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
    EXPECT_TRUE(game->m_foodNode) << "the dish waits for the room";
}

}  // namespace
}  // namespace activitytest
