// The tea activity's teapot stage on its own: the first teapot let go over
// "plate" chosen for good and handed on in the game state, one let go
// elsewhere sliding home with the hint back 3.3 s later, the funnel and the
// pot answering no touch before the choice, the lid lifted once with its
// shadow at the chosen teapot's offset, the pot draggable only once the
// funnel sits (touched before, it gets its shadow and z-order back), and
// the pouring leading to the serving stage.
#include <gtest/gtest.h>

#include "shell/state/GameManager.h"
#include "tests/activities/p012/TeaTest.h"

namespace activitytest {
namespace {

// Plays the teapot stage by touch and reads the outcome from the stage, its nodes and the recorded
// sounds. The steps build on one another: plateIn() comes first, chooseTeapot() opens the funnel
// and the pot to touch, dropFunnel() makes the pot draggable, and pourPot() ends the stage. The
// tests stop at different points of that path, or touch a tool too early to see that it stays put.
// Time moves through stepTime() and stepFrames(), so many waits are a constant of the stage plus a
// small margin.
class TeapotStepTest : public TeaTest {
protected:
    void SetUp() override {
        TeaTest::SetUp();
        stage = enter<P012_002>();
        // A fatal failure in SetUp() keeps the test body from running, so the tests use the stage
        // without a null check.
        ASSERT_NE(stage, nullptr);
    }

    P012_002* stage = nullptr;
};

TEST_F(TeapotStepTest, OnlyTheFirstTeapotLetGoOverThePlateIsChosenAndHandedOn) {
    plateIn();
    chooseTeapot(stage, 4);
    EXPECT_EQ(stage->getSelectedTeapotNumber(), 4);
    EXPECT_EQ(stage->getSelectedTeapotKey(), "teapot004");
    EXPECT_EQ(GameManager::sharedGameManager()->m_teapotKey, "teapot004");
    EXPECT_EQ(keys->timesPlayed("P012:0005"), 1);
    HXLayer* chosen = stage->teapot(4);
    EXPECT_EQ(chosen->getParent(), stage->getJsonLayer());
    // Compared in world space, because the chosen teapot now hangs under the json layer and
    // "teapotpos" may have another parent.
    EXPECT_TRUE(samePoint(at(chosen), at(part(stage, "teapotpos"))));
    EXPECT_TRUE(stage->areToolsReady());

    HXLayer* other = stage->teapot(2);
    const eng::Point otherAt = at(other);
    drag(centreOf(other), centreOf(part(stage, "plate")));
    // Gives a late move or slide time to show before the position is compared.
    stepTime(0.5);
    EXPECT_TRUE(samePoint(at(other), otherAt)) << "no teapot moves any more";
    EXPECT_EQ(GameManager::sharedGameManager()->m_teapotKey, "teapot004");
}

TEST_F(TeapotStepTest, ATeapotLetGoElsewhereSlidesHomeAndTheHintComesBack3Point3SecondsLater) {
    plateIn();
    HXLayer* teapot = stage->teapot(1);
    const eng::Point home = teapot->getPosition();
    const int zOrder = teapot->getZOrder();
    // The hint has to be up before the drag; otherwise finding no finger after the release would
    // prove nothing.
    stepTime(P012_002::kTeapotTipDelay);
    ASSERT_NE(stage->getTeapotFinger(), nullptr) << "the first hint";
    drag(centreOf(teapot), centreOf(teapot) + eng::Point(0, 120));
    EXPECT_EQ(stage->getTeapotFinger(), nullptr);
    EXPECT_EQ(keys->timesPlayed("Common:0043"), 1);
    // Checked before any time is stepped for the slide, so the z-order must be back with the
    // release and not at the end of the way home.
    EXPECT_EQ(teapot->getZOrder(), zOrder);
    stepTime(P012_002::kHomeSeconds + 0.05);
    EXPECT_TRUE(samePoint(teapot->getPosition(), home));
    EXPECT_TRUE(shadowShows(stage, "teapot001"));
    // Together with the step above this makes the tip delay less 0.1 s, and the next step takes it
    // to 0.1 s past. With a delay of 3.3 s the finger is looked for at 3.2 s and again at 3.4 s
    // after the release.
    stepTime(P012_002::kTeapotTipDelay - P012_002::kHomeSeconds - 0.15);
    EXPECT_EQ(stage->getTeapotFinger(), nullptr);
    stepTime(0.2);
    EXPECT_NE(stage->getTeapotFinger(), nullptr);
    // 0 stands for no teapot chosen.
    EXPECT_EQ(stage->getSelectedTeapotNumber(), 0);
    chooseTeapot(stage, 1);
    EXPECT_EQ(stage->getSelectedTeapotNumber(), 1) << "taken again, it can be chosen";
}

TEST_F(TeapotStepTest, TheFunnelAndThePotAnswerNoTouchUntilATeapotIsChosen) {
    plateIn();
    // Both are brought into reach, as they would be with other art.
    for (const char* name : {"funnel", "pot"}) {
        SCOPED_TRACE(name);
        HXLayer* tool = layer(stage, name);
        tool->setPosition(tool->getParent()->convertToNodeSpace({400, 400}));
        // The saved position is what the check after the drag compares with, so it has to be taken
        // again after the tool was moved.
        tool->saveCurrentPosition();
        const int zOrder = tool->getZOrder();
        drag(centreOf(tool), centreOf(stage->teapot(3)));
        stepTime(0.6);
        EXPECT_TRUE(samePoint(at(tool), tool->getParent()->convertToWorldSpace(tool->getSavedPosition())));
        EXPECT_EQ(tool->getZOrder(), zOrder);
        EXPECT_NE(tool->getUserTag(), P012_002::kUsedTag);
    }
    EXPECT_EQ(keys->timesPlayed("Common:0002"), 0);
    EXPECT_EQ(sprite(stage, "teapot003_lid")->getUserTag(), P012_002::kUsableTag) << "no lid lifted";
}

TEST_F(TeapotStepTest, TouchingTheFunnelLiftsTheLidOnceWithItsShadowAtTheTeapotsOffset) {
    // lidShadow is added to the lid's position to get the shadow's; funnel is the seated funnel's
    // position inside the chosen teapot. For teapot 4 a lid at (x, y) has its shadow at (x - 3, y
    // - 35).
    struct Case {
        int teapot;
        eng::Point lidShadow;
        eng::Point funnel;
    };
    for (const Case c : {Case{4, {-3, -35}, {5, 110}}, Case{1, {-3, -10}, {7, 130}}}) {
        SCOPED_TRACE(c.teapot);
        // A choice is final, so the second case needs a new stage; the first uses the one from
        // SetUp().
        if (c.teapot == 1) stage = enter<P012_002>();
        plateIn();
        chooseTeapot(stage, c.teapot);
        HXLayer* funnel = layer(stage, "funnel");
        HXSprite* lid = sprite(stage, P012_002::teapotName(c.teapot) + "_lid");
        HXSprite* rest = sprite(stage, "lidpos");
        tap(funnel);
        EXPECT_EQ(lid->getUserTag(), P012_002::kUsedTag);
        stepTime(P012_002::kLidSeconds + 0.05);
        EXPECT_TRUE(samePoint(at(lid), at(rest)));
        HXSprite* shadow = sprite(stage, "lidpos_shadown");
        EXPECT_EQ(shadow->getParent(), stage->chosenTeapot());
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_TRUE(samePoint(shadow->getPosition(), lid->getPosition() + c.lidShadow));
        stepTime(0.4);

        // Pushed 30 points off its rest, the lid would give itself away if the second tap sent it
        // there again.
        lid->setPosition(lid->getPosition() + eng::Point(0, 30));
        const eng::Point moved = lid->getPosition();
        tap(funnel);
        stepTime(P012_002::kLidSeconds + 0.05);
        EXPECT_TRUE(samePoint(lid->getPosition(), moved)) << "the lid moves once";

        dropFunnel(stage);
        EXPECT_EQ(funnel->getParent(), stage->chosenTeapot());
        EXPECT_TRUE(samePoint(funnel->getPosition(), c.funnel));
        EXPECT_EQ(keys->timesPlayed("P012:0006"), 1);
        // The sound counts are totals, so they are emptied for the next case to expect exactly one
        // again.
        keys->device().clearCalls();
    }
}

TEST_F(TeapotStepTest, APotTouchedBeforeTheFunnelSitsStaysAndGetsItsShadowAndZOrderBackOnRelease) {
    plateIn();
    chooseTeapot(stage, 3);
    HXLayer* pot = layer(stage, "pot");
    const eng::Point home = at(pot);
    const int zOrder = pot->getZOrder();
    // Shadow and finger must both show beforehand, or their going on touch could not be told from
    // never having been there.
    ASSERT_TRUE(shadowShows(stage, "pot"));
    ASSERT_NE(stage->getFunnelFinger(), nullptr);

    touchBegin(kDrag, centreOf(pot));
    stepFrames(1);
    EXPECT_EQ(keys->timesPlayed("Common:0002"), 1);
    EXPECT_EQ(pot->getZOrder(), P012_002::kHeldZOrder);
    EXPECT_EQ(stage->getFunnelFinger(), nullptr);
    stepFrames(1);
    EXPECT_FALSE(shadowShows(stage, "pot"));
    for (int i = 1; i <= 6; ++i) {
        // The offset counts from the pot's present centre. As the pot stays, the touch travels
        // from 40 to 240 points to its left.
        touchMove(kDrag, centreOf(pot) + eng::Point(-40.0f * i, 0));
        stepFrames(1);
    }
    EXPECT_TRUE(samePoint(at(pot), home)) << "it does not move";
    touchEnd(kDrag, centreOf(pot));
    stepFrames(2);
    EXPECT_TRUE(shadowShows(stage, "pot"));
    EXPECT_EQ(pot->getZOrder(), zOrder);
    EXPECT_NE(pot->getUserTag(), P012_002::kUsedTag) << "still to be used";

    dropFunnel(stage);
    // The same pot that ignored the drag above is released for dragging by the seated funnel.
    EXPECT_TRUE(pot->moveAble);
    stepTime(P012_002::kToolTipSeconds + 0.05);
    EXPECT_NE(stage->getPotFinger(), nullptr) << "the pot's hint";
    pourPot(stage);
    EXPECT_TRUE(sprite(stage, "tea")->isVisible());
    EXPECT_EQ(keys->timesPlayed("P012:0007"), 1);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    // The stage end is set at once, but the serving stage runs only after the delay and the fade.
    stepTime(P012_002::kNextStageDelay + P012_002::kNextStageFade + 0.2);
    EXPECT_NE(runningStage<P012_003>(), nullptr);
}

}  // namespace
}  // namespace activitytest
