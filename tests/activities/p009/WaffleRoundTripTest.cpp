// The waffles from the real room and back, from both of their entries: a
// guest wishing for "P009" is tapped, the three stages played by touch, and
// back in the room the plate brings a waffle and the guest earns exactly one
// heart; a cake rack whose drawn activity is the waffles is tapped, and back
// in the room the rack stands filled with waffles and its heart is counted
// once.
#include <gtest/gtest.h>

#include <string>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p009/WafflePlay.h"
#include "tests/activities/support/RoomRoundTrip.h"
#include "toolkit/utils/HXUtils.h"

namespace activitytest {
namespace {

// The seed on which the test room's first cake rack draws the waffles.
constexpr unsigned kWaffleRackSeed = 7;
constexpr const char* kWaffleStem = "game/02_main/dessert/waffle";

class WaffleRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kWaffle, P009_001::scene);
    }
    // The whole activity by touch, from the batter to the completion.
    static P009_003* playWaffles(P009_001* batter, int iron) {
        P009_002* stove = batter ? WafflePlay::playBatter(batter) : nullptr;
        EXPECT_NE(stove, nullptr) << "the batter led to the iron";
        P009_003* jam = stove ? WafflePlay::playIron(stove, iron) : nullptr;
        EXPECT_NE(jam, nullptr) << "the iron led to the jam";
        if (!jam) return nullptr;
        stepTime(WafflePlay::kJamInSeconds);
        WafflePlay::playJam(jam);
        return jam;
    }
    static bool showsAWaffle(const HXSprite* picture) {
        const std::string& file = picture->getSpriteFileName();
        return file.rfind(kWaffleStem, 0) == 0 && file.size() == std::string(kWaffleStem).size() + 7 &&
               file[file.size() - 5] >= '1' && file[file.size() - 5] <= '3';
    }
};

TEST_F(WaffleRoundTrip, AGuestsWishIsPlayedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    GuestModel* guest = seatGuest("P009", 6);
    P009_001* batter = tapGuestFor<P009_001>(guest);
    ASSERT_NE(batter, nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, PlayMode::kGuest);
    stepTime(WafflePlay::kBatterInSeconds);
    P009_003* jam = playWaffles(batter, 3);
    ASSERT_NE(jam, nullptr);
    ASSERT_TRUE(jam->isCompleted());
    EXPECT_EQ(guestState(guestKey), GuestRowState::kServed);
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(guestState(guestKey), -1) << "the served guest's row is gone from the table";
    auto* plate = dynamic_cast<Plate*>(room->getLayerJson()->getSubNodeByKey(HXUtils::stringAddInt("plate", kChair, 2)));
    ASSERT_NE(plate, nullptr);
    auto* treat = dynamic_cast<HXSprite*>(plate->getChildByTag(Plate::kServedItemTag));
    ASSERT_NE(treat, nullptr);
    EXPECT_TRUE(showsAWaffle(treat)) << treat->getSpriteFileName();
    pushPlateAndWaitForTheHeart(room);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

TEST_F(WaffleRoundTrip, ACakeRackOfTheWafflesIsFilledFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    HXUtils::fixRandomSeed(kWaffleRackSeed);
    enterRoom();
    Welcome* room = runningRoom();
    ASSERT_NE(room, nullptr);
    auto* rack = rackOf(room);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(rack->getMinGameKey(), "P009") << "the seed draws the waffles for rack 1";

    P009_001* batter = tapGoodFor<P009_001>(rack);
    ASSERT_NE(batter, nullptr) << "the rack did not lead to the waffles";
    GameManager* game = GameManager::sharedGameManager();
    EXPECT_EQ(game->m_playMode, PlayMode::kGood);
    EXPECT_EQ(game->m_clickedShelf, 1);
    stepTime(WafflePlay::kBatterInSeconds);
    P009_003* jam = playWaffles(batter, 2);
    ASSERT_NE(jam, nullptr);
    ASSERT_TRUE(jam->isCompleted());
    // The rack's filled form is held for the room: a shelf of waffles.
    eng::Node* filled = game->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr);
    int waffles = 0;
    for (eng::Node* child : filled->getChildren()) {
        if (auto* place = dynamic_cast<HXSprite*>(child)) {
            EXPECT_TRUE(showsAWaffle(place)) << place->getSpriteFileName();
            ++waffles;
        }
    }
    EXPECT_GT(waffles, 0);
    EXPECT_EQ(heartsEarned(), 0);

    room = backInRoom();
    ASSERT_NE(room, nullptr);
    rack = rackOf(room);
    ASSERT_NE(rack, nullptr);
    EXPECT_FALSE(rack->isVisible()) << "the filled rack stands in its place";
    EXPECT_EQ(filled->getParent(), rack->getParent());
    EXPECT_TRUE(samePoint(filled->getPosition(), rack->getPosition()));
    HXSprite* heart = room->getPendingHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(heart), centreOf(rack)));
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
