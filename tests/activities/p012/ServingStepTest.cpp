// The tea activity's serving stage on its own: the teapot handed on in the
// game state ("teapot001" without one), each cup taking tea once, the
// additions locked until both cups have tea, the tea progress counting milk
// (2 into the first cup, 1 into the second) and not sugar or lemon, a spoon
// let go near its start going back and one let go elsewhere counting for
// nothing, and the completion 0.5 s after both cups have an addition, never
// after two in one cup.
#include <gtest/gtest.h>

#include "shell/state/GameManager.h"
#include "tests/activities/p012/TeaTest.h"

namespace activitytest {
namespace {

// Plays the serving stage by touch and checks what the cups, the tea progress and the held item
// make of it. The order is fixed by the stage: tea into both cups, then additions, and completion
// a short delay after both cups have one. Tea progress and additions per cup are separate counts,
// so the tests read both. The sound record runs on through a test, even when it enters the stage
// again, unless the test clears it.
class ServingStepTest : public TeaTest {
protected:
    void SetUp() override {
        TeaTest::SetUp();
        stage = enter<P012_003>();
        ASSERT_NE(stage, nullptr);
        // Two frames run before the first touch, just as playServing does; a test that enters the
        // stage again and then plays it repeats them.
        stepFrames(2);
    }

    P012_003* stage = nullptr;
};

TEST_F(ServingStepTest, TheTeapotHandedOnShowsAloneAndWithoutOneTheFirst) {
    struct Case {
        const char* key;
        int shown;
    };
    for (const Case c : {Case{"", 1}, Case{"teapot003", 3}, Case{"teapot005", 5}}) {
        SCOPED_TRACE(c.key);
        // Set before the stage is entered again, because SetUp's stage came up without this key.
        GameManager::sharedGameManager()->m_teapotKey = c.key;
        stage = enter<P012_003>();
        ASSERT_NE(stage, nullptr);
        // All five are looked at, so a second teapot left visible would fail too. The number is
        // padded to three digits, 3 giving "teapot003".
        for (int number = 1; number <= 5; ++number) {
            HXLayer* teapot = layer(stage, HXUtils::stringAddInt("teapot", number, 3));
            EXPECT_EQ(teapot->isVisible(), number == c.shown) << number;
        }
        EXPECT_EQ(stage->getShownTeapot(), layer(stage, HXUtils::stringAddInt("teapot", c.shown, 3)));
        EXPECT_EQ(stage->getShownTeapot()->getTag(), P012_003::kTeapotTag);
    }
}

TEST_F(ServingStepTest, EachCupTakesTeaOnceAndThenTheTeapotStaysAndTheAdditionsUnlock) {
    HXLayer* teapot = stage->getShownTeapot();
    const eng::Point home = at(teapot);
    pourTea(stage, 1);
    // The first cup brings 2 and the second adds 1, which makes the 3 expected further down.
    EXPECT_EQ(stage->getTeaProgress(), 2);
    EXPECT_EQ(stage->cup(1)->getUserTag(), P012_003::kCupWithTea);
    EXPECT_TRUE(sprite(stage, "01_water")->isVisible());
    EXPECT_EQ(teapot->getParent(), part(stage, "plate")) << "back on its stand";
    EXPECT_TRUE(samePoint(at(teapot), home));
    EXPECT_TRUE(teapot->moveAble);

    // Over the cup with tea again: no pouring; let go, it goes home.
    pourTea(stage, 1);
    EXPECT_EQ(stage->getTeaProgress(), 2);
    // Still the one pouring sound from the first time; the unchanged progress alone would not rule
    // out a pouring that counted for nothing.
    EXPECT_EQ(keys->timesPlayed("P012:0009"), 1);
    stepTime(0.4);
    EXPECT_TRUE(samePoint(at(teapot), home));

    pourTea(stage, 2);
    EXPECT_EQ(stage->getTeaProgress(), 3);
    EXPECT_EQ(stage->cup(2)->getUserTag(), P012_003::kCupWithTea);
    EXPECT_FALSE(teapot->moveAble);
    for (const char* tool : {"milkBottle", "sugarPot", "sbowl"}) EXPECT_TRUE(layer(stage, tool)->moveAble) << tool;
}

TEST_F(ServingStepTest, BeforeBothCupsHaveTeaTheMilkStaysAndTheSugarAndLemonOnlySound) {
    pourTea(stage, 1);
    HXLayer* milk = layer(stage, "milkBottle");
    const eng::Point milkAt = at(milk);
    // This carries the milk the whole way and waits out a pouring, so both the position and the
    // addition count are checked: milk that had poured and come back would pass the first alone.
    pourMilk(stage, 1);
    EXPECT_TRUE(samePoint(at(milk), milkAt));
    EXPECT_EQ(stage->getCupAdditions(1), 0);
    struct Case {
        const char* tool;
        const char* sound;
    };
    for (const Case c : {Case{"sugarPot", "Common:0032"}, Case{"sbowl", "Common:0002"}}) {
        SCOPED_TRACE(c.tool);
        // Clearing the record lets each tool's sound be counted from zero, whatever the tea
        // pouring played.
        keys->device().clearCalls();
        // The touch is split by hand so that the held item can be asked for while the finger is
        // still down.
        touchBegin(kDrag, centreOf(part(stage, c.tool)));
        stepFrames(1);
        EXPECT_EQ(keys->timesPlayed(c.sound), 1);
        EXPECT_EQ(stage->getHeldItem(), nullptr) << "no spoon or slice yet";
        touchEnd(kDrag, centreOf(part(stage, c.tool)));
        stepFrames(1);
    }
    EXPECT_EQ(stage->getTeaProgress(), 2);
}

TEST_F(ServingStepTest, MilkCountsIntoTheTeaProgressByItsCupAndPointsTheNextHint) {
    struct Case {
        int cup;
        int progress;
        const char* hinted;
    };
    // Both cups with tea give 3. Milk in the first cup adds 2 and makes 5; in the second it adds 1
    // and makes 4.
    for (const Case c : {Case{1, 5, "cupleft"}, Case{2, 4, "cupright"}}) {
        SCOPED_TRACE(c.cup);
        if (c.cup == 2) {
            // A new stage keeps the first case's milk out of the counts. The sound record is not
            // cleared, so the milk's sound is expected twice by then.
            stage = enter<P012_003>();
            stepFrames(2);
        }
        pourBothCups(stage);
        pourMilk(stage, c.cup);
        EXPECT_EQ(stage->getTeaProgress(), c.progress);
        EXPECT_EQ(stage->getCupAdditions(c.cup), 1);
        EXPECT_EQ(stage->cup(c.cup)->getUserTag(), P012_003::kCupWithAddition);
        EXPECT_EQ(keys->timesPlayed("Common:0025"), c.cup == 1 ? 1 : 2);
        EXPECT_FALSE(stage->isAllAdded());

        HXSprite* finger = stage->getHintFinger();
        stepTime(P012_003::kTipSeconds + 0.05);
        ASSERT_TRUE(finger->isVisible());
        stepTime(3);
        // The cup's world position is turned into the layout's space, where the finger's own
        // position is compared, and shifted to the spot beside the cup.
        const eng::Point target = stage->getJsonLayer()->convertToNodeSpace(at(part(stage, c.hinted))) +
                                  eng::Point(60, 10);
        bool reached = false;
        // The finger keeps moving, so one look could miss it. It is compared frame by frame for up
        // to 180 frames, 3 s at 1/60 s, with the present position tried before the first step.
        for (int frame = 0; frame < 180 && !reached; ++frame) {
            reached = samePoint(finger->getPosition(), target);
            stepFrames(1);
        }
        EXPECT_TRUE(reached) << "the hint points beside " << c.hinted;
    }
}

TEST_F(ServingStepTest, SugarAndLemonCountForTheirCupButNotForTheTeaProgressAndTwoInOneCupDoNotComplete) {
    pourBothCups(stage);
    addFrom(stage, "sugarPot", 1);
    EXPECT_EQ(keys->timesPlayed("P012:0013"), 1);
    addFrom(stage, "sbowl", 1);
    EXPECT_EQ(keys->timesPlayed("P012:0008"), 1);
    EXPECT_EQ(stage->getCupAdditions(1), 2);
    EXPECT_EQ(stage->getCupAdditions(2), 0);
    EXPECT_EQ(stage->getTeaProgress(), 3);
    // Twice the 0.5 s delay, so a completion wrongly set off by two additions in one cup would
    // have come by now.
    stepTime(1);
    EXPECT_FALSE(stage->isAllAdded());
    EXPECT_FALSE(stage->isCompleted());

    // The slice into the second cup, to the end of its skeleton.
    const eng::Point from = centreOf(part(stage, "sbowl"));
    const eng::Point to = inCup(stage, 2, {60, 170});
    // Done by hand instead of with addFrom, whose closing wait could run past the moment the last
    // addition counts.
    dragThrough(from, {{from.x, 740}, {to.x, 740}, to});
    int frames = 0;
    // Going frame by frame finds that moment to within one frame, which the delay check below
    // needs. The limit of 120 frames keeps a failure from looping forever.
    for (; frames < 120 && !stage->isAllAdded(); ++frames) stepFrames(1);
    EXPECT_GT(frames, 30) << "once the slice has dropped in";
    ASSERT_TRUE(stage->isAllAdded());
    EXPECT_FALSE(stage->getJsonLayer()->isEnabled());
    // The looks fall at about 0.45 s and 0.55 s after the last addition, on either side of the 0.5
    // s.
    stepSmoothly(P012_003::kCompleteDelay - 0.05);
    EXPECT_FALSE(stage->isCompleted()) << "0.5 s after the last addition";
    stepSmoothly(0.1);
    EXPECT_TRUE(stage->isCompleted());
}

TEST_F(ServingStepTest, ASpoonLetGoNearItsStartGoesBackAndOneLetGoElsewhereCountsForNothing) {
    pourBothCups(stage);
    struct Case {
        const char* tool;
        eng::Point by;
        bool goesBack;
    };
    // The four cases share one stage, so each has to end with nothing held, nothing busy and the
    // shadow back before the next touch.
    for (const Case c : {Case{"sugarPot", {-30, -30}, true}, Case{"sbowl", {30, -20}, true},
                         Case{"sugarPot", {-400, -100}, false}, Case{"sbowl", {500, 0}, false}}) {
        SCOPED_TRACE(std::string(c.tool) + (c.goesBack ? " near" : " far"));
        const eng::Point from = centreOf(part(stage, c.tool));
        drag(from, from + c.by);
        // Read before time is stepped: an item let go near its start is already no longer held
        // while it is still on its way.
        HXSprite* item = stage->getHeldItem();
        if (c.goesBack) {
            EXPECT_EQ(item, nullptr) << "it is on its way back";
        }
        stepTime(P012_003::kItemLeaveSeconds + 0.4);
        EXPECT_EQ(stage->getHeldItem(), nullptr);
        EXPECT_FALSE(stage->isBusyNow());
        EXPECT_TRUE(shadowShows(stage, c.tool));
        EXPECT_EQ(stage->getJsonLayer()->getChildByTag(P012_003::kLeavingItemTag), nullptr) << "gone";
    }
    // One sound per case, near or far alike.
    EXPECT_EQ(keys->timesPlayed("Common:0029"), 4);
    EXPECT_EQ(stage->getCupAdditions(1), 0);
    EXPECT_EQ(stage->getCupAdditions(2), 0);
    EXPECT_EQ(stage->cup(1)->getUserTag(), P012_003::kCupWithTea);
}

TEST_F(ServingStepTest, TheTeapotTouchedOnceFixedClinksAndHidesItsShadowWithoutMovingAndGetsItBackAfterTheRelease) {
    pourBothCups(stage);
    ASSERT_TRUE(shadowShows(stage, "teapot001"));
    HXLayer* teapot = stage->getShownTeapot();
    const eng::Point home = at(teapot);
    const eng::Point centre = centreOf(teapot);
    // The two pourings also took the teapot, so the record is cleared to count this touch alone.
    keys->device().clearCalls();
    touchBegin(kDrag, centre);
    stepFrames(2);
    EXPECT_EQ(keys->timesPlayed("Common:0042"), 1);
    EXPECT_FALSE(shadowShows(stage, "teapot001"));
    EXPECT_FALSE(stage->getHintFinger()->isVisible());
    for (int i = 1; i <= 6; ++i) {
        // Six moves of (60, 20) end at (360, 120), the point of the release, so a teapot that
        // followed the finger would be far from home.
        touchMove(kDrag, centre + eng::Point(60.0f * i, 20.0f * i));
        stepFrames(1);
    }
    touchEnd(kDrag, centre + eng::Point(360, 120));
    EXPECT_TRUE(samePoint(at(teapot), home)) << "it does not move";
    // The looks fall 0.1 s before and 0.1 s after kBackSeconds from the release, so the shadow
    // must wait that time out although the teapot never left.
    stepTime(P012_003::kBackSeconds - 0.1);
    EXPECT_FALSE(shadowShows(stage, "teapot001"));
    stepTime(0.2);
    EXPECT_TRUE(shadowShows(stage, "teapot001"));
    EXPECT_EQ(stage->getTeaProgress(), 3);
}

TEST_F(ServingStepTest, TheWholeStageCompletes) {
    // Sugar goes into the first cup and lemon into the second, so completion does not depend on
    // milk.
    playServing(stage);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_EQ(GameManager::sharedGameManager()->m_lastCompletedScene, SceneId::kTea);
}

}  // namespace
}  // namespace activitytest
