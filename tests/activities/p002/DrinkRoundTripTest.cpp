// The drink scene from the real room and back: a guest seated in the room
// wishing for "P002" is tapped, the three steps are played by touch, and
// back in the room the plate brings the drink, the guest drinks and exactly
// one heart is earned.
#include <gtest/gtest.h>

#include "tests/activities/p002/DrinkPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class DrinkRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kDrink, P002::scene);
    }
    void playFromTheRoomAndBack(int modelNo) {
        GuestModel* guest = seatGuest("P002", modelNo);
        P002* drink = tapGuestFor<P002>(guest);
        ASSERT_NE(drink, nullptr);
        EXPECT_EQ(drink->getGuest()->getModelNo(), modelNo) << "the tapped guest at the table";
        DrinkPlay::playAllSteps(drink);
        ASSERT_TRUE(drink->isCompleted());
        EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

        Welcome* room = backInRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(guestState(guestKey), -1) << "the served guest's row is gone from the table";
        pushPlateAndWaitForTheHeart(room);
        EXPECT_EQ(heartsEarned(), 1);
        stepTime(10);
        EXPECT_EQ(heartsEarned(), 1) << "credited once";
    }
};

TEST_F(DrinkRoundTrip, AGirlsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) { playFromTheRoomAndBack(4); }

TEST_F(DrinkRoundTrip, ABoysWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    HXUtils::fixRandomSeed(11);
    playFromTheRoomAndBack(2);
}

}  // namespace
}  // namespace activitytest
