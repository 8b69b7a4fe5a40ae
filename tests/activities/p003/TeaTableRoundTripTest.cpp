// The tea table from the real room and back: a hidden plate is tapped, the
// whole table laid by touch, and back in the room the plate is laid and
// the heart earned over its cup mat is counted once.
#include <gtest/gtest.h>

#include "tests/activities/p003/TeaTablePlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class TeaTableRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kTeaTable, P003::scene);
    }
    static Plate* plate(Welcome* room, int number) {
        return dynamic_cast<Plate*>(room->getLayerJson()->getSubNodeByKey(HXUtils::stringAddInt("plate", number, 2)));
    }
};

TEST_F(TeaTableRoundTrip, AHiddenPlateIsLaidFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    constexpr int kPlate = 2;
    enterRoom();
    Welcome* room = runningRoom();
    ASSERT_NE(room, nullptr);
    Plate* hidden = plate(room, kPlate);
    ASSERT_NE(hidden, nullptr);
    ASSERT_EQ(hidden->getPlateState(), Plate::kHidden);

    P003* table = tapGoodFor<P003>(hidden, TeaTablePlay::kKindInSeconds);
    ASSERT_NE(table, nullptr) << "the hidden plate did not lead to the tea table";
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedPlate, kPlate);
    TeaTablePlay::layWholeTable(table);
    ASSERT_TRUE(table->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    room = backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(plate(room, kPlate)->getPlateState(), Plate::kShown) << "the plate is laid";
    int value = -1;
    EXPECT_EQ(DataPortal::getInstance()->getPlateValue(kPlate, &value), 0);
    EXPECT_EQ(value, Plate::kShown);
    // The heart pulses over the plate's cup mat before it flies.
    HXSprite* heart = room->getPendingHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    const eng::Node* mat = room->getLayerJson()->getSubNodeByKey("cupmat02");
    EXPECT_TRUE(samePoint(eng::worldPositionOf(heart), centreOf(mat)));
    stepTime(6);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
