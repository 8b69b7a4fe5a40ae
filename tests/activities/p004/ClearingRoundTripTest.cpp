// The clearing activity from the real room and back: a dirty plate on the
// table is tapped, the three steps are played by touch, and back in the
// room the plate is cleared, its heart pulses over the plate's cup mat and
// exactly one heart is earned.
#include <gtest/gtest.h>

#include "room/goods/Plate.h"
#include "tests/activities/p004/ClearingPlay.h"
#include "tests/activities/support/RoomRoundTrip.h"

namespace activitytest {
namespace {

class ClearingRoundTrip : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        SceneManager::registerScene(SceneId::kClearing, P004::scene);
    }
    static Plate* plateOnChair(int chair) {
        Welcome* room = runningRoom();
        return room ? dynamic_cast<Plate*>(
                          room->getLayerJson()->getSubNodeByKey(HXUtils::stringAddInt("plate", chair, 2)))
                    : nullptr;
    }
};

TEST_F(ClearingRoundTrip, ADirtyPlateIsClearedFromTheRoomAndBackAndEarnsExactlyOneHeart) {
    ASSERT_EQ(DataPortal::getInstance()->setPlateValue(kChair, Plate::kDirty), 0);
    enterRoom();
    Plate* plate = plateOnChair(kChair);
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->getPlateState(), Plate::kDirty);

    P004* stage = tapGoodFor<P004>(plate);
    ASSERT_NE(stage, nullptr) << "the dirty plate did not lead to the clearing";
    ASSERT_NO_FATAL_FAILURE(ClearingPlay::playAll(stage));
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    plate = plateOnChair(kChair);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getPlateState(), Plate::kHidden) << "cleared";
    // The heart waits over the plate's cup mat, then flies to the counter.
    HXSprite* heart = room->getPendingHeart();
    ASSERT_NE(heart, nullptr);
    eng::Node* cupMat = room->getLayerJson()->getSubNodeByKey("cupmat01");
    EXPECT_TRUE(samePoint(eng::worldPositionOf(heart), centreOf(cupMat)));
    stepTime(4);
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

}  // namespace
}  // namespace activitytest
