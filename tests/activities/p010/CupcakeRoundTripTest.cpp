// The cupcake activity from the real room and back, for both of its
// entries: a guest wishing for "P010" is tapped, the three steps played by
// touch, and back in the room the plate brings the cupcake, the guest eats
// and exactly one heart is earned; a cake rack that drew P010 is tapped,
// and back in the room the rack stands filled with cupcakes and its heart
// is earned once.
#include <gtest/gtest.h>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p010/CupcakeTest.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class CupcakeRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kCupcake, P010::scene);
    }
    // The whole activity from its first step, with the scene running.
    static void bakeCupcakes(P010* stage) {
        CupcakeTest::playBowlStep(stage);
        ASSERT_EQ(stage->step, P010::kStepCups);
        CupcakeTest::playCupsStep(stage);
        ASSERT_EQ(stage->step, P010::kStepOven);
        CupcakeTest::playOvenStep(stage);
        ASSERT_TRUE(stage->isCompleted());
    }
};

TEST_F(CupcakeRoundTrip, AGuestsWishIsBakedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P010", 4);
    P010* stage = tapGuestFor<P010>(guest);
    ASSERT_NE(stage, nullptr);
    bakeCupcakes(stage);
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(CupcakeRoundTrip, ACakeRackThatDrewTheCupcakesComesBackFilledAndEarnsItsHeartOnce) {
    CakeShelf* rack = roomWithARackFor("P010");
    ASSERT_NE(rack, nullptr);
    P010* stage = tapGoodFor<P010>(rack);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGood);
    bakeCupcakes(stage);

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    eng::Node* filled = GameManager::sharedGameManager()->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->getParent(), room->getLayerJson()) << "the filled rack stands in the room";
    auto* empty = dynamic_cast<CakeShelf*>(room->getLayerJson()->getSubNodeByKey("cakeRack01"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible()) << "in the empty rack's place";
    EXPECT_EQ(filled->getPosition(), empty->getPosition());
    for (HXSprite* cake : CupcakeTest::spritesIn(filled))
        EXPECT_TRUE(cake->getSpriteFileName().starts_with("game/02_main/dessert/cupcake")) << cake->getSpriteFileName();
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
