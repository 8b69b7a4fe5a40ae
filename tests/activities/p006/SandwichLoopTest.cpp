// The toast-sandwich activity from the room's entry back to the room: the
// three steps played by touch, the completion recording the served guest's
// sandwich or filling the tapped cake rack.
#include <gtest/gtest.h>

#include "activities/activities1/p006/P006.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/p006/SandwichPlay.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Plays the activity from entry to completion and checks what it leaves in the shared GameManager.
// What was set up before the room is left decides the result: a served guest gets a treat in
// m_foodNode, a tapped cake rack gets a filled shelf. Both tests then wait out the way back and
// expect the room to be running.
constexpr const char* kSandwichPicture = "game/02_main/dessert/sandwich.png";

TEST(SandwichEntry, TheSandwichSceneIsTheEntryOfSceneSix) {
    // Compares the registered factory with the function itself, so no scene has to be built.
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kSandwich), &P006::scene);
}

class SandwichLoopTest : public SandwichPlay {};

TEST_F(SandwichLoopTest, AGuestsWishLeadsThroughTheThreeStepsAndBackToTheRoomWithTheSandwichServed) {
    const std::string key = serveNewGuest("P006", 5);
    leaveRoomFor(SceneId::kSandwich);
    P006* stage = runningStage<P006>();
    ASSERT_NE(stage, nullptr);
    // Has to be checked before any time passes, as the second stepped next lets the curtain go.
    EXPECT_FALSE(stage->getBackButton()->isEnabled()) << "under the curtain";
    stepTime(1.0);
    playAll(stage);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    // The cast gives null both for an empty node and for one that is not a sprite, so one
    // assertion covers the two.
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    EXPECT_EQ(treat->getSpriteFileName(), kSandwichPicture);
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kSandwich);

    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
    EXPECT_TRUE(game->m_foodNode) << "the sandwich waits for the room";
}

TEST_F(SandwichLoopTest, ACakeRacksSandwichesFillTheTappedRack) {
    for (const int rack : {1, 2}) {
        SCOPED_TRACE("rack " + std::to_string(rack));
        GameManager* game = GameManager::sharedGameManager();
        game->intoClickCakeShelf(rack);
        leaveRoomFor(SceneId::kSandwich);
        P006* stage = runningStage<P006>();
        ASSERT_NE(stage, nullptr);
        stepTime(1.0);
        playAll(stage);
        ASSERT_TRUE(stage->isCompleted());
        EXPECT_FALSE(game->m_foodNode) << "no treat for a guest";
        auto* shelf = dynamic_cast<HXSprite*>((rack == 1 ? game->m_shelfCake1 : game->m_shelfCake2).get());
        ASSERT_NE(shelf, nullptr) << "the filled rack waits for the room";
        int sandwiches = 0;
        for (eng::Node* place : shelf->getChildren()) {
            auto* cake = dynamic_cast<HXSprite*>(place);
            ASSERT_NE(cake, nullptr);
            sandwiches += cake->getSpriteFileName() == kSandwichPicture;
        }
        EXPECT_EQ(sandwiches, static_cast<int>(shelf->getChildrenCount()));
        // An empty shelf would pass the comparison above as 0 equal to 0.
        EXPECT_GT(sandwiches, 0);
        EXPECT_FALSE(rack == 1 ? game->m_shelfCake2 : game->m_shelfCake1) << "the other rack stays";
        stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
        EXPECT_EQ(runningSceneTag(), kRoomId);
        // The GameManager is shared by both rounds. Without this, the first rack's shelf would
        // still be there when the second round checks that the other rack stayed empty.
        game->m_shelfCake1.reset();
        game->m_shelfCake2.reset();
    }
}

}  // namespace
}  // namespace activitytest
