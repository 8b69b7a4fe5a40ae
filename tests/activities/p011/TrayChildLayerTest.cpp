// The tray cup copy on a plate of the test's own: it snaps to the nearest
// free slot within reach (the later of two as near), takes it and joins the
// placed cups; thrown off it frees its slot and leaves the placed cups by
// its own entry; its sounds wait for a target; locked, it takes no touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "tests/activities/p011/PuddingPlay.h"

namespace activitytest {
namespace {

// Counts the sounds a copy asks for.
struct Ear : eng::Ref {
    void touch() { ++touches; }
    void leave() { ++leaves; }
    int touches = 0;
    int leaves = 0;
};

class TrayChildLayerTest : public PuddingPlay {
protected:
    void SetUp() override {
        PuddingPlay::SetUp();
        plate = HXLayer::create();
        plate->setPosition(0, 0);
        eng::Director::shared()->getRunningScene()->addChild(plate);
    }
    // Slots at the points, each tagged with its index.
    void addSlots(const std::vector<eng::Point>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            HXLayer* slot = HXLayer::create();
            slot->setContentSize({98, 105});
            slot->setIgnoreAnchorPointForPosition(false);
            slot->setAnchorPoint({0.5f, 0.5f});
            slot->setPosition(points[i]);
            slot->setTag(static_cast<int>(i));
            plate->addChild(slot);
            slots->emplace_back(slot);
        }
    }
    HXLayer* slotAt(size_t index) const { return (*slots)[index].get(); }
    // A copy of a cup at the point on the plate, checking each frame.
    TrayChildLayer* copyAt(const eng::Point& at) {
        TrayChildLayer* copy = TrayChildLayer::create(trayCupOf(1).get());
        copy->setIgnoreAnchorPointForPosition(false);
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition(at);
        copy->setPlateVector(slots);
        copy->setIntoPlatVector(placed);
        plate->addChild(copy);
        return copy;
    }
    // A copy snapped onto slot `index`, settled.
    TrayChildLayer* placedOn(size_t index) {
        TrayChildLayer* copy = copyAt(slotAt(index)->getPosition());
        stepTime(kSnapSeconds);
        return copy;
    }
    std::vector<TrayChildLayer*> placedList() const {
        std::vector<TrayChildLayer*> list;
        for (const auto& cup : *placed) list.push_back(cup.get());
        return list;
    }

    HXLayer* plate = nullptr;
    std::shared_ptr<PlateSlots> slots = std::make_shared<PlateSlots>();
    std::shared_ptr<PlacedCups> placed = std::make_shared<PlacedCups>();
};

TEST_F(TrayChildLayerTest, ACopySnapsToTheNearestFreeSlotWithinReachAndTheLaterOfTwoAsNear) {
    struct Case {
        const char* what;
        eng::Point at;
        std::vector<int> taken;  // slots already taken
        int expected;            // -1: no snap
    };
    // Slots at (300, 300), (420, 300) and (540, 300): 120 points apart.
    for (const Case& c : {Case{"the nearest", {400, 330}, {}, 1},
                          Case{"two as near: the later", {360, 300}, {}, 1},
                          Case{"the nearest is taken: the next, at the edge of reach", {400, 300}, {1}, 0},
                          Case{"beyond reach", {300, 401}, {}, -1},
                          Case{"a freed slot counts as free", {300, 300}, {}, 0}}) {
        SCOPED_TRACE(c.what);
        plate->removeAllChildrenWithCleanup(true);
        slots->clear();
        placed->clear();
        addSlots({{300, 300}, {420, 300}, {540, 300}});
        for (const int taken : c.taken) slotAt(static_cast<size_t>(taken))->setUserTag(TrayChildLayer::kSlotTaken);
        if (std::string(c.what) == "a freed slot counts as free") slotAt(0)->setUserTag(TrayChildLayer::kSlotFreed);
        TrayChildLayer* copy = copyAt(c.at);
        stepFrames(1);
        if (c.expected < 0) {
            EXPECT_FALSE(copy->getIsFinished());
            EXPECT_TRUE(placed->empty());
            continue;
        }
        HXLayer* slot = slotAt(static_cast<size_t>(c.expected));
        EXPECT_TRUE(copy->getIsFinished()) << "at once";
        EXPECT_EQ(copy->getSlot(), slot);
        EXPECT_EQ(copy->getTag(), slot->getTag());
        EXPECT_EQ(slot->getUserTag(), TrayChildLayer::kSlotTaken);
        EXPECT_EQ(placedList(), std::vector<TrayChildLayer*>{copy});
        EXPECT_FALSE(copy->getIsMove()) << "while it snaps";
        stepTime(kSnapSeconds);
        EXPECT_TRUE(samePoint(copy->getPosition(), slot->getPosition()));
        EXPECT_FLOAT_EQ(copy->getScaleX(), TrayChildLayer::kPlacedScale);
        EXPECT_TRUE(copy->getIsMove());
        EXPECT_TRUE(copy->moveAble);
    }
}

TEST_F(TrayChildLayerTest, AMiddleCopyThrownOffFreesItsSlotLeavesByItsOwnEntryAndIsRemoved) {
    addSlots({{300, 300}, {500, 300}, {700, 300}});
    TrayChildLayer* first = placedOn(0);
    TrayChildLayer* middle = placedOn(1);
    TrayChildLayer* last = placedOn(2);
    const eng::WeakRef<TrayChildLayer> gone(middle);
    ASSERT_EQ(placedList(), (std::vector<TrayChildLayer*>{first, middle, last}));

    tap(middle);
    EXPECT_EQ(placedList(), (std::vector<TrayChildLayer*>{first, last})) << "its own entry, not the first";
    EXPECT_EQ(slotAt(1)->getUserTag(), TrayChildLayer::kSlotFreed);
    EXPECT_FALSE(middle->getIsMove());
    stepTime(TrayChildLayer::kLeaveSeconds + 0.1);
    EXPECT_FALSE(gone) << "off the left edge and removed";

    // The freed slot takes the next copy.
    TrayChildLayer* again = copyAt({510, 300});
    stepFrames(1);
    EXPECT_EQ(again->getSlot(), slotAt(1));
    EXPECT_EQ(placedList(), (std::vector<TrayChildLayer*>{first, last, again}));
}

TEST_F(TrayChildLayerTest, ItsSoundsWaitForATargetAndALockedCopyTakesNoTouch) {
    addSlots({{300, 300}, {500, 300}});
    TrayChildLayer* silent = placedOn(0);
    TrayChildLayer* heard = placedOn(1);
    ASSERT_TRUE(silent->getIsMove() && heard->getIsMove());
    const eng::RefPtr<Ear> ear = eng::RefPtr<Ear>::adopt(new Ear());
    heard->setSoundTarget(ear.get(), ENG_CALLFUNC(Ear::touch), ENG_CALLFUNC(Ear::leave));
    tap(silent);
    stepFrames(1);
    EXPECT_EQ(ear->touches + ear->leaves, 0) << "the other copy's target hears nothing of it";
    tap(heard);
    stepFrames(1);
    EXPECT_EQ(ear->touches, 1) << "touched";
    EXPECT_EQ(ear->leaves, 1) << "thrown off";

    // Locked as the full plate locks it.
    TrayChildLayer* locked = placedOn(0);
    locked->setIsMove(false);
    locked->moveAble = false;
    tap(locked);
    stepTime(0.6);
    EXPECT_EQ(placedList().back(), locked);
    EXPECT_EQ(slotAt(0)->getUserTag(), TrayChildLayer::kSlotTaken);
    EXPECT_TRUE(samePoint(locked->getPosition(), slotAt(0)->getPosition()));
}

}  // namespace
}  // namespace activitytest
