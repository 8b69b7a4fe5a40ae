// The matching activity from the real room and back: a guest seated in the
// room wishing for "P001" is tapped, both stages are played by touch, and
// back in the room the plate brings the dish, the guest eats and exactly
// one heart is earned. Each activity's round trip follows this one.
#include <gtest/gtest.h>

#include "activities/activities1/p001/P001_001.h"
#include "tests/activities/p001/MatchingPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class MatchingRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kMatching, P001_001::scene);
    }
};

TEST_F(MatchingRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P001", 7);  // the dog
    P001_001* matching = tapGuestFor<P001_001>(guest);
    ASSERT_NE(matching, nullptr);
    P001_002* table = MatchingPlay::playMatchingStage(matching);
    ASSERT_NE(table, nullptr);
    MatchingPlay::playDessertsAndJam(table);
    ASSERT_TRUE(table->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

}  // namespace
}  // namespace activitytest
