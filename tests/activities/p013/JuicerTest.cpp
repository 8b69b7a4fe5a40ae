// The juicer stage of the juice activity, on a bowl of washed fruits as
// the fruit stage hands it over: the button inert before the fifth fruit,
// the lid that never opens twice in a row, milk and honey that change
// nothing, the juicing, the pour with the juice rising inside the jug's
// outline, the body let go away from the jug, the idle finger, and a bowl
// without fruits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clipping/ClippingNode.h"
#include "engine/sprites/Sprite.h"
#include "tests/activities/p013/JuicePlay.h"

namespace activitytest {
namespace {

// Plays the juicer stage with simulated touches and stepped time, then checks its nodes, sound
// counts and flags. The fixture shows a new stage before a test body runs and keeps it in stage,
// which the name lookup and the milk and honey helpers go through. The stage has a fixed order:
// five fruits in, the button pressed, the juicing run to its end, and the body carried to the jug.
// Waits are mostly the stage's own constants plus a little slack, so they follow a changed
// constant, while the bare numbers beside them have to be changed by hand.
class JuicerTest : public JuicePlay {
protected:
    void SetUp() override {
        JuicePlay::SetUp();
        stage = showJuicer();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use stage
        // without checking it again.
        ASSERT_NE(stage, nullptr);
    }
    // The lookup goes through the current stage at the time of the call, so it finds the new
    // sprites after a test has put another stage into the field.
    HXSprite* sprite(const char* name) const { return stage->layoutSprite(name); }
    // The milk bottle over the juicer: its pour and its way back.
    void pourMilk() {
        // The wait is the way over the juicer, 1.2 s of pouring and the way back, with 0.2 s of
        // slack. Cut shorter, the next step would start while the bottle is still busy.
        dropIntoJuicer(stage, sprite("milkBottle"), P013_002::kIntoJuicerSeconds + 1.2 + P013_002::kReturnSeconds + 0.2);
    }
    // The spoon, carried from the honey bottle over the juicer: the drip and the spoon put away.
    void dripHoney() {
        // The touch starts on the bottle although the spoon is what travels, since the spoon is
        // hidden until it is carried.
        drag(eng::worldPositionOf(sprite("honeyBottle")), juicerAt(stage));
        stepTime(P013_002::kIntoJuicerSeconds + 0.6 + 0.5 + 0.2);
    }

    // Not owned by the fixture. A test that shows a second stage must assign it here, or the
    // helpers go on working on the old one.
    P013_002* stage = nullptr;
};

TEST_F(JuicerTest, TheButtonIsInertBeforeTheFifthFruitAndThenRunsTheJuicerForFiveSeconds) {
    HXSprite* button = sprite("juicerButton");
    dropFruits(stage, 4);
    EXPECT_EQ(stage->getFruitCount(), 4);
    tap(button);
    // Calling the handler directly goes past the touch handling, so this checks that the handler
    // itself refuses with four fruits, not just that a tap fails to reach it.
    stage->onJuicerButtonClick(button, nullptr);
    stepTime(0.5);
    EXPECT_EQ(keys->timesPlayed("P013:0013"), 0);
    EXPECT_EQ(stage->getJuicerSkeleton(), nullptr);
    // The lid was opened for the fruits, and an accepted press would have closed it, so an open
    // lid is one more sign that the press was refused.
    EXPECT_TRUE(stage->isLidOpen());

    HXLayer* bowl = stage->layoutLayer("glassBowl");
    // Taken before the fifth fruit, because that fruit sends the bowl 500 down and the check needs
    // the place it started from.
    const eng::Point bowlAt = bowl->getPosition();
    dropFruits(stage, 1);
    stepTime(P013_002::kReturnSeconds);
    EXPECT_TRUE(samePoint(bowl->getPosition(), bowlAt - eng::Point(0, 500))) << "the empty bowl leaves";
    EXPECT_TRUE(button->isEnabled());
    EXPECT_GT(button->numberOfRunningActions(), 0u) << "the button pulses";
    // Passes when the list is empty; a fruit still in the bowl adds a failure of its own without
    // ending the test.
    for (eng::Node* fruit : bowlFruits(stage)) ADD_FAILURE() << "a fruit left in the bowl " << fruit;

    HXLayer* jug = stage->layoutLayer("juicepot");
    HXLayer* juicer = stage->layoutLayer("juicer");
    const eng::Point jugAt = jug->getPosition();
    // Both places are taken before the press, since juicer and jug move after the juicing. Within
    // this test the local name hides the helper juicerAt(stage) that other tests call.
    const eng::Point juicerAt = juicer->getPosition();
    tap(button);
    stepFrames(1);
    EXPECT_EQ(keys->timesPlayed("P013:0013"), 1);
    EXPECT_FALSE(stage->isLidOpen());
    EXPECT_FALSE(button->isEnabled());
    // The pulse changes the button's scale, so stopping it has to restore the saved one as well;
    // otherwise the button would keep the size it had at the moment of the press.
    EXPECT_FLOAT_EQ(button->getScaleX(), button->getSavedScaleX());
    EXPECT_FALSE(sprite("milkBottle")->isEnabled());
    EXPECT_FALSE(sprite("honeyBottle")->isEnabled());
    stepTime(P013_002::kJuicingDelay + 0.1);
    // The skeleton is removed during this test. A weak reference turns empty then and can be
    // tested, where a plain pointer would dangle.
    const eng::WeakRef<HXSkeletonAnimation> running(stage->getJuicerSkeleton());
    ASSERT_TRUE(running);
    EXPECT_TRUE(running->isVisible());
    // The skeleton is shown in place of the juicer layer, so the two swap visibility here and swap
    // back after the juicing.
    EXPECT_FALSE(juicer->isVisible());
    EXPECT_EQ(keys->timesPlayed("P013:0012"), 1);

    stepTime(P013_002::kJuicingSeconds);
    EXPECT_FALSE(running) << "removed after the juicing";
    EXPECT_TRUE(juicer->isVisible());
    EXPECT_GE(keys->timesStopped("P013:0012"), 1);
    stepTime(P013_002::kReturnSeconds);
    EXPECT_TRUE(samePoint(juicer->getPosition(), juicerAt + eng::Point(100, 0)));
    // The jug's shift depends on the window: with a width of 1000 it comes 600 to the right, while
    // the juicer moves a fixed 100.
    EXPECT_TRUE(samePoint(jug->getPosition(), jugAt + eng::Point(eng::winSize().width * 0.6f, 0)));
    EXPECT_EQ(jug->getZOrder(), 18);
    // World positions are compared because a node's own position is relative to its parent and
    // says nothing about the window's right edge.
    EXPECT_GT(eng::worldPositionOf(sprite("milkBottle")).x, eng::winSize().width) << "the bottles leave";
    EXPECT_GT(eng::worldPositionOf(sprite("honeyBottle")).x, eng::winSize().width);
    EXPECT_FALSE(sprite("juicer01")->isEnabled());
    stepTime(P013_002::kBodyEnableDelay);
    EXPECT_TRUE(sprite("juicer01")->isEnabled()) << "the body takes touches 1 s after the jug came";
}

TEST_F(JuicerTest, TheLidComesOffAtTheFirstTouchAndNeverTwiceInARow) {
    HXSprite* lid = sprite("juicer03");
    const eng::Point closed = lid->getPosition();
    // The finger goes down and is not moved, which shows that the touch itself opens the lid and
    // no fruit has to be dropped for it.
    touchBegin(kDrag, eng::worldPositionOf(bowlFruits(stage).front()));
    stepTime(0.6);
    EXPECT_TRUE(stage->isLidOpen());
    EXPECT_TRUE(samePoint(lid->getPosition(), closed + eng::Point(250, -350)));
    EXPECT_TRUE(stage->getLidShadow()->isVisible());
    touchEnd(kDrag, eng::worldPositionOf(bowlFruits(stage).front()));
    // The untouched fruit gets time to settle before the next drags, which need the stage free
    // again.
    stepTime(P013_002::kReturnSeconds + 0.1);
    pourMilk();
    dripHoney();
    dropFruits(stage, P013_002::kFruitsToJuice);
    EXPECT_EQ(keys->timesPlayed("P013:0008"), 1) << "one opening for the fruits, the milk and the honey";
    EXPECT_TRUE(samePoint(lid->getPosition(), closed + eng::Point(250, -350))) << "and it stays off";

    runJuicer(stage);
    EXPECT_TRUE(samePoint(lid->getPosition(), closed)) << "the button puts it back";
    EXPECT_FALSE(stage->getLidShadow()->isVisible());
    // The body taken twice: it opens once and closes when let go.
    for (int take = 1; take <= 2; ++take) {
        // Read anew in both passes, so the drag starts where the body stands after its return. The
        // target, 150 above, misses the jug.
        const eng::Point body = eng::worldPositionOf(sprite("juicer01"));
        drag(body, body + eng::Point(0, 150));
        // The sound has already played once for the fruits, so the count is 2 after the first take
        // and 3 after the second.
        EXPECT_EQ(keys->timesPlayed("P013:0008"), 1 + take) << "take " << take;
        // The body needs the way back and then another 0.55 s before it takes touches; without the
        // full wait the second take would grab nothing.
        stepTime(P013_002::kReturnSeconds + 0.55 + 0.1);
        EXPECT_FALSE(stage->isLidOpen());
    }
}

TEST_F(JuicerTest, TheBodyLetGoAwayFromTheJugComesBackAndTakesTouchesAgain) {
    dropFruits(stage, P013_002::kFruitsToJuice);
    runJuicer(stage);
    HXSprite* body = sprite("juicer01");
    HXSprite* part = sprite("juicer04");
    const eng::Point bodyAt = body->getPosition();
    const eng::Point partAt = part->getPosition();
    drag(eng::worldPositionOf(body), eng::worldPositionOf(body) + eng::Point(120, 200));
    // Body and part are separate sprites. Their distance has to stay at the stage's body offset
    // during the drag, or the juicer would come apart on screen.
    EXPECT_TRUE(samePoint(part->getPosition() - body->getPosition(), stage->getBodyOffset())) << "the part followed";
    EXPECT_FALSE(body->isEnabled()) << "no new touch while it goes back";
    stepTime(P013_002::kReturnSeconds + 0.1);
    EXPECT_TRUE(samePoint(body->getPosition(), bodyAt));
    EXPECT_TRUE(samePoint(part->getPosition(), partAt));
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    // Being back in place is not enough: the body is enabled again only after this further delay.
    stepTime(0.55);
    EXPECT_TRUE(body->isEnabled());
    EXPECT_FALSE(stage->isCompleted());

    // A full pour after the miss shows that the failed attempt left nothing behind that blocks the
    // completion.
    pour(stage);
    EXPECT_TRUE(stage->isCompleted());
}

// The juice picture rises into the jug's outline: a clipping node on the
// jug's stencil picture at the juice's place, the juice starting a full
// height below and rising while the body pours; the pour skeleton goes in
// its own completion and the activity completes with no node.
TEST_F(JuicerTest, ThePourRaisesTheJuiceInsideTheJugsOutlineAndCompletesWithNoNode) {
    eng::ClippingNode* clipper = stage->getJugClipper();
    ASSERT_NE(clipper, nullptr);
    HXSprite* juice = sprite("juicepot03");
    EXPECT_EQ(juice->getParent(), clipper);
    EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 0.2f);
    auto* stencil = dynamic_cast<eng::Sprite*>(clipper->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_NE(stencil->getTexture(), nullptr) << "the jug's picture";
    // The place is relative to the clipper: a juice picture 200 high starts at y -200, wholly
    // below its final place, and has risen fully when y is 0.
    EXPECT_TRUE(samePoint(juice->getPosition(), {0, -juice->getContentSize().height}));

    dropFruits(stage, P013_002::kFruitsToJuice);
    runJuicer(stage);
    drag(eng::worldPositionOf(sprite("juicer01")), eng::worldPositionOf(sprite("juicepot02")));
    stepTime(P013_002::kToJugSeconds + 0.1);
    const eng::WeakRef<HXSkeletonAnimation> pouring(stage->getPourSkeleton());
    ASSERT_TRUE(pouring);
    EXPECT_EQ(pouring->getParent(), stage->layoutLayer("juicepot"));
    EXPECT_FALSE(sprite("juicer01")->isVisible());
    EXPECT_EQ(keys->timesPlayed("P013:0014"), 1);
    // The rise is shorter than the pour, so the juice must already be in place here while the
    // skeleton may still be running.
    stepTime(P013_002::juiceRiseSeconds(kPourSeconds));
    EXPECT_TRUE(samePoint(juice->getPosition(), {0, 0})) << "risen into view";

    stepTime(kPourSeconds);
    EXPECT_FALSE(pouring) << "gone in its own completion";
    // The stage has to clear its own pointer as well as remove the node, or the getter would hand
    // out a dead skeleton.
    EXPECT_EQ(stage->getPourSkeleton(), nullptr);
    EXPECT_TRUE(sprite("juicer01")->isVisible());
    EXPECT_TRUE(sprite("juicer04")->isVisible());
    EXPECT_FALSE(stage->isCompleted());
    // Completion comes after the body's way back and the finish delay, which is why the stage was
    // still incomplete just before.
    stepTime(P013_002::kBodyBackSeconds + P013_002::kFinishDelay + 0.1);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_FALSE(stage->isLidOpen());
}

TEST(JuiceRiseTest, TheJuiceRisesForThePourLessItsLeadAndNeverForANegativeTime) {
    struct Case {
        float pour;
        float rise;
    };
    for (const Case& c : {Case{1.8f, 0.55f}, Case{3.0f, 1.75f}, Case{1.25f, 0}, Case{0.6f, 0}, Case{0, 0}}) {
        EXPECT_FLOAT_EQ(P013_002::juiceRiseSeconds(c.pour), c.rise) << c.pour;
    }
}

// Milk and honey go in as often as wished, before the fifth fruit or after
// it; the served glass is the same as without them.
TEST_F(JuicerTest, MilkAndHoneyChangeNothingInTheResult) {
    struct Case {
        const char* what;
        int before;  // milk and honey each, before the fifth fruit
        int after;   // and after it
    };
    std::vector<std::string> served;
    for (const Case& c : {Case{"without", 0, 0}, Case{"twice before", 2, 0}, Case{"before and after", 1, 2}}) {
        SCOPED_TRACE(c.what);
        // The case before has completed the activity and left its glass behind, so this one starts
        // from a reset game with a new guest and a new stage.
        resetGameState();
        serveNewGuest("P013", 6);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kJuice, -1);
        stage = showJuicer();
        ASSERT_NE(stage, nullptr);
        dropFruits(stage, 2);
        for (int i = 0; i < c.before; ++i) {
            pourMilk();
            dripHoney();
        }
        EXPECT_EQ(stage->getFruitCount(), 2) << "milk and honey are no fruits";
        // Two fruits before and three here make the five. The additions after this line therefore
        // go in with the fruit count full and the button not yet pressed.
        dropFruits(stage, 3);
        for (int i = 0; i < c.after; ++i) {
            pourMilk();
            dripHoney();
        }
        EXPECT_FALSE(stage->getCover().isShown());
        runJuicer(stage);
        pour(stage);
        ASSERT_TRUE(stage->isCompleted());
        auto* glass = dynamic_cast<HXSprite*>(GameManager::sharedGameManager()->m_foodNode.get());
        ASSERT_NE(glass, nullptr);
        // The picture's name is kept as a string, so the comparison after the loop does not depend
        // on a node from an earlier case.
        served.push_back(glass->getSpriteFileName());
    }
    // A failed ASSERT leaves the test before its case is stored, so all three entries exist once
    // this line is reached.
    EXPECT_EQ(served[1], served[0]);
    EXPECT_EQ(served[2], served[0]);
}

TEST_F(JuicerTest, TheMilkPoursFromAHiddenBottleThroughOneSkeletonAndTheBottleComesBack) {
    HXSprite* bottle = sprite("milkBottle");
    const eng::Point home = bottle->getPosition();
    // The drawing order is noted along with the place, since the bottle must return to both after
    // being carried.
    const int z = bottle->getZOrder();
    drag(eng::worldPositionOf(bottle), juicerAt(stage));
    EXPECT_FALSE(sprite("shadow")->isVisible());
    stepTime(P013_002::kIntoJuicerSeconds + 0.1);
    const eng::WeakRef<HXSkeletonAnimation> milk(stage->getMilkSkeleton());
    ASSERT_TRUE(milk);
    EXPECT_TRUE(milk->isVisible());
    EXPECT_FALSE(bottle->isVisible());
    EXPECT_FLOAT_EQ(milk->getScaleX(), 2.5f);
    EXPECT_EQ(keys->timesPlayed("Common:0025"), 1);
    stepTime(1.2 + P013_002::kReturnSeconds + 0.1);
    EXPECT_FALSE(milk->isVisible());
    EXPECT_TRUE(bottle->isVisible());
    EXPECT_TRUE(samePoint(bottle->getPosition(), home));
    EXPECT_EQ(bottle->getZOrder(), z);
    EXPECT_TRUE(sprite("shadow")->isVisible());
    EXPECT_FALSE(stage->getCover().isShown());

    pourMilk();
    // The same pointer after a second pour shows that the skeleton is hidden between pours and
    // used again, not rebuilt.
    EXPECT_EQ(stage->getMilkSkeleton(), milk.get()) << "made at the first pour and kept";
}

TEST_F(JuicerTest, TheHoneyBottleStaysWhileOnlyItsSpoonTravelsAndHidesAgain) {
    HXSprite* bottle = sprite("honeyBottle");
    HXSprite* spoon = stage->getSpoon();
    ASSERT_NE(spoon, nullptr);
    const eng::Point home = bottle->getPosition();
    const eng::Point spoonHome = spoon->getPosition();
    EXPECT_FALSE(spoon->isVisible());

    struct Case {
        const char* what;
        eng::Point to;
        // Tells a drop over the juicer from a miss, and with it which sound count and which
        // skeleton checks apply.
        bool drips;
    };
    const eng::Point away = eng::worldPositionOf(bottle) + eng::Point(-60, 200);
    for (const Case& c : {Case{"let go away", away, false}, Case{"over the juicer", juicerAt(stage), true},
                          Case{"over the juicer again", juicerAt(stage), true}}) {
        SCOPED_TRACE(c.what);
        // Counts start from zero in each pass, so the sound expected for a miss cannot leak into
        // the two passes that drip.
        keys->device().clearCalls();
        // The last argument keeps the finger down, so the carried spoon can be looked at before
        // touchEnd lets it go.
        drag(eng::worldPositionOf(bottle), c.to, 6, false);
        EXPECT_TRUE(spoon->isVisible()) << "the spoon is carried";
        EXPECT_TRUE(stage->getHoneyOnSpoon()->isVisible());
        EXPECT_TRUE(samePoint(bottle->getPosition(), home));
        touchEnd(kDrag, c.to);
        stepTime(P013_002::kIntoJuicerSeconds + 0.1);
        if (c.drips) {
            ASSERT_NE(stage->getHoneySkeleton(), nullptr);
            EXPECT_TRUE(stage->getHoneySkeleton()->isVisible());
            EXPECT_EQ(stage->getHoneySkeleton()->getParent(), stage->layoutLayer("juicer"));
        }
        stepTime(1.2);
        EXPECT_FALSE(spoon->isVisible());
        EXPECT_TRUE(samePoint(spoon->getPosition(), spoonHome));
        EXPECT_TRUE(samePoint(bottle->getPosition(), home));
        EXPECT_FALSE(stage->getCover().isShown());
        EXPECT_EQ(keys->timesPlayed("Common:0037"), c.drips ? 0 : 1);
        if (c.drips) {
            EXPECT_FALSE(stage->getHoneySkeleton()->isVisible()) << "put away in the bottle";
        }
    }
    EXPECT_EQ(stage->getFruitCount(), 0);
}

TEST_F(JuicerTest, TheIdleFingerPointsFromABowlFruitToTheJuicerUntilTheFifthIsIn) {
    HXSprite* finger = stage->getFinger();
    ASSERT_NE(finger, nullptr);
    stepTime(P013_002::kIdleSeconds + 0.05);
    ASSERT_TRUE(finger->isVisible());
    // The finger is moving between the two places, so the check accepts a point on the way instead
    // of one exact position.
    EXPECT_TRUE(onTheWay(finger->getPosition(), eng::worldPositionOf(bowlFruits(stage).front()),
                         eng::worldPositionOf(sprite("juicer01"))));

    dropFruits(stage, P013_002::kFruitsToJuice);
    EXPECT_FALSE(finger->isVisible());
    // Three idle spans would be enough for a tip to show again if the fifth fruit had only hidden
    // the current one.
    stepTime(P013_002::kIdleSeconds * 3);
    EXPECT_FALSE(finger->isVisible()) << "no tip once the five are in";
}

// The stage on its own has the layout's empty bowl: nothing to point at.
TEST_F(JuicerTest, ABowlWithoutFruitsShowsNoTip) {
    // The first pass uses the stage's own bowl, the second a bowl handed over with zero washed
    // fruits; neither may leave the tip pointing at a missing fruit.
    for (const bool ownBowl : {true, false}) {
        stage = show<P013_002>(ownBowl ? P013_002::scene() : P013_002::scene(washedBowl(0)));
        ASSERT_NE(stage, nullptr);
        stepTime(P013_002::kIdleSeconds * 2);
        EXPECT_FALSE(stage->getFinger()->isVisible());
        EXPECT_FALSE(stage->areTipsOn());
        EXPECT_FALSE(sprite("juicerButton")->isEnabled());
    }
}

}  // namespace
}  // namespace activitytest
