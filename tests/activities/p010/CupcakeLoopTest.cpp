// The cupcake activity from the room's entries back to the room: a guest's
// wish "P010" served with a cupcake picture, and a cake rack that drew P010
// filled with cupcakes; the three steps played by touch in one scene, one
// back button after each layout swap.
#include <gtest/gtest.h>

#include "shell/goods/ActivityGoods.h"
#include "tests/activities/p010/CupcakeTest.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

TEST(CupcakeEntry, TheCupcakeSceneIsTheEntryOfSceneTen) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kCupcake), &P010::scene);
}

class CupcakeLoopTest : public CupcakeTest {
protected:
    // The scene entered from the room for activity 10, its curtain gone.
    P010* enterFromRoom() {
        SceneManager::registerScene(SceneId::kCupcake, P010::scene);
        leaveRoomFor(SceneId::kCupcake);
        P010* stage = runningStage<P010>();
        EXPECT_NE(stage, nullptr);
        stepTime(0.6);
        return stage;
    }
    // The scene's back buttons, and how many of them show.
    static int visibleBackButtons(P010* stage) {
        int shown = 0;
        for (eng::Node* child : stage->getChildren()) {
            auto* button = dynamic_cast<HXButton*>(child);
            shown += button && button->isVisible() && button->getZOrder() == PBase::kBackButtonZOrder ? 1 : 0;
        }
        return shown;
    }
    // The three steps; after each swap one back button shows and works.
    void playAll(P010* stage) {
        EXPECT_EQ(stage->step, P010::kStepBowl);
        playBowlStep(stage);
        ASSERT_EQ(stage->step, P010::kStepCups);
        EXPECT_EQ(stage->getJsonLayer()->getJsonFileName(), "game/json/p010_001.json");
        EXPECT_EQ(visibleBackButtons(stage), 1);
        EXPECT_TRUE(stage->getBackButton()->isEnabled());
        playCupsStep(stage);
        ASSERT_EQ(stage->step, P010::kStepOven);
        EXPECT_EQ(stage->getJsonLayer()->getJsonFileName(), "game/json/p010_002.json");
        EXPECT_EQ(visibleBackButtons(stage), 1);
        EXPECT_TRUE(stage->getBackButton()->isEnabled());
        ASSERT_NE(stage->getPlate(), nullptr);
        EXPECT_EQ(stage->getPlate()->getParent(), stage->getJsonLayer()) << "the tray came along";
        playOvenStep(stage);
        EXPECT_TRUE(stage->isCompleted());
        EXPECT_EQ(visibleBackButtons(stage), 0);
    }
};

TEST_F(CupcakeLoopTest, AGuestsWishIsBakedThroughAllThreeStepsAndServedWithACupcake) {
    const std::string key = serveNewGuest("P010", 6);
    P010* stage = enterFromRoom();
    ASSERT_NE(stage, nullptr);
    playAll(stage);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kCupcake);
    EXPECT_EQ(guestState(key), 1);
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    EXPECT_TRUE(treat->getSpriteFileName().starts_with("game/02_main/dessert/cupcake")) << treat->getSpriteFileName();

    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

TEST_F(CupcakeLoopTest, ACakeRackThatDrewTheCupcakesIsFilledWithThem) {
    GameManager* game = GameManager::sharedGameManager();
    game->intoClickCakeShelf(2);
    P010* stage = enterFromRoom();
    ASSERT_NE(stage, nullptr);
    playAll(stage);
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kCupcake);
    ASSERT_EQ(game->m_shelfCake1, nullptr);
    auto* shelf = dynamic_cast<HXSprite*>(game->m_shelfCake2.get());
    ASSERT_NE(shelf, nullptr);
    int cakes = 0;
    for (HXSprite* cake : spritesIn(shelf)) {
        EXPECT_TRUE(cake->getSpriteFileName().starts_with("game/02_main/dessert/cupcake")) << cake->getSpriteFileName();
        ++cakes;
    }
    EXPECT_GT(cakes, 0);
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

TEST_F(CupcakeLoopTest, AStepWhoseLayoutCannotBeLoadedLeadsBackToTheRoom) {
    testsupport::writeFile(dir.file("game/json/p010_001.json"), "{ not a layout");
    expectErrorLine("game/json/p010_001.json");
    expectErrorLine("the next stage cannot be built");
    P010* stage = enterFromRoom();
    ASSERT_NE(stage, nullptr);
    playBowlStep(stage);
    EXPECT_EQ(stage->getJsonLayer(), nullptr);
    stepTime(0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId) << "never stranded on an empty step";
}

}  // namespace
}  // namespace activitytest
