// The coffee activity from the real room and back, for both of its
// entries: a guest wishing for "P014" is tapped, the three stages played by
// touch, and back in the room the plate brings the cup of coffee, the guest
// drinks and exactly one heart is earned; the room's empty coffee pot is
// tapped, and back in the room it stands filled and its heart is earned once.
#include <gtest/gtest.h>

#include "room/goods/PotSprite.h"
#include "tests/activities/p014/CoffeeTest.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class CoffeeRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kCoffee, P014_001::scene);
    }
    // The three stages from the first, with the scene running.
    static void makeCoffee(P014_001* grinding) {
        P014_002* kettle = CoffeeTest::playGrinding(grinding);
        ASSERT_NE(kettle, nullptr);
        P014_003* brewing = CoffeeTest::playKettle(kettle);
        ASSERT_NE(brewing, nullptr);
        CoffeeTest::playBrewing(brewing);
        ASSERT_TRUE(brewing->isCompleted());
    }
    static PotSprite* coffeePot(Welcome* room) {
        return room ? dynamic_cast<PotSprite*>(room->getLayerJson()->getSubNodeByKey("cofeepot01")) : nullptr;
    }
};

TEST_F(CoffeeRoundTrip, AGuestsWishIsBrewedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P014", 8);  // the cat
    P014_001* grinding = tapGuestFor<P014_001>(guest);
    ASSERT_NE(grinding, nullptr);
    makeCoffee(grinding);
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(CoffeeRoundTrip, TheEmptyCoffeePotIsFilledFromTheRoomAndBackAndEarnsItsHeartOnce) {
    enterRoom();
    PotSprite* pot = coffeePot(runningRoom());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getPotStatus(), 0);
    P014_001* grinding = tapGoodFor<P014_001>(pot);
    ASSERT_NE(grinding, nullptr) << "the empty pot led to the coffee";
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGood);
    makeCoffee(grinding);

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    int saved = -1;
    DataPortal::getInstance()->getCoffeePot(&saved);
    EXPECT_EQ(saved, 1);
    pot = coffeePot(room);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getPotStatus(), 1) << "the room shows it filled";
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
