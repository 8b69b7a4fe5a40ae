// The pudding from the real room and back, for both of its entries: a guest
// wishing for "P011" is tapped, the three stages played by touch, and back
// in the room the plate brings a pudding, the guest eats and exactly one
// heart is earned; a cake rack whose drawn activity is the pudding is
// tapped, and back in the room the rack stands filled with puddings and the
// heart earned over it is counted once.
#include <gtest/gtest.h>

#include <string>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p011/PuddingPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class PuddingRoundTrip : public RoomRoundTrip {
protected:
    // The seed on which the room's first cake rack draws the pudding.
    static constexpr unsigned kPuddingRackSeed = 5;

    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kPudding, P011::scene);
    }
    // The three stages from the base's entry on, to the completion.
    static P011002* playPudding(P011* base) {
        P011001* cups = PuddingPlay::playBase(base);
        if (!cups) return nullptr;
        stepTime(PuddingPlay::kTrayInSeconds);
        P011002* freezer = PuddingPlay::playCups(cups);
        if (!freezer) return nullptr;
        PuddingPlay::playFreezer(freezer);
        return freezer;
    }
};

TEST_F(PuddingRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P011", 4);
    P011* base = tapGuestFor<P011>(guest);
    ASSERT_NE(base, nullptr);
    P011002* freezer = playPudding(base);
    ASSERT_NE(freezer, nullptr);
    ASSERT_TRUE(freezer->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(PuddingRoundTrip, ACakeRackOfThePuddingIsFilledWithPuddingsAndEarnsExactlyOneHeartOverIt) {
    HXUtils::fixRandomSeed(kPuddingRackSeed);
    enterRoom();
    Welcome* room = runningRoom();
    ASSERT_NE(room, nullptr);
    CakeShelf* empty = rackOf(room, 1);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->getMinGameKey(), "P011") << "the seed's first rack draws the pudding";

    P011* base = tapGoodFor<P011>(empty);
    ASSERT_NE(base, nullptr) << "the rack did not lead to the pudding";
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedShelf, 1);
    P011002* freezer = playPudding(base);
    ASSERT_NE(freezer, nullptr);
    ASSERT_TRUE(freezer->isCompleted());

    // The rack the completion filled: its places show puddings.
    eng::Node* filled = GameManager::sharedGameManager()->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr);
    int puddings = 0;
    for (eng::Node* child : filled->getChildren()) {
        if (const auto* place = dynamic_cast<HXSprite*>(child)) {
            EXPECT_EQ(place->getSpriteFileName().rfind("game/02_main/dessert/pudding00", 0), 0u) << place->getSpriteFileName();
            ++puddings;
        }
    }
    EXPECT_GT(puddings, 0);

    room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(filled->getParent(), rackOf(room, 1)->getParent()) << "the filled rack stands in the room";
    EXPECT_FALSE(rackOf(room, 1)->isVisible()) << "in the empty rack's place";
    HXSprite* heart = room->getPendingHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(heart), centreOf(rackOf(room, 1))));
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
