// The scone activity from the real room and back, for both of its
// entries: a guest wishing for "P008" is tapped, the three stages played
// by touch, and back in the room the plate brings the scone, the guest eats
// and exactly one heart is earned; a cake rack whose drawn activity is
// "P008" is tapped, and back in the room it stands filled with scones and
// the heart earned over it is counted once.
#include <gtest/gtest.h>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p008/SconePlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class SconeRoundTrip : public RoomRoundTrip {
protected:
    // The seed on which the room's first rack draws the scones.
    static constexpr unsigned kRackSeed = 12;

    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kScone, P008_001::scene);
    }
    // From the dry mix's entry to the completion in the oven.
    static P008_003* playWholeActivity(P008_001* mix) {
        P008_002* dough = SconePlay::playDryMix(mix);
        if (!dough) return nullptr;
        P008_003* oven = SconePlay::playDough(dough);
        if (!oven) return nullptr;
        SconePlay::bake(oven);
        return oven;
    }
};

TEST_F(SconeRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P008", 4);
    P008_001* mix = tapGuestFor<P008_001>(guest);
    ASSERT_NE(mix, nullptr);
    P008_003* oven = playWholeActivity(mix);
    ASSERT_NE(oven, nullptr);
    ASSERT_TRUE(oven->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    expectTheGuestFedAndOneHeartEarned();
}

TEST_F(SconeRoundTrip, ACakeRackOfTheSconesIsFilledWithThemFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    HXUtils::fixRandomSeed(kRackSeed);
    enterRoom();
    Welcome* room = runningRoom();
    ASSERT_NE(room, nullptr);
    CakeShelf* empty = rackOf(room, 1);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->getMinGameKey(), "P008") << "the seed's first rack";

    P008_001* mix = tapGoodFor<P008_001>(empty);
    ASSERT_NE(mix, nullptr) << "the rack did not lead to the scones";
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_playMode, PlayMode::kGood);
    EXPECT_EQ(game->m_clickedShelf, 1);
    P008_003* oven = playWholeActivity(mix);
    ASSERT_NE(oven, nullptr);
    ASSERT_TRUE(oven->isCompleted());

    room = backInRoom();
    ASSERT_NE(room, nullptr);
    CakeShelf* filledPlace = rackOf(room, 1);
    ASSERT_NE(filledPlace, nullptr);
    EXPECT_FALSE(filledPlace->isVisible()) << "the filled rack stands in its place";
    eng::Node* filled = game->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->getParent(), filledPlace->getParent());
    EXPECT_TRUE(samePoint(filled->getPosition(), filledPlace->getPosition()));
    int scones = 0;
    for (eng::Node* child : filled->getChildren()) {
        auto* place = dynamic_cast<HXSprite*>(child);
        if (place && place->getSpriteFileName() == "game/02_main/dessert/scone.png") ++scones;
    }
    EXPECT_GT(scones, 0);
    EXPECT_EQ(scones, static_cast<int>(filled->getChildrenCount()));
    // The heart pulses over the rack before it flies.
    HXSprite* heart = room->getPendingHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
