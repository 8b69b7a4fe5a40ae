// The dress-up menu's cells: taps that buy and put on, the gloves' cancel
// button, the drag decision and the copy that a sideways drag pulls out.
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "engine/label/LabelBMFont.h"
#include "room/heart/Heart.h"
#include "shell/dialogs/TipDialog.h"
#include "tests/room/makeup/MakeupMenuTest.h"

namespace roomtest {
namespace {

using PutOn = std::vector<std::tuple<makeup_type, int, bool>>;

class MakeupScrollItemTest : public MakeupMenuTest {
protected:
    TipDialog* shortageDialog() const {
        for (eng::Node* child : owner->getChildren()) {
            auto* shell = dynamic_cast<RZModalDialog*>(child);
            // The z order picks out the shortage dialog from other children, and a shell that is
            // no longer showing doesn't count.
            if (!shell || child->getZOrder() != MakeupScrollItem::kShortageDialogZ || !shell->isShowing()) continue;
            if (auto* dialog = dynamic_cast<TipDialog*>(shell->getContent())) return dialog;
        }
        return nullptr;
    }
    // Doesn't scroll, so a cell that may lie outside the window needs showCell first.
    void tapCell(int index) { tap(centreOf(index)); }
    HXSprite* copy() const { return owner->drag->getCopiedItem(); }
};

// ---- taps

TEST_F(MakeupScrollItemTest, ALockedItemIsBoughtWithTheExactPriceAndPutOn) {
    // Ten hearts on a first launch; "H001" costs 10, "H004" 12.
    ASSERT_EQ(Heart::getTotalHeart(), 10);
    ASSERT_EQ(MakeupUtils::getMakeupItemPrice(makeup_hair, 0), 10);
    ASSERT_EQ(MakeupUtils::getMakeupItemPrice(makeup_hair, 3), 12);
    owner->idleOn = false;
    showCell(0);
    tapCell(0);
    // The price of 10 takes exactly the ten hearts there are, so the lower limit of what is enough
    // is tested.
    EXPECT_EQ(Heart::getTotalHeart(), 0);
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 0));
    EXPECT_FALSE(cell(0)->isHeartLocked());
    // The cell that was bought from hides its badge but keeps the node; a rebuilt cell has none,
    // as the end of the test shows.
    EXPECT_FALSE(cell(0)->getHeartBadge()->isVisible());
    EXPECT_FALSE(cell(0)->getPriceLabel()->isVisible());
    EXPECT_EQ(timesPlayed("Makeup:0009"), 1);
    EXPECT_EQ(owner->putOn, (PutOn{{makeup_hair, 0, true}}));
    EXPECT_TRUE(owner->idleOn);
    EXPECT_FALSE(shortageDialog());

    // Cleared so that the empty check below speaks of the second tap alone. With 0 hearts left the
    // price of 12 can't be paid, so the item stays locked and the sound count stays at 1.
    owner->putOn.clear();
    showCell(3);
    tapCell(3);
    EXPECT_TRUE(shortageDialog());
    EXPECT_EQ(Heart::getTotalHeart(), 0);
    EXPECT_TRUE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 3));
    EXPECT_TRUE(cell(3)->getHeartBadge()->isVisible());
    EXPECT_TRUE(owner->putOn.empty());
    EXPECT_EQ(timesPlayed("Makeup:0009"), 1);

    // The next list shows the bought item as free.
    menu()->handleCategorySpriteClick(5, true);
    EXPECT_FALSE(cell(0)->getHeartBadge());
}

TEST_F(MakeupScrollItemTest, AFreeItemIsPutOnByATapInsideTheWindowOnly) {
    // With no hearts at all, the tap can succeed only because the item is free.
    setHearts(0);
    tapCell(9);  // "H010", first in the list
    EXPECT_EQ(owner->putOn, (PutOn{{makeup_hair, 9, true}}));
    EXPECT_EQ(timesPlayed("Makeup:0009"), 1);
    EXPECT_EQ(Heart::getTotalHeart(), 0);

    // The fourth cell reaches below the window: its part there takes no tap.
    owner->putOn.clear();
    // Enough hearts to buy the locked fourth cell, so a refused tap can't be put down to a lack of
    // them.
    setHearts(100);
    MakeupScrollItem* fourth = cellAt(3);
    const float windowBottom = list()->getParent()->convertToWorldSpace({0, list()->getScrollRect().getMinY()}).y;
    const eng::Rect frame = fourth->getContentRectInWorld();
    // Makes sure the cell really reaches under the tap point; otherwise the tap would miss it and
    // the test would prove nothing.
    ASSERT_LT(frame.getMinY() + 10, windowBottom - 5);
    tap({frame.getMidX(), windowBottom - 5});
    EXPECT_TRUE(owner->putOn.empty());
    EXPECT_EQ(Heart::getTotalHeart(), 100);
}

TEST_F(MakeupScrollItemTest, TheGlovesCancelTakesOffOneSlotAndKeepsTheOther) {
    struct Case {
        int cancelled, kept;
        int clearedTo;
    };
    // One round for each slot: a cleared first slot is stored as -1 and a cleared second slot as
    // -2.
    for (const Case& c : {Case{2, 7, -1}, Case{7, 2, -2}}) {
        MakeupUtils::saveSelectedItem(makeup_gloves, 2);
        MakeupUtils::saveSelectedItem(makeup_gloves, 7);
        // The second round finds tab 4 already open, so the list must be rebuilt to show both
        // saved gloves again.
        menu()->handleCategorySpriteClick(4, true);
        owner->takenOff.clear();
        // The recorded sounds are cleared so that each round counts its own.
        sound->device->clearCalls();
        showCell(c.cancelled);
        MakeupScrollItem* item = cell(c.cancelled);
        tap(worldOf(item->getCancelButton()));

        EXPECT_EQ(owner->takenOff, (std::vector<std::pair<makeup_type, int>>{{makeup_gloves, c.cancelled}}));
        EXPECT_TRUE(owner->putOn.empty()) << "the frame under the button takes no tap";
        EXPECT_FALSE(item->isSelected());
        EXPECT_FALSE(item->getCancelButton()->isVisible());
        EXPECT_TRUE(cell(c.kept)->isSelected());
        EXPECT_EQ(timesPlayed("Common:0040"), 1);
        // Indexes 0 to 4 belong to the first slot. Cancelling 2 leaves -1 and 7, and cancelling 7
        // leaves 2 and -2.
        const int first = c.cancelled <= 4 ? c.clearedTo : c.kept;
        const int second = c.cancelled > 4 ? c.clearedTo : c.kept;
        EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_gloves), first) << c.cancelled;
        EXPECT_EQ(MakeupUtils::getSecondSelectedItem(makeup_gloves), second) << c.cancelled;
    }
}

// ---- the drag decision

TEST_F(MakeupScrollItemTest, ADragIsDecidedAtThirtyPointsOnEitherAxis) {
    struct Case {
        eng::Point offset;
        int state;
        bool copied;
    };
    // The limit is inclusive: 29 on both axes decides nothing, while 30 on one is enough. When
    // both axes reach it together, as in (30, -30), sideways wins; with (-29, -30) just the
    // vertical one has reached it, so the list scrolls.
    const Case cases[] = {
        {{-29, 29}, MakeupScrollItem::kDragUndecided, false},
        {{-30, 0}, MakeupScrollItem::kDragSideways, true},
        {{30, -30}, MakeupScrollItem::kDragSideways, true},
        {{0, 30}, MakeupScrollItem::kDragAlongList, false},
        {{-29, -30}, MakeupScrollItem::kDragAlongList, false},
    };
    for (const Case& c : cases) {
        owner->idleOn = true;
        dragBy(9, c.offset);
        MakeupScrollItem* item = cell(9);
        EXPECT_EQ(item->getDragState(), c.state) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(item->isCopyDragging(), c.copied);
        EXPECT_EQ(copy() != nullptr, c.copied);
        EXPECT_FALSE(owner->idleOn) << "a touched item silences the idle voice";
        EXPECT_EQ(list()->isScrollPaused(), c.copied);
        // While its copy is out the cell takes no touches, and the list is paused; both must be
        // undone once the drag is over.
        EXPECT_EQ(item->isEnabled(), !c.copied);
        release();
        // Gives the copy time to fly back before the cell and the list are checked.
        stepTime(1);
        EXPECT_FALSE(copy());
        EXPECT_TRUE(wholeCellEnabled(item));
        EXPECT_FALSE(list()->isScrollPaused());
        // Rebuilds the list, so a case that scrolled it doesn't shift the next one's start.
        menu()->handleCategorySpriteClick(5, true);
    }
}

TEST_F(MakeupScrollItemTest, NoCopyOfALockedItemOrFromOutsideTheWindowOrBesideAnotherCopy) {
    showCell(0);  // "H001", locked
    dragBy(0, {-60, 0});
    // The drag is still decided as sideways; it is the lock that keeps the copy from being made.
    EXPECT_EQ(cell(0)->getDragState(), MakeupScrollItem::kDragSideways);
    EXPECT_FALSE(copy());
    release();

    // A touch that begins on the part of a cell below the window.
    menu()->handleCategorySpriteClick(5, true);
    setHearts(100);
    // Index 2 is bought so that its lock can't be the reason for the missing copy. The rebuild
    // that follows gives it an unlocked cell, at place 3 behind "H010", "H001" and "H002".
    ASSERT_TRUE(MakeupUtils::purchaseMakeupItem(makeup_hair, 2));
    menu()->handleCategorySpriteClick(5, true);
    const float windowBottom = list()->getParent()->convertToWorldSpace({0, list()->getScrollRect().getMinY()}).y;
    MakeupScrollItem* below = cellAt(3);
    ASSERT_EQ(below->getItemIndex(), 2);
    ASSERT_FALSE(below->isHeartLocked());
    const eng::Point start(below->getContentRectInWorld().getMidX(), windowBottom - 5);
    touchBegin(1, start);
    // 80 points sideways are well past the limit, so the start below the window is what prevents
    // the copy.
    moveTo(start + eng::Point(-80, 0));
    EXPECT_FALSE(copy());
    touchEnd(1, start + eng::Point(-80, 0));
    stepFrames(1);

    // One copy at a time, whatever a second finger does.
    dragBy(9, {-60, 0});
    HXSprite* first = copy();
    ASSERT_TRUE(first);
    showCell(2);
    // Item 2 was bought above and is in the window, so the copy already out is all that stands in
    // the way of a second one.
    dragBy(2, {-60, 0}, 2);
    EXPECT_EQ(copy(), first);
    EXPECT_FALSE(cell(2)->isCopyDragging());
    // The second drag has overwritten lastTouch, so the first finger is then lifted at this same
    // point too.
    touchEnd(2, lastTouch);
    release();
}

// ---- the copy

TEST_F(MakeupScrollItemTest, ACopyLandsOnlyOnItsKindsHalfOfThePrincess) {
    // Her halves meet at y = 384; a drop at 200 or 560 lies wholly in one of them.
    struct Case {
        int category, index;
        float dropY;
        bool lands;
        float landingY;
    };
    const eng::Rect& princess = MenuOwner::kPrincess;
    // Each half is 320 high, from 64 to 384 and from 384 to 704. Hair lands at 384 + 272 = 656 and
    // a dress at 64 + 192 = 256. Gloves depend on the index: 2 belongs to the lower half and lands
    // at 304, while 5 and 7 belong to the upper one and land at 576 and 464.
    const Case cases[] = {
        {5, 9, 560, true, 384 + 320 * 0.85f},  {5, 9, 200, false, 0},
        {3, 1, 200, true, 64 + 320 * 0.6f},    {3, 1, 560, false, 0},
        {1, 9, 560, true, 384 + 320 * 0.35f},  {2, 8, 560, true, 384 + 320 * 0.85f},
        {4, 2, 200, true, 64 + 320 * 0.75f},   {4, 2, 560, false, 0},
        {4, 5, 560, true, 384 + 320 * 0.6f},   {4, 7, 560, true, 384 + 320 * 0.25f},
        {4, 7, 200, false, 0},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.category) + "/" + std::to_string(c.index) + " at " +
                                  std::to_string(static_cast<int>(c.dropY));
        menu()->handleCategorySpriteClick(c.category, true);
        const makeup_type type = menu()->getOpenType();
        // Refilled for each case so that earlier purchases don't use up the hearts. The purchase
        // must also return true for an item that is free or already bought, since some items come
        // up twice.
        setHearts(100);
        ASSERT_TRUE(MakeupUtils::purchaseMakeupItem(type, c.index)) << label;
        // The list opened above may still show the item as locked, and a locked cell gives no
        // copy, so it is built again after the purchase.
        menu()->handleCategorySpriteClick(c.category, true);
        showCell(c.index);
        owner->putOn.clear();
        owner->idleResets = 0;

        // Read after the scroll and before the pull: this is where a copy that misses has to
        // return.
        const eng::Point home = worldOf(cell(c.index)->getIconSprite());
        // 30 points off her middle, so that a landing shows the copy moving to the middle by
        // itself.
        pullTo(c.index, {princess.getMidX() + 30, c.dropY});
        ASSERT_TRUE(copy()) << label;
        HXSprite* flying = copy();
        EXPECT_EQ(flying->getParent(), owner);
        EXPECT_EQ(flying->getZOrder(), MakeupItemDrag::kCopyZ);
        EXPECT_NEAR(flying->getPositionX(), princess.getMidX() + 30, 0.5f) << "under the finger";
        EXPECT_NEAR(flying->getPositionY(), c.dropY, 0.5f) << "under the finger";
        EXPECT_NEAR(flying->getSavedPosition().x, home.x, 0.5f) << label;
        EXPECT_NEAR(flying->getSavedPosition().y, home.y, 0.5f) << label;
        // Keeps the sprite alive after it leaves its parent, so its last position can still be
        // read. No assertion that ends the test may stand between this and the matching release,
        // or the reference would leak.
        flying->retain();
        release();
        EXPECT_FALSE(copy()) << "released";

        stepTime(0.45);
        EXPECT_TRUE(owner->putOn.empty()) << "not before half a second";
        // 0.65 s after the drop in all, which is past the half second of the wait.
        stepTime(0.2);
        EXPECT_FALSE(flying->getParent()) << "gone";
        // Where it came to rest.
        EXPECT_NEAR(flying->getPositionX(), c.lands ? princess.getMidX() : home.x, 0.5f) << label;
        EXPECT_NEAR(flying->getPositionY(), c.lands ? c.landingY : home.y, 0.5f) << label;
        flying->release();
        EXPECT_EQ(owner->putOn, (c.lands ? PutOn{{type, c.index, true}} : PutOn{})) << label;
        EXPECT_TRUE(wholeCellEnabled(cell(c.index))) << label;
        // A copy that flew back has already restarted the idle timing, while a landed one does so
        // later. After another second the count is 1 either way.
        EXPECT_EQ(owner->idleResets, c.lands ? 0 : 1) << label;
        stepTime(1);
        EXPECT_FALSE(list()->isScrollPaused());
        EXPECT_EQ(owner->idleResets, 1) << label;
    }
}

TEST_F(MakeupScrollItemTest, ACopyDragIsResolvedHoweverItsTouchEnds) {
    struct Case {
        const char* how;
        bool backToStart;
        bool cancel;
        bool lands;
    };
    // Back within the click zone of its start, the touch counts as a click
    // again; a cancelled touch still ends.
    for (const Case& c : {Case{"back at its start", true, false, false}, Case{"cancelled over her", false, true, true},
                          Case{"cancelled away from her", true, true, false}}) {
        menu()->handleCategorySpriteClick(5, true);
        owner->putOn.clear();
        // Taken before the pull, as the way back is measured from it.
        const eng::Point start = centreOf(9);
        pullTo(9, {MenuOwner::kPrincess.getMidX(), 560});
        ASSERT_TRUE(copy()) << c.how;
        if (c.backToStart) {
            moveTo(start + eng::Point(5, 3));
            // moveTo doesn't store the point, and without this the finger would be lifted over the
            // princess.
            lastTouch = start + eng::Point(5, 3);
        }
        if (c.cancel) {
            // The cancel comes at the last point of the touch, so that place decides between
            // landing and flying back just as a normal release would.
            touchCancel(1, lastTouch);
            stepFrames(1);
        } else {
            release();
        }
        EXPECT_FALSE(copy()) << c.how;
        // Long enough for either ending, so a put-on that comes late would be counted too.
        stepTime(2);
        EXPECT_TRUE(wholeCellEnabled(cell(9))) << c.how;
        EXPECT_FALSE(list()->isScrollPaused()) << c.how;
        EXPECT_EQ(owner->putOn.size(), c.lands ? 1u : 0u) << c.how;
        EXPECT_EQ(owner->takenOff.size(), 0u);
    }
}

TEST_F(MakeupScrollItemTest, ATabChangeDuringTheLandingWaitKeepsTheQueuedPutOn) {
    pullTo(9, {MenuOwner::kPrincess.getMidX(), 560});
    release();
    // Still inside the half-second wait, so the tab changes while the put-on is pending.
    stepTime(0.2);
    openTab(3);
    ASSERT_EQ(menu()->getOpenType(), makeup_dress);
    stepTime(0.5);
    // The put-on names hair 9 although the dress tab is now open, so it must not depend on the
    // open tab or on the replaced list.
    EXPECT_EQ(owner->putOn, (PutOn{{makeup_hair, 9, true}}));
    EXPECT_FALSE(list()->isScrollPaused());
    // The idle voice, silenced by the touches, comes back after the landing even though the copy's
    // own cell belonged to the earlier list.
    stepTime(1);
    EXPECT_TRUE(owner->idleOn);
}

}  // namespace
}  // namespace roomtest
