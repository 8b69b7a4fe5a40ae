// The hint nodes on the manual clock: pulses, blinks and the sliding finger,
// their timers, their sound key and the restore of the target.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "engine/sprites/Sprite.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/hints/TZTips.h"
#include "tests/shell/support/SoundKeys.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Point;

// Steps a manual clock and reads one target sprite, which SetUp places at (100, 200) in a running
// scene, to see what a hint does to it. The first number given to scheduleTipsInDelay is the wait
// before the first firing. The second is the interval between firings, where 0 fires once and -1
// pulses without end. A hint remembers the target as it was when the hint was made, and
// unScheduleTips gives that state back and takes the hint out of its parent.
class TZTipsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_sound = std::make_unique<shelltest::SoundKeys>();
        scene = runScene();
        target = eng::Sprite::create();
        target->setPosition(100, 200);
        scene->addChild(target);
    }
    void TearDown() override {
        m_sound.reset();
        EngineTest::TearDown();
    }
    // Returns the concrete hint type, so a finger keeps its own methods after it is added.
    template <class Hint>
    Hint* added(Hint* hint) {
        scene->addChild(hint, 999999);
        return hint;
    }

    std::unique_ptr<shelltest::SoundKeys> m_sound;
    eng::Scene* scene = nullptr;
    eng::Sprite* target = nullptr;
};

TEST_F(TZTipsTest, ASingleShowingPulsesThreeTimesAndEndsAtTheScaleOfItsFiring) {
    TZTips* tips = added(TZTips::createWithTipTarget(target));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getMode(), kTipModeScale);
    // The pulse is measured from the scale at the firing, not at creation: 2 rises to 2.4 (x 1.2)
    // and falls to 1.8 (x 0.9).
    target->setScale(2);  // the scene changes the target after the hint was made
    target->setVisible(false);
    tips->scheduleTipsInDelay(0.5f, 0);

    stepTime(0.45);
    EXPECT_FLOAT_EQ(target->getScale(), 2) << "nothing before the delay";
    EXPECT_FALSE(target->isVisible());
    stepTime(0.05);
    EXPECT_TRUE(target->isVisible()) << "a showing shows the target";
    stepTime(0.3);
    EXPECT_FLOAT_EQ(target->getScale(), 2.4f);
    stepTime(0.3);
    EXPECT_FLOAT_EQ(target->getScale(), 1.8f);
    // 0.3 + 0.3 + 1.35 = 1.95 s since the firing, which is 6.5 times the 0.3 s of one scaling.
    stepTime(1.35);
    EXPECT_FLOAT_EQ(target->getScale(), 2) << "6.5 scale times after the firing";
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    stepTime(5);
    EXPECT_FLOAT_EQ(target->getScale(), 2) << "interval 0 fires once";
}

TEST_F(TZTipsTest, AnEndlessPulseRunsUntilUnscheduledWhichRestoresTheTargetAsItWasMade) {
    target->setScale(1.5f);
    TZTips* tips = added(TZTips::createWithTipTarget(target));
    // Unscheduling removes the hint from the scene, which may drop the last reference; this one
    // keeps it alive for the checks that follow.
    eng::RefPtr<TZTips> held(tips);
    tips->scheduleTipsInDelay(0.1f, -1);
    stepTime(30);
    EXPECT_EQ(target->numberOfRunningActions(), 1u) << "still pulsing";
    // Position and visibility now differ from what the hint saved, so the checks below can tell a
    // restore from a target merely left alone.
    target->setPosition(400, 50);  // the scene moved it meanwhile
    target->setVisible(false);

    tips->unScheduleTips();
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(target->getScale(), 1.5f);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->getPosition(), Point(100, 200));
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_FALSE(tips->isScheduled(ENG_SCHEDULE(TZTips::maybeShowTips)));
}

TEST_F(TZTipsTest, ARepeatingHintPlaysItsOwnCopyOfTheSoundKeyAtEveryFiring) {
    TZTips* tips = added(TZTips::createWithTipTarget(target));
    std::string key = "Common:0006";
    tips->setSoundsKey(key.c_str());
    // The new text has the same length and may reuse the same buffer, so a hint that held only the
    // pointer would play Common:0002.
    key = "Common:0002";  // the hint keeps its own text
    tips->scheduleTipsInDelay(3, 3);
    stepTime(2.95);
    EXPECT_EQ(m_sound->timesPlayed("Common:0006"), 0);
    stepTime(0.05);
    EXPECT_EQ(m_sound->timesPlayed("Common:0006"), 1);
    stepTime(6);
    EXPECT_EQ(m_sound->timesPlayed("Common:0006"), 3) << "at 3, 6 and 9 s";
    EXPECT_EQ(m_sound->timesPlayed("Common:0002"), 0);
    EXPECT_STREQ(tips->getSoundsKey(), "Common:0006");
    tips->setSoundsKey(nullptr);
    EXPECT_EQ(tips->getSoundsKey(), nullptr);
}

TEST_F(TZTipsTest, ABlinkOfAHiddenTargetShowsItAndEndsHiddenAsItWasMade) {
    target->setVisible(false);
    TZTips* tips = added(TZTips::createWithTipTarget(target));
    tips->setBlinkInfos(1.0f, 2);
    EXPECT_EQ(tips->getMode(), kTipModeBlink);
    tips->scheduleTipsInDelay(0.1f, 0);
    stepTime(0.1);
    bool seen = false;
    // Twenty steps of 0.05 s cover 1 s of blinking; the loop collects any visible moment, since a
    // single sample could fall in a dark phase.
    for (int i = 0; i < 20; ++i) {
        stepTime(0.05);
        seen = seen || target->isVisible();
    }
    EXPECT_TRUE(seen) << "the blinking makes it appear";
    stepTime(0.5);
    EXPECT_FALSE(target->isVisible()) << "a single blink ends with the visibility saved at creation";
}

TEST_F(TZTipsTest, MoveLineOnAPlainHintShowsTheTargetMovesNothingAndPlaysTheKey) {
    target->setVisible(false);
    TZTips* tips = added(TZTips::createWithTipTarget(target));
    // Only the mode is set here, without a path: the firing still shows the target and plays the
    // key, but starts no action on it.
    tips->setMode(kTipModeMoveLine);
    tips->setSoundsKey("Common:0006");
    tips->scheduleTipsInDelay(0.1f, 0);
    stepTime(1);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_EQ(m_sound->timesPlayed("Common:0006"), 1);
}

TEST_F(TZTipsTest, AFingerIsHiddenUntilItsFirstShowingThenSlidesInALoopAndComesBackOnUnschedule) {
    TZFingerTips* finger = added(TZFingerTips::createWithFinger(target));
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(target->isVisible());
    // The point is an offset, not a destination: from x 100 the finger slides to 300, after a wait
    // of 0.5 s and within 1 s.
    finger->setInfoForMoveLine(Point(200, 0), 0.5f, 1.0f);
    EXPECT_EQ(finger->getMode(), kTipModeMoveLine);
    finger->scheduleTipsInDelay(1, -1);
    stepTime(0.95);
    EXPECT_FALSE(target->isVisible());
    stepTime(0.05);  // fires: placed, faded in, waits 0.5 s, slides 200 in 1 s
    EXPECT_TRUE(target->isVisible());
    // 0.5 s of waiting and half of the 1 s slide: 100 + 200 / 2 = 200.
    stepTime(1.0);
    EXPECT_NEAR(target->getPositionX(), 200, 2) << "half way";
    stepTime(0.5);
    EXPECT_NEAR(target->getPositionX(), 300, 0.5);
    stepTime(0.5 + 0.25 + 0.05);  // fade out, half the delay, back to the start
    EXPECT_NEAR(target->getPositionX(), 100, 0.5) << "the loop starts again from the remembered place";

    finger->unScheduleTips();
    EXPECT_EQ(target->getPosition(), Point(100, 200));
    EXPECT_TRUE(target->isVisible()) << "the visibility it had before the hint was made";
}

TEST_F(TZTipsTest, APulseKeepsBothAxesAndOverlappingHintsNeverGrowTheTarget) {
    // Mirrored and uneven scales show that a pulse multiplies the axes separately: (-1, 1) peaks
    // at (-1.2, 1.2), where one common scale would lose the mirroring.
    const struct {
        float x, y;
    } scales[] = {{1, 1}, {-1, 1}, {0.8f, 1}, {1, -1}, {2, 0.5f}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(std::to_string(scale.x) + ", " + std::to_string(scale.y));
        target->setScaleX(scale.x);
        target->setScaleY(scale.y);
        TZTips* first = added(TZTips::createWithTipTarget(target));
        first->scheduleTipsInDelay(0, 0.5f);
        stepTime(0.8);  // its first firing at 0.5 s, the top of the pulse 0.3 s later
        EXPECT_NEAR(target->getScaleX(), scale.x * 1.2f, 1e-3) << "both axes pulse";
        EXPECT_NEAR(target->getScaleY(), scale.y * 1.2f, 1e-3);
        // A second hint made mid-pulse, and the first firing again over it.
        TZTips* second = added(TZTips::createWithTipTarget(target));
        // This hint was made while the target stood at 1.2 times its scale. Had it saved that as
        // the original, the target would end larger than it began.
        second->scheduleTipsInDelay(0.05f, 0.7f);
        stepTime(4);
        first->unScheduleTips();
        // The second hint fires at 0.05 s and then every 0.7 s, so at 3.55 and 4.25 s; these 0.2
        // s, from 4 to 4.2, fall between two firings.
        stepTime(0.2);
        EXPECT_NEAR(target->getScaleX(), scale.x, 1e-4) << "the first gives back the target as it was";
        EXPECT_NEAR(target->getScaleY(), scale.y, 1e-4);
        second->unScheduleTips();
        EXPECT_NEAR(target->getScaleX(), scale.x, 1e-4);
        EXPECT_NEAR(target->getScaleY(), scale.y, 1e-4);
        // Longer than both intervals (0.5 and 0.7 s), so a timer left behind would have fired and
        // moved the scale by now.
        stepTime(1);
        EXPECT_NEAR(target->getScaleX(), scale.x, 1e-4) << "no hint runs on";
    }
}

TEST_F(TZTipsTest, HintsNeedATarget) {
    EXPECT_EQ(TZTips::createWithTipTarget(nullptr), nullptr);
    EXPECT_EQ(TZFingerTips::createWithFinger(nullptr), nullptr);
}

}  // namespace
