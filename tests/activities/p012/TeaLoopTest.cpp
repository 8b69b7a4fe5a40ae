// The tea activity from the room's entries back to the room, the three
// stages played by touch in turn: a guest's wish "P012" served with a cup
// of tea, and the room's empty teapot filled in the save data; the teapot
// chosen in the second stage is the one the third shows.
#include <gtest/gtest.h>

#include "shell/goods/ActivityGoods.h"
#include "shell/save/DataPortal.h"
#include "tests/activities/p012/TeaTest.h"

namespace activitytest {
namespace {

class TeaLoopTest : public TeaTest {
protected:
    // The three stages from the room's entry for activity 12; the last one, completed.
    P012_003* playFromTheRoom() {
        leaveRoomFor(SceneId::kTea);
        P012_001* boiling = runningStage<P012_001>();
        EXPECT_NE(boiling, nullptr);
        if (!boiling) return nullptr;
        stepTime(0.6);  // the curtain
        playBoiling(boiling);
        EXPECT_FALSE(boiling->isCompleted()) << "no result is recorded before the last stage";
        stepTime(P012_001::kNextStageDelay + P012_001::kNextStageFade + 0.2);
        P012_002* teapot = runningStage<P012_002>();
        EXPECT_NE(teapot, nullptr);
        if (!teapot) return nullptr;
        playTeapot(teapot, 2);
        stepTime(P012_002::kNextStageDelay + P012_002::kNextStageFade + 0.2);
        P012_003* serving = runningStage<P012_003>();
        EXPECT_NE(serving, nullptr);
        if (!serving) return nullptr;
        EXPECT_EQ(serving->getShownTeapot(), layer(serving, "teapot002")) << "the teapot chosen";
        playServing(serving);
        EXPECT_TRUE(serving->isCompleted());
        return serving;
    }
    static void backToTheRoom() {
        stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
        EXPECT_EQ(runningSceneTag(), kRoomId);
    }
};

TEST_F(TeaLoopTest, AGuestsWishIsBrewedThroughAllThreeStagesAndServedWithACupOfTea) {
    const std::string key = serveNewGuest("P012", 5);
    ASSERT_NE(playFromTheRoom(), nullptr);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kTea);
    EXPECT_EQ(game->m_drinkKind, DrinkKind::kTea);
    EXPECT_EQ(guestState(key), 1);
    int teapot = -1;
    DataPortal::getInstance()->getTeapot(&teapot);
    EXPECT_EQ(teapot, 0) << "the room's teapot is not touched for a guest";
    backToTheRoom();
}

TEST_F(TeaLoopTest, TheRoomsEmptyTeapotIsFilled) {
    GameManager::sharedGameManager()->intoClickPot();
    ASSERT_NE(playFromTheRoom(), nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->m_lastCompletedScene, SceneId::kTea);
    int teapot = -1;
    DataPortal::getInstance()->getTeapot(&teapot);
    EXPECT_EQ(teapot, 1);
    backToTheRoom();
}

TEST_F(TeaLoopTest, AStageWhoseLayoutCannotBeLoadedLeadsBackToTheRoom) {
    testsupport::writeFile(dir.file("game/json/p012_001.json"), "{ not a layout");
    expectErrorLine("game/json/p012_001.json");
    expectErrorLine("the next stage cannot be built");
    leaveRoomFor(SceneId::kTea);
    P012_001* boiling = runningStage<P012_001>();
    ASSERT_NE(boiling, nullptr);
    stepTime(0.6);
    playBoiling(boiling);
    stepTime(P012_001::kNextStageDelay + P012_001::kNextStageFade + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId) << "never stranded on an empty stage";
}

}  // namespace
}  // namespace activitytest
