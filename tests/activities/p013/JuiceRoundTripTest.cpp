// The juice activity from the real room and back: a guest wishing for
// "P013", and the empty juice jug, each played through both stages by
// touch; back in the room the guest drinks and earns exactly one heart, or
// the jug stands filled in the save data and its heart is earned.
#include <gtest/gtest.h>

#include "room/goods/PotSprite.h"
#include "tests/activities/p013/JuicePlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class JuiceRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kJuice, P013_001::scene);
    }
    static void playTheStages(P013_001* fruits) {
        ASSERT_NE(fruits, nullptr);
        P013_002* juicer = JuicePlay::playFruitStage(fruits);
        ASSERT_NE(juicer, nullptr);
        JuicePlay::playJuicerStage(juicer);
        ASSERT_TRUE(juicer->isCompleted());
    }
    static int juiceJug() {
        int value = -1;
        EXPECT_EQ(DataPortal::getInstance()->getJuicePot(&value), 0);
        return value;
    }
};

TEST_F(JuiceRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P013", 3);
    playTheStages(tapGuestFor<P013_001>(guest));
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(guestState(guestKey), -1) << "the served guest's row is gone from the table";
    EXPECT_EQ(juiceJug(), 0) << "a guest's juice leaves the jug empty";
    pushPlateAndWaitForTheHeart(room);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

TEST_F(JuiceRoundTrip, TheEmptyJuiceJugIsFilledAndEarnsItsHeart) {
    enterRoom();
    ASSERT_NE(runningRoom(), nullptr);
    auto* jug = dynamic_cast<PotSprite*>(runningRoom()->getLayerJson()->getSubNodeByKey("juicejug01"));
    ASSERT_NE(jug, nullptr);
    EXPECT_EQ(juiceJug(), 0);
    P013_001* fruits = tapGoodFor<P013_001>(jug, 0);
    ASSERT_NE(fruits, nullptr) << "the empty jug led to the juice";
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGood);
    playTheStages(fruits);

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(juiceJug(), 1) << "the jug is filled in the save data";
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
