// The toast-sandwich activity from the real room and back, for both of its
// entries: a guest wishing for "P006" is tapped, the activity played by
// touch, and back in the room the plate brings the sandwich, the guest eats
// and exactly one heart is earned; a cake rack drawn for the sandwich is
// tapped, and back in the room the filled rack stands in its place with the
// heart over it.
#include <gtest/gtest.h>

#include "activities/activities1/p006/P006.h"
#include "room/goods/CakeShelf.h"
#include "tests/activities/p006/SandwichPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

// The round trip's room with the sandwich's scene and its play.
class SandwichRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        ASSERT_TRUE(SandwichPlay::makeSandwichGLCurrent());
        SceneManager::registerScene(SceneId::kSandwich, P006::scene);
    }
};

TEST_F(SandwichRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P006", 6);
    P006* stage = tapGuestFor<P006>(guest);
    ASSERT_NE(stage, nullptr);
    SandwichPlay::playAll(stage);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(SandwichRoundTrip, ACakeRackDrawnForTheSandwichIsFilledAndEarnsExactlyOneHeart) {
    CakeShelf* rack = roomWithARackFor("P006");
    ASSERT_NE(rack, nullptr);
    P006* stage = tapGoodFor<P006>(rack);
    ASSERT_NE(stage, nullptr);
    SandwichPlay::playAll(stage);
    ASSERT_TRUE(stage->isCompleted());

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    auto* empty = dynamic_cast<CakeShelf*>(room->getLayerJson()->getSubNodeByKey("cakeRack01"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible()) << "the filled rack stands in its place";
    eng::Node* filled = GameManager::sharedGameManager()->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->getParent(), empty->getParent());
    EXPECT_TRUE(samePoint(filled->getPosition(), empty->getPosition()));
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1);
}

}  // namespace
}  // namespace activitytest
