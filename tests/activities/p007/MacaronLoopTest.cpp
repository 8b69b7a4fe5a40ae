// The macaron activity from the room's entry back to the room: the three
// stages played by touch, the completion recording the served guest or the
// filled cake rack.
#include <gtest/gtest.h>

#include <string>

#include "tests/activities/p007/MacaronPlay.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

TEST(MacaronEntry, TheShellsStageIsTheEntryOfSceneSeven) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kMacaron), &P007::scene);
}

class MacaronLoopTest : public MacaronPlay {
protected:
    void SetUp() override {
        MacaronPlay::SetUp();
        SceneManager::registerScene(SceneId::kMacaron, P007::scene);
    }
    // The three stages from the room's entry; the last one, completed.
    P007002* playFromTheRoom() {
        leaveRoomFor(SceneId::kMacaron);
        P007* shells = runningStage<P007>();
        EXPECT_NE(shells, nullptr);
        if (!shells) return nullptr;
        P007001* piping = playShellsStage(shells);
        if (!piping) return nullptr;
        EXPECT_FALSE(piping->isCompleted()) << "no result is recorded before the last stage";
        P007002* decorating = playPipingStage(piping);
        if (!decorating) return nullptr;
        // The step ends' voice may share a file with the last stage's.
        keys->device().clearCalls();
        playDecoratingStage(decorating);
        EXPECT_TRUE(decorating->isCompleted());
        return decorating;
    }
    void backToTheRoom() {
        stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
        EXPECT_EQ(runningSceneTag(), kRoomId);
    }
};

TEST_F(MacaronLoopTest, AGuestsWishLeadsThroughTheThreeStagesAndServesAMacaronPicture) {
    const std::string key = serveNewGuest("P007", 6);
    P007002* decorating = playFromTheRoom();
    ASSERT_NE(decorating, nullptr);
    EXPECT_EQ(keys->timesPlayed("P007:0007"), 1);
    EXPECT_EQ(guestState(key), 1);
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_lastCompletedScene, SceneId::kMacaron);
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    EXPECT_EQ(treat->getSpriteFileName().rfind("game/02_main/dessert/macaron00", 0), 0u) << treat->getSpriteFileName();
    backToTheRoom();
}

TEST_F(MacaronLoopTest, ACakeRacksEntryFillsThatRackWithMacarons) {
    GameManager* game = GameManager::sharedGameManager();
    game->intoClickCakeShelf(2);
    ASSERT_NE(playFromTheRoom(), nullptr);
    EXPECT_EQ(game->m_foodNode.get(), nullptr) << "no guest is served";
    ASSERT_TRUE(game->m_shelfCake2);
    EXPECT_FALSE(game->m_shelfCake1);
    int macarons = 0;
    for (eng::Node* child : game->m_shelfCake2->getChildren()) {
        const auto* place = dynamic_cast<HXSprite*>(child);
        macarons += place && place->getSpriteFileName().rfind("game/02_main/dessert/macaron00", 0) == 0;
    }
    EXPECT_GT(macarons, 0) << "the rack's places show macarons";
    backToTheRoom();
}

}  // namespace
}  // namespace activitytest
