/*
 * Draws a white square through a progress timer and reads single pixels to learn which part a
 * percentage uncovers, first as a radial sweep and then as a bar. The last test reads the
 * percentage itself while actions change it, counting 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "engine/node/Scene.h"
#include "engine/progress/ProgressActions.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Point;
using eng::ProgressTimer;

class ProgressTimerTest : public GLTest {
protected:
    // A white 100 x 100 timer over (250..350, 250..350).
    ProgressTimer* timer() {
        eng::Scene* scene = runScene();
        const std::string white = writePng("white.png", 10, 10, [](int, int) { return eng::Color4B{255, 255, 255, 255}; });
        ProgressTimer* t = ProgressTimer::create(eng::Sprite::create(white));
        t->setPosition(300, 300);
        t->setScale(10);
        scene->addChild(t);
        return t;
    }
    // The picture is white on a black ground, so the red channel alone tells the two apart.
    bool lit(int x, int y) { return pixelAt(x, y).r > 200; }
};

TEST_F(ProgressTimerTest, RadialSweepsFromTwelveOClockEitherWay) {
    // No type is set here, so the test also relies on the radial sweep being the default.
    ProgressTimer* t = timer();
    struct Case {
        float percent;
        bool reverse;
        // Listed clockwise from twelve o'clock. The probes lie on the diagonals, which the sweep
        // passes at 12.5, 37.5, 62.5 and 87.5 percent; 70 percent in reverse has thus passed three
        // of them and leaves the top right dark.
        bool topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {
        {0, false, false, false, false, false},     {25, false, true, false, false, false},
        {75, false, true, true, true, false},       {100, false, true, true, true, true},
        {25, true, false, false, false, true},      {70, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% reverse " << c.reverse);
        t->setPercentage(c.percent);
        t->setReverseDirection(c.reverse);
        drawFrame();
        EXPECT_EQ(lit(330, 330), c.topRight);
        EXPECT_EQ(lit(330, 270), c.bottomRight);
        EXPECT_EQ(lit(270, 270), c.bottomLeft);
        EXPECT_EQ(lit(270, 330), c.topLeft);
    }
}

TEST_F(ProgressTimerTest, BarsGrowFromTheMidpointAlongTheChangeRate) {
    ProgressTimer* t = timer();
    t->setType(ProgressTimer::Type::Bar);
    // The bar grows from the left edge, and a rate of 0 in y keeps its full height: 30 percent
    // covers x from 250 to 280.
    t->setMidpoint(Point(0, 0));
    t->setBarChangeRate(Point(1, 0));
    t->setPercentage(30);
    drawFrame();
    EXPECT_TRUE(lit(255, 345));
    EXPECT_TRUE(lit(275, 255));
    EXPECT_FALSE(lit(285, 300));

    // Growing from the middle in y alone, 50 percent covers y from 275 to 325 over the full width.
    t->setMidpoint(Point(0.5f, 0.5f));
    t->setBarChangeRate(Point(0, 1));
    t->setPercentage(50);
    drawFrame();
    EXPECT_TRUE(lit(255, 300));
    EXPECT_TRUE(lit(345, 320));
    EXPECT_FALSE(lit(300, 260));
    EXPECT_FALSE(lit(300, 340));
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentageOverTheirDuration) {
    ProgressTimer* t = timer();
    t->runAction(eng::ProgressFromTo::create(1, 0, 100));
    stepFrames(30);
    EXPECT_NEAR(t->getPercentage(), 50, 0.01);
    stepFrames(30);
    EXPECT_FLOAT_EQ(t->getPercentage(), 100);

    // Starts from the percentage the timer has now, 100, so half of its 30 frames bring it to 60.
    t->runAction(eng::ProgressTo::create(0.5f, 20));
    stepFrames(15);
    EXPECT_NEAR(t->getPercentage(), 60, 0.01);
    stepFrames(15);
    EXPECT_FLOAT_EQ(t->getPercentage(), 20);
    // Reversed, it runs from 90 down to 10, and one frame takes off 80 / 60, about 1.33.
    eng::ProgressFromTo* back = eng::ProgressFromTo::create(1, 10, 90)->reverse();
    t->runAction(back);
    stepFrames(1);
    EXPECT_NEAR(t->getPercentage(), 90 - 80.0f / 60, 0.01);
}

}  // namespace
}  // namespace rendertest
