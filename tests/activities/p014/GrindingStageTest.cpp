// The grinding stage on its own, from its entry to its hand-over: the
// switch inert until the beans are in and pressed once, the bag brought
// back from a miss and kept home after the pour, the cup bar rising to the
// heap's layout height in exactly 3 s, the mill at 0.4 times its speed,
// the powder's fall timed once for the whole grinding, and the hints.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/activities3/p014/CoffeeBar.h"
#include "engine/progress/ProgressTimer.h"
#include "tests/activities/p014/CoffeeTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Plays the grinding stage by touch and simulated time, then reads the outcome from its nodes,
// skeletons, cup bar and recorded sounds. Each fixture test gets a newly entered stage, so bag,
// bar and hint timer start untouched. The order matters: pourBeans returns once the stage's step
// is kStepSwitch, and only then does a tap on the switch start the mill, the powder and the rise
// of the bar. Time checks mostly come in pairs just before and just after the expected moment. The
// CoffeeBar cases at the end check the rise arithmetic and its action without any touch.
class GrindingStageTest : public CoffeeTest {
protected:
    void SetUp() override {
        CoffeeTest::SetUp();
        stage = enter<P014_001>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the stage
        // without a null check of their own.
        ASSERT_NE(stage, nullptr);
    }
    P014_001* stage = nullptr;
};

TEST_F(GrindingStageTest, TheSwitchIsInertBeforeTheBeansAndTakesOnePressAfterThem) {
    // Pressed with no beans in. The 0.3 s gives a wrongly accepted press time to play its sound or
    // create the mill skeleton.
    tap(part(stage, "switch"));
    stepTime(0.3);
    EXPECT_EQ(keys->timesPlayed("P014:0004"), 0);
    EXPECT_EQ(stage->getMillSkeleton(), nullptr);

    pourBeans(stage);
    EXPECT_EQ(keys->timesPlayed("P014:0001"), 1) << "the beans poured";
    stepTime(0.8);
    EXPECT_TRUE(samePoint(at(part(stage, "lid")), at(part(stage, "funnel")) + eng::Point(0, 115)))
        << "the lid closed over the funnel";
    tap(part(stage, "switch"));
    ASSERT_NE(stage->getMillSkeleton(), nullptr);
    EXPECT_FLOAT_EQ(stage->getMillSkeleton()->getTimeScale(), P014_001::kMillTimeScale);
    EXPECT_TRUE(part(stage, "switch_on")->isVisible());
    EXPECT_FALSE(part(stage, "light_off")->isVisible());
    stepTime(0.4);
    // A second press while the mill runs; the sound count staying at 1 shows that it was ignored.
    tap(part(stage, "switch"));
    EXPECT_EQ(keys->timesPlayed("P014:0004"), 1) << "pressed once";

    // The stage end is read while this stage still runs, because handedOverTo waits until P014_002
    // runs in its place.
    EXPECT_TRUE(stepUntil([&] { return stage->getStageEnd() == PBase::StageEnd::NextStage; }, 6));
    EXPECT_NE(CoffeeTest::handedOverTo<P014_002>(), nullptr);
}

TEST_F(GrindingStageTest, ABagLetGoAwayFromTheFunnelComesBackAndOnePouredStaysHome) {
    HXSprite* beans = sprite(stage, "coffee");
    // Kept in the parent's coordinates, like the later getPosition calls, while the drags use
    // world positions from at().
    const eng::Point home = beans->getPosition();
    drag(at(beans), {250, 650});
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    stepTime(0.6);
    EXPECT_TRUE(samePoint(beans->getPosition(), home));
    EXPECT_TRUE(beans->isEnabled());
    EXPECT_TRUE(part(stage, "coffee_shadow")->isVisible());

    pourBeans(stage);
    EXPECT_TRUE(samePoint(beans->getPosition(), home));
    EXPECT_FALSE(beans->isEnabled());
    // The bag already lies at home here, so this drag starts on it and repeats the pouring
    // gesture; the pour sound must stay at 1.
    drag(at(beans), at(part(stage, "funnel")) + eng::Point(0, 60));
    stepTime(0.5);
    EXPECT_TRUE(samePoint(beans->getPosition(), home)) << "it cannot be dragged again";
    EXPECT_EQ(keys->timesPlayed("P014:0001"), 1);
}

TEST_F(GrindingStageTest, TheCupBarRisesToTheHeapsLayoutHeightInThreeSecondsWithTheTop) {
    HXSprite* top = sprite(stage, "coffeeTop");
    eng::ProgressTimer* bar = stage->getCoffeeBar();
    ASSERT_NE(bar, nullptr);
    // The layout's heap stands 80 points up the 120 of the coffee.
    EXPECT_NEAR(stage->getTargetPercentage(), 80.0f / 120 * 100, 0.01);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_FALSE(top->isVisible());
    EXPECT_FLOAT_EQ(top->getPositionY(), top->getSavedPosition().y - 80) << "down at the empty cup's bottom";

    pourBeans(stage);
    tap(part(stage, "switch"));
    // Half of the 3 s: the bar should be near 33.3 of its 66.7 percent and the top 40 of its 80
    // points up. The tolerance of 1 absorbs frame rounding.
    stepTime(1.5);
    EXPECT_NEAR(bar->getPercentage(), stage->getTargetPercentage() / 2, 1);
    EXPECT_NEAR(top->getPositionY(), top->getSavedPosition().y - 40, 1);
    // Brings the total to 3.02 s, about a frame past the end, so the final values can be compared
    // exactly instead of within a tolerance.
    stepTime(1.52);
    EXPECT_FLOAT_EQ(bar->getPercentage(), stage->getTargetPercentage());
    EXPECT_TRUE(samePoint(top->getPosition(), top->getSavedPosition()));
    EXPECT_TRUE(top->isVisible());
}

TEST_F(GrindingStageTest, ThePowderFallsOnceForTheWholeGrindingNotOncePerPassOfItsLoop) {
    pourBeans(stage);
    tap(part(stage, "switch"));
    HXSkeletonAnimation* powder = stage->getPowderSkeleton();
    ASSERT_NE(powder, nullptr);
    // aniOpen01 (0.4 s at half speed), aniOpen02 looped (0.6 s a pass) until
    // 3 s less both one-shot animations' durations have passed, aniOpen03.
    stepTime(0.85);
    EXPECT_EQ(powder->getAnimationName(0), "aniOpen02");
    // Reaches 2.85 s after the press and the next step 2.95 s, so the two checks enclose the
    // change to aniOpen03 within a tenth of a second.
    stepTime(2.9 - 0.85 - 0.05);
    EXPECT_EQ(powder->getAnimationName(0), "aniOpen02") << "three passes of the loop report no new start";
    stepTime(0.1);
    EXPECT_EQ(powder->getAnimationName(0), "aniOpen03");
    stepTime(1.5);
    EXPECT_EQ(powder->getAnimationName(0), "aniOpen03") << "the fall ended once";
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
}

TEST_F(GrindingStageTest, HintsWaitThreeSecondsForTheBeansFiveForTheSwitchAndNoneAfterThePress) {
    HXSprite* finger = stage->getFinger();
    ASSERT_NE(finger, nullptr);
    stepTime(2.9);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.15);
    EXPECT_TRUE(finger->isVisible()) << "the finger shows the way to the funnel";

    pourBeans(stage);
    EXPECT_FALSE(finger->isVisible());
    // Drops the sounds of the first hint and the pour, so the counts below belong to the switch's
    // hint alone.
    keys->device().clearCalls();
    // The switch pulses once it takes a press (1 s and 1 s), then idles 5 s.
    stepTime(2 + 4.9);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 0);
    stepTime(0.2);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);

    // Lets the hint run a little further, so the press interrupts it and the scale check shows
    // that no half-finished pulse is left on the switch.
    stepTime(0.2);
    tap(part(stage, "switch"));
    HXSprite* power = sprite(stage, "switch");
    EXPECT_FLOAT_EQ(power->getScaleX(), power->getSavedScaleX()) << "the pulse stopped at its own scale";
    keys->device().clearCalls();
    // Longer than the 5 s idle, so a hint timer still running after the press would be heard.
    stepTime(6);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 0);
}

TEST(CoffeeBar, ARiseTakesItsShareOfTheFullTimeAndNoRiseIsSetAtOnce) {
    struct Case {
        float from, to, full, seconds;
    };
    // The time is the full time multiplied by the part of the target still to rise: from 30 to 60
    // in 3 s is 30 / 60 * 3 = 1.5 s. A start at or above the target, or a full time of 0, gives 0.
    for (const Case& c : {Case{0, 60, 3, 3}, Case{30, 60, 3, 1.5f}, Case{60, 60, 3, 0}, Case{80, 60, 3, 0},
                          Case{0, 0, 3, 0}, Case{0, 60, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in " << c.full);
        const float seconds = CoffeeBar::riseSeconds(c.from, c.to, c.full);
        // From 0 to 0 the share would be a division of zero by zero, so a finite result is checked
        // separately.
        EXPECT_TRUE(std::isfinite(seconds));
        EXPECT_FLOAT_EQ(seconds, c.seconds);
    }
}

TEST_F(GrindingStageTest, ABarWhoseTargetIsNotAboveItsStartIsSetAtOnce) {
    eng::ProgressTimer* bar = stage->getCoffeeBar();
    ASSERT_NE(bar, nullptr);
    for (const float to : {0.0f, -5.0f}) {
        // Starts away from 0, so the 0 read afterwards must come from riseTo. A target of -5 also
        // reads back as 0.
        bar->setPercentage(40);
        CoffeeBar::riseTo(bar, to, 3);
        EXPECT_FLOAT_EQ(bar->getPercentage(), 0) << to;
        EXPECT_EQ(bar->numberOfRunningActions(), 0u);
    }
    // The bar stands at 0 after the loop, so this rise takes the whole 3 s and passes 25 at 1.5 s.
    CoffeeBar::riseTo(bar, 50, 3);
    EXPECT_EQ(bar->numberOfRunningActions(), 1u);
    stepTime(1.5);
    EXPECT_NEAR(bar->getPercentage(), 25, 1);
}

}  // namespace
}  // namespace activitytest
