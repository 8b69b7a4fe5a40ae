// The shake on the manual clock: its offsets by strength and mode, and the
// restore of the start position however it ends.
#include <gtest/gtest.h>

#include <set>

#include "engine/actions/Actions.h"
#include "engine/node/Scene.h"
#include "shell/effects/ShakeAction.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Point;

// Runs ShakeAction on a node resting at (300, 200) and steps the manual clock frame by frame.
// shake() gathers the distinct offsets from that point for each axis, which the first test
// compares with the values allowed for a strength and mode. Every shake must hand the node back at
// its start, because the next case measures from the same point.
class ShakeActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = runScene();
        toaster = eng::Node::create();
        toaster->setPosition(300, 200);
        scene->addChild(toaster);
    }
    // The offsets seen in each frame of the shake, x and y.
    void shake(float strength, shakeMode mode, std::set<float>& xs, std::set<float>& ys) {
        toaster->runAction(ShakeAction::create(1.0f, strength, mode));
        // One second is 60 frames; sampling stops after 59 so that the restored position is not
        // counted as a shake offset. The two frames after the loop carry the action past its end.
        for (int i = 0; i < 59; ++i) {
            stepFrames(1);
            xs.insert(toaster->getPositionX() - 300);
            ys.insert(toaster->getPositionY() - 200);
        }
        stepFrames(2);
    }

    eng::Node* toaster = nullptr;
};

TEST_F(ShakeActionTest, OffsetsRunFromMinusTheStrengthInWholeStepsAlongTheModesAxes) {
    struct Case {
        float strength;
        shakeMode mode;
        std::set<float> allowedX, allowedY;
    };
    // Strength 2.5 gives five whole steps up from -2.5, so the highest is 1.5 and never +2.5.
    // Halves near 300 are exact in float, so looking them up in a set works.
    const std::set<float> wide = {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f};
    const Case cases[] = {
        {1, kShakeAlongX, {-1, 0}, {0}},
        {1, kShakeAlongY, {0}, {-1, 0}},
        {2.5f, kShakeAlongBoth, wide, wide},
        {2.5f, static_cast<shakeMode>(7), wide, wide},
        {0.3f, kShakeAlongBoth, {0}, {0}},  // too weak to move: never a division by zero
        {0, kShakeAlongX, {0}, {0}},
    };
    for (const Case& c : cases) {
        std::set<float> xs, ys;
        shake(c.strength, c.mode, xs, ys);
        for (float x : xs) EXPECT_TRUE(c.allowedX.count(x)) << c.strength << " mode " << c.mode << " x " << x;
        for (float y : ys) EXPECT_TRUE(c.allowedY.count(y)) << c.strength << " mode " << c.mode << " y " << y;
        // With x in {-1, 0} and y at 0 the product is 2 * 1 = 2; a node that never moved would
        // give 1.
        EXPECT_GE(xs.size() * ys.size(), c.allowedX.size() > 1 || c.allowedY.size() > 1 ? 2u : 1u) << "it shakes";
        EXPECT_EQ(toaster->getPosition(), Point(300, 200)) << "back at the start after the shake";
    }
}

TEST_F(ShakeActionTest, StoppedEarlyOrMovedMeanwhileItEndsWhereItStarted) {
    toaster->runAction(ShakeAction::create(1.0f, 2, kShakeAlongBoth));
    toaster->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    // A third of a second in, the move has covered about 67 of its 100 units; the restore discards
    // that as well.
    stepFrames(20);
    toaster->stopAllActions();
    EXPECT_EQ(toaster->getPosition(), Point(300, 200));

    ShakeAction* shake = ShakeAction::create(0.5f, 1, kShakeAlongY);
    toaster->runAction(eng::Sequence::create({shake->copy(), eng::MoveBy::create(0.1f, Point(0, 10))}));
    // 0.5 s of shake and 0.1 s of move take 36 frames, so 40 finish both.
    stepFrames(40);
    EXPECT_EQ(toaster->getPosition(), Point(300, 210)) << "a copy shakes and restores as the original";
}

}  // namespace
