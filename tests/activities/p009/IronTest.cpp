// The waffle iron on its own entry: each iron's closing and turning
// animations and the design it hands on, the pours filling the spots in
// order, the bar's four seconds a side, the tap on the iron only between the
// sides, the fire and its sound, the tips that do not come back, and irons
// and the jug let go in the wrong place.
#include <gtest/gtest.h>

#include <string>

#include "engine/progress/ProgressTimer.h"
#include "tests/activities/p009/WafflePlay.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Each test starts from a newly entered iron stage with its switch still off. The fixture's
// pointer follows the current stage, so a test that enters the stage again must assign it anew
// before using the helpers, which all read through it.
class IronTest : public WafflePlay {
protected:
    void SetUp() override {
        WafflePlay::SetUp();
        // Cleared before the stage is entered, so that a later 0 means nothing has been handed on
        // yet. The static outlives the stage, and a value left by an earlier test would blur that.
        P009_003::s_SelectedWaffle = 0;
        iron = enterIron();
        // A fatal failure here in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(iron, nullptr);
    }
    HXSprite* part(const std::string& name) const { return sprite(iron, name); }
    // The spot's name depends on the chosen iron, so this is for use after chooseIron. Spots count
    // from 1, while the stage's pour slots count from 0.
    HXSprite* spot(int n) const { return part(P009_002::spotName(n, iron->getIronNumber())); }
    float bar() const { return iron->getProgressBar()->getPercentage(); }
    // To the end of the closing: the first side starts baking.
    void closeIron() { stepTime(0.7); }

    P009_002* iron = nullptr;
};

TEST_F(IronTest, EachIronClosesTurnsAndHandsOnItsOwnDesign) {
    // The numbers of a row do not follow from each other: iron 1 closes with aniClose03 and hands
    // on waffle 2, iron 2 uses 02 and hands on 1, iron 3 uses 01 and hands on 3. Hence a table and
    // no formula.
    const struct {
        int iron;
        const char* closing;
        const char* turning;
        int waffle;
    } irons[] = {{1, "aniClose03", "aniOverturn03", 2}, {2, "aniClose02", "aniOverturn02", 1},
                 {3, "aniClose01", "aniOverturn01", 3}};
    for (const auto& c : irons) {
        SCOPED_TRACE(c.iron);
        // The pass before has ended in the jam stage, so each row needs an iron stage of its own.
        iron = enterIron();
        ASSERT_NE(iron, nullptr);
        switchOn(iron);
        chooseIron(iron, c.iron);
        EXPECT_EQ(iron->getIronNumber(), c.iron);
        EXPECT_EQ(iron->getPhase(), 3);
        EXPECT_TRUE(part(P009_002::ironName(c.iron) + "_a")->isVisible());
        EXPECT_FALSE(part(P009_002::ironName(c.iron))->isVisible());
        pourAll(iron);
        ASSERT_NE(iron->getClosingSkeleton(), nullptr);
        EXPECT_EQ(iron->getClosingSkeleton()->getAnimationName(0), c.closing);
        closeIron();
        EXPECT_EQ(iron->getClosingSkeleton(), nullptr) << "removed in its own completion";
        EXPECT_TRUE(iron->closedIron(c.iron)->isVisible());
        // The extra 0.1 s puts the tap safely after the first side's end; a tap during the baking
        // would be ignored and no turning skeleton would appear.
        stepTime(P009_002::kBakeSeconds + 0.1);
        tap(iron->closedIron(c.iron));
        ASSERT_NE(iron->getTurningSkeleton(), nullptr);
        EXPECT_EQ(iron->getTurningSkeleton()->getAnimationName(0), c.turning);
        stepTime(0.7);
        EXPECT_EQ(iron->getTurningSkeleton(), nullptr);
        EXPECT_TRUE(iron->closedIron(c.iron)->isFlipX()) << "turned over";
        stepTime(P009_002::kBakeSeconds + 0.1);
        // The stage end is read before time moves on, because the design is written only during
        // the hand-over: at this moment the stage is finished but the static still holds 0.
        EXPECT_EQ(iron->getStageEnd(), PBase::StageEnd::NextStage);
        EXPECT_EQ(P009_003::s_SelectedWaffle, 0) << "handed on with the next stage";
        stepTime(kHandOverSeconds);
        EXPECT_EQ(P009_003::s_SelectedWaffle, c.waffle);
        P009_003* jam = runningStage<P009_003>();
        ASSERT_NE(jam, nullptr);
        EXPECT_TRUE(jam->getJsonLayer()->getSubLayerByKey(P009_003::designName(c.waffle))->isVisible());
        // Put back for the next row, whose check for 0 before the hand-over would otherwise meet
        // this row's waffle.
        P009_003::s_SelectedWaffle = 0;
    }
}

TEST_F(IronTest, PoursFillTheSpotsInOrderWhereverTheSpoutLandsInTheOpenIron) {
    switchOn(iron);
    chooseIron(iron, 2);
    HXSprite* open = part("comal002_a");
    const eng::Rect rect = open->getContentRectInWorld();
    HXSprite* spout = part("potT");
    // Corners of the open iron, the last spot first.
    const eng::Point landings[] = {{rect.getMaxX() - 10, rect.getMinY() + 10},
                                   {rect.getMinX() + 10, rect.getMaxY() - 10},
                                   {rect.getMaxX() - 10, rect.getMaxY() - 10},
                                   {rect.getMinX() + 10, rect.getMinY() + 10}};
    for (int pour = 0; pour < P009_002::kSpotCount; ++pour) {
        SCOPED_TRACE(pour);
        // The point of the spout used for aiming lies on its left edge at 0.6 of its height. It is
        // measured again for each pour, from where the jug stands then.
        const eng::Point tip = spout->convertToWorldSpace({0, 0.6f * spout->getContentSize().height});
        // The drag ends at the landing shifted by the offset from the tip to the spout's own
        // position, so the tip and not that position is what meets the landing.
        drag(centreOf(part("potBody")), landings[pour] + (eng::worldPositionOf(spout) - tip));
        EXPECT_EQ(iron->getPourSlot(), pour);
        stepTime(P009_002::kPourMoveSeconds + 1.0);
        // Slot and spot differ by one: after pour 1 spots 1 and 2 show, and 3 and 4 must still be
        // hidden. Checking all four catches a spot filled too early as well as one left out.
        for (int n = 1; n <= P009_002::kSpotCount; ++n) EXPECT_EQ(spot(n)->isVisible(), n <= pour + 1) << n;
        // The jug has to be home again before the next pass grips it.
        stepTime(P009_002::kJugReturnSeconds + 0.1);
    }
    EXPECT_EQ(iron->getPhase(), 4);
    EXPECT_EQ(keys->timesPlayed("P009:0003"), 4);
    HXLayer* jug = iron->getJsonLayer()->getSubLayerByKey("pot");
    // The touches end as soon as the last pour is over, before the jug has left; it is hidden only
    // after kJugLeaveSeconds more.
    EXPECT_FALSE(jug->isEnabled()) << "the jug takes no more touches";
    stepTime(P009_002::kJugLeaveSeconds);
    EXPECT_FALSE(jug->isVisible());
}

TEST_F(IronTest, EachSideBakesFourSecondsFromAnEmptyBarAndTheIronIsTappedOnlyBetweenThem) {
    switchOn(iron);
    chooseIron(iron, 1);
    pourAll(iron);
    closeIron();
    HXSprite* closed = iron->closedIron(1);
    EXPECT_TRUE(iron->getJsonLayer()->getSubLayerByKey("bar")->isVisible());
    EXPECT_TRUE(iron->getProgressBar()->isVisible());
    ASSERT_NE(iron->getSteamSkeleton(), nullptr);
    EXPECT_TRUE(iron->getSteamSkeleton()->isVisible());
    // closeIron steps a little past the end of the closing, so the bar has already moved. Its
    // reading gives the time baked so far.
    const float startBar = bar();
    EXPECT_LT(startBar, 5);
    // Steps to exactly two seconds of baking: a bar at 3 means 0.12 s of the four have gone, so
    // 1.88 s remain to reach 50 percent.
    stepTime(2 - startBar * P009_002::kBakeSeconds / 100);
    EXPECT_NEAR(bar(), 50, 2);
    tap(closed);
    EXPECT_EQ(iron->getTurningSkeleton(), nullptr) << "a tap while baking does nothing";
    EXPECT_TRUE(closed->isVisible());
    // With the two seconds before, this makes about 4.05 s, just past the end of the first side.
    // The side then reads 1 and the iron waits in phase 5 for its tap.
    stepTime(2.05);
    EXPECT_EQ(iron->getPhase(), 5);
    EXPECT_EQ(iron->getSide(), 1);
    EXPECT_FLOAT_EQ(bar(), 0) << "back to empty, still shown";
    EXPECT_TRUE(iron->getProgressBar()->isVisible());
    EXPECT_FALSE(iron->getSteamSkeleton()->isVisible());
    // The tapping tip, 0.6 s later.
    stepTime(0.7);
    EXPECT_TRUE(iron->getFinger()->isVisible());

    tap(closed);
    EXPECT_FALSE(iron->getFinger()->isVisible());
    EXPECT_FALSE(closed->isVisible()) << "the turning plays in its place";
    stepTime(0.7);
    EXPECT_TRUE(closed->isVisible());
    EXPECT_FALSE(closed->isEnabled()) << "baking the second side";
    tap(closed);
    EXPECT_EQ(iron->getTurningSkeleton(), nullptr);
    // The turning ended within the 0.7 s step, so part of this side is already baked. Another 3.8
    // s brings the bar above 90 but not to the end; the 0.3 s below carries it over.
    stepTime(P009_002::kBakeSeconds - 0.2);
    EXPECT_EQ(iron->getStageEnd(), PBase::StageEnd::None);
    EXPECT_GT(bar(), 90);
    stepTime(0.3);
    EXPECT_EQ(iron->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(keys->timesPlayed("P009:0004"), 2);
}

TEST_F(IronTest, TheFireBurnsFromTheSwitchAndItsSoundStopsWhenTheSecondSideIsDone) {
    EXPECT_EQ(iron->getPhase(), 1);
    HXSprite* button = part("onOff");
    // A moment is needed for the pulse to move the scale away from its saved value.
    stepTime(0.1);
    EXPECT_NE(button->getScaleX(), button->getSavedScaleX()) << "the switch pulses";
    tap(button);
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 1);
    // The tap must stop the pulse and also restore the scale, or the switch would stay at whatever
    // size the pulse had reached.
    EXPECT_FLOAT_EQ(button->getScaleX(), button->getSavedScaleX());
    stepTime(P009_002::kSwitchSeconds + 0.05);
    EXPECT_FLOAT_EQ(button->getRotation(), P009_002::kSwitchTurn);
    ASSERT_NE(iron->getFireSkeleton(), nullptr);
    EXPECT_EQ(keys->timesPlayed("P009:0011"), 1);
    EXPECT_EQ(keys->timesPlayed("Common:0034"), 1);
    EXPECT_EQ(iron->getPhase(), 2);
    // The second tap comes after the switch has turned, and the unchanged count shows that it
    // starts nothing again.
    tap(button);
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 1) << "once only";

    // This test taps the switch itself instead of calling switchOn, so it also spells out the wait
    // before an iron is chosen.
    stepTime(P009_002::kPlateSeconds);
    chooseIron(iron, 3);
    pourAll(iron);
    closeIron();
    stepTime(P009_002::kBakeSeconds + 0.1);
    // Between the sides the fire is still heard; only the end of the second side may stop its
    // sound.
    EXPECT_EQ(keys->timesStopped("P009:0011"), 0);
    tap(iron->closedIron(3));
    stepTime(0.7 + P009_002::kBakeSeconds + 0.1);
    EXPECT_EQ(keys->timesStopped("P009:0011"), 1);
    EXPECT_TRUE(iron->getFireSkeleton()->isVisible()) << "the fire burns on";
    EXPECT_EQ(iron->getFireSkeleton()->getAnimationName(0), "aniFire02");
}

TEST_F(IronTest, TipsOnceTouchedDoNotComeBackAndWrongDropsGoHome) {
    switchOn(iron);
    // The irons pulse in turn; a touch stops them, and a drop away from the stove brings none back.
    stepTime(0.1);
    HXSprite* first = part("comal001");
    EXPECT_LT(first->getScaleX(), first->getSavedScaleX());
    const eng::Point home = eng::worldPositionOf(first);
    drag(home, home + eng::Point(0, 200));
    EXPECT_FALSE(iron->getCover().isShown());
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    stepTime(P009_002::kIronReturnSeconds + 0.05);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(first), home));
    EXPECT_FLOAT_EQ(first->getScaleX(), first->getSavedScaleX());
    EXPECT_EQ(iron->getPhase(), 2);
    // Long enough for a pulse going round the irons to show itself, so that every iron, and not
    // just the touched one, is seen at its saved scale.
    stepTime(6);
    for (int n = 1; n <= P009_002::kIronCount; ++n) {
        HXSprite* each = part(P009_002::ironName(n));
        EXPECT_FLOAT_EQ(each->getScaleX(), each->getSavedScaleX()) << "no pulse after the touch";
    }

    // The jug's finger tip goes at its touch; the jug let go outside the iron goes home.
    chooseIron(iron, 1);
    EXPECT_TRUE(iron->getFinger()->isVisible());
    HXLayer* jug = iron->getJsonLayer()->getSubLayerByKey("pot");
    const eng::Point jugHome = jug->getPosition();
    const eng::Point grip = centreOf(part("potBody"));
    drag(grip, grip + eng::Point(-60, 150));
    EXPECT_FALSE(iron->getFinger()->isVisible());
    // Home, and its sound on the sound controller's next tick after 0.5 s.
    stepTime(P009_002::kJugReturnSeconds + 0.2);
    EXPECT_TRUE(samePoint(jug->getPosition(), jugHome));
    EXPECT_TRUE(jug->isEnabled());
    EXPECT_EQ(keys->timesPlayed("Common:0043"), 1);
    // Slots count from 0, so this is the first pour: a release outside the iron must not use it
    // up.
    EXPECT_FALSE(iron->isPoured(0));
    stepTime(3);
    EXPECT_FALSE(iron->getFinger()->isVisible()) << "the tip does not come back";
}

}  // namespace
}  // namespace activitytest
