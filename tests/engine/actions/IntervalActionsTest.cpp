/*
 * Runs actions on live nodes frame by frame and reads the changed properties back. Two
 * table-driven tests reset the node, run an action, step frames and compare: one looks at half-way
 * and end values, the other demands exact end values at two frame rates. The remaining tests take
 * special cases, such as overlapping moves, eases that leave a byte's range, a blink stopped early
 * and durations not above zero. Thirty default frames make half a second, so frame counts and
 * durations have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/progress/ProgressActions.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/actions/ActionTestKit.h"

namespace {

using namespace eng;

class IntervalActions : public actiontest::ActionsTest {};

// Half-way and at the end of one second, from a node at (10, 20), rotation
// 350, scale 2, skew (10, 0), opacity 200, colour (100, 100, 100).
TEST_F(IntervalActions, HalfWayAndEndStates) {
    // Rows hold functions instead of finished actions, so each action is created only after the
    // node has been reset. The readers all answer with a vector, which lets one loop compare one,
    // two or three values.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<std::vector<float>(Node*)> read;
        std::vector<float> half, end;
    };
    auto position = [](Node* n) { return std::vector<float>{n->getPositionX(), n->getPositionY()}; };
    auto rotation = [](Node* n) { return std::vector<float>{n->getRotation()}; };
    auto scale = [](Node* n) { return std::vector<float>{n->getScaleX(), n->getScaleY()}; };
    auto skew = [](Node* n) { return std::vector<float>{n->getSkewX(), n->getSkewY()}; };
    auto opacity = [](Node* n) { return std::vector<float>{static_cast<float>(n->getOpacity())}; };
    auto colour = [](Node* n) {
        const Color3B c = n->getColor();
        return std::vector<float>{float(c.r), float(c.g), float(c.b)};
    };
    // A Bezier is given as its end, then its two control points. Half-way, the first one is offset
    // by x (3*0 + 3*80 + 80) / 8 = 40 and y (3*80 + 3*80 + 0) / 8 = 60, which from (10, 20) gives
    // (50, 80). The jump-to makes two hops, so half-way it is down between them, with no height
    // added. In the tint-by, red would end at 100 - 200 and stops at 0, and blue would end at 400
    // and stops at 255.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(1, {110, 220}); }, position, {60, 120}, {110, 220}},
        {"move by", [] { return MoveBy::create(1, {100, -20}); }, position, {60, 10}, {110, 0}},
        // One hop of height 50 peaks half-way, above the line.
        {"jump by", [] { return JumpBy::create(1, {100, 0}, 50, 1); }, position, {60, 70}, {110, 20}},
        {"jump to", [] { return JumpTo::create(1, {110, 20}, 50, 2); }, position, {60, 20}, {110, 20}},
        // Half-way on a Bezier: (start + 3 c1 + 3 c2 + end) / 8.
        {"bezier by", [] { return BezierBy::create(1, {{80, 0}, {0, 80}, {80, 80}}); }, position, {50, 80}, {90, 20}},
        {"bezier to", [] { return BezierTo::create(1, {{90, 20}, {10, 100}, {90, 100}}); }, position, {50, 80},
         {90, 20}},
        // 350 to 10 turns 20 degrees forwards, through 360, and ends on 10 itself.
        {"rotate to", [] { return RotateTo::create(1, 10); }, rotation, {360}, {10}},
        {"rotate to, backwards", [] { return RotateTo::create(1, 250); }, rotation, {300}, {250}},
        {"rotate by", [] { return RotateBy::create(1, -90); }, rotation, {305}, {260}},
        {"scale to", [] { return ScaleTo::create(1, 1, 4); }, scale, {1.5f, 3}, {1, 4}},
        {"scale by", [] { return ScaleBy::create(1, 3); }, scale, {4, 4}, {6, 6}},
        {"skew to", [] { return SkewTo::create(1, 30, 20); }, skew, {20, 10}, {30, 20}},
        {"skew by", [] { return SkewBy::create(1, -10, 40); }, skew, {5, 20}, {0, 40}},
        {"fade to", [] { return FadeTo::create(1, 100); }, opacity, {150}, {100}},
        // Fades in and out run the whole way, whatever the opacity was.
        {"fade in", [] { return FadeIn::create(1); }, opacity, {127.5f}, {255}},
        {"fade out", [] { return FadeOut::create(1); }, opacity, {127.5f}, {0}},
        {"tint to", [] { return TintTo::create(1, 0, 200, 255); }, colour, {50, 150, 177.5f}, {0, 200, 255}},
        // The sums stay within a byte.
        {"tint by", [] { return TintBy::create(1, -200, 50, 300); }, colour, {0, 125, 250}, {0, 150, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All the properties in the table are reset, not just the one under test, because earlier
        // rows have changed the same node.
        node->setPosition(10, 20);
        node->setRotation(350);
        node->setScale(2);
        node->setSkewX(10);
        node->setSkewY(0);
        node->setOpacity(200);
        node->setColor({100, 100, 100});
        node->runAction(c.make());
        stepFrames(30);
        const auto half = c.read(node);
        stepFrames(30);
        const auto end = c.read(node);
        // Both results come from the same reader and so have equal sizes, which lets one index
        // serve them below.
        ASSERT_EQ(half.size(), c.half.size());
        for (size_t i = 0; i < half.size(); ++i) {
            // Opacity and colour are whole bytes, so an expected 127.5 can be met no closer than
            // by 127 or 128. End values are whole there and are held tighter.
            EXPECT_NEAR(half[i], c.half[i], 0.6f) << "half-way, value " << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-4f) << "end, value " << i;
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// Screens compare end values exactly (a bottle turned to 200 degrees, a
// needle's turn, a pulse back to the saved scale). From a node at (0.7, 33.3),
// rotation 0, scale 0.7 and skew 0.7, where start + (end - start) misses the
// end by a rounding, each action ends on its target itself, also eased and
// inside composites, at two frame rates.
TEST_F(IntervalActions, EndValuesAreTheirTargetsExactly) {
    // The progress rows read a percentage from the timer, so they run on it instead of the node.
    auto* timer = ProgressTimer::create(Sprite::create());
    scene->addChild(timer);
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<bool()> ended;
    };
    auto on = [&](Action* a) { node->runAction(a); };
    auto at = [&](float x, float y) { return node->getPosition() == Point(x, y); };
    const Case cases[] = {
        {"move to", [&] { on(MoveTo::create(0.3f, {0.1f, 0.3f})); }, [&] { return at(0.1f, 0.3f); }},
        {"jump to", [&] { on(JumpTo::create(0.3f, {0.1f, 0.3f}, 20, 2)); }, [&] { return at(0.1f, 0.3f); }},
        {"bezier to", [&] { on(BezierTo::create(0.3f, {{0.1f, 0.3f}, {5, 9}, {-3, 2}})); },
         [&] { return at(0.1f, 0.3f); }},
        {"eased move to", [&] { on(EaseBackIn::create(MoveTo::create(0.3f, {0.1f, 0.3f}))); },
         [&] { return at(0.1f, 0.3f); }},
        {"scale to", [&] { on(ScaleTo::create(0.25f, 0.1f, 0.15f)); },
         [&] { return node->getScaleX() == 0.1f && node->getScaleY() == 0.15f; }},
        {"scale to after a delay",
         [&] { on(Sequence::create({DelayTime::create(0.1f), ScaleTo::create(0.2f, 0.1f)})); },
         [&] { return node->getScaleX() == 0.1f && node->getScaleY() == 0.1f; }},
        {"skew to", [&] { on(SkewTo::create(0.2f, 0.1f, 0.1f)); },
         [&] { return node->getSkewX() == 0.1f && node->getSkewY() == 0.1f; }},
        // The short way from 0 to 200 is backwards through 0; it still ends on 200.
        {"rotate to 200", [&] { on(RotateTo::create(0.1f, 200)); }, [&] { return node->getRotation() == 200; }},
        {"rotate to beside a move",
         [&] { on(Spawn::create({MoveTo::create(0.3f, {0.1f, 0.3f}), RotateTo::create(0.1f, 200)})); },
         [&] { return node->getRotation() == 200 && at(0.1f, 0.3f); }},
        {"rotate by, a needle's turns",
         [&] {
             // This comes after the loop's own reset and replaces its rotation of 0. The turns add
             // up to -82 + 41 + 81 = 40, and 40 + 82 is 122.
             node->setRotation(-82);
             on(Sequence::create({RotateBy::create(2, 41), RotateBy::create(4, 81)}));
         },
         [&] { return node->getRotation() + 82 == 122; }},
        {"fade to", [&] { on(FadeTo::create(0.25f, 192)); }, [&] { return node->getOpacity() == 192; }},
        {"progress to", [&] { timer->runAction(ProgressTo::create(0.3f, 0.3f)); },
         [&] { return timer->getPercentage() == 0.3f; }},
        {"progress from to", [&] { timer->runAction(ProgressFromTo::create(0.3f, 33.3f, 0.3f)); },
         [&] { return timer->getPercentage() == 0.3f; }},
    };
    // At 47 frames a second, 0.3 s is 14.1 frames, so the last one runs past the end and the
    // action must still stop on its target.
    for (double dt : {1.0 / 60, 1.0 / 47}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", frames of " << dt << " s");
            node->setPosition(0.7f, 33.3f);
            node->setRotation(0);
            node->setScale(0.7f);
            node->setSkewX(0.7f);
            node->setSkewY(0.7f);
            node->setOpacity(255);
            timer->setPercentage(33.3f);
            c.run();
            // Seven seconds outlast the longest row, the turns of 2 s and 4 s, so one length
            // serves all rows.
            stepFrames(static_cast<int>(7 / dt), dt);
            EXPECT_TRUE(c.ended());
            EXPECT_EQ(node->numberOfRunningActions() + timer->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(IntervalActions, MovesByAddUpWithOtherMovesWhileMovesToEndOnTheirPoint) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 30}));
    // By now the first move is half done and the second complete, hence (30, 30).
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    // The drag takes x from 30 to -70. The 30 units left of the first move are added to that,
    // giving -40; a move reckoned from its starting point would jump back to 60.
    node->setPosition(node->getPosition() + Point(-100, 0));  // a drag
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), -40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);

    node->runAction(MoveTo::create(1, {500, 500}));
    stepFrames(30);
    // Displacing the node mid-way must not shift the end, since a move-to is bound to a point and
    // not to a distance.
    node->setPosition(0, 0);
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Point(500, 500));
}

TEST_F(IntervalActions, OvershootingEasesKeepOpacityAndColourWithinAByte) {
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(EaseBackOut::create(FadeTo::create(1, 255)));
    node->runAction(EaseBackIn::create(TintTo::create(1, 255, 255, 255)));
    // Back-out passes 255 by 8.8 % half-way; a byte that wrapped would read 22.
    stepFrames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    // Back-in is about -0.0877 half-way, which puts each part near -22. Held at the limit it reads
    // 0, where a wrapped byte would read 234.
    EXPECT_EQ(node->getColor(), Color3B({0, 0, 0}));  // back-in dips below 0 first
    stepFrames(30);
    EXPECT_EQ(node->getColor(), Color3B::white());
}

TEST_F(IntervalActions, BlinkTogglesAndLeavesTheVisibilityItFound) {
    node->runAction(Blink::create(1, 2));
    // Two blinks, each hidden for its first quarter second: sampled at 0.2,
    // 0.45, 0.7 and 0.95 s.
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Each pass covers 15 frames, or 0.25 s, the length of one hidden or visible phase.
        // Sampling after 12 keeps clear of the frame where the phase changes, and four passes use
        // up the full second, so the blink is over afterwards.
        stepFrames(12);
        seen.push_back(node->isVisible());
        stepFrames(3);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(node->isVisible());

    // Starting hidden tells restoring apart from simply ending visible: here false has to come
    // back, where the run above needed true.
    node->setVisible(false);
    node->runAction(Blink::create(1, 3));
    stepFrames(20);
    node->stopAllActions();  // stopped early, it still restores
    EXPECT_FALSE(node->isVisible());
}

TEST_F(IntervalActions, DurationsOfZeroOrLessFinishInTheirFirstStep) {
    // NAN answers false to both < 0 and <= 0, so a check written only that way would let it
    // through as a duration.
    for (float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        node->setPosition(0, 0);
        MoveTo* move = MoveTo::create(duration, {50, 50});
        EXPECT_EQ(move->getDuration(), 0);
        // Two zero durations also give the sequence a total of zero, and a single step still has
        // to carry out both parts.
        node->runAction(Sequence::create({DelayTime::create(duration), move}));
        stepFrames(1);
        EXPECT_EQ(node->getPosition(), Point(50, 50));
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

}  // namespace
