// The pudding cups on their own entry: the tray's copies carried to the
// plate and let go short, the bowl only after the sixth copy has settled,
// the ladle filling the first unfilled cup under its spot, the bowl's
// touches it refuses, the finger tips, and the filled cups handed to the
// freezer stage.
#include <gtest/gtest.h>

#include <vector>

#include "tests/activities/p011/PuddingPlay.h"

namespace activitytest {
namespace {

class PuddingCupsTest : public PuddingPlay {
protected:
    P011001* enterCups() {
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kPudding, -1);
        P011001* stage = show<P011001>(P011001::scene());
        EXPECT_NE(stage, nullptr);
        stepTime(kTrayInSeconds);
        return stage;
    }
    static bool bowlArrived(P011001* stage) {
        return sprite(stage, "bowl")->getUserTag() == P011001::kBowlArrived;
    }
    // Cups on the slots, in that order, each settled.
    static void placeOn(P011001* stage, const std::vector<int>& slots) {
        for (const int slotNumber : slots) placeCup(stage, 1, slotNumber);
    }
    // The ladle picked up and held with its pouring spot at `spot`, not let go.
    static void holdLadleSpotAt(P011001* stage, const eng::Point& spot) {
        const eng::Point from = centreOf(sprite(stage, "bowl"));
        touchBegin(kDrag, from);
        stepFrames(1);
        const eng::Point grip = eng::worldPositionOf(stage->getLadleSkeleton());
        const eng::Point spotNow = centreOf(sprite(stage, "ladle_spine_rect"));
        touchMove(kDrag, spot + (grip - spotNow));
        stepFrames(2);
    }
};

TEST_F(PuddingCupsTest, ACopyLetGoAwayFromEverySlotGoesBackToTheTrayAndIsRemoved) {
    P011001* stage = enterCups();
    EXPECT_FALSE(stage->isSetToShowAds());
    HXLayer* cup = trayCup(stage, 2);
    carry(cup, {681, 600}, false);
    TrayChildLayer* copy = P011001::copyOf(cup);
    ASSERT_NE(copy, nullptr);
    const eng::WeakRef<TrayChildLayer> held(copy);
    for (int number = 1; number <= 6; ++number) EXPECT_TRUE(slot(stage, number)->isVisible()) << "the free slots show";
    EXPECT_TRUE(samePoint(eng::worldPositionOf(copy), {681, 600})) << "under the finger";
    EXPECT_TRUE(samePoint(eng::worldPositionOf(cup), eng::worldPositionOf(trayCup(stage, 2)))) << "the tray cup stays";
    touchEnd(kDrag, {681, 600});
    stepFrames(1);
    for (int number = 1; number <= 6; ++number) EXPECT_FALSE(slot(stage, number)->isVisible());
    stepTime(P011001::kCopyHomeSeconds + 0.15);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getParent(), nullptr) << "slid back and removed";
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_TRUE(stage->placedCups().empty());
    // The same tray cup makes a new copy each time.
    placeCup(stage, 2, 3);
    EXPECT_EQ(stage->placedCups().size(), 1u);
    EXPECT_EQ(stage->placedCups().front()->getTag(), slot(stage, 3)->getTag());
}

TEST_F(PuddingCupsTest, TheBowlComesOnlyAfterTheSixthCopyHasSettledAndACopyThrownOffKeepsThePlateOpen) {
    P011001* stage = enterCups();
    placeOn(stage, {1, 2, 3, 4, 5});
    stepTime(1);
    EXPECT_FALSE(bowlArrived(stage));
    EXPECT_EQ(stage->getTipStatus(), P011001::kTipsStatusCups);

    // The sixth snaps; a placed one is thrown off before it settles.
    carry(trayCup(stage, 3), eng::worldPositionOf(slot(stage, 6)));
    tap(stage->placedCups()[1]);
    stepTime(kSnapSeconds + P011001::kBowlSeconds + 0.2);
    EXPECT_EQ(stage->placedCups().size(), 5u);
    EXPECT_FALSE(bowlArrived(stage)) << "the plate stays open";
    EXPECT_EQ(slot(stage, 2)->getUserTag(), TrayChildLayer::kSlotFreed);

    placeCup(stage, 4, 2);
    stepTime(0.05);
    EXPECT_EQ(stage->getTipStatus(), P011001::kTipsStatusLadle);
    stepTime(kBowlInSeconds);
    EXPECT_TRUE(bowlArrived(stage));
    HXSprite* plate = sprite(stage, "plate");
    EXPECT_TRUE(samePoint(plate->getPosition(), plate->getSavedPosition())) << "the plate at its place";
    HXSprite* tray = sprite(stage, "plateLong");
    EXPECT_TRUE(samePoint(tray->getPosition(), tray->getSavedPosition())) << "the tray gone";
    for (TrayChildLayer* cup : stage->placedCups()) {
        EXPECT_FALSE(cup->getIsMove());
        EXPECT_FALSE(cup->moveAble);
    }
    // A locked copy stays when touched.
    tap(stage->placedCups().front());
    stepTime(0.6);
    EXPECT_EQ(stage->placedCups().size(), 6u);
}

TEST_F(PuddingCupsTest, TheLadleFillsTheFirstUnfilledPlacedCupUnderItsSpotAndPassesOverAFilledOne) {
    P011001* stage = enterCups();
    // Slot 4 (lower row) snaps first, then slot 1 above it; then the rest.
    placeOn(stage, {4, 1, 2, 3, 5, 6});
    stepTime(kBowlInSeconds);
    ASSERT_TRUE(bowlArrived(stage));
    const std::vector<TrayChildLayer*> cups = stage->placedCups();
    TrayChildLayer* lower = cups[0];
    TrayChildLayer* upper = cups[1];
    // The spot between the two rows, nearer the upper cup: it meets both.
    const eng::Point between(eng::worldPositionOf(upper).x, eng::worldPositionOf(lower).y + 65);
    ASSERT_LT(between.distance(eng::worldPositionOf(upper)), between.distance(eng::worldPositionOf(lower)));
    holdLadleSpotAt(stage, between);
    EXPECT_EQ(stage->getSoupLadle()->getUserTag(), P011001::kLadleBusy);
    EXPECT_EQ(keys->timesPlayed("Common:0036"), 1);
    stepTime(P011001::kLadleToCupSeconds + 0.15);
    EXPECT_TRUE(lower->getIsFinishedEx()) << "the first placed, not the nearest";
    EXPECT_FALSE(upper->getIsFinishedEx());
    EXPECT_EQ(stage->getLadleSkeleton()->getPlayingAnimationName(0), "aniSpoon");
    EXPECT_EQ(keys->timesPlayed("P011:0005"), 1);
    touchEnd(kDrag, between);
    stepTime(kPourSeconds);
    // The filling grew into its place.
    const eng::Node* filling = lower->getChildByTag(TrayChildLayer::kFillingTag);
    const eng::Node* place = lower->getChildByTag(TrayChildLayer::kFillingTargetTag);
    EXPECT_TRUE(filling->isVisible());
    EXPECT_TRUE(samePoint(filling->getPosition(), place->getPosition()));
    EXPECT_FLOAT_EQ(filling->getScaleX(), place->getScaleX());
    EXPECT_EQ(stage->getSoupLadle()->getUserTag(), P011001::kLadleResting);
    EXPECT_TRUE(stage->getSoupLadle()->isVisible());
    EXPECT_FALSE(stage->getLadleSkeleton()->isVisible());

    holdLadleSpotAt(stage, between);
    stepTime(P011001::kLadleToCupSeconds + 0.15);
    EXPECT_TRUE(upper->getIsFinishedEx()) << "the filled cup under the spot is passed over";
    touchEnd(kDrag, between);
    stepTime(kPourSeconds);
}

TEST_F(PuddingCupsTest, TheBowlRefusesTouchesBeforeItArrivesWhileTheLadlePoursAndOnceEveryCupIsFilled) {
    P011001* stage = enterCups();
    HXSprite* ladle = stage->getSoupLadle();
    placeOn(stage, {1, 2, 3, 4, 5});
    // The bowl is still off at the right: its touch area there does nothing.
    tap(sprite(stage, "bowlT"));
    stepFrames(1);
    EXPECT_EQ(ladle->getUserTag(), P011001::kLadleResting);
    placeOn(stage, {6});
    // While it slides in.
    stepTime(0.3);
    tap(sprite(stage, "bowlT"));
    stepFrames(1);
    EXPECT_EQ(ladle->getUserTag(), P011001::kLadleResting);
    EXPECT_EQ(keys->timesPlayed("Common:0036"), 0);
    stepTime(kBowlInSeconds);

    for (size_t i = 0; i + 1 < stage->placedCups().size(); ++i) ladleInto(stage, stage->placedCups()[i]);
    // The last pour: a touch on the bowl while the ladle pours or returns.
    holdLadleSpotAt(stage, eng::worldPositionOf(stage->placedCups().back()));
    touchEnd(kDrag, centreOf(sprite(stage, "bowl")));
    stepTime(0.3);
    tap(sprite(stage, "bowl"));
    stepFrames(1);
    EXPECT_EQ(ladle->getUserTag(), P011001::kLadleBusy) << "no new pick-up while it pours";
    stepTime(kPourSeconds);
    EXPECT_TRUE(stage->onCheckIsToNextScene());
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    // Every cup filled: a new touch leaves the ladle in the bowl.
    const int pickUps = keys->timesPlayed("Common:0036");
    tap(sprite(stage, "bowl"));
    stepFrames(1);
    EXPECT_EQ(ladle->getUserTag(), P011001::kLadleResting);
    EXPECT_EQ(keys->timesPlayed("Common:0036"), pickUps);
}

TEST_F(PuddingCupsTest, FingerTipsWaitWhileAFingerIsDownAndRestartAtEveryTouchAndRelease) {
    P011001* stage = enterCups();
    HXSprite* finger = stage->getFinger();
    stepTime(4.5);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.6);
    ASSERT_TRUE(finger->isVisible()) << "5 s after the tray came";
    // From the tray cup tagged 3 towards the nearest free slot.
    const eng::Node* start = sprite(stage, "plateLong")->getChildByTag(P011001::kFirstTipCupTag);
    EXPECT_EQ(start, trayCup(stage, 3));
    EXPECT_EQ(stage->getTipsNearChildOne(start), slot(stage, 4));
    stepTime(2.5);

    // A finger down for 6 s: no tip; 5 s after the release, one.
    carry(trayCup(stage, 1), {681, 650}, false);
    EXPECT_FALSE(finger->isVisible());
    stepTime(6);
    EXPECT_FALSE(finger->isVisible());
    touchEnd(kDrag, {681, 650});
    stepTime(4.8);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.4);
    EXPECT_TRUE(finger->isVisible());

    // The ladle's tip: from the bowl towards the nearest unfilled cup.
    placeOn(stage, {1, 2, 3, 4, 5, 6});
    stepTime(kBowlInSeconds);
    EXPECT_EQ(stage->getTipsNearChildTwo(sprite(stage, "bowl")), stage->placedCups()[5]);
    ladleInto(stage, stage->placedCups()[5]);
    EXPECT_EQ(stage->getTipsNearChildTwo(sprite(stage, "bowl")), stage->placedCups()[2]) << "filled ones are passed over";
}

TEST_F(PuddingCupsTest, TheFilledCupsGoToTheFreezerStageWhichBuildsItsPlateFromThem) {
    P011001* stage = enterCups();
    P011002* freezer = playCups(stage);
    ASSERT_NE(freezer, nullptr);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    ASSERT_EQ(freezer->getPuddings().size(), 6u);
    HXSprite* plate = sprite(freezer, "plate");
    for (int tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(tag);
        auto* cup = dynamic_cast<HXLayer*>(plate->getChildByTag(tag));
        ASSERT_NE(cup, nullptr);
        ASSERT_NE(freezer->puddingOf(cup), nullptr) << "the placeholder became a cup";
        EXPECT_FLOAT_EQ(cup->getScaleX(), P011002::kCupScale);
        EXPECT_TRUE(cup->getChildByTag(P011002::kFillingTag)->isVisible()) << "filled";
    }
    // Cups 1 to 5 and 1 again: their fillings' puddings.
    std::vector<std::string> turnOuts;
    for (const P011002::Pudding& pudding : freezer->getPuddings()) turnOuts.push_back(pudding.turnOut);
    EXPECT_EQ(turnOuts, (std::vector<std::string>{"aniPuddingComal001", "aniPuddingComal002", "aniPuddingComal003",
                                                  "aniPuddingComal004", "aniPuddingComal005", "aniPuddingComal001"}));
}

}  // namespace
}  // namespace activitytest
