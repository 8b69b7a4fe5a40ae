// The brewing stage on its own, from its entry to the completion: the cup
// bar 100, 55, 25 with two spoonfuls and the heap's top lowered with each,
// the marker over the cup only while the first is carried, a spoon or a
// kettle let go away coming back, the kettle inert and out of reach until
// both spoonfuls are in, the filter's colours, the pour timed once for its
// whole loop, the pot's wobble and the completion with "coffeepot2".
#include <gtest/gtest.h>

#include "engine/progress/ProgressTimer.h"
#include "tests/activities/p014/CoffeeTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Plays the brewing stage by touch and checks its pictures, skeletons and sounds at chosen
// moments. The fixture enters the stage before a test body runs, and its helpers bring the stage
// to the points most tests start from: both spoonfuls in with the kettle risen, then the kettle
// over the filter. That order is binding, since the kettle takes no touch before the second
// spoonful. The pour is followed on a running clock, so a changed wait shifts the checks after it.
class BrewingStageTest : public CoffeeTest {
protected:
    void SetUp() override {
        CoffeeTest::SetUp();
        stage = enter<P014_003>();
        ASSERT_NE(stage, nullptr);
        // Sounds played while the stage was entered are dropped, so the counts in the tests begin
        // with the first touch.
        keys->device().clearCalls();
    }
    HXSprite* spoon() const { return sprite(stage, "spoon"); }
    HXSprite* kettle() const { return sprite(stage, "kettle"); }
    // Both spoonfuls in and the kettle risen into reach.
    void spoonBoth() {
        spoonful(stage);
        spoonful(stage);
        // The kettle starts to rise after the second spoonful; until the rise is over it is not
        // where a drag should pick it up.
        stepTime(P014_003::kRiseSeconds + 0.05);
    }
    // The kettle let go over the filter: from then, the seconds until the
    // kettle's skeleton starts (its move over the filter).
    void pourKettleNow() {
        pourKettle(stage);
        stepTime(P014_003::kKettleToFilterSeconds + 0.02);
    }
    // Not owned by the fixture; the helpers above read the stage through it.
    P014_003* stage = nullptr;
};

TEST_F(BrewingStageTest, TwoSpoonfulsTakeTheCupFrom100To55To25AndLowerItsTop) {
    eng::ProgressTimer* bar = stage->getCupBar();
    ASSERT_NE(bar, nullptr);
    HXSprite* top = sprite(stage, "coffeeTop");
    const float topY = top->getPositionY();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    spoonful(stage);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 55);
    // The heap's top sinks 22 with each spoonful, to 44 in all, although the bar falls by 45 and
    // then by 30: the two are not in proportion.
    EXPECT_FLOAT_EQ(top->getPositionY(), topY - 22);
    EXPECT_TRUE(spoon()->isEnabled()) << "ready for the second";
    EXPECT_NE(stage->getSpoonSkeleton(), nullptr);
    spoonful(stage);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
    EXPECT_FLOAT_EQ(top->getPositionY(), topY - 44);
    EXPECT_FALSE(spoon()->isEnabled()) << "the spoon is done for good";
    // After the first spoonful the skeleton is still there for the next one; after the second both
    // spoon skeletons must be gone.
    EXPECT_EQ(stage->getSpoonSkeleton(), nullptr);
    EXPECT_EQ(stage->getSpoonPourSkeleton(), nullptr);
    EXPECT_EQ(keys->timesPlayed("P014:0016"), 2) << "two scoops";
}

TEST_F(BrewingStageTest, TheMarkerOverTheCupPulsesOnlyWhileTheFirstSpoonfulIsCarried) {
    HXSprite* marker = sprite(stage, "hit_001");
    EXPECT_FALSE(marker->isVisible());
    const eng::Point from = at(spoon());
    touchBegin(kDrag, from);
    stepFrames(1);
    // A move of 40 up is enough to carry the spoon but not to reach the cup, so the release below
    // counts as a miss.
    touchMove(kDrag, from + eng::Point(0, 40));
    stepTime(0.3);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_GT(marker->numberOfRunningActions(), 0u);
    touchEnd(kDrag, from + eng::Point(0, 40));
    // No time is stepped after the release, so the marker has to be hidden within the handling of
    // the touch end itself.
    EXPECT_FALSE(marker->isVisible()) << "a miss puts it away";
    EXPECT_FLOAT_EQ(marker->getScaleX(), marker->getSavedScaleX());
    // The missed spoon needs this time to come home before it can be picked up again.
    stepTime(1.1);

    ASSERT_TRUE(carrySpoonToCup(stage));
    EXPECT_FALSE(marker->isVisible()) << "a landing puts it away";
    EXPECT_FLOAT_EQ(marker->getScaleX(), marker->getSavedScaleX());
    // Waits for the state instead of a fixed time; the spoon is enabled again once the first
    // spoonful is done, and 8 s is the limit.
    ASSERT_TRUE(stepUntil([&] { return spoon()->isEnabled(); }, 8));
    touchBegin(kDrag, at(spoon()));
    stepTime(0.3);
    EXPECT_FALSE(marker->isVisible()) << "not for the second";
    touchEnd(kDrag, at(spoon()));
}

TEST_F(BrewingStageTest, ASpoonLetGoAwayFromTheCupComesHomeAndTakesTheNextTouch) {
    const eng::Point home = spoon()->getPosition();
    drag(at(spoon()), {150, 700});
    EXPECT_EQ(stage->getSpoonfuls(), 0);
    // The way home and the turn back follow one another, so both times are needed before place and
    // rotation match the start.
    stepTime(P014_003::kHomeSeconds + P014_003::kTurnSeconds + 0.05);
    EXPECT_TRUE(samePoint(spoon()->getPosition(), home));
    EXPECT_FLOAT_EQ(spoon()->getRotation(), spoon()->getSavedRotate());
    EXPECT_TRUE(spoon()->isEnabled());
    EXPECT_EQ(keys->timesPlayed("P014:0018"), 1) << "a second after the release";
    spoonful(stage);
    EXPECT_EQ(stage->getSpoonfuls(), 1);
}

TEST_F(BrewingStageTest, TheKettleIsInertAndOutOfReachUntilBothSpoonfulsAreIn) {
    const eng::Point kettleHome = kettle()->getPosition();
    const eng::Point handHome = sprite(stage, "hand")->getPosition();
    EXPECT_FALSE(kettle()->isEnabled());
    // The drop point lies over the filter, where a risen kettle would pour, so only the kettle
    // being inert prevents the pour here.
    drag(at(kettle()), at(part(stage, "funnel_top")) + eng::Point(0, 60));
    stepTime(0.5);
    EXPECT_TRUE(samePoint(kettle()->getPosition(), kettleHome)) << "the brewing cannot be skipped";
    EXPECT_EQ(stage->getKettleSkeleton(), nullptr);

    spoonful(stage);
    EXPECT_FALSE(kettle()->isEnabled()) << "one spoonful is not enough";
    spoonful(stage);
    stepTime(P014_003::kRiseSeconds + 0.05);
    EXPECT_TRUE(kettle()->isEnabled());
    EXPECT_TRUE(samePoint(kettle()->getPosition(), kettleHome + eng::Point(0, P014_003::kKettleRise)));
    // The hand is a separate sprite and has to rise by the same amount, or it would come away from
    // the kettle.
    EXPECT_TRUE(samePoint(sprite(stage, "hand")->getPosition(), handHome + eng::Point(0, P014_003::kKettleRise)));
    EXPECT_GT(centreOf(kettle()).y, 0) << "on screen";
}

TEST_F(BrewingStageTest, AKettleLetGoAwayFromTheFilterComesBackAndCanBePouredAfter) {
    spoonBoth();
    // The place to return to is the risen one, not the layout's, so it is taken after both
    // spoonfuls.
    const eng::Point risen = kettle()->getPosition();
    drag(at(kettle()), at(kettle()) + eng::Point(0, 250));
    stepTime(P014_003::kKettleHomeSeconds + 0.05);
    EXPECT_TRUE(samePoint(kettle()->getPosition(), risen));
    EXPECT_TRUE(kettle()->isEnabled());
    EXPECT_EQ(stage->getKettleSkeleton(), nullptr);
    pourKettleNow();
    EXPECT_NE(stage->getKettleSkeleton(), nullptr);
}

TEST_F(BrewingStageTest, ThePourColoursTheFilterFillsThePotAndEndsOnceAfterItsLoop) {
    spoonBoth();
    HXSprite* white = sprite(stage, "white");
    HXSprite* yellow = sprite(stage, "yellow");
    HXSprite* brown = sprite(stage, "brown");
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(yellow->getOpacity(), 0);
    EXPECT_EQ(brown->getOpacity(), 0);
    pourKettleNow();
    // The pointer is good only while the kettle's skeleton runs; after the last part of the pour
    // the test asks the stage again.
    HXSkeletonAnimation* pouring = stage->getKettleSkeleton();
    ASSERT_NE(pouring, nullptr);
    EXPECT_FALSE(kettle()->isVisible());
    ASSERT_NE(stage->getCoffeePotSkeleton(), nullptr);
    EXPECT_EQ(stage->getCoffeePotSkeleton()->getAnimationName(0), "aniCoffeepot");
    ASSERT_NE(stage->getCoffeeDropSkeleton(), nullptr);
    EXPECT_TRUE(stage->getCoffeeDropSkeleton()->isVisible());
    EXPECT_NE(stage->getChildByTag(P014_003::kSteamTag), nullptr) << "steam rises";
    EXPECT_EQ(keys->timesPlayed("P014:0019"), 1);

    // aniKettle (0.6 s), aniKettle2 looped (0.5 s a pass) for the pot's
    // filling (1.5 s at 0.75 times its speed: 2 s), then aniKettle3.
    stepTime(0.6 + 1.6 - 0.4 + 0.05);
    EXPECT_FALSE(stage->getCoffeeDropSkeleton()->isVisible()) << "the dripping stops 0.4 s before the pot is full";
    // The step before took 1.85 s, so this one takes 0.7 s and brings the clock to 2.55 s, just
    // past the 2.5 s at which the filter should have turned yellow.
    stepTime(2.5 - (0.6 + 1.6 - 0.4 + 0.05) + 0.05);
    EXPECT_EQ(white->getOpacity(), 0);
    // A limit just under 255 leaves room for a fade that is a frame away from its end.
    EXPECT_GT(yellow->getOpacity(), 240);
    EXPECT_EQ(pouring->getAnimationName(0), "aniKettle2");
    stepTime(0.6 + 2.0 - 2.55 - 0.1);
    EXPECT_EQ(pouring->getAnimationName(0), "aniKettle2") << "four passes of the loop report no new start";
    stepTime(0.2);
    // The 0.6 s of the first animation and the 2 s of looping are over by now, so the closing
    // animation must have taken their place.
    EXPECT_EQ(pouring->getAnimationName(0), "aniKettle3");
    stepTime(0.7);
    EXPECT_EQ(stage->getKettleSkeleton(), nullptr);
    EXPECT_EQ(stage->getChildByTag(P014_003::kSteamTag), nullptr);
    EXPECT_EQ(keys->timesStopped("P014:0019"), 1);
    EXPECT_TRUE(kettle()->isVisible()) << "the empty kettle leaves";
    stepTime(2.5);
    // Yellow is only a stage in between: the filter goes from white through yellow to brown, which
    // ends fully opaque.
    EXPECT_EQ(yellow->getOpacity(), 0);
    EXPECT_EQ(brown->getOpacity(), 255);
}

TEST_F(BrewingStageTest, TheFullPotWobblesAndGoesToTheCompletion) {
    const std::string guestKey = serveNewGuest("P014", 3);
    spoonBoth();
    pourKettleNow();
    HXSprite* full = sprite(stage, "coffeepot2");
    EXPECT_FALSE(full->isVisible());
    // The full pot's appearance marks the end of the pour, so the wobble is timed from this frame
    // on.
    ASSERT_TRUE(stepUntil([&] { return full->isVisible(); }, 5));
    EXPECT_EQ(stage->getCoffeePotSkeleton(), nullptr);
    EXPECT_EQ(stage->getCoffeeDropSkeleton(), nullptr);
    for (const char* gone : {"coffeePot", "kettle", "spoon", "spoon_shadow", "cup"})
        EXPECT_FALSE(part(stage, gone)->isVisible()) << gone;
    stepTime(0.25);
    // The tilt is read near its extreme, and half a degree is allowed because stepped frames need
    // not land on it exactly.
    EXPECT_NEAR(full->getRotation(), -15, 0.5);
    EXPECT_FALSE(stage->isCompleted());
    stepTime(1.3);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_FLOAT_EQ(full->getRotation(), 0) << "it stands upright again";
    EXPECT_EQ(guestState(guestKey), 1);
    stepTime(0.5);
    EXPECT_EQ(keys->timesPlayed("P014:0022"), 1);
}

TEST_F(BrewingStageTest, NoHintOnceBothSpoonfulsAreIn) {
    stepTime(P014_003::kTipSeconds + 0.1);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1) << "the spoon pulses after 5 s";
    // The pulse must end by itself with the spoon back at its saved size, before the spoon is
    // picked up.
    stepTime(1.1);
    EXPECT_FLOAT_EQ(spoon()->getScaleX(), spoon()->getSavedScaleX());
    spoonBoth();
    // The tip already counted once above; clearing it makes the zero below stand for the time
    // after the second spoonful alone.
    keys->device().clearCalls();
    stepTime(P014_003::kTipSeconds * 2);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 0);
}

}  // namespace
}  // namespace activitytest
