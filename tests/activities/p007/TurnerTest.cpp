// The macaron turner in the shells stage: no turner before its panel has
// come, the pick-up within 80 points in list order, the landings in the
// bowl's places in turn, the ride home of a shell let go, the hints and the
// end 0.5 s after the sixth landing.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Action.h"
#include "tests/activities/p007/MacaronPlay.h"

namespace activitytest {
namespace {

// Plays the shells stage with simulated touches and stepped time, then checks user tags, world
// positions, sounds and the stage end. The usual order is enter(), grab(), bladeTo() and
// release(): enter() waits for the turner, grab() records where finger and blade stand, and
// bladeTo() moves by that recorded pair. The stage must be stored in the member, because shell()
// and carried() read it from there. Tests that need the stage before the turner exists call show()
// themselves.
class TurnerTest : public MacaronPlay {
protected:
    // The local stage hides the member of the same name, so the caller has to assign the result to
    // the member before using shell(). Only handle is set here. A null handle is reported as a
    // failure but does not stop the test.
    P007* enter() {
        P007* stage = show<P007>(P007::scene());
        stepTime(kToolArrives);
        handle = stage ? stage->getHandleLayer() : nullptr;
        EXPECT_NE(handle, nullptr);
        return stage;
    }
    HXSprite* shell(int index) const { return stage->getShells()[index].get(); }
    // Gives the lowest index tagged kCarried, or -1 for none, so a second carried shell would go
    // unnoticed.
    int carried() const {
        for (int i = 0; i < P007::kShellCount; ++i) {
            if (shell(i)->getUserTag() == HandleLayer::kCarried) return i;
        }
        return -1;
    }
    // Both points are read before the touch, while the turner still rests, because the finger
    // holds it at one point and the blade is at another. Every later bladeTo() depends on them.
    void grab() {
        grip = gripOf(handle);
        blade = bladeAt(handle);
        touchBegin(kTurnerFinger, grip);
        stepFrames(1);
    }
    void bladeTo(const eng::Point& to) { moveBladeTo(grip, blade, to); }
    void release() {
        touchEnd(kTurnerFinger, grip);
        stepFrames(1);
    }

    P007* stage = nullptr;
    HandleLayer* handle = nullptr;
    // Set by grab() and not updated as the turner moves, so blade also serves as the turner's home
    // position when a test checks the ride back.
    eng::Point grip, blade;
};

TEST_F(TurnerTest, NoShellMovesBeforeThePanelHasComeAndThenTheTurnerTakesItsPlace) {
    stage = show<P007>(P007::scene());
    // A weak reference does not keep the panel alive, so it can show later that the panel was
    // really destroyed.
    const eng::WeakRef<HXLayer> panel(stage->layoutLayer("tool_panel"));
    ASSERT_TRUE(panel);
    stepTime(P007::kPanelDelay + 0.2);
    EXPECT_EQ(stage->getHandleLayer(), nullptr);
    // The drag starts where the turner will be and ends on a shell, so it would carry one off if
    // the panel already took touches as the turner does.
    drag(centreOf(panel.get()), eng::worldPositionOf(shell(5)));
    stepFrames(2);
    for (int i = 0; i < P007::kShellCount; ++i) EXPECT_EQ(shell(i)->getUserTag(), HandleLayer::kFree) << i;

    stepTime(0.3);
    handle = stage->getHandleLayer();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(panel) << "the panel is gone";
    ASSERT_NE(handle->getTurner(), nullptr);
    EXPECT_NE(handle->getHandSprite(), nullptr);
    EXPECT_TRUE(samePoint(handle->getTurner()->getAnchorPoint(), {0.125f, 0.5f}));
    EXPECT_TRUE(samePoint(bladeAt(handle), eng::worldPositionOf(stage->layoutNode("toolPos")) + eng::Point(72.5f, 70)))
        << "the turner stands where the panel's picture stood";
}

TEST_F(TurnerTest, TheFirstFreeShellWithin80PointsInListOrderIsPickedUp) {
    struct Case {
        const char* what;
        int near;
        eng::Point offset;
        int inBowl;  // a shell taken out of play first, or -1
        int picked;
    };
    // 79 and 81 points bracket the limit of 80. The offset of -65 lies within reach of both shell
    // 0 and shell 3, so list order decides: shell 0 wins while it is free, and shell 3 once shell
    // 0 is tagged as in the bowl.
    const Case cases[] = {
        {"on a shell", 5, {0, 0}, -1, 5},
        {"79 points from it", 0, {0, 79}, -1, 0},
        {"81 points from it", 0, {0, 81}, -1, -1},
        {"midway between the first and the fourth", 0, {0, -65}, -1, 0},
        {"midway, the first in the bowl", 0, {0, -65}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage = enter();
        if (c.inBowl >= 0) shell(c.inBowl)->setUserTag(HandleLayer::kInBowl);
        grab();
        bladeTo(eng::worldPositionOf(shell(c.near)) + c.offset);
        EXPECT_EQ(carried(), c.picked);
        EXPECT_EQ(keys->timesPlayed("P007:0001"), c.picked >= 0 ? 1 : 0);
        if (c.picked >= 0) {
            EXPECT_EQ(handle->getCarriedShell(), shell(c.picked));
            EXPECT_TRUE(samePoint(eng::worldPositionOf(shell(c.picked)), bladeAt(handle))) << "it rides on the blade";
        }
        release();
        // The next case expects exactly one pick-up sound or none, so the recorded calls must not
        // carry over.
        keys->device().clearCalls();
    }
}

TEST_F(TurnerTest, ShellsLandInThePlacesInTurnAndTheStillHeldTurnerPicksTheNextAtOnce) {
    stage = enter();
    grab();
    for (int landed = 1; landed <= 2; ++landed) {
        // Gives shell 5 on the first round and shell 4 on the second. Places count from 1, as
        // landed does.
        HXSprite* next = shell(6 - landed);
        bladeTo(eng::worldPositionOf(next));
        EXPECT_EQ(next->getUserTag(), HandleLayer::kCarried) << "picked without a release";
        bladeTo(nearBowl(stage));
        // The tag changes as soon as the blade reaches the bowl, while the position is checked
        // only after the landing time.
        EXPECT_EQ(next->getUserTag(), HandleLayer::kInBowl);
        stepTime(HandleLayer::kLandingSeconds + 0.05);
        HXSprite* place = handle->bowlPlace(landed);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(next), eng::worldPositionOf(place)));
        EXPECT_FLOAT_EQ(next->getRotation(), place->getRotation());
        EXPECT_EQ(next->getZOrder(), place->getZOrder());
        EXPECT_EQ(place->getUserTag(), HandleLayer::kPlaceTaken);
    }
    EXPECT_EQ(keys->timesPlayed("P007:0002"), 2);
    EXPECT_NE(handle->bowlPlace(3)->getUserTag(), HandleLayer::kPlaceTaken);
    release();
}

TEST_F(TurnerTest, TheStageEndsHalfASecondAfterTheSixthLandingAndNoHintComesAfter) {
    stage = enter();
    liftShells(stage, {5, 4, 3, 2, 1, 0});
    // Stops on the first frame that reports the sixth landing, so that the waits below are
    // measured from there. The limit of 60 frames keeps a landing that never comes from hanging
    // the test.
    for (int frames = 0; frames < 60 && !handle->isFinished(); ++frames) stepFrames(1);
    ASSERT_TRUE(handle->isFinished()) << "the sixth has landed";
    EXPECT_FALSE(handle->getTurner()->moveAble);
    stepFrames(27);  // 0.45 s
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    // 27 and 6 frames make 33, or 0.55 s, so the end must fall between 0.45 s and 0.55 s after the
    // landing.
    stepFrames(6);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    EXPECT_FALSE(stage->isCompleted()) << "no result is recorded here";
    // Looks every 0.03 s for 0.9 s, so a hint shown only briefly is caught too.
    for (int frames = 0; frames < 30; ++frames) {
        stepTime(0.03);
        ASSERT_FALSE(handle->getFinger() && handle->getFinger()->isVisible()) << "no hint after the end";
    }
}

TEST_F(TurnerTest, AShellLetGoRidesHomeOnTheTurnerAndIsPickedUpAgainFirst) {
    stage = enter();
    grab();
    bladeTo(eng::worldPositionOf(shell(5)));
    bladeTo({700, 500});
    release();
    stepTime(HandleLayer::kHomeSeconds + 0.05);
    EXPECT_TRUE(samePoint(bladeAt(handle), blade)) << "the turner is home";
    EXPECT_TRUE(samePoint(eng::worldPositionOf(shell(5)), blade)) << "with the shell on it";
    EXPECT_EQ(shell(5)->getUserTag(), HandleLayer::kFree);
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);

    grab();
    stepFrames(1);
    // The blade has not moved since the grab, so shell 5 is found at distance 0. As the search
    // goes in list order, this also requires shells 0 to 4 to be out of reach of the turner's
    // home.
    EXPECT_EQ(carried(), 5);
    bladeTo(nearBowl(stage));
    EXPECT_EQ(shell(5)->getUserTag(), HandleLayer::kInBowl);
    release();
}

TEST_F(TurnerTest, HintsPointAtTheNearestFreeShellOrAtTheBowlWhileAShellLiesOnTheTurner) {
    stage = enter();
    HXSprite* finger = handle->getFinger();
    ASSERT_NE(finger, nullptr);
    // The first hint comes at once, from the blade towards the nearest shell.
    EXPECT_TRUE(finger->isVisible());
    const eng::Point target = eng::worldPositionOf(shell(5));
    const float before = eng::worldPositionOf(finger).distance(target);
    stepTime(0.3);
    EXPECT_LT(eng::worldPositionOf(finger).distance(target), before - 50);

    // None while held; the next 5 s after the release, to the bowl for the shell on the turner.
    grab();
    bladeTo(eng::worldPositionOf(shell(5)));
    EXPECT_FALSE(finger->isVisible()) << "a touch hides the hint";
    stepTime(6);
    EXPECT_FALSE(finger->isVisible());
    release();
    stepTime(HandleLayer::kHomeSeconds + 0.1);
    stepTime(4.5);
    // At this check 4.6 s have passed since the ride home was over, and 5.2 s at the next, so the
    // hint must appear in between.
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.6);
    ASSERT_TRUE(finger->isVisible());
    const eng::Point bowl = eng::worldPositionOf(stage->layoutSprite("bowl02"));
    const float far = eng::worldPositionOf(finger).distance(bowl);
    stepTime(0.5);
    EXPECT_LT(eng::worldPositionOf(finger).distance(bowl), far - 50) << "towards the bowl";
}

TEST_F(TurnerTest, ShellsBeyond1000PointsGetNoHint) {
    stage = show<P007>(P007::scene());
    // Moved before the turner arrives, because the first hint comes at once and would otherwise
    // find a shell near by.
    for (int i = 0; i < P007::kShellCount; ++i) shell(i)->setPosition(-2000, 100.0f * i);
    stepTime(kToolArrives);
    handle = stage->getHandleLayer();
    ASSERT_NE(handle, nullptr);
    stepTime(6);
    EXPECT_FALSE(handle->getFinger()->isVisible());
}

// The shells are the bowl's siblings here: a distance kept in a shell's
// node tag would make it a bowl place.
TEST_F(TurnerTest, AHintLeavesTheNodeTagsAloneSoTheBowlPlacesStayTheirOwn) {
    stage = show<P007>(P007::scene());
    ASSERT_EQ(shell(0)->getParent(), stage->layoutSprite("bowl02")->getParent());
    // 101 points from the blade's home, the nearest shell for the first hint.
    shell(0)->setPosition(shell(0)->getParent()->convertToNodeSpace(eng::worldPositionOf(stage->layoutNode("toolPos")) +
                                                                   eng::Point(72.5f, 70 + 101)));
    stepTime(kToolArrives);
    handle = stage->getHandleLayer();
    ASSERT_TRUE(handle && handle->getFinger()->isVisible());
    EXPECT_EQ(shell(0)->getTag(), 0);
    liftShells(stage, {5});
    stepTime(HandleLayer::kLandingSeconds + 0.05);
    // Compared with the layout node by name and not through bowlPlace(), which could return the
    // same wrong node as the stage and hide the mistake.
    EXPECT_TRUE(samePoint(eng::worldPositionOf(shell(5)), eng::worldPositionOf(stage->layoutNode("bowlplace1"))));
    EXPECT_EQ(shell(0)->getUserTag(), HandleLayer::kFree) << "the near shell is no place";
}

}  // namespace
}  // namespace activitytest
