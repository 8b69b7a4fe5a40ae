// The jam stage on its own entry: the design shown (any value of the static
// outside 1 to 3 counts as the first), a bottle's change of parent inside
// its own touch, no flow while it turns, drops exactly every 2.75 points
// however slow the stroke and never more than a batch holds, whole steps
// counted and none outside, the other bottles greyed once jam flows, one completion
// however often the bottle is let go, and the finger tip's bottle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sprites/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"
#include "tests/activities/p009/WafflePlay.h"

namespace activitytest {
namespace {

// The tests enter the jam stage themselves, each with the design it needs, so the helpers take the
// stage as an argument instead of keeping it in the fixture.
class JamTest : public WafflePlay {
protected:
    void TearDown() override {
        // The static outlives the stage, so it is cleared here to keep one test's design from
        // reaching the next.
        P009_003::s_SelectedWaffle = 0;
        WafflePlay::TearDown();
    }
    static HXSprite* part(P009_003* jam, const std::string& name) { return sprite(jam, name); }
    // The drops of a colour, in world space, in the order they were laid.
    static std::vector<eng::Point> drops(P009_003* jam, int colour) {
        std::vector<eng::Point> points;
        eng::SpriteBatchNode* batch = jam->jamBatch(colour);
        // A drop's position is relative to its batch. In world space it can be compared directly
        // with the points the nozzle was sent to.
        for (eng::Node* drop : batch->getChildren()) points.push_back(batch->convertToWorldSpace(drop->getPosition()));
        return points;
    }
    // Sums over all the colours, so jam laid in the wrong batch is counted too.
    static size_t dropCount(P009_003* jam) {
        size_t count = 0;
        for (int colour = 1; colour <= P009_003::kBottleCount; ++colour) count += jam->jamBatch(colour)->getChildrenCount();
        return count;
    }
    // Ten points in from the left edge at half height: strokes drawn to the right from here have
    // nearly the whole width of the area before them.
    static eng::Point areaStart(P009_003* jam) {
        const eng::Rect area = jam->getJamArea();
        return {area.getMinX() + 10, area.getMidY()};
    }
};

TEST_F(JamTest, TheChosenDesignDropsInAndAnyOtherValueCountsAsTheFirst) {
    const struct {
        int selected;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        P009_003* jam = enterJam(c.selected);
        ASSERT_NE(jam, nullptr);
        EXPECT_TRUE(jam->isSetToShowAds());
        EXPECT_EQ(P009_003::selectedDesign(), c.shown);
        eng::Rect box;
        for (int design = 1; design <= P009_003::kDesignCount; ++design) {
            EXPECT_EQ(jam->getJsonLayer()->getSubLayerByKey(P009_003::designName(design))->isVisible(), design == c.shown);
            for (int piece = 1; piece <= P009_003::kPieceCount; ++piece) {
                HXSprite* each = part(jam, P009_003::pieceName(design, piece));
                // No action may be left running once enterJam returns. The rectangles below are
                // measured on landed pieces, and the jam area is compared with them.
                EXPECT_EQ(each->numberOfRunningActions(), 0u);
                if (design != c.shown) continue;
                EXPECT_TRUE(samePoint(each->getPosition(), each->getSavedPosition())) << "landed";
                const eng::Rect rect = each->getContentRectInWorld();
                // Piece 1 replaces the box and the later pieces extend it, so the default
                // rectangle takes no part in the union.
                box = piece == 1 ? rect : box.unionWithRect(rect);
            }
        }
        // The middle 60 percent of the shown design's pieces.
        const eng::Rect area = jam->getJamArea();
        EXPECT_NEAR(area.size.width, 0.6f * box.size.width, 0.01);
        EXPECT_NEAR(area.size.height, 0.6f * box.size.height, 0.01);
        EXPECT_NEAR(area.getMidX(), box.getMidX(), 0.01);
        EXPECT_NEAR(area.getMidY(), box.getMidY(), 0.01);
        // The sound count runs on through all the cases. The loop variable is a reference into the
        // array, so the subtraction gives the case's index: the third case has index 2 and expects
        // 12 plays. A loop by value would break this.
        EXPECT_EQ(keys->timesPlayed("P009:0007"), 4 * (&c - cases + 1));
    }
    // Built on its own with no design chosen, the stage can be finished.
    P009_003* jam = enterJam(0);
    playJam(jam);
    EXPECT_TRUE(jam->isCompleted());
}

TEST_F(JamTest, ABottleTakenIntoTheSceneKeepsItsDragAndStaysThereAtHomeWhenLetGo) {
    P009_003* jam = enterJam(2);
    HXSprite* bottle = part(jam, "jam003");
    const eng::Point home = eng::worldPositionOf(bottle);
    EXPECT_TRUE(jam->getFinger()->isVisible()) << "the first tip";
    // Taking the bottle moves it from its layer into the stage in the middle of a touch. The
    // checks after it show the new parent and order, the hidden shadow and the cover.
    takeBottle(jam, 3);
    EXPECT_EQ(bottle->getParent(), jam);
    EXPECT_EQ(bottle->getZOrder(), P009_003::kHeldZOrder);
    EXPECT_EQ(jam->getHeldBottle(), bottle);
    EXPECT_EQ(jam->getJamColour(), 3);
    EXPECT_FALSE(part(jam, "shadow003")->isVisible());
    EXPECT_FALSE(jam->getFinger()->isVisible());
    EXPECT_TRUE(jam->getCover().isShown());
    const eng::Point to = home + eng::Point(-200, 60);
    // The same touch goes on after the change of parent. If the move had cancelled it or mixed up
    // the two coordinate spaces, the bottle would not be under the finger here.
    touchMove(kDrag, to);
    stepFrames(1);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(bottle), to)) << "the same drag goes on";

    touchEnd(kDrag, to);
    stepTime(P009_003::kReturnSeconds + 0.05);
    // Letting go does not give the bottle back to its old parent; only its place in the world, its
    // rotation and its shadow are restored.
    EXPECT_EQ(bottle->getParent(), jam);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(bottle), home));
    EXPECT_FLOAT_EQ(bottle->getRotation(), 0);
    EXPECT_TRUE(part(jam, "shadow003")->isVisible());
    EXPECT_FALSE(jam->getCover().isShown());
    EXPECT_EQ(jam->getHeldBottle(), nullptr);
    EXPECT_EQ(dropCount(jam), 0u);
    for (int n = 1; n <= P009_003::kBottleCount; ++n) EXPECT_TRUE(part(jam, P009_003::bottleName(n))->isEnabled());
    // The delay runs from the release, and kReturnSeconds + 0.05 of it is already spent. This step
    // ends 0.05 s before the tip is due, at 1.2 s, and the next one 0.05 s after, at 1.3 s.
    stepTime(P009_003::kNextTipDelay - P009_003::kReturnSeconds - 0.1);
    EXPECT_FALSE(jam->getFinger()->isVisible());
    stepTime(0.1);
    EXPECT_TRUE(jam->getFinger()->isVisible()) << "the tip again 1.25 s after the release";

    // Taken again from its new home, in the scene.
    takeBottle(jam, 3);
    EXPECT_EQ(jam->getHeldBottle(), bottle);
    lift(jam);
}

TEST_F(JamTest, NoJamFlowsWhileTheBottleIsStillTurning) {
    P009_003* jam = enterJam(1);
    HXSprite* bottle = part(jam, "jam001");
    // The touch is begun by hand rather than through takeBottle, so that the frames in which the
    // bottle turns can be looked at one by one.
    touchBegin(kDrag, eng::worldPositionOf(bottle));
    stepFrames(1);
    // Held with its nozzle over the waffles for as long as the turn lasts.
    for (int frame = 0; frame < 4; ++frame) {
        // Guards the test itself: were the turn already over, finding no flow in these frames
        // would prove nothing.
        ASSERT_LT(bottle->getRotation(), P009_003::kPouringRotation);
        // The nozzle swings as the bottle turns, so the distance from nozzle to target is worked
        // out anew in each frame. The target moves 5 points a frame, more than the 2.75 between
        // drops, so a flow that had started would leave drops.
        touchMove(kDrag, eng::worldPositionOf(bottle) + (areaStart(jam) + eng::Point(5.0f * frame, 0) -
                                                         jam->nozzleInWorld(bottle)));
        stepFrames(1);
        EXPECT_FALSE(jam->isDrawing()) << frame;
    }
    EXPECT_EQ(dropCount(jam), 0u);
    EXPECT_FLOAT_EQ(jam->getJamLength(), 0);
    stepTime(0.1);
    // Compared without a tolerance: the turn has to finish on the value itself and not merely near
    // it.
    EXPECT_EQ(bottle->getRotation(), P009_003::kPouringRotation) << "exactly, at the end of the turn";
    // The first move brings the nozzle into the area and starts the stroke; only the second,
    // wholly inside, lays drops.
    nozzleTo(jam, areaStart(jam));
    nozzleTo(jam, areaStart(jam) + eng::Point(20, 0));
    EXPECT_TRUE(jam->isDrawing());
    EXPECT_EQ(keys->timesPlayed("P009:0006"), 1);
    EXPECT_GT(dropCount(jam), 0u);
    lift(jam);
    EXPECT_EQ(keys->timesStopped("P009:0006"), 1);
}

TEST_F(JamTest, DropsFallEveryTwoAndThreeQuarterPointsHoweverSlowTheStroke) {
    P009_003* jam = enterJam(1);
    takeBottle(jam, 1);
    const eng::Point start = areaStart(jam);
    // 110 is 40 times 2.75, which with the drop at the start makes 41.
    const float length = 110;
    // A slow stroke, half a point a frame, and a fast one, in one jump.
    const struct {
        // Half a point does not divide 2.75, so the slow stroke's drops fall inside steps: the
        // second is due halfway through the step from 2.5 to 3. Distance left over from one frame
        // must therefore carry into the next. The fast stroke needs all its drops from a single
        // step. Its y of 40 keeps it off the first line.
        const char* what;
        float step;
        float y;
    } strokes[] = {{"slow", 0.5f, 0}, {"fast", length, 40}};
    size_t before = 0;
    for (const auto& s : strokes) {
        SCOPED_TRACE(s.what);
        const eng::Point from = start + eng::Point(0, s.y);
        // A stroke starts where the nozzle first lies in the area.
        nozzleTo(jam, from - eng::Point(0, 300));
        nozzleTo(jam, from);
        for (float x = s.step; x <= length + 0.001f; x += s.step) nozzleTo(jam, from + eng::Point(x, 0));
        // Repeats the end point, so every stroke finishes exactly at its length. A step of no
        // length must add no drop.
        nozzleTo(jam, from + eng::Point(length, 0));
        const std::vector<eng::Point> laid = drops(jam, 1);
        // Both strokes land in the same batch, so the earlier drops are taken off. The assertion
        // is fatal because with a wrong count the positions below would be compared with the wrong
        // places.
        ASSERT_EQ(laid.size() - before, 41u) << "one at the start and one every 2.75 points of 110";
        for (size_t k = before; k < laid.size(); ++k) {
            const eng::Point expected = from + eng::Point(P009_003::kDropSpacing * static_cast<float>(k - before), 0);
            EXPECT_NEAR(laid[k].x, expected.x, 0.05) << k;
            EXPECT_NEAR(laid[k].y, expected.y, 0.05) << k;
        }
        before = laid.size();
    }
    // Only the held bottle's batch may grow.
    for (int colour = 2; colour <= P009_003::kBottleCount; ++colour) EXPECT_EQ(jam->jamBatch(colour)->getChildrenCount(), 0u);
    eng::SpriteBatchNode* batch = jam->jamBatch(1);
    EXPECT_EQ(batch->getCapacity(), 2000u);
    EXPECT_EQ(batch->getZOrder(), P009_003::kBatchZOrder);
    stepTime(0.3);
    HXSprite* drop = dynamic_cast<HXSprite*>(batch->getChildren().front());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->getSpriteFileName(), P009_003::dropPicture(1));
    EXPECT_NEAR(drop->getScaleX(), 1.1, 0.001);
    EXPECT_EQ(drop->getOpacity(), 192);
    lift(jam);
}

TEST_F(JamTest, ABatchTakesNoMoreDropsThanItsCapacity) {
    P009_003* jam = enterJam(1);
    takeBottle(jam, 4);
    const eng::Point from = areaStart(jam);
    // Far more than the capacity's worth along a line, in long steps.
    const float step = 1000;
    for (int n = 0; n < 7; ++n) {
        // Calls the laying directly, past the checks on nozzle and area, because the line runs far
        // outside the waffles. Each call is worth about 363 drops, so the batch of 2000 fills
        // during the sixth and the seventh finds no room. The colour is that of the bottle taken
        // above.
        jam->layDrops(from + eng::Point(step * static_cast<float>(n), 0), from + eng::Point(step * static_cast<float>(n + 1), 0));
    }
    EXPECT_EQ(jam->jamBatch(4)->getChildrenCount(), static_cast<size_t>(P009_003::kBatchCapacity));
    // A full batch reports 0 drops laid and stays as it is.
    EXPECT_EQ(jam->layDrops(from, from + eng::Point(100, 0)), 0);
    EXPECT_EQ(jam->jamBatch(4)->getChildrenCount(), static_cast<size_t>(P009_003::kBatchCapacity));
    lift(jam);
}

TEST_F(JamTest, StepsCountWholeTheFlowStopsOutsideAndTheOtherBottlesAreGreyedOnceJamFlows) {
    P009_003* jam = enterJam(3);
    takeBottle(jam, 2);
    const eng::Point inside = areaStart(jam);
    nozzleTo(jam, inside);
    EXPECT_TRUE(jam->isDrawing());
    EXPECT_EQ(dropCount(jam), 0u) << "the step into the area began outside it";
    // Entering the area is not enough to grey the other bottles: with no drop laid yet, the colour
    // is still open.
    for (int n = 1; n <= P009_003::kBottleCount; ++n) EXPECT_TRUE(part(jam, P009_003::bottleName(n))->isEnabled());
    // One fast step of 200 points: counted whole, a dotted line along it.
    nozzleTo(jam, inside + eng::Point(200, 0));
    // 200 divided by 2.75 is 72.7, so 72 drops follow the one at the start, which makes 73.
    EXPECT_NEAR(jam->getJamLength(), 200, 0.05);
    EXPECT_EQ(dropCount(jam), 73u);
    for (int n = 1; n <= P009_003::kBottleCount; ++n) {
        HXSprite* bottle = part(jam, P009_003::bottleName(n));
        EXPECT_EQ(bottle->isEnabled(), n == 2) << n;
        EXPECT_EQ(bottle->getColor() == eng::Color3B({166, 166, 166}), n != 2) << n;
    }
    // Out of the area: the flow and its sound stop, nothing more is counted.
    nozzleTo(jam, inside + eng::Point(200, 300));
    EXPECT_FALSE(jam->isDrawing());
    EXPECT_EQ(keys->timesStopped("P009:0006"), 1);
    // Goes back 200 points above the area. Neither the length nor the drops may change, although
    // the bottle is still held and turned.
    nozzleTo(jam, inside + eng::Point(0, 300));
    EXPECT_NEAR(jam->getJamLength(), 200, 0.05);
    EXPECT_EQ(dropCount(jam), 73u);
    lift(jam);
    // Bottle 2 has to be home before it can be taken again below.
    stepTime(P009_003::kReturnSeconds + 0.1);
    // The greyed bottles take no touch; bottle 2 still does.
    touchBegin(kDrag, at(jam, "jam001"));
    stepFrames(1);
    EXPECT_EQ(jam->getHeldBottle(), nullptr);
    touchEnd(kDrag, at(jam, "jam001"));
    stepFrames(1);
    takeBottle(jam, 2);
    EXPECT_EQ(jam->getHeldBottle(), part(jam, "jam002"));
    lift(jam);
}

TEST_F(JamTest, TheJamCompletesOnceHoweverOftenTheBottleIsLetGoAfterwards) {
    serveNewGuest("P009", 4);
    P009_003* jam = enterJam(2);
    GameManager* game = GameManager::sharedGameManager();
    // Read after the guest is served and the stage entered, so the difference counts this jam
    // alone.
    const int completedBefore = game->m_completedCount;
    takeBottle(jam, 1);
    // The strokes reach the full length while the touch is still down, so what follows happens
    // with the finger on the bottle.
    drawStrokes(jam, P009_003::kJamLength);
    HXSprite* bottle = jam->getHeldBottle();
    ASSERT_NE(bottle, nullptr);
    EXPECT_GE(jam->getJamLength(), P009_003::kJamLength);
    EXPECT_FALSE(bottle->moveAble) << "the bottle goes back by itself";
    EXPECT_GE(keys->timesStopped("P009:0006"), 1);
    const size_t laid = dropCount(jam);
    EXPECT_GE(laid, static_cast<size_t>(P009_003::kJamLength / P009_003::kDropSpacing));
    // Lets the bottle's own return get under way, so that the release comes in the middle of it.
    stepTime(0.3);
    lift(jam);  // the return starts over
    // Counted from the release, this is 0.1 s too early. Counted from the end of the drawing it is
    // about 0.2 s late, so a completion left over from the first return would already show. The
    // next 0.2 s pass the proper moment.
    stepTime(P009_003::kReturnSeconds + P009_003::kCompletionDelay - 0.1);
    EXPECT_FALSE(jam->isCompleted());
    stepTime(0.2);
    EXPECT_TRUE(jam->isCompleted());
    EXPECT_TRUE(samePoint(bottle->getPosition(), bottle->getSavedPosition()));
    EXPECT_EQ(game->m_completedCount, completedBefore + 1);
    EXPECT_EQ(dropCount(jam), laid) << "no jam after the end";
    EXPECT_TRUE(jam->getCover().isShown()) << "the cover stays";
    // Time for a second completion to turn up, if the two returns had each brought one.
    stepTime(1);
    EXPECT_EQ(game->m_completedCount, completedBefore + 1);
}

TEST_F(JamTest, TheTipStartsAtTheSecondBottleUntilJamIsDrawnThenAtTheJamsColour) {
    P009_003* jam = enterJam(1);
    HXSprite* finger = jam->getFinger();
    // The start is the bottle's middle moved 40 points along x and 10 back along y, in the
    // bottle's own space. It is worked out at each call, so the bottle must be standing at home
    // then.
    const auto tipStart = [&](int number) {
        HXSprite* bottle = part(jam, P009_003::bottleName(number));
        const eng::Size size = bottle->getContentSize();
        return bottle->convertToWorldSpace({0.5f * size.width + 40, 0.5f * size.height - 10});
    };
    // Just started over: the finger is at its start.
    jam->hideTips();
    jam->showTips();
    EXPECT_TRUE(samePoint(eng::worldPositionOf(finger), tipStart(2)));
    takeBottle(jam, 4);
    EXPECT_FALSE(finger->isVisible());
    lift(jam);
    // Only 0.02 s past the delay: the tip has just appeared and the finger has hardly left its
    // start.
    stepTime(P009_003::kNextTipDelay + 0.02);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(finger), tipStart(2))) << "no jam yet: bottle 2";
    takeBottle(jam, 4);
    // A short stroke, enough to fix the jam's colour but not to finish the jam, after which no tip
    // would be expected.
    drawStrokes(jam, 100);
    lift(jam);
    stepTime(P009_003::kNextTipDelay + 0.02);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_TRUE(samePoint(eng::worldPositionOf(finger), tipStart(4)));
}

}  // namespace
}  // namespace activitytest
