// The cake-stand scene played from its entry to its completion: the
// placemat onto the table, each of the six stands onto its own place and
// its slots filled with one dessert, the stand handed over tagged with its
// number and recorded for the tapped rack.
#include <gtest/gtest.h>

#include "tests/activities/p005/CakeStandPlay.h"

namespace activitytest {
namespace {

class CakeStandTest : public CakeStandPlay {};

TEST_F(CakeStandTest, EachStandLandsOnItsOwnPlaceAndCompletesAfterItsLastSlotAsRNNNForTheTappedRack) {
    for (int n = 1; n <= P005::kStandCount; ++n) {
        SCOPED_TRACE(n);
        enter();
        layPlacemat();
        ASSERT_EQ(stage->getPhase(), P005::kPhaseCakeRack);
        placeStand(n);
        ASSERT_EQ(stage->getPhase(), P005::kPhaseDesserts);
        EXPECT_EQ(stage->getRackNumber(), n);
        EXPECT_EQ(layoutStand(n)->getTag(), P005::kTakenTag);
        EXPECT_TRUE(layoutStand(n)->isVisible());
        // The stand's copy on the layout stand, at full size, on its shadow.
        HXSprite* copy = nullptr;
        for (eng::Node* child : layoutStand(n)->getParent()->getChildren()) {
            if (child->getTag() == P005::kStandCopyTag) copy = dynamic_cast<HXSprite*>(child);
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(samePoint(at(copy), at(layoutStand(n))));
        EXPECT_FLOAT_EQ(copy->getScaleX(), 1);
        EXPECT_EQ(copy->getChildrenCount(), 1u) << "its shadow";

        const int slots = P005::slotCount(n);
        for (int i = 0; i < slots; ++i) dropDessert(1, at(slot(n, static_cast<size_t>(i))));
        EXPECT_EQ(stage->getPlacedCount(), slots);
        // A second after it was let go, with its sound.
        keys->device().clearCalls();
        stepTime(P005::kCompleteDelay - kLanded - 0.1);
        EXPECT_FALSE(stage->isCompleted());
        EXPECT_EQ(keys->timesPlayed("P005:0004"), 0);
        stepTime(0.2);
        EXPECT_TRUE(stage->isCompleted());
        EXPECT_EQ(keys->timesPlayed("P005:0004"), 1);
        EXPECT_EQ(layoutStand(n)->getTag(), n);
        EXPECT_EQ(GameManager::sharedGameManager()->getCakeRack(kRack), HXUtils::stringAddInt("R", n, 3));
        EXPECT_EQ(GameManager::sharedGameManager()->m_shelfCake2.get(), layoutStand(n));
        GameManager::sharedGameManager()->m_shelfCake2.reset();
    }
}

}  // namespace
}  // namespace activitytest
