// The tea activity from the real room and back, for both of its entries:
// a guest wishing for "P012" is tapped, the three stages played by touch,
// and back in the room the plate brings the tea, the guest drinks and
// exactly one heart is earned; the room's empty teapot is tapped, and back
// in the room it stands filled in the save data and its heart is earned once.
#include <gtest/gtest.h>

#include "room/goods/PotSprite.h"
#include "tests/activities/p012/TeaTest.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class TeaRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kTea, P012_001::scene);
    }
    // The three stages from the first, with its curtain gone.
    static void brewTea(P012_001* boiling) {
        TeaTest::playBoiling(boiling);
        stepTime(P012_001::kNextStageDelay + P012_001::kNextStageFade + 0.2);
        P012_002* teapot = runningStage<P012_002>();
        ASSERT_NE(teapot, nullptr);
        TeaTest::playTeapot(teapot);
        stepTime(P012_002::kNextStageDelay + P012_002::kNextStageFade + 0.2);
        P012_003* serving = runningStage<P012_003>();
        ASSERT_NE(serving, nullptr);
        TeaTest::playServing(serving);
        ASSERT_TRUE(serving->isCompleted());
    }
};

TEST_F(TeaRoundTrip, AGuestsWishIsBrewedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P012", 2);
    P012_001* stage = tapGuestFor<P012_001>(guest);
    ASSERT_NE(stage, nullptr);
    brewTea(stage);
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(TeaRoundTrip, TheRoomsEmptyTeapotComesBackFilledAndEarnsItsHeartOnce) {
    enterRoom();
    Welcome* room = runningRoom();
    ASSERT_NE(room, nullptr);
    auto* pot = dynamic_cast<PotSprite*>(room->getLayerJson()->getSubNodeByKey("teapot01"));
    ASSERT_NE(pot, nullptr);
    P012_001* stage = tapGoodFor<P012_001>(pot);
    ASSERT_NE(stage, nullptr) << "the empty teapot led to the tea";
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGood);
    brewTea(stage);

    room = backInRoom();
    ASSERT_NE(room, nullptr);
    int filled = -1;
    DataPortal::getInstance()->getTeapot(&filled);
    EXPECT_EQ(filled, 1);
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
