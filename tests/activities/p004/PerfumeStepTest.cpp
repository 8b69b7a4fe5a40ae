// Step 102 of the clearing scene and the finish: the perfume and the hand
// come in, four sprays (a drag step during a spray starts none), the
// bottle leaves, the sparkles with the back button hidden, and the
// completion 2 s later; without its skeleton the step still ends.
#include <gtest/gtest.h>

#include <climits>

#include "engine/particles/ParticleSystem.h"
#include "shell/hints/TZTips.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "tests/activities/p004/ClearingPlay.h"
#include "tests/support/TestSupport.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Plays the scene by touch up to its last step, then checks that step through to the completion.
// Each test marks the plate dirty in SetUp, since the completion reads the tapped plate and the
// scene id from shared game state. enterPerfume runs the earlier steps in their order, and the
// tests then drag the bottle and compare the stage's spray count, sounds and positions as time is
// stepped. The second test swaps in an unreadable skeleton file before the scene is built.
class PerfumeStepTest : public ClearingPlay {
protected:
    void SetUp() override {
        ClearingPlay::SetUp();
        markDirtyPlateTapped();
    }
    // The scene with the perfume step ready to play.
    static P004* enterPerfume() {
        P004* stage = enter(0);
        if (!stage) return nullptr;
        stepTime(kRackIn);
        playRack(stage);
        playRubbish(stage);
        tapScour(stage);
        scrub(stage);
        wipe(stage);
        stepTime(0.25);
        // An ASSERT that fails inside playRack, wipe and the like returns only from that helper,
        // so the later helpers still run. The step check turns such a broken run into null, which
        // the tests stop on.
        return stage->step == P004::kStepPerfume ? stage : nullptr;
    }
    static bool sparkling(P004* stage) {
        for (eng::Node* child : stage->getChildren()) {
            // Both the type and the topmost z-order are needed, so a particle effect at a lower
            // order does not count as the finishing sparkles.
            if (dynamic_cast<eng::ParticleSystem*>(child) && child->getZOrder() == INT_MAX) return true;
        }
        return false;
    }
};

TEST_F(PerfumeStepTest, FourSpraysThenTheBottleLeavesAndTheCompletionFollowsTwoSecondsAfterTheSparkles) {
    P004* stage = enterPerfume();
    ASSERT_NE(stage, nullptr);
    HXSprite* perfume = sprite(stage, "perfume");
    HXSprite* hand = sprite(stage, "hand");
    EXPECT_TRUE(samePoint(perfume->getPosition(), sprite(stage, "perfume_pos")->getPosition()));
    EXPECT_TRUE(samePoint(hand->getPosition(), sprite(stage, "hand_pos")->getPosition()));
    stepTime(3.1);
    ASSERT_NE(stage->getTipSlot(P004::kFingerTip), nullptr) << "the finger shows the way after 3 s";

    TZSkeletonAnimationHelper* queue = stage->skAnimation("perfume");
    ASSERT_NE(queue, nullptr);
    eng::Point finger = eng::worldPositionOf(perfume);
    touchBegin(kDrag, finger);
    stepFrames(1);
    EXPECT_EQ(stage->getTipSlot(P004::kFingerTip), nullptr);
    stepTime(0.35);
    EXPECT_TRUE(samePoint(hand->getPosition(), hand->getSavedPosition())) << "the hand goes back";

    // Every frame a drag step; a spray starts only once the one before has ended.
    int sprays = 0;
    bool wasPlaying = false;
    // The 240-frame limit ends the loop even if the bottle never stops being moveable; the checks
    // after it then fail instead of the test hanging.
    for (int frame = 0; frame < 240 && perfume->moveAble; ++frame) {
        // Over 30 frames x goes 30 points left and 30 back, while y climbs one point a frame, so
        // no frame passes without a real move.
        finger = finger + eng::Point(frame % 30 < 15 ? -2.0f : 2.0f, 1);
        touchMove(kDrag, finger);
        stepFrames(1);
        // A spray is counted on the change from idle to playing, so two sprays count as two only
        // if a frame between them finds the queue idle.
        if (queue->isPlaying() && !wasPlaying) ++sprays;
        if (queue->isPlaying()) {
            EXPECT_FALSE(perfume->isVisible()) << "the skeleton stands in for the bottle";
        }
        EXPECT_EQ(stage->getSprayCount(), sprays) << "no spray starts during one";
        wasPlaying = queue->isPlaying();
    }
    EXPECT_EQ(sprays, P004::kSprays);
    EXPECT_EQ(stage->getSprayCount(), P004::kSprays);
    EXPECT_EQ(keys->timesPlayed("P004:0011"), P004::kSprays);
    EXPECT_FALSE(perfume->moveAble) << "the fourth spray has ended";
    EXPECT_TRUE(perfume->isVisible());
    touchEnd(kDrag, finger);

    const eng::Point leftFrom = perfume->getPosition();
    stepTime(0.35);
    EXPECT_TRUE(samePoint(perfume->getPosition(), leftFrom + eng::Point(1000, 0)));
    EXPECT_TRUE(sparkling(stage));
    EXPECT_FALSE(stage->getBackButton()->isVisible()) << "hidden as the sparkles start";
    EXPECT_EQ(keys->timesPlayed("P004:0014"), 1);
    EXPECT_EQ(keys->timesPlayed("P004:0012"), 1);
    // This brings the time since the release to kFinishSeconds + 0.2, and the next step to
    // kFinishSeconds + 0.5; the completion has to fall between the two.
    stepTime(P004::kFinishSeconds - 0.15);
    EXPECT_FALSE(stage->isCompleted());
    stepTime(0.3);
    EXPECT_TRUE(stage->isCompleted());
    int plate = -1;
    ASSERT_EQ(DataPortal::getInstance()->getPlateValue(kPlate, &plate), 0);
    EXPECT_EQ(plate, 0);
}

TEST_F(PerfumeStepTest, WithoutItsSkeletonThePerfumeStepEndsUnsprayedInsteadOfWaitingForSprays) {
    testsupport::writeFile(dir.file("game/skeleton/P004/perfume.json"), "not a skeleton");
    expectErrorLine("perfume");
    P004* stage = enterPerfume();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->skAnimation("perfume"), nullptr);
    // With no animation to wait for, the drag itself must end the step: spray() stops early once
    // moveAble is cleared, and the count must still be 0.
    spray(stage);
    HXSprite* perfume = sprite(stage, "perfume");
    EXPECT_FALSE(perfume->moveAble);
    EXPECT_EQ(stage->getSprayCount(), 0);
    stepTime(0.35 + P004::kFinishSeconds);
    EXPECT_TRUE(stage->isCompleted());
    bool reported = false;
    for (const auto& line : logLines().lines())
        reported = reported || line.text.find("the perfume step ends unsprayed") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace activitytest
