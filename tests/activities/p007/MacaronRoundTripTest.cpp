// The macaron activity from the real room and back: a guest wishing for
// "P007", and a cake rack that drew the macarons, each played through the
// three stages by touch; back in the room the guest eats and earns exactly
// one heart, or the rack stands filled and its heart is earned.
#include <gtest/gtest.h>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p007/MacaronPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class MacaronRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kMacaron, P007::scene);
    }
    static void playTheStages(P007* shells) {
        ASSERT_NE(shells, nullptr);
        P007001* piping = MacaronPlay::playShellsStage(shells);
        ASSERT_NE(piping, nullptr);
        P007002* decorating = MacaronPlay::playPipingStage(piping);
        ASSERT_NE(decorating, nullptr);
        MacaronPlay::playDecoratingStage(decorating);
        ASSERT_TRUE(decorating->isCompleted());
    }
};

TEST_F(MacaronRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P007", 4);
    playTheStages(tapGuestFor<P007>(guest));
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(MacaronRoundTrip, ARackThatDrewTheMacaronsIsFilledWithThemAndEarnsItsHeart) {
    CakeShelf* shelf = roomWithARackFor("P007");
    ASSERT_NE(shelf, nullptr);
    P007* shells = tapGoodFor<P007>(shelf);
    ASSERT_NE(shells, nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGood);
    playTheStages(shells);

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    GameManager* game = GameManager::sharedGameManager();
    ASSERT_TRUE(game->m_shelfCake1) << "rack 1 holds its filled rack";
    EXPECT_EQ(game->m_shelfCake1->getParent(), rackOf(room, 1)->getParent()) << "standing in the room";
    EXPECT_FALSE(rackOf(room, 1)->isVisible()) << "in the empty rack's place";
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
}

}  // namespace
}  // namespace activitytest
