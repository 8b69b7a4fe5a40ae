// The juice activity from the room's entry back to the room: both stages
// played by touch, the completion recording the served guest or the filled
// juice jug.
#include <gtest/gtest.h>

#include <string>

#include "shell/save/DataPortal.h"
#include "tests/activities/p013/JuicePlay.h"

namespace activitytest {
namespace {

// Runs the juice activity from the room and back and checks what its completion records. The scene
// id leads to the fruit stage, which hands over to the juicer stage, and the pour completes the
// play. What was set up before the entry decides the result: a guest's wish ends in a served
// glass, the empty jug's entry in a filled jug.
TEST(JuiceEntry, TheFruitStageIsTheEntryOfSceneThirteen) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kJuice), &P013_001::scene);
}

class JuiceLoopTest : public JuicePlay {
protected:
    void SetUp() override {
        JuicePlay::SetUp();
        SceneManager::registerScene(SceneId::kJuice, P013_001::scene);
    }
    // Both stages from the room's entry; the juicer stage, completed.
    P013_002* playFromTheRoom() {
        leaveRoomFor(SceneId::kJuice);
        P013_001* fruits = runningStage<P013_001>();
        // ASSERT_NE needs a void function, so a missing stage is reported here and returned as
        // null for the caller to assert on.
        EXPECT_NE(fruits, nullptr);
        if (!fruits) return nullptr;
        P013_002* juicer = playFruitStage(fruits);
        if (!juicer) return nullptr;
        EXPECT_FALSE(juicer->isCompleted()) << "no result is recorded before the pour";
        playJuicerStage(juicer);
        EXPECT_TRUE(juicer->isCompleted());
        return juicer;
    }
    void backToTheRoom() {
        // One step covers the whole way back, including the stay in Middle.
        stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
        EXPECT_EQ(runningSceneTag(), kRoomId);
    }
};

TEST_F(JuiceLoopTest, AGuestsWishLeadsThroughBothStagesAndServesAGlassOfJuice) {
    const std::string key = serveNewGuest("P013", 5);
    ASSERT_NE(playFromTheRoom(), nullptr);
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kJuice);
    EXPECT_NE(game->m_foodNode.get(), nullptr) << "the guest's juice glass";
    backToTheRoom();
}

TEST_F(JuiceLoopTest, TheEmptyJuiceJugsEntryFillsTheJug) {
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, kRoomId, SceneId::kJuice);
    GameManager* game = GameManager::sharedGameManager();
    game->intoClickPot();
    // Confirms that the entry was taken as the jug's before both stages are played.
    ASSERT_EQ(game->m_playMode, PlayMode::kGood);
    // Starting from -1 tells a value of 0 that was really read from one that was not written; the
    // call's own result is a status, 0 for success.
    int before = -1;
    ASSERT_EQ(DataPortal::getInstance()->getJuicePot(&before), 0);
    EXPECT_EQ(before, 0);
    ASSERT_NE(playFromTheRoom(), nullptr);
    int after = -1;
    ASSERT_EQ(DataPortal::getInstance()->getJuicePot(&after), 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(game->m_foodNode.get(), nullptr) << "no guest is served";
    backToTheRoom();
}

}  // namespace
}  // namespace activitytest
