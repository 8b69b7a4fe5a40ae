// The drink scene's frame and its cup step: the plate sliding up, the wish,
// the finger hint, the dish's bounce, right and wrong cups, and the
// wrong-drop pointer, whose count each step starts afresh.
#include <gtest/gtest.h>

#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

// The tests drag the cups of the first step and follow what each drop leads to. The wished cup on
// the dish becomes the chosen cup and moves the scene on to the mixture step; any other drop tried
// here sends the cup home, and wrong cups also raise the count that brings up the pointer. A cup
// cannot be taken while it travels home, so a wait of 0.35 s usually separates one drop from the
// next. Sprites from wished() and unwished() belong to the current step and have to be fetched
// again after a step change.
class DrinkCupStepTest : public DrinkTest {
protected:
    HXSprite* pointer() const { return part("finger_0"); }
    // Between two blinks the pointer is invisible although it is still at work, so a running
    // action counts as blinking as well.
    bool pointerBlinks() const { return pointer()->isVisible() || pointer()->numberOfRunningActions() > 0; }
    // A wrong choice dropped aside and back home.
    void dropWrong() {
        dropAside(unwished());
        // Lets the return finish; a cup still on its way would refuse the next drag and that drop
        // would not be counted.
        stepTime(0.35);
    }
};

// Uses enter() instead of enterReady() to see the plate before it has arrived. The waits add up to
// about 0.8 s (not ready), 1.55 s (ready, wish shown) and 3.05 s (the later sound).
TEST_F(DrinkCupStepTest, TheCupPlateSlidesUpWithTheWishAndOnlyThenTakesTouches) {
    ASSERT_NE(enter(), nullptr);
    HXSprite* plate = part("plateCups");
    HXSprite* tip = part("tip_step_one");
    const eng::Point home = plate->getPosition();
    EXPECT_EQ(drink->step, P002::kCupStep);
    EXPECT_FALSE(tip->isVisible());

    // Before its ready call a cup takes no touch: no sound, no answer from the guest.
    stepTime(0.8);
    tap(part("choiceCup0"));
    EXPECT_EQ(keys->timesPlayed("Common:0042"), 0);
    EXPECT_TRUE(guest()->playingReaction().empty());
    EXPECT_EQ(drink->getWishPicture(), nullptr);

    stepTime(0.75);
    EXPECT_FLOAT_EQ(plate->getPositionY(), plate->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(plate->getPositionX(), home.x);
    ASSERT_NE(drink->getWishPicture(), nullptr);
    EXPECT_TRUE(tip->isVisible());
    // Adds up the visible children, so a second picture left showing in the bubble fails the test
    // even when the right one is there.
    int shown = 0;
    for (eng::Node* picture : tip->getChildren()) shown += picture->isVisible();
    EXPECT_EQ(shown, 1) << "only the wished cup in the bubble";
    EXPECT_TRUE(drink->getWishPicture()->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0010"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(drink->isLiveChoice(part("choiceCup" + std::to_string(i)))) << i;

    EXPECT_EQ(keys->timesPlayed("P002:0007"), 0);
    stepTime(1.5);
    EXPECT_EQ(keys->timesPlayed("P002:0007"), 1) << "3 s after the scene was built";
}

TEST_F(DrinkCupStepTest, TheFingerGoesFromTheFirstCupTowardsTheDishFiveSecondsAfterTheCupsAreReadyUntilACupIsTouched) {
    ASSERT_NE(enterReady(), nullptr);
    HXSprite* finger = part("finger");
    const eng::Point first = eng::worldPositionOf(part("choiceCup0"));
    const eng::Point dish = eng::worldPositionOf(part("dish"));
    // 4.8 s and then 0.4 s more put the two checks on either side of the 5 s delay.
    stepTime(4.8);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.4);
    ASSERT_TRUE(finger->isVisible());
    EXPECT_TRUE(samePoint(eng::worldPositionOf(finger), first));
    stepTime(1.0 + 0.5);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(finger), dish)) << "after its pause, slid to the dish";

    touchBegin(kDrag, centreOf(unwished()));
    stepFrames(1);
    EXPECT_FALSE(finger->isVisible()) << "touching a cup drops the hint";
    touchEnd(kDrag, centreOf(unwished()));
    // The delay starts over with the released cup: nothing at 4.9 s, the finger again by 5.2 s.
    stepTime(4.9);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.3);
    EXPECT_TRUE(finger->isVisible()) << "a new hint 5 s after the wrong cup";
}

TEST_F(DrinkCupStepTest, TheWishedCupOnTheDishStandsThereAndTheNextStepFollows) {
    ASSERT_NE(enterReady(), nullptr);
    // Kept in a local, since wished() answers for the step that is running and would name a
    // mixture after the drop.
    HXSprite* cup = wished();
    const int kind = cup->getTag();
    HXSprite* onDish = part(CupKind::cupOnDish(kind));
    EXPECT_FALSE(onDish->isVisible());
    dropOnTarget(cup);
    EXPECT_EQ(drink->getChosenCup(), cup);
    EXPECT_FALSE(cup->isVisible());
    EXPECT_TRUE(onDish->isVisible());
    EXPECT_EQ(keys->timesPlayed("P002:0001"), 1);
    EXPECT_FALSE(part("tip_step_one")->isVisible());
    for (int i = 0; i < 4; ++i) {
        HXSprite* each = part("choiceCup" + std::to_string(i));
        EXPECT_FALSE(drink->isLiveChoice(each));
        EXPECT_FALSE(each->moveAble) << "inert once the cup is chosen";
    }
    stepTime(0.55);
    EXPECT_TRUE(samePoint(part("plateCups")->getPosition(), part("plateCups")->getSavedPosition()));
    EXPECT_EQ(drink->step, P002::kMixtureStep);
    EXPECT_EQ(drink->cupKind(), kind);
    // The step number changes before the new step is ready, so its tip is looked for only after
    // this wait.
    ASSERT_TRUE(waitForStep(drink, P002::kMixtureStep));
    EXPECT_TRUE(part(CupKind::mixtureTip(kind))->isVisible());
}

TEST_F(DrinkCupStepTest, ACupThatDoesNotCountGoesHomeInAThirdOfASecondAndCanBeTakenAgain) {
    ASSERT_NE(enterReady(), nullptr);
    struct Miss {
        const char* what;
        bool wishedCup;
        bool onDish;
    };
    // The fourth combination, the wished cup on the dish, is the one that counts and would end the
    // step, so it has no place in this loop.
    for (const Miss& miss : {Miss{"the wished cup beside the dish", true, false}, Miss{"another cup on the dish", false, true},
                             Miss{"another cup beside the dish", false, false}}) {
        SCOPED_TRACE(miss.what);
        HXSprite* cup = miss.wishedCup ? wished() : unwished();
        const eng::Point home = cup->getPosition();
        // The scene is not entered anew between the cases, so each one compares with the count
        // before its own drop.
        const int sounds = keys->timesPlayed("Common:0043");
        if (miss.onDish) dropOnTarget(cup); else dropAside(cup);
        EXPECT_EQ(keys->timesPlayed("Common:0043"), sounds + 1);
        EXPECT_FALSE(cup->moveAble) << "not while it goes home";
        stepTime(0.35);
        EXPECT_TRUE(samePoint(cup->getPosition(), home));
        EXPECT_FLOAT_EQ(cup->getScaleX(), cup->getSavedScaleX());
        EXPECT_EQ(cup->getZOrder(), cup->getSavedZOrder());
        EXPECT_TRUE(cup->moveAble);
        EXPECT_EQ(drink->getChosenCup(), nullptr);
        EXPECT_EQ(drink->step, P002::kCupStep);
    }
}

TEST_F(DrinkCupStepTest, ACupStillOnItsWayHomeWhenTheRightCupIsPlacedStaysInertThere) {
    ASSERT_NE(enterReady(), nullptr);
    HXSprite* wrong = unwished();
    dropAside(wrong);
    // No wait after the wrong drop: the first cup is still travelling when this one ends the step.
    dropOnTarget(wished());
    stepTime(0.35);
    EXPECT_TRUE(samePoint(wrong->getPosition(), wrong->getSavedPosition()));
    // A finished return normally makes a cup draggable again, but not once its step is over.
    EXPECT_FALSE(wrong->moveAble) << "not draggable without its step";
    // Its plate is on its way down: the cup stays where it is on it.
    drag(centreOf(wrong), {430, 330});
    EXPECT_TRUE(samePoint(wrong->getPosition(), wrong->getSavedPosition()));
}

TEST_F(DrinkCupStepTest, TheWishedCupBouncesTheDishOnceAtATimeAndAnotherCupLeavesItStill) {
    ASSERT_NE(enterReady(), nullptr);
    HXSprite* dish = part("dish");
    tap(unwished());
    stepFrames(3);
    EXPECT_EQ(dish->getActionByTag(P002::kDishBounceTag), nullptr);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 0);

    touchBegin(kDrag, centreOf(wished()));
    stepTime(0.15);
    // The touch is held while the dish shrinks; the tolerance allows for the frame on which the
    // 0.15 s end.
    EXPECT_NEAR(dish->getScaleX(), 0.8f, 0.01f);
    // Kept to compare by address later: a restarted bounce would be a different action under the
    // same tag.
    const eng::Action* bounce = dish->getActionByTag(P002::kDishBounceTag);
    ASSERT_NE(bounce, nullptr);
    touchEnd(kDrag, centreOf(wished()));
    stepTime(0.35);
    // Taken again while the dish still bounces: the sound, not a new bounce.
    tap(wished());
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 2);
    EXPECT_EQ(dish->getActionByTag(P002::kDishBounceTag), bounce);
    // At least 0.8 s after the first touch the bounce is over and the dish is back at full size. A
    // bounce restarted by the second touch would still be running here.
    stepTime(0.3);
    EXPECT_EQ(dish->getActionByTag(P002::kDishBounceTag), nullptr);
    EXPECT_FLOAT_EQ(dish->getScaleX(), 1.0f);
}

TEST_F(DrinkCupStepTest, ThePointerBlinksOverTheWishAtTheSecondAndFourthWrongDropOfAStepAndStartsAgainInTheNext) {
    ASSERT_NE(enterReady(), nullptr);
    HXSprite* wishedCup = wished();
    // In this step the pointer stands a cup's width less 20 points to the right of the wished cup,
    // so a cup 120 wide puts it 100 points away. In the mixture step below the offset is half the
    // item's width.
    const float width = unwished()->getContentSize().width;
    dropWrong();
    EXPECT_FALSE(pointerBlinks()) << "first";
    EXPECT_EQ(drink->getWrongDropCount(), 1);
    dropAside(wishedCup);
    stepTime(0.35);
    EXPECT_EQ(drink->getWrongDropCount(), 1) << "the wished cup beside the dish does not count";
    // Dropped without the helper's wait, so that the pointer is checked as soon as the drop is
    // made.
    dropAside(unwished());
    EXPECT_TRUE(pointerBlinks()) << "second";
    EXPECT_TRUE(samePoint(eng::worldPositionOf(pointer()), eng::worldPositionOf(wishedCup) + eng::Point(width - 20, 0)));
    EXPECT_EQ(pointer()->getZOrder(), P002::kPointerZOrder);
    stepTime(1.05);
    EXPECT_FALSE(pointerBlinks()) << "hidden after its two blinks";
    dropWrong();
    EXPECT_FALSE(pointerBlinks()) << "third";
    dropWrong();
    EXPECT_TRUE(pointerBlinks()) << "fourth";
    // Lets the fourth drop's blinking end, so that it cannot be taken for an answer to a later
    // drop.
    stepTime(1.05);

    // One wrong cup, then the right one: the mixture step counts from 0.
    dropWrong();
    dropOnTarget(wished());
    ASSERT_TRUE(waitForStep(drink, P002::kMixtureStep));
    EXPECT_EQ(drink->getWrongDropCount(), 0);
    HXSprite* item = unwished();
    const float half = item->getContentSize().width / 2;
    // The cup step saw five wrong drops. With a count carried over, this would be the sixth and
    // the next one the seventh; the pointer at the second drop here shows that the step began at
    // 0.
    dropWrong();
    EXPECT_FALSE(pointerBlinks()) << "the first of this step";
    dropWrong();
    ASSERT_TRUE(pointerBlinks()) << "the second of this step";
    EXPECT_TRUE(samePoint(eng::worldPositionOf(pointer()), eng::worldPositionOf(wished()) + eng::Point(half, 0)));
}

}  // namespace
}  // namespace activitytest
