// The pudding base on its own entry: the switch only after the kettle, the
// stove's fire, ripple and bubbles, the three items in any order with the
// ladle after the last, an item or the ladle let go short, the stirring and
// the hand-over, the idle tips, and a ripple that cannot be made.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "shell/effects/RippleLayer.h"
#include "tests/activities/p011/PuddingPlay.h"

namespace activitytest {
namespace {

// Plays the stage with simulated touches and stepped time, then reads back its status, node
// positions, animation tags and sound counts. A played test gets its stage from enterBase and
// moves it on with the inherited pour, turnStove and drag helpers. The order is fixed at both
// ends: the kettle unlocks the switch, the lit stove brings the items, and the ladle waits for all
// three. Waits are built from the stage's own constants plus a small slack, and that slack carries
// into later waits within the same test. The last test builds no stage at all and checks only that
// creation fails.
class PuddingBaseTest : public PuddingPlay {
protected:
    P011* enterBase() {
        // The shelf and the scene ids are set before P011::scene() runs, so the stage starts from
        // the same state in each test. The null check is an EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kPudding, -1);
        P011* base = show<P011>(P011::scene());
        EXPECT_NE(base, nullptr);
        return base;
    }
    static HXSkeletonAnimation* skeleton(P011* base, const std::string& name) {
        return base->getJsonLayer()->getSubSkeletonByKey(name);
    }
    // Looks at x alone, and at the node's own position rather than its outline. Both edges count
    // as on screen, so a node parked beside the window fails the test while one above or below it
    // would pass.
    static bool onScreen(const eng::Node* node) {
        const eng::Point at = eng::worldPositionOf(node);
        return at.x >= 0 && at.x <= eng::winSize().width;
    }
    // The bubbles share the kettle's parent and are found by tag. Casting a missing child gives
    // null, which the tests use as the sign that the boiling has not begun, so look them up afresh
    // after each wait.
    static eng::ParticleSystem* bubbles(P011* base) {
        return dynamic_cast<eng::ParticleSystem*>(
            item(base, "kettle")->getParent()->getChildByTag(P011::kBubblesTag));
    }
    // The base with its stove on and the three items in.
    P011* baseWithStoveOn() {
        // The items have slid in by the end of this helper but are still unpoured; a caller that
        // wants the ladle has to pour all three itself.
        P011* base = enterBase();
        pour(base, "kettle", kKettleSeconds);
        turnStove(base);
        return base;
    }
};

TEST_F(PuddingBaseTest, TheSwitchTurnsOnlyOnceTheKettleHasPouredAndOnlyOnce) {
    P011* base = enterBase();
    HXSprite* onOff = sprite(base, "onOff");
    EXPECT_TRUE(base->isSetToShowAds());
    // The loop variable hides the item() helper inherited from PuddingPlay, so the call has to be
    // qualified.
    for (const char* item : {"sbowl", "milkBox", "gelatin"}) EXPECT_FALSE(onScreen(PuddingPlay::item(base, item))) << item;
    EXPECT_FALSE(onScreen(sprite(base, "add_ladle")));

    tap(onOff);
    stepTime(0.5);
    EXPECT_EQ(onOff->getRotation(), 0) << "before the kettle";
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 0);
    // Poured but not yet done: the kettle's pour still plays.
    drag(centreOf(item(base, "kettle")), potPoint(base));
    // Ends 0.3 s into the pour, so the next tap lands while the kettle is busy. The later wait of
    // kKettleSeconds covers the rest of the pour.
    stepTime(P011::kGlideSeconds + 0.3);
    tap(onOff);
    stepTime(0.5);
    EXPECT_EQ(onOff->getRotation(), 0) << "while the kettle pours";
    stepTime(kKettleSeconds);
    EXPECT_EQ(base->getProStatus(), kP011ProStatusSwitch);
    EXPECT_EQ(skeleton(base, "kettle_spine")->getUserTag(), P011::kDoneTag);
    EXPECT_FALSE(item(base, "kettle")->isVisible()) << "gone by the right edge";

    tap(onOff);
    stepTime(0.3);
    EXPECT_EQ(onOff->getRotation(), P011::kSwitchRotation);
    // The switch has already turned when this tap arrives. The long wait after it gives a wrongly
    // accepted tap time to play the sound again; the count was 0 before the first accepted tap, so
    // 1 means a single start.
    tap(onOff);
    stepTime(kStoveSeconds);
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 1) << "the second click does nothing";
}

TEST_F(PuddingBaseTest, TheStoveLightsTheFireThenRipplesTheWaterThenBoilsAndBringsTheItems) {
    P011* base = enterBase();
    pour(base, "kettle", kKettleSeconds);
    stepTime(0.2);
    HXSprite* water = sprite(base, "kettle_add");
    EXPECT_TRUE(water->isVisible());
    EXPECT_TRUE(samePoint(water->getPosition(), sprite(base, "sbowl_add")->getPosition())) << "in the middle of the pot";

    tap(sprite(base, "onOff"));
    // The extra 0.05 s carries through the next two waits, so the ripple and then the bubbles are
    // each checked just after they are due. A shorter wait here could make those later checks fall
    // too early.
    stepTime(P011::kSwitchSeconds + 0.05);
    HXSkeletonAnimation* fire = skeleton(base, "fire");
    EXPECT_TRUE(fire->isVisible());
    EXPECT_EQ(fire->getPlayingAnimationName(0), "aniFire04");
    EXPECT_TRUE(fire->isAnimationLoop(0));
    EXPECT_EQ(keys->timesPlayed("Common:0034"), 1);
    EXPECT_EQ(keys->timesPlayed("P011:0002"), 1);
    EXPECT_EQ(base->getWaterRipple(), nullptr);

    stepTime(P011::kRippleDelay);
    auto* ripple = dynamic_cast<RippleLayer*>(base->getWaterRipple());
    ASSERT_NE(ripple, nullptr);
    EXPECT_TRUE(ripple->isPlaying());
    // Rippling moves the water picture out of its former parent and into the ripple layer, so code
    // that reaches the water through its parent gets a different node from here on.
    EXPECT_EQ(water->getParent(), ripple) << "the water ripples";
    EXPECT_EQ(ripple->getParent(), layoutOf(base)->getSubLayerByKey("add"));
    EXPECT_EQ(bubbles(base), nullptr);

    stepTime(P011::kBubblesDelay);
    ASSERT_NE(bubbles(base), nullptr);
    EXPECT_TRUE(bubbles(base)->isActive());
    EXPECT_FALSE(onScreen(item(base, "sbowl")));
    EXPECT_FALSE(base->getIsTips()) << "no tips while the stove starts";

    stepTime(P011::kItemsDelay + P011::kInSeconds + 0.1);
    for (const char* name : {"sbowl", "milkBox", "gelatin"}) {
        SCOPED_TRACE(name);
        HXLayer* layer = item(base, name);
        EXPECT_TRUE(samePoint(layer->getPosition(), layer->getSavedPosition()));
        EXPECT_TRUE(layer->getChildByTag(P011::kShadowTag)->isVisible());
        EXPECT_TRUE(layer->moveAble);
    }
    // The status moves past the switch once the items are in place, and the idle tips come back on
    // with it.
    EXPECT_EQ(base->getProStatus(), kP011ProStatusEggWhite);
    EXPECT_TRUE(base->getIsTips());
}

TEST_F(PuddingBaseTest, TheThreeItemsPourInAnyOrderAndTheLadleComesOnlyAfterTheLastHasFinished) {
    using Order = std::array<const char*, 3>;
    for (const Order order : {Order{"sbowl", "milkBox", "gelatin"}, Order{"gelatin", "sbowl", "milkBox"},
                              Order{"milkBox", "gelatin", "sbowl"}}) {
        SCOPED_TRACE(std::string(order[0]) + ", " + order[1] + ", " + order[2]);
        P011* base = baseWithStoveOn();
        HXSprite* ladle = sprite(base, "add_ladle");
        for (const char* name : order) {
            // Checked before the third pour as well, which proves that two finished items are not
            // enough to bring the ladle.
            EXPECT_FALSE(onScreen(ladle)) << "before " << name;
            // Wrapping one side in std::string compares the text; two plain char pointers would be
            // compared by address.
            pour(base, name, name == std::string("gelatin") ? kGelatinSeconds : kMilkSeconds);
        }
        // Each item sets its own status when it finishes, whatever came before. With gelatin,
        // sbowl, milkBox the last is milkBox, so the status ends at Gelatin although the gelatin
        // is already in. The status therefore cannot tell that all three are done;
        // isSkeletonAllComplate() does.
        const kP011ProStatus last = std::string(order[2]) == "sbowl"     ? kP011ProStatusMilk
                                    : std::string(order[2]) == "milkBox" ? kP011ProStatusGelatin
                                                                         : kP011ProStatusLadle;
        EXPECT_EQ(base->getProStatus(), last) << "the status the last item set";
        EXPECT_TRUE(base->isSkeletonAllComplate());
        stepTime(P011::kLadleInSeconds + 0.1);
        EXPECT_TRUE(samePoint(ladle->getPosition(), ladle->getSavedPosition()));
        // What each item left in the pot.
        for (const char* added : {"kettle_add", "sbowl_add", "milkBox_add", "gelatin_add"}) {
            EXPECT_TRUE(sprite(base, added)->isVisible()) << added;
        }
        EXPECT_FLOAT_EQ(sprite(base, "gelatin_add")->getScaleX(), 1);
        EXPECT_TRUE(sprite(base, "milkBox_image")->isVisible());
        EXPECT_TRUE(sprite(base, "gelatin_image")->isVisible());
    }
}

TEST_F(PuddingBaseTest, TheGelatinCountsOnlyAfterItsSecondAnimation) {
    P011* base = enterBase();
    pour(base, "kettle", kKettleSeconds);
    turnStove(base);
    // With the egg white and milk already in, the gelatin is the one item that can still hold back
    // isSkeletonAllComplate() and the ladle.
    pour(base, "sbowl", kEggWhiteSeconds);
    pour(base, "milkBox", kMilkSeconds);
    drag(centreOf(item(base, "gelatin")), potPoint(base));
    // Glided and through its first animation, into the second.
    stepTime(P011::kGlideSeconds + 0.5 + 0.1);
    HXSkeletonAnimation* gelatin = skeleton(base, "gelatin_spine");
    EXPECT_EQ(gelatin->getPlayingAnimationName(1), "aniLoop2");
    EXPECT_NE(gelatin->getUserTag(), P011::kDoneTag);
    EXPECT_FALSE(base->isSkeletonAllComplate());
    EXPECT_FALSE(onScreen(sprite(base, "add_ladle")));
    // Brings the time since the glide from 0.6 s to 1.0 s, so the done tag has to appear between
    // those two moments.
    stepTime(0.4);
    EXPECT_EQ(gelatin->getUserTag(), P011::kDoneTag);
    EXPECT_EQ(base->getProStatus(), kP011ProStatusLadle);
    EXPECT_FALSE(gelatin->isVisible());
    EXPECT_TRUE(sprite(base, "gelatin_image")->isVisible());
}

TEST_F(PuddingBaseTest, AnItemLetGoShortSlidesHomeWithItsShadowAndCanBeDraggedAgain) {
    P011* base = enterBase();
    HXLayer* kettle = item(base, "kettle");
    const eng::Point from = centreOf(kettle);
    drag(from, from + eng::Point(150, 0));
    // The finger is already up here, but the shadow and the raised z order keep their held state
    // until the kettle reaches home, where both are restored.
    EXPECT_FALSE(kettle->getChildByTag(P011::kShadowTag)->isVisible()) << "hidden while held";
    EXPECT_EQ(kettle->getZOrder(), P011::kHeldZOrder);
    EXPECT_FALSE(kettle->moveAble) << "not while it slides home";
    stepTime(P011::kHomeSeconds + 0.1);
    EXPECT_TRUE(samePoint(kettle->getPosition(), kettle->getSavedPosition()));
    EXPECT_TRUE(kettle->getChildByTag(P011::kShadowTag)->isVisible());
    EXPECT_EQ(kettle->getZOrder(), kettle->getSavedZOrder());
    // Counted before the kettle is dragged again by pour(), which could add to both sounds.
    EXPECT_EQ(keys->timesPlayed("Common:0042"), 1);
    EXPECT_EQ(keys->timesPlayed("Common:0043"), 1);
    pour(base, "kettle", kKettleSeconds);
    EXPECT_EQ(base->getProStatus(), kP011ProStatusSwitch);
}

TEST_F(PuddingBaseTest, TheLadleLetGoShortIsRefusedWhileItSlidesBackAndTheBubblesStopAtItsFirstTouch) {
    P011* base = baseWithStoveOn();
    for (const char* name : {"sbowl", "milkBox", "gelatin"}) pour(base, name, kGelatinSeconds);
    stepTime(P011::kLadleInSeconds + 0.1);
    HXSprite* ladle = sprite(base, "add_ladle");
    const eng::Point home = ladle->getSavedPosition();
    ASSERT_TRUE(bubbles(base)->isActive());

    const eng::Point from = eng::worldPositionOf(ladle);
    // The touch is sent step by step instead of through drag(), so the bubbles can be checked
    // between the first contact and the first move.
    touchBegin(kDrag, from);
    stepFrames(1);
    EXPECT_FALSE(bubbles(base)->isActive()) << "stopped at the first touch";
    touchMove(kDrag, from + eng::Point(-100, 0));
    stepFrames(1);
    touchEnd(kDrag, from + eng::Point(-100, 0));
    stepFrames(2);
    // A new touch while it slides back: every step refused.
    const eng::Point during = eng::worldPositionOf(ladle);
    touchBegin(kDrag, during);
    stepFrames(1);
    const eng::Point before = ladle->getPosition();
    touchMove(kDrag, during + eng::Point(-60, 0));
    stepFrames(1);
    // Home lies to the right, since the ladle was pulled 100 to the left, while this finger moves
    // 60 further left. A growing x can therefore come only from the slide.
    EXPECT_GT(ladle->getPositionX(), before.x) << "it slides on home, not with the finger";
    touchEnd(kDrag, during + eng::Point(-60, 0));
    stepTime(P011::kHomeSeconds + 0.1);
    EXPECT_TRUE(samePoint(ladle->getPosition(), home));
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 2);

    // Afterwards it follows the finger again.
    drag(eng::worldPositionOf(ladle), eng::worldPositionOf(ladle) + eng::Point(-60, 0), 3, false);
    // The final false in the drag above leaves the finger down. Once released, the ladle would
    // start sliding home and this offset would no longer hold.
    EXPECT_TRUE(samePoint(ladle->getPosition(), home + eng::Point(-60, 0)));
    touchEnd(kDrag, eng::worldPositionOf(ladle));
}

TEST_F(PuddingBaseTest, TheLadleStirsThreeSquareLoopsAsTheMixThickensThenTheCupsFollow) {
    P011* base = baseWithStoveOn();
    for (const char* name : {"sbowl", "milkBox", "gelatin"}) pour(base, name, kGelatinSeconds);
    stepTime(P011::kLadleInSeconds + 0.1);
    HXSprite* stir = sprite(base, "mixstep_ladle");
    HXSprite* mix = sprite(base, "mixstep_01");
    // Taken before the stirring starts, because the stirring moves this very node and the corners
    // are measured from its resting place.
    const eng::Point p = stir->getPosition();
    drag(eng::worldPositionOf(sprite(base, "add_ladle")), potPoint(base));
    stepTime(2 * P011::kLadleGlideSeconds + 0.05);
    EXPECT_FALSE(sprite(base, "add_ladle")->isVisible());
    EXPECT_TRUE(stir->isVisible());
    EXPECT_EQ(keys->timesPlayed("P011:0001"), 1);
    EXPECT_EQ(layoutOf(base)->getSubLayerByKey("add")->getZOrder(), P011::kHeldZOrder);
    // Each corner of the first loop.
    for (const eng::Point corner : {p + eng::Point(-50, 0), p + eng::Point(-50, -50), p + eng::Point(0, -50), p}) {
        // One step leads to each corner: from p = (300, 200) the ladle goes to (250, 200), (250,
        // 150), (300, 150) and back to (300, 200). The tolerance of 6 allows for the slack of 0.05
        // s, which may carry the sample slightly past a corner.
        stepTime(P011::kStirStepSeconds);
        EXPECT_LT(stir->getPosition().distance(corner), 6) << corner.x << ", " << corner.y;
    }
    stepTime(0.05);
    EXPECT_EQ(base->getStirLoops(), 1);
    // Each finished loop leaves a picture on the mix, tagged with the loop's number: tag 1 holds
    // dough_b and tag 3 holds dough_d.
    ASSERT_NE(mix->getChildByTag(1), nullptr);
    EXPECT_EQ(dynamic_cast<HXSprite*>(mix->getChildByTag(1))->getSpriteFileName(), base->mixPicture(1));
    EXPECT_EQ(base->mixPicture(1), "game/03_minigame/P011/dough_b.png");
    // Two more loops of four steps, which with the first makes twelve steps in all.
    stepTime(2 * 4 * P011::kStirStepSeconds);
    EXPECT_EQ(base->getStirLoops(), 3);
    EXPECT_EQ(dynamic_cast<HXSprite*>(mix->getChildByTag(3))->getSpriteFileName(), "game/03_minigame/P011/dough_d.png");
    EXPECT_EQ(base->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1) << "the step end";
    stepTime(kHandOverSeconds);
    EXPECT_NE(runningStage<P011001>(), nullptr);
    EXPECT_EQ(keys->timesStopped("P011:0002"), 1) << "the boiling sound stops on leaving";
}

TEST_F(PuddingBaseTest, IdleTipsPulseTheStepsNodeEveryFiveSecondsButNeverWhileAnItemIsHeld) {
    P011* base = enterBase();
    HXLayer* kettle = item(base, "kettle");
    stepTime(5.1);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);
    EXPECT_GT(kettle->getScaleX(), 1) << "the kettle pulses";
    stepTime(0.5);
    EXPECT_FLOAT_EQ(kettle->getScaleX(), 1);
    // Held still for longer than the wait: no tip.
    touchBegin(kDrag, centreOf(kettle));
    // Longer than the 5 s between tips, so a tip falls due while the kettle is held and has to be
    // left out.
    stepTime(7);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);
    touchEnd(kDrag, centreOf(kettle));
    stepTime(P011::kHomeSeconds + 0.1);
    // The tip is expected by the time the kettle is home, without another full 5 s after the
    // release.
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 2) << "on again after the release";
    pour(base, "kettle", kKettleSeconds);
    EXPECT_EQ(base->getKeyByStatus(), "onOff");
    // The next tip, 5 s after the kettle was touched, pulses the switch.
    for (int frames = 0; frames < 60 * 5 && keys->timesPlayed("Common:0006") == 2; ++frames) stepFrames(1);
    // The loop above stops at the frame in which the tip's sound is counted, or after 300 frames
    // if none comes. Six more frames let the pulse grow the switch beyond scale 1.
    stepFrames(6);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 3);
    EXPECT_GT(sprite(base, "onOff")->getScaleX(), 1) << "then the switch";
}

TEST_F(PuddingBaseTest, AWaterRippleThatCannotBeMadeLeavesTheWaterAsItIsAndThePuddingGoesOn) {
    P011* base = enterBase();
    pour(base, "kettle", kKettleSeconds);
    HXSprite* water = sprite(base, "kettle_add");
    eng::Node* pot = water->getParent();
    // A water picture of no size: no render texture can hold it.
    water->setContentSize({0, 0});
    // Both lines are announced before turnStove(), since starting the stove is what logs them.
    expectErrorLine("cannot make a render texture of 0 x 0");
    expectErrorLine("no ripple layer");
    turnStove(base);
    EXPECT_EQ(base->getWaterRipple(), nullptr);
    // Without a ripple layer the water keeps its old parent, and the rest of the stage has to work
    // with it there.
    EXPECT_EQ(water->getParent(), pot);
    EXPECT_TRUE(water->isVisible());
    EXPECT_NE(bubbles(base), nullptr) << "the stove goes on";
    for (const char* name : {"sbowl", "milkBox", "gelatin"}) pour(base, name, kGelatinSeconds);
    stepTime(P011::kLadleInSeconds + 0.1);
    stir(base);
    stepTime(kHandOverSeconds);
    EXPECT_NE(runningStage<P011001>(), nullptr);
}

TEST_F(PuddingBaseTest, ALayoutWithoutANameTheStepsNeedIsLoggedAndTheStageIsNotBuilt) {
    struct Case {
        const char* name;
        // One missing name may be logged more than once: without sbowl_spine, both the skeleton
        // itself and the sbowl layer that should hold it are reported.
        std::vector<const char*> reported;
    };
    for (const Case& c : {Case{"pot01", {"no node named \"pot01\""}},
                          Case{"gelatin_add", {"no node named \"gelatin_add\""}},
                          Case{"sbowl_spine", {"no skeleton named \"sbowl_spine\"", "\"sbowl\" holds no skeleton"}}}) {
        SCOPED_TRACE(c.name);
        // The reduced layout has to be in place before P011::scene() builds from it. Each round
        // leaves out a single name, so a null result can be traced to that name.
        writeLayoutWithout(P011::kLayout, {c.name});
        for (const char* line : c.reported) expectErrorLine(line);
        EXPECT_EQ(P011::scene(), nullptr);
    }
}

}  // namespace
}  // namespace activitytest
