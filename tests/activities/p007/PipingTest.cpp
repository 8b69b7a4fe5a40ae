// The macaron piping stage: the shuffled shapes, one blob per path point,
// a shape closed only when every point has its blob, the n-th shape started
// taking the n-th top, the pipe sound's pace, the path's ends, the bag let
// go of and taken again, and the hints.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "activities/activities2/p007/MacaFinishSprite.h"
#include "tests/activities/p007/MacaronPlay.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Steers the piping bag over the shapes' path points and checks blobs, tops, sounds and hints. A
// test enters the stage, takes the bag and keeps the finger's offset from the tip, then moves the
// tip from point to point and lets go. Progress is read from the blob sprites on a shape, from its
// user tag, which reaches kPiped once it closes, and from the stage's status. Because the shapes
// are shuffled, tests address them by placeholder and not by shape number.
class PipingTest : public MacaronPlay {
protected:
    P007001* enter() {
        stage = show<P007001>(P007001::scene());
        stepTime(kToolArrives);
        return stage;
    }
    // Placeholders count from 1, the stage's shapes from 0; at() throws on a number out of range.
    HXLayer* shapeAt(int placeholder) const { return stage->getShapes().at(placeholder - 1); }
    // Blobs are recognised by their image among the shape's direct children, so the path markers
    // and other sprites do not count.
    static int blobs(HXLayer* shape) {
        int count = 0;
        for (eng::Node* child : shape->getChildren()) {
            const auto* sprite = dynamic_cast<HXSprite*>(child);
            count += sprite && sprite->getSpriteFileName() == P007001::kBlobImage;
        }
        return count;
    }
    // The path points `first` .. `last` of the shape, in path order.
    void pipe(HXLayer* shape, size_t first, size_t last) {
        // Both ends are included, and `offset` must come from the takeBag of the current touch, or
        // the tip misses the points.
        for (size_t i = first; i <= last; ++i) tipTo(offset, markerAt(shape, i));
    }
    // Lets go where the bag is, so the release itself does not move it; the frame lets the stage
    // handle the release.
    void release() {
        touchEnd(kBagFinger, eng::worldPositionOf(stage->getNozzle()));
        stepFrames(1);
    }
    // The placeholder's centre in world space (the layout lays them 300 points apart).
    static eng::Point placeholderCentre(int n) { return {280.0f + 300 * (n - 1), 430}; }

    P007001* stage = nullptr;
    // The finger's position minus the tip's, measured anew each time the bag is taken.
    eng::Point offset;
};

TEST_F(PipingTest, TheShapesAreShuffledAndEachStandsCentredOnItsPlaceholder) {
    std::set<std::vector<int>> orders;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Fixed seeds make the shuffles the same on each run, so the count of different orders
        // cannot fail by chance.
        HXUtils::fixRandomSeed(seed);
        stage = show<P007001>(P007001::scene());
        ASSERT_NE(stage, nullptr);
        std::vector<int> order;
        for (int n = 1; n <= P007001::kShapeCount; ++n) order.push_back(stage->shapeNumberAt(n));
        // As a set, the order must hold 1, 2 and 3; with three entries that also rules out a
        // repeated shape.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3}));
        orders.insert(order);
        for (int n = 1; n <= P007001::kShapeCount; ++n) {
            HXLayer* shape = shapeAt(n);
            // The tag is the number of the placeholder, not that of the shape standing there.
            EXPECT_EQ(shape->getTag(), n);
            EXPECT_TRUE(samePoint(centreOf(shape), placeholderCentre(n)));
        }
        EXPECT_EQ(stage->getJsonLayer()->getSubNodeByKey("lineput001"), nullptr) << "the placeholder is gone";
    }
    // Three shapes allow six orders; twelve seeds must give at least three of them.
    EXPECT_GT(orders.size(), 2u) << "the order changes from play to play";
}

TEST_F(PipingTest, APointGetsOneBlobAndAShapeClosesOnlyOnceEveryPointHasOne) {
    enter();
    offset = takeBag(stage);
    HXLayer* shape = shapeAt(1);
    HXSprite* lid = stage->layoutSprite("macaron01");
    const eng::Point lidHome = lid->getPosition();
    // Thirty frames on one point, far more than the four a blob is given elsewhere, must still
    // leave a single blob.
    tipTo(offset, markerAt(shape, 0), 30);
    EXPECT_EQ(blobs(shape), 1) << "held on one point";
    // Leaves out just the last point: with 8 points this pipes 1 to 6, which with point 0 makes 7
    // blobs.
    pipe(shape, 1, markerCount(shape) - 2);
    EXPECT_EQ(blobs(shape), static_cast<int>(markerCount(shape)) - 1);
    EXPECT_LT(shape->getUserTag(), P007001::kPiped);
    // Gives the top time to move, had the shape closed too early.
    stepFrames(10);
    EXPECT_TRUE(samePoint(lid->getPosition(), lidHome)) << "the top waits";
    pipe(shape, markerCount(shape) - 1, markerCount(shape) - 1);
    stepFrames(2);
    EXPECT_GE(shape->getUserTag(), P007001::kPiped);
    EXPECT_FALSE(samePoint(lid->getPosition(), lidHome)) << "the top flies onto the shape";
    release();
}

TEST_F(PipingTest, TheNthShapeStartedTakesTheNthTopAndBecomesAMacaronInItsOwnPlace) {
    enter();
    offset = takeBag(stage);
    // Shape 3 is started first and takes top 1, shape 1 takes top 2 and shape 2 takes top 3. No
    // entry matches its own position, so a top chosen by placeholder would be noticed.
    const int started[] = {3, 1, 2};
    for (const int n : started) pipe(shapeAt(n), 0, markerCount(shapeAt(n)) - 1);
    release();
    stepTime(P007001::kLidRiseSeconds + P007001::kLidFlightSeconds + 0.05);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const int n = started[k - 1];
        // 150 / 1.5 - 75 is 25, so for k = 1 on shape 3 the top is expected at (880, 455), 25 from
        // the centre in y.
        const eng::Point onShape = placeholderCentre(n) + eng::Point(0, 150 / 1.5f - 75);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(stage->layoutSprite("macaron", k, 2)), onShape)) << "top k on shape n";
    }
    stepTime(P007001::kFinishDelay + 0.1);
    EXPECT_EQ(stage->getFinishedCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        HXSprite* bottom = stage->layoutSprite(HXUtils::stringAddInt("macaron", n, 2) + "_u");
        EXPECT_FALSE(bottom->isVisible());
        bool finished = false;
        for (eng::Node* child : bottom->getParent()->getChildren()) {
            // Both are children of the same parent, so their local positions can be compared
            // directly.
            finished = finished || (dynamic_cast<MacaFinishSprite*>(child) && samePoint(child->getPosition(), bottom->getPosition()));
        }
        EXPECT_TRUE(finished) << "a finished macaron in the place of bottom " << n;
    }
    EXPECT_EQ(keys->timesPlayed("P007:0004"), 3);
}

TEST_F(PipingTest, ThePipeSoundPlaysAtMostOncePerSecond) {
    enter();
    offset = takeBag(stage);
    HXLayer* shape = shapeAt(1);
    pipe(shape, 0, 5);  // six blobs within a third of a second
    EXPECT_EQ(keys->timesPlayed("P007:0003"), 1);
    // Takes the pause past one second, so the next blob may sound again.
    stepTime(1.0);
    pipe(shape, 6, 6);
    EXPECT_EQ(keys->timesPlayed("P007:0003"), 2);
    release();
}

TEST_F(PipingTest, TheNeighbourOfAPathEndIsTheOtherEnd) {
    struct Case {
        const char* what;
        bool fromLast;
        float approach;  // the tip this far right of the point: the way piping runs
        size_t next;
    };
    enter();
    const size_t last = markerCount(shapeAt(1)) - 1;
    // Piping forwards from the last point wraps to point 0; piping backwards from point 0 wraps to
    // the last.
    const Case cases[] = {{"the last point, piping forwards", true, 0, 0},
                          {"the first point, piping backwards", false, 20, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter();
        offset = takeBag(stage);
        // The tip put 20 points to the right of the point makes the stage choose the reverse
        // direction; put exactly on it, piping runs forwards.
        tipTo(offset, markerAt(shapeAt(1), c.fromLast ? last : 0) + eng::Point(c.approach, 0));
        EXPECT_EQ(stage->isReverseDirection(), c.approach > 0);
        ASSERT_TRUE(stage->getNextPathPoint().has_value());
        EXPECT_EQ(*stage->getNextPathPoint(), c.next);
        release();
    }
}

TEST_F(PipingTest, APointOnAnAxisOfItsPathIsPipedLikeAnyOther) {
    enter();
    HXLayer* shape = shapeAt(1);
    eng::Node* marker = P007001::pathLayerOf(shape)->getChildren().at(3);
    // An x of 0 puts the marker on an axis of the path's own coordinates. It is moved before the
    // bag is taken, so the stage meets it there when piping starts.
    marker->setPosition(0, 75);
    offset = takeBag(stage);
    pipe(shape, 0, 0);
    pipe(shape, 3, 3);
    EXPECT_EQ(blobs(shape), 2);
    EXPECT_EQ(stage->getCurrentPoint(), std::optional<size_t>(3));
    release();
}

TEST_F(PipingTest, ALetGoBagWaitsAtItsPointAndTheShapeGoesOnAtTheNextTouch) {
    enter();
    offset = takeBag(stage);
    HXLayer* shape = shapeAt(2);
    pipe(shape, 0, 2);
    HXSkeletonAnimation* skeleton = stage->getNozzleSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_EQ(stage->getNozzle()->getSpriteFileName(), P007001::kNoImage) << "only the animated bag shows";
    // The animated bag need not stand exactly on the plain one, so the check only asks that it is
    // close.
    EXPECT_LT(eng::worldPositionOf(skeleton).distance(eng::worldPositionOf(stage->getNozzle())), 110)
        << "the animated bag stands by the bag";
    release();
    stepTime(P007001::kReturnSeconds + 0.05);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(stage->getPens()), markerAt(shape, 2))) << "the tip waits on its point";
    EXPECT_EQ(stage->getNozzle()->getSpriteFileName(), P007001::kNozzleImage);
    EXPECT_FALSE(skeleton->isVisible());

    offset = takeBag(stage);
    // Takes the tip away from the path first, so piping resumes by coming back to point 3.
    tipTo(offset, {200, 650});
    tipTo(offset, markerAt(shape, 3));
    EXPECT_EQ(stage->getCurrentShape(), shape);
    // Three blobs from before the release and one new one: the earlier ones are kept.
    EXPECT_EQ(blobs(shape), 4);
    release();
}

TEST_F(PipingTest, ALetGoOnTheFrameAShapeClosesOrItsPathIsGatheredLeavesItPipeable) {
    enter();
    offset = takeBag(stage);
    HXLayer* first = shapeAt(1);
    pipe(first, 0, markerCount(first) - 2);
    // Moved without tipTo, whose four frames could run past the closing state; the loop steps
    // singly to stop on the very frame it appears.
    touchMove(kBagFinger, markerAt(first, markerCount(first) - 1) + offset);
    for (int frames = 0; frames < 10 && stage->getDrawCreawStatus() != P007001::kCloseShape; ++frames) stepFrames(1);
    ASSERT_EQ(stage->getDrawCreawStatus(), P007001::kCloseShape);
    release();
    EXPECT_GE(first->getUserTag(), P007001::kPiped) << "closed all the same";

    stepTime(1);
    offset = takeBag(stage);
    HXLayer* second = shapeAt(2);
    touchMove(kBagFinger, markerAt(second, 0) + offset);
    // A single frame on the first point, so that the release falls while the path is still being
    // gathered.
    stepFrames(1);
    ASSERT_EQ(stage->getDrawCreawStatus(), P007001::kCollectPath);
    release();
    stepTime(P007001::kReturnSeconds + 0.05);
    offset = takeBag(stage);
    // All points are piped from the first again; the interrupted gathering must not block the
    // shape.
    pipe(second, 0, markerCount(second) - 1);
    EXPECT_GE(second->getUserTag(), P007001::kPiped);
    release();
}

TEST_F(PipingTest, HintsRunFromTheBagToTheNearestShapeOrRoundAnInterruptedPath) {
    enter();
    HXSprite* finger = stage->getFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->isVisible()) << "the first hint comes at once";
    const eng::Point nearest = placeholderCentre(3);
    const float before = eng::worldPositionOf(finger).distance(nearest);
    stepTime(0.5);
    EXPECT_LT(eng::worldPositionOf(finger).distance(nearest), before - 50);

    offset = takeBag(stage);
    HXLayer* shape = shapeAt(1);
    pipe(shape, 0, 2);
    release();
    // 4.8 s and then 0.25 s bracket the 5 s between the release and the next hint.
    stepTime(4.8);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.25);
    ASSERT_TRUE(finger->isVisible()) << "round the path from where piping stopped";
    std::set<size_t> visited;
    // Each step is one frame as long as the finger's move between two points, so it is seen on
    // each point in turn. The cap of 12 ends the loop even if the finger never hides.
    for (int step = 0; step < 12 && finger->isVisible(); ++step) {
        for (size_t i = 0; i < markerCount(shape); ++i) {
            if (eng::worldPositionOf(finger).distance(markerAt(shape, i)) < 1) visited.insert(i);
        }
        stepFrames(1, P007001::kPathTipStepSeconds);
    }
    // A set counts the starting point once although the lap ends there again.
    EXPECT_EQ(visited.size(), markerCount(shape)) << "one whole lap";
    EXPECT_FALSE(finger->isVisible()) << "hidden back on its point";
}

}  // namespace
}  // namespace activitytest
