// The coffee activity from the room's entries back to the room: a guest's
// wish "P014" served with a cup of coffee, and the room's empty coffee pot
// filled; the three stages played by touch, each handing over to the next
// through its fade.
#include <gtest/gtest.h>

#include "shell/goods/ActivityGoods.h"
#include "tests/activities/p014/CoffeeTest.h"
#include "tests/support/TestSupport.h"

namespace activitytest {
namespace {

TEST(CoffeeEntry, TheGrindingStageIsTheEntryOfSceneFourteen) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kCoffee), &P014_001::scene);
}

class CoffeeLoopTest : public CoffeeTest {
protected:
    // The grinding stage entered from the room for activity 14, its curtain gone.
    P014_001* enterFromRoom() {
        SceneManager::registerScene(SceneId::kCoffee, P014_001::scene);
        leaveRoomFor(SceneId::kCoffee);
        P014_001* stage = runningStage<P014_001>();
        EXPECT_NE(stage, nullptr);
        stepTime(0.6);
        return stage;
    }
    // Every stage played; the last one completed.
    P014_003* playAll() {
        P014_001* grinding = enterFromRoom();
        if (!grinding) return nullptr;
        P014_002* kettle = playGrinding(grinding);
        if (!kettle) return nullptr;
        P014_003* brewing = playKettle(kettle);
        if (!brewing) return nullptr;
        playBrewing(brewing);
        return brewing;
    }
    static void expectBackInRoom() {
        stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
        EXPECT_EQ(runningSceneTag(), kRoomId);
    }
};

TEST_F(CoffeeLoopTest, AGuestsWishIsGroundHeatedAndBrewedAndServedWithACupOfCoffee) {
    const std::string key = serveNewGuest("P014", 5);
    P014_003* brewing = playAll();
    ASSERT_NE(brewing, nullptr);
    ASSERT_TRUE(brewing->isCompleted());
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kCoffee);
    EXPECT_EQ(game->m_drinkKind, DrinkKind::kCoffee);
    EXPECT_NE(game->m_foodNode, nullptr) << "the cup for the guest's plate";
    EXPECT_EQ(guestState(key), 1);
    int pot = -1;
    DataPortal::getInstance()->getCoffeePot(&pot);
    EXPECT_EQ(pot, 0) << "a guest's coffee leaves the room's pot as it was";
    expectBackInRoom();
}

TEST_F(CoffeeLoopTest, TheRoomsEmptyCoffeePotIsFilled) {
    GameManager::sharedGameManager()->intoClickPot();
    P014_003* brewing = playAll();
    ASSERT_NE(brewing, nullptr);
    ASSERT_TRUE(brewing->isCompleted());
    EXPECT_EQ(GameManager::sharedGameManager()->m_lastCompletedScene, SceneId::kCoffee);
    int pot = -1;
    DataPortal::getInstance()->getCoffeePot(&pot);
    EXPECT_EQ(pot, 1);
    expectBackInRoom();
}

TEST_F(CoffeeLoopTest, ALaterStageWhoseLayoutCannotBeLoadedLeadsBackToTheRoom) {
    testsupport::writeFile(dir.file("game/json/p014_002.json"), "{ not a layout");
    expectErrorLine("game/json/p014_002.json");
    expectErrorLine("the next stage cannot be built");
    P014_001* grinding = enterFromRoom();
    ASSERT_NE(grinding, nullptr);
    pourBeans(grinding);
    tap(part(grinding, "switch"));
    stepTime(P014_001::kGrindSeconds + 0.5 + P014_001::kFinishDelay + P014_001::kNextStageDelay + 0.6 +
             Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId) << "never stranded on an empty stage";
}

}  // namespace
}  // namespace activitytest
