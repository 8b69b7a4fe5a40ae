// The cake-stand scene's touches: a touch that ends in any way sends its
// copy home and lifts the cover, a drop over tray 1 misses even on its
// target, a dessert fills the first free slot it covers, and the cover
// takes every new touch while a copy is out and after the last dessert.
#include <gtest/gtest.h>

#include "tests/activities/p005/CakeStandPlay.h"

namespace activitytest {
namespace {

class CakeStandTouchTest : public CakeStandPlay {};

// An empty spot of the table, clear of the trays, the targets and the arrows.
const eng::Point kAway(150, 620);

// The ways a touch on an item ends without a landing.
enum class End { Tap, Cancelled, LiftedAway };
const char* name(End end) {
    switch (end) {
        case End::Tap: return "a tap";
        case End::Cancelled: return "cancelled";
        default: return "lifted away";
    }
}

TEST_F(CakeStandTouchTest, ATouchEndingAnyWayWithoutALandingSendsTheCopyHomeInHalfASecondAndLiftsTheCover) {
    for (int phase : {P005::kPhaseTableCloth, P005::kPhaseCakeRack, P005::kPhaseDesserts}) {
        for (End end : {End::Tap, End::Cancelled, End::LiftedAway}) {
            SCOPED_TRACE(std::string(name(end)) + " in phase " + std::to_string(phase));
            playTo(phase);
            HXSprite* item = firstItem();
            const eng::Point from = at(item);
            keys->device().clearCalls();
            touchBegin(kDrag, from);
            stepFrames(1);
            ASSERT_NE(copyInScene(copyTag()), nullptr);
            EXPECT_FALSE(item->isVisible()) << "the copy stands in for it";
            EXPECT_TRUE(covered());
            EXPECT_EQ(keys->timesPlayed("Common:0002"), 1);
            if (end == End::Tap) {
                touchEnd(kDrag, from);
            } else {
                for (int i = 1; i <= 4; ++i) {
                    touchMove(kDrag, from + (kAway - from) * (static_cast<float>(i) / 4));
                    stepFrames(1);
                }
                if (end == End::Cancelled) touchCancel(kDrag, kAway);
                else touchEnd(kDrag, kAway);
            }
            stepFrames(1);
            HXSprite* copy = copyInScene(copyTag());
            ASSERT_NE(copy, nullptr) << "flying back";
            EXPECT_EQ(keys->timesPlayed("Common:0003"), 0) << "only once it is home";
            stepTime(P005::kFlyBackSeconds - 0.1);
            EXPECT_NE(copyInScene(copyTag()), nullptr);
            EXPECT_TRUE(covered()) << "until the copy is home";
            stepTime(0.15);
            EXPECT_EQ(copyInScene(copyTag()), nullptr) << "home and gone";
            EXPECT_TRUE(item->isVisible());
            EXPECT_FALSE(covered());
            EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
            EXPECT_EQ(stage->getPhase(), phase);

            // The scene takes the next touch: the same item lands.
            drag(at(item), firstTarget());
            stepFrames(1);
            if (phase == P005::kPhaseDesserts) EXPECT_EQ(stage->getPlacedCount(), 1);
            else EXPECT_EQ(stage->getPhase(), phase + 1);
        }
    }
}

TEST_F(CakeStandTouchTest, APlacematOrStandLetGoOverTrayOneMissesEvenOnItsTarget) {
    struct Case {
        int phase;
        const char* target;
        float y;  // the copy's centre: over the tray's top edge and the target's bottom edge
    };
    for (const Case c :
         {Case{P005::kPhaseTableCloth, "placemat_ex", 380}, Case{P005::kPhaseCakeRack, "cakeRack001", 400}}) {
        SCOPED_TRACE(c.target);
        playTo(c.phase);
        HXSprite* target = part(c.target);
        drag(at(firstItem()), {at(target).x, c.y}, 6, false);
        HXSprite* copy = copyInScene(copyTag());
        ASSERT_NE(copy, nullptr);
        const eng::Rect dropped = copy->getContentRectInWorld();
        ASSERT_TRUE(dropped.intersectsRect(target->getContentRectInWorld()));
        ASSERT_TRUE(dropped.intersectsRect(part("plateLong001")->getContentRectInWorld()));
        touchEnd(kDrag, {at(target).x, c.y});
        stepTime(kFlownBack);
        EXPECT_EQ(stage->getPhase(), c.phase);
        EXPECT_NE(target->getTag(), P005::kTakenTag);
        EXPECT_TRUE(firstItem()->isVisible());
        EXPECT_FALSE(covered());
    }
}

TEST_F(CakeStandTouchTest, ADessertFillsTheFirstFreeSlotItCoversInChildOrderAndMissesTakenOnes) {
    playTo(P005::kPhaseDesserts);
    const eng::Point between = (at(slot(1, 0)) + at(slot(1, 1))) * 0.5f;
    struct Step {
        const char* what;
        eng::Point to;
        int placed;      // desserts on the stand afterwards
        int filledSlot;  // the slot it took, -1 for none
    };
    const Step steps[] = {
        {"midway between the first two: the first", between, 1, 0},
        {"midway again: the first is taken, the second", between, 2, 1},
        {"on the taken first alone: back", at(slot(1, 0)), 2, -1},
        {"away from every slot: back", kAway, 2, -1},
        {"on the fifth", at(slot(1, 4)), 3, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        keys->device().clearCalls();
        dropDessert(3, step.to);
        stepTime(kFlownBack);
        EXPECT_EQ(stage->getPlacedCount(), step.placed);
        EXPECT_TRUE(dessertItem(3)->isVisible()) << "every dessert can be used again";
        EXPECT_FALSE(covered());
        EXPECT_EQ(keys->timesPlayed("P005:0002"), step.filledSlot >= 0 ? 1 : 0);
        EXPECT_EQ(keys->timesPlayed("Common:0003"), step.filledSlot >= 0 ? 0 : 1);
        if (step.filledSlot < 0) continue;
        HXSprite* filled = slot(1, static_cast<size_t>(step.filledSlot));
        EXPECT_EQ(filled->getTag(), P005::kTakenTag);
        EXPECT_FALSE(filled->isVisible()) << "its marker under the dessert";
    }
    // The three desserts on the stand, each on its slot at half size.
    int onStand = 0;
    for (eng::Node* child : layoutStand(1)->getChildren()) {
        if (child->getTag() != P005::kPlacedDessertTag) continue;
        ++onStand;
        auto* dessert = dynamic_cast<HXSprite*>(child);
        ASSERT_NE(dessert, nullptr);
        EXPECT_EQ(dessert->getSpriteFileName(), CakeScrollPage::dessertImage(3));
        EXPECT_FLOAT_EQ(dessert->getScaleX(), P005::kDessertOnStandScale);
        EXPECT_EQ(dessert->getZOrder(), P005::kDessertZOrder);
    }
    EXPECT_EQ(onStand, 3);
    EXPECT_NE(slot(1, 2)->getTag(), P005::kTakenTag) << "the third is still free";
}

TEST_F(CakeStandTouchTest, WhileACopyIsOutTheCoverTakesEveryNewTouch) {
    playTo(P005::kPhaseCakeRack);
    HXScrollLayer* list = stage->getRackList();
    // A stand held by one finger; a second finger on another stand, on the
    // next-page arrow and dragging the list.
    touchBegin(kDrag, at(standItem(1)));
    stepFrames(1);
    HXSprite* held = copyInScene(P005::kStandCopyTag);
    ASSERT_NE(held, nullptr);
    tap(standItem(2));
    tap(part("anrrow0"));
    touchBegin(5, at(standItem(3)));
    touchMove(5, at(standItem(3)) + eng::Point(-300, 0));
    touchEnd(5, at(standItem(3)) + eng::Point(-300, 0));
    stepTime(0.5);
    EXPECT_TRUE(standItem(2)->isVisible());
    EXPECT_TRUE(standItem(3)->isVisible());
    EXPECT_EQ(copyInScene(P005::kStandCopyTag), held) << "no second copy";
    EXPECT_FLOAT_EQ(list->getCurrentPage(), 0);

    // While it flies home too.
    touchEnd(kDrag, at(standItem(1)));
    stepFrames(1);
    tap(standItem(2));
    stepTime(kFlownBack);
    EXPECT_TRUE(standItem(2)->isVisible());
    EXPECT_EQ(copyInScene(P005::kStandCopyTag), nullptr);
    EXPECT_EQ(stage->getPhase(), P005::kPhaseCakeRack);
}

TEST_F(CakeStandTouchTest, AfterTheLastDessertTheCoverStaysAndNoTouchReachesTheScene) {
    playTo(P005::kPhaseDesserts);
    for (int i = 0; i + 1 < P005::slotCount(1); ++i) dropDessert(1, at(slot(1, static_cast<size_t>(i))));
    stepTime(kFlownBack);
    EXPECT_FALSE(covered()) << "between desserts";
    dropDessert(2, at(slot(1, static_cast<size_t>(P005::slotCount(1) - 1))));
    EXPECT_TRUE(covered());
    // A dessert dragged on the stand, the arrow tapped: nothing moves.
    drag(at(dessertItem(1)), kAway);
    tap(part("anrrow0"));
    stepTime(0.6);
    EXPECT_EQ(copyInScene(P005::kDessertCopyTag), nullptr);
    EXPECT_TRUE(dessertItem(1)->isVisible());
    EXPECT_FLOAT_EQ(stage->getDessertList()->getCurrentPage(), 0);
    EXPECT_TRUE(covered());
}

}  // namespace
}  // namespace activitytest
