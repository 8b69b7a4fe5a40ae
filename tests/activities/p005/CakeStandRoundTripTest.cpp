// The cake-stand activity from the real room and back: a cake rack drawn
// for the cake stand is tapped, the activity played by touch, and back in
// the room the rack takes the chosen stand's design, the filled stand
// stands in the empty rack's place with its desserts, and exactly one heart
// is earned over it.
#include <gtest/gtest.h>

#include "room/goods/CakeShelf.h"
#include "tests/activities/p005/CakeStandPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class CakeStandRoundTrip : public CakeStandHands<RoomRoundTrip> {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kCakeStand, P005::scene);
    }
};

TEST_F(CakeStandRoundTrip, ACakeRackDrawnForTheCakeStandShowsTheFilledStandAndEarnsExactlyOneHeart) {
    constexpr int kStand = 4;
    CakeShelf* rack = roomWithARackFor("P005");
    ASSERT_NE(rack, nullptr);
    stage = tapGoodFor<P005>(rack);
    ASSERT_NE(stage, nullptr);
    playAll(kStand);
    stepTime(P005::kCompleteDelay);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";
    eng::Node* filled = GameManager::sharedGameManager()->m_shelfCake1.get();
    ASSERT_NE(filled, nullptr) << "the stand kept for the first rack";
    stage = nullptr;

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->getCakeRack(1), "R004");
    auto* empty = dynamic_cast<CakeShelf*>(room->getLayerJson()->getSubNodeByKey("cakeRack01"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSpriteFileName(), CakeScrollPage::standImage(kStand)) << "the rack takes the stand's design";
    EXPECT_FALSE(empty->isVisible()) << "the filled stand stands in its place";
    ASSERT_EQ(GameManager::sharedGameManager()->m_shelfCake1.get(), filled);
    EXPECT_EQ(filled->getParent(), empty->getParent());
    EXPECT_TRUE(samePoint(filled->getPosition(), empty->getPosition()));
    EXPECT_TRUE(filled->isVisible());
    int desserts = 0;
    for (eng::Node* child : filled->getChildren()) desserts += child->getTag() == P005::kPlacedDessertTag;
    EXPECT_EQ(desserts, P005::slotCount(kStand));
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(5);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
