// The macaron decorating stage: drops within 50 points, a different
// decoration replacing one and the same one passed over, taps in the list
// and on a decorated macaron, each copy paired with its own macaron, the
// hints and the completion.
#include <gtest/gtest.h>

#include "tests/activities/p007/MacaronPlay.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"

namespace activitytest {
namespace {

// Plays the decorating stage by touch and checks what each drop or tap leaves behind. Most tests
// enter the stage, wait until the list is up and hints run, drag or tap a decoration, then step
// time past the flights before looking. A macaron's state is read from three places that must
// agree: its user tag says whether it is decorated, its user object is the copy sitting on it, and
// its tag equals that of the decoration. Counting the copies among the layout's children shows
// whether a removed or rejected one has really gone.
class DecoratingTest : public MacaronPlay {
protected:
    P007002* enter() {
        stage = show<P007002>(P007002::scene());
        stepTime(kListArrives);
        return stage;
    }
    HXSprite* target(int n) const { return stage->target(n); }
    HXSprite* decoration(int n) const { return stage->decoration(n); }
    // Null when the macaron's user object is unset or is no WidgetSprite, so tests assert on the
    // result before using it.
    static WidgetSprite* copyOn(HXSprite* macaron) { return dynamic_cast<WidgetSprite*>(macaron->getUserObject()); }
    // Within `points` of each other: a hint's finger moves from the frame it starts.
    static bool closeTo(const eng::Point& a, const eng::Point& b, float points = 50) { return a.distance(b) < points; }
    static bool decorated(HXSprite* macaron) { return macaron->getUserTag() == WidgetSprite::kTargetDecorated; }
    // The copies in the layout, placed or not.
    int copiesInScene() const {
        int count = 0;
        // The comparison adds 1 for a WidgetSprite and 0 for other nodes. Only direct children of
        // the layout are counted, so a copy still flying back counts until it is removed.
        for (eng::Node* child : stage->getJsonLayer()->getChildren()) count += dynamic_cast<WidgetSprite*>(child) != nullptr;
        return count;
    }
    // Down and up at one point with no move between, so the stage sees a tap and not a drag; the
    // two frames let it react.
    void tapAt(const eng::Point& at) {
        touchBegin(kDrag, at);
        touchEnd(kDrag, at);
        stepFrames(2);
    }

    P007002* stage = nullptr;
};

TEST_F(DecoratingTest, ADecorationDroppedWithin50PointsIsPlacedAndFartherFliesBackToItsPage) {
    struct Case {
        float away;
        bool placed;
    };
    // The two distances straddle the 50-point limit: 49 is placed, 51 flies back.
    for (const Case c : {Case{49, true}, Case{51, false}}) {
        SCOPED_TRACE(c.away);
        enter();
        // The counts below are per round, so sounds from entering or from the previous round must
        // be dropped.
        keys->device().clearCalls();
        // The last argument keeps the finger down, so the page can be turned while the copy is
        // still held; the release comes with touchEnd below.
        drag(eng::worldPositionOf(decoration(2)), eng::worldPositionOf(target(2)) + eng::Point(c.away, 0), 6, false);
        stepTime(WidgetSprite::kFlightSeconds + 0.05);
        stage->getPageView()->showPage(1, false, false);  // turned meanwhile
        touchEnd(kDrag, eng::worldPositionOf(target(2)) + eng::Point(c.away, 0));
        stepTime(P007002::kFlyBackSeconds + 0.1);
        EXPECT_EQ(decorated(target(2)), c.placed);
        EXPECT_EQ(copiesInScene(), c.placed ? 1 : 0);
        EXPECT_EQ(keys->timesPlayed("P007:0005"), c.placed ? 1 : 0);
        EXPECT_EQ(keys->timesPlayed("Common:0003"), c.placed ? 0 : 1);
        // Pages count from 0. The copy came from page 0 and page 1 was shown meanwhile, so a
        // rejected copy turns the list back to 0 while a placed one leaves it on 1.
        EXPECT_FLOAT_EQ(stage->getPageView()->getCurrentPage(), c.placed ? 1 : 0) << "back to the copy's page";
        if (c.placed) {
            EXPECT_TRUE(samePoint(eng::worldPositionOf(copyOn(target(2))), eng::worldPositionOf(target(2))));
            EXPECT_EQ(target(2)->getTag(), decoration(2)->getTag());
        }
    }
}

TEST_F(DecoratingTest, ADifferentDecorationReplacesOneAndTheSameIsPassedOver) {
    enter();
    dragDecoration(decoration(1), eng::worldPositionOf(target(1)));
    WidgetSprite* first = copyOn(target(1));
    ASSERT_NE(first, nullptr);
    dragDecoration(decoration(2), eng::worldPositionOf(target(1)));
    WidgetSprite* second = copyOn(target(1));
    ASSERT_NE(second, nullptr);
    // Only the addresses are compared; the replaced copy may be removed at any later step and must
    // not be dereferenced.
    EXPECT_NE(second, first);
    EXPECT_EQ(target(1)->getTag(), decoration(2)->getTag());
    stepTime(P007002::kFlyBackSeconds + 0.1);
    EXPECT_EQ(copiesInScene(), 1) << "the replaced one flew back and went";
    EXPECT_TRUE(decorated(target(1)));

    dragDecoration(decoration(2), eng::worldPositionOf(target(1)));
    stepTime(P007002::kFlyBackSeconds + 0.1);
    EXPECT_EQ(copyOn(target(1)), second) << "the same decoration is passed over";
    EXPECT_EQ(copiesInScene(), 1);
}

TEST_F(DecoratingTest, ATapPlacesOnTheFirstFreeMacaronAndATapAgainTakesItOffAndPutsThatMacaronLast) {
    enter();
    tap(decoration(3));
    EXPECT_TRUE(decorated(target(1)));
    EXPECT_EQ(target(1)->getTag(), decoration(3)->getTag());
    EXPECT_EQ(copiesInScene(), 1) << "no drag copy is left behind by the tap";
    // A second count after a pause would catch a copy that turns up or lingers late.
    stepTime(1);
    EXPECT_EQ(copiesInScene(), 1);

    tap(decoration(3));
    stepFrames(1);
    EXPECT_FALSE(decorated(target(1)));
    EXPECT_EQ(copiesInScene(), 0);
    // Macaron 1 moves from the front to the back, giving 2, 3, 1. The next tap takes the first
    // free one in this order, so decoration 4 lands on macaron 2 although 1 is free as well.
    EXPECT_EQ(stage->getTargets(), (std::vector<HXSprite*>{target(2), target(3), target(1)}));
    tap(decoration(4));
    EXPECT_TRUE(decorated(target(2)));
    EXPECT_FALSE(decorated(target(1)));
}

TEST_F(DecoratingTest, TappingAPlacedDecorationOrItsMacaronTakesTheDecorationOff) {
    struct Case {
        const char* what;
        eng::Point offset;  // from the macaron's centre
    };
    // The second offset, 65 points from the centre, touches the macaron away from the middle where
    // the decoration sits.
    for (const Case c : {Case{"the decoration", {0, 0}}, Case{"the macaron's edge", {65, 0}}}) {
        SCOPED_TRACE(c.what);
        enter();
        dragDecoration(decoration(1), eng::worldPositionOf(target(1)));
        ASSERT_TRUE(decorated(target(1)));
        tapAt(eng::worldPositionOf(target(1)) + c.offset);
        EXPECT_FALSE(decorated(target(1)));
        stepTime(P007002::kFlyBackSeconds + 0.1);
        EXPECT_EQ(copiesInScene(), 0);
    }
}

TEST_F(DecoratingTest, TheSameDecorationOnTwoMacaronsComesOffTheOneItsCopySitsOn) {
    enter();
    // Macaron 2 is decorated first on purpose: the oldest copy then sits on the later macaron. A
    // search for the first macaron with this decoration's tag would wrongly pick macaron 1.
    dragDecoration(decoration(1), eng::worldPositionOf(target(2)));
    dragDecoration(decoration(1), eng::worldPositionOf(target(1)));
    WidgetSprite* onFirst = copyOn(target(1));
    ASSERT_TRUE(onFirst && copyOn(target(2)));
    tap(decoration(1));
    stepFrames(1);
    EXPECT_FALSE(decorated(target(2))) << "the first copy placed comes off its own macaron";
    EXPECT_TRUE(decorated(target(1)));
    EXPECT_EQ(copyOn(target(1)), onFirst);
    EXPECT_EQ(onFirst->getParent(), stage->getJsonLayer()) << "the other copy stays";
}

TEST_F(DecoratingTest, AHintRunsFromAFirstDecorationOfThePageToTheNearestFreeMacaron) {
    enter();
    HXSprite* finger = stage->getFinger();
    ASSERT_TRUE(finger && finger->isVisible()) << "the first hint comes at once";
    const eng::Point from = eng::worldPositionOf(finger);
    bool amongFirst = false;
    // The hint may start from any of the first kHintChoices decorations, so a match with one of
    // them is enough.
    for (int n = 1; n <= P007002::kHintChoices; ++n) amongFirst = amongFirst || closeTo(from, eng::worldPositionOf(decoration(n)));
    EXPECT_TRUE(amongFirst);
    stepTime(P007002::kArrowPulseDelay + 0.1);
    EXPECT_EQ(stage->layoutSprite("page_turning_right")->getTag(), 1) << "the arrow has pulsed";

    // Held: no hint; the next 5 s after the touch.
    drag(eng::worldPositionOf(decoration(1)), {700, 300}, 6, false);
    // Longer than the 5 s hint pause, so only the held touch can be keeping the finger hidden.
    stepTime(6);
    EXPECT_FALSE(finger->isVisible());
    touchEnd(kDrag, {700, 300});
    // 4.8 s and then 0.3 s more bracket the 5 s pause counted from the release.
    stepTime(4.8);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.3);
    EXPECT_TRUE(finger->isVisible());
}

TEST_F(DecoratingTest, APageWithFewerThanThreeDecorationsHintsFromThoseItHas) {
    for (const int left : {1, 0}) {
        SCOPED_TRACE(left);
        // Shown without enter(), because the page must be shortened before time runs and the first
        // hint picks its decoration.
        stage = show<P007002>(P007002::scene());
        eng::Node* page = stage->getPageView()->getItem(0)->getContentNode();
        while (static_cast<int>(page->getChildrenCount()) > left) page->getChildren().back()->removeFromParent();
        stepTime(kListArrives);
        HXSprite* finger = stage->getFinger();
        ASSERT_NE(finger, nullptr);
        // With one decoration left the hint must start there; with none there is nothing to point
        // from and the finger stays hidden. Children are removed from the back, so decoration 1 is
        // the one that remains.
        EXPECT_EQ(finger->isVisible(), left > 0);
        if (left > 0) {
            EXPECT_TRUE(closeTo(eng::worldPositionOf(finger), eng::worldPositionOf(decoration(1))));
        }
    }
}

TEST_F(DecoratingTest, ThreeDecoratedMacaronsCompleteTheActivityAndNothingChangesAfter) {
    // playDecoratingStage waits for the list itself, so enter() is not used here.
    stage = show<P007002>(P007002::scene());
    playDecoratingStage(stage);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_EQ(keys->timesPlayed("P007:0007"), 1);
    WidgetSprite* placed = copyOn(target(1));
    // Before completion this same tap would take the decoration off.
    tapAt(eng::worldPositionOf(target(1)));
    // Within the end animation, before the way back to the room.
    stepTime(2);
    EXPECT_EQ(copyOn(target(1)), placed);
    EXPECT_TRUE(decorated(target(1)));
    EXPECT_FALSE(stage->getFinger()->isVisible());
    EXPECT_EQ(keys->timesPlayed("P007:0007"), 1);
}

}  // namespace
}  // namespace activitytest
