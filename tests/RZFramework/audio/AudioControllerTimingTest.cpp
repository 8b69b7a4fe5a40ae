/*
 * Checks when the controller starts and stops effects, and what it remembers of them. A play with
 * a delay waits as a pending start, the tick starts it, and a duration is then counted from that
 * start. The tests move the manual clock by ticks of 0.1 s and compare the recorded device calls
 * with isPlaying and the key's state. Each key holds one state with one effect id, so a new play,
 * a stop or a stop of everything has to settle the earlier start first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "toolkit/utils/HXUtils.h"
#include "tests/RZFramework/audio/AudioControllerFixture.h"

namespace {

using rztest::AudioControllerTest;
using rztest::SoundRows;
using rztest::TestController;
constexpr unsigned kNoEffect = TestController::kNoEffect;

class AudioControllerTiming : public AudioControllerTest {
protected:
    // The rows cover an untimed effect, one with both a delay and a duration, and a loop without
    // an end; the four-argument play gives its own duration, delay and loop flag instead.
    void SetUp() override {
        AudioControllerTest::SetUp();
        SoundRows::set({{.key = "G:plain", .files = "s/plain.mp3"},
                        {.key = "G:delayed", .files = "s/delayed.mp3", .duration = 0.3f, .delay = 0.5f},
                        {.key = "G:loop", .files = "s/loop.mp3", .loop = true}});
    }
    TestController sound;
};

TEST_F(AudioControllerTiming, ADelayedKeyStartsAtTheFirstTickPastItsDelayAndTimesFromThere) {
    EXPECT_EQ(sound.play("G:delayed"), kNoEffect) << "never started before";
    // Four ticks make 0.4 s, short of the 0.5 s delay.
    ticks(4);
    EXPECT_TRUE(paths("playEffect").empty());
    EXPECT_FALSE(sound.isPlaying("G:delayed"));
    ticks(1);
    ASSERT_EQ(paths("playEffect"), (std::vector<std::string>{"s/delayed.mp3"})) << "0.5 s: the fifth tick";
    const unsigned id = sound.findConParam("G:delayed")->effectId;
    EXPECT_TRUE(sound.isPlaying("G:delayed"));
    // Three ticks use up the 0.3 s exactly and the effect still sounds; the fourth stops it.
    // Counted from the play call instead, the duration would have passed before the start.
    ticks(3);
    EXPECT_TRUE(sounds(id)) << "0.3 s after the start the duration is used up, not exceeded";
    ticks(1);
    EXPECT_FALSE(sounds(id));
    EXPECT_FALSE(sound.isPlaying("G:delayed"));

    // The new start is still waiting and has no id yet, so the answer is the id the key holds from
    // last time.
    EXPECT_EQ(sound.play("G:delayed"), id) << "a delayed play answers the previous start's id";
}

TEST_F(AudioControllerTiming, ALoopingKeyWithADurationIsStopped) {
    const unsigned id = sound.play("G:loop", 0.2f, 0, true);
    ASSERT_NE(id, kNoEffect);
    // Read straight after the play, while the start is still the last recorded call.
    EXPECT_TRUE(device().calls().back().flag) << "started looping";
    EXPECT_TRUE(sound.isPlaying("G:loop"));
    // Two ticks reach the 0.2 s and the third exceeds it; without that stop the loop would go on
    // for good.
    ticks(2);
    EXPECT_TRUE(sounds(id));
    ticks(1);
    EXPECT_FALSE(sounds(id));
    EXPECT_FALSE(sound.isPlaying("G:loop"));
}

// The key remembers only its latest effect id, so an earlier loop left running could no longer be
// stopped by key.
TEST_F(AudioControllerTiming, ReplayingALoopingKeyStopsTheEarlierLoop) {
    const unsigned first = sound.play("G:loop");
    const unsigned second = sound.play("G:loop");
    EXPECT_FALSE(sounds(first));
    EXPECT_TRUE(sounds(second));
    sound.play("G:loop", 0, 0.3f, true);
    EXPECT_FALSE(sounds(second)) << "also when the new start waits for a delay";
    // Lets the 0.3 s delay run out, so that stop meets a running loop and not a pending start.
    ticks(3);
    sound.stop("G:loop");
    EXPECT_EQ(device().activeEffectCount(), 0u) << "no loop is left that nothing can stop";

    const unsigned once = sound.play("G:plain");
    const unsigned again = sound.play("G:plain");
    EXPECT_TRUE(sounds(once) && sounds(again)) << "effects that end by themselves may overlap";
}

// isPlaying tells whether a key is being timed, not whether the device still sounds: without a
// duration it is false from the start.
TEST_F(AudioControllerTiming, UntimedEffectsAreNotPlaying) {
    const unsigned id = sound.play("G:plain");
    EXPECT_TRUE(sounds(id));
    EXPECT_FALSE(sound.isPlaying("G:plain"));
    EXPECT_FALSE(sound.isPlaying("G:never"));
}

TEST_F(AudioControllerTiming, ANewPlayReplacesAPendingStart) {
    sound.play("G:plain", 0, 0.5f, false);
    ticks(2);
    sound.play("G:plain", 0, 0.5f, false);
    // Six ticks after the first play, its 0.5 s would be over, but the second play has waited only
    // 0.4 s. The next tick brings the one start.
    ticks(4);
    EXPECT_TRUE(paths("playEffect").empty()) << "the first pending start is gone";
    ticks(1);
    EXPECT_EQ(paths("playEffect").size(), 1u);

    sound.play("G:plain", 0, 0.5f, false);
    sound.play("G:plain", 0, 0, false);
    // One second is well past the cancelled 0.5 s delay, so a surviving start would show up as a
    // third call.
    ticks(10);
    EXPECT_EQ(paths("playEffect").size(), 2u) << "a play without delay cancels the pending start";
}

TEST_F(AudioControllerTiming, StopEndsTimingAndCancelsAPendingStart) {
    // Preloading gives the key a state without an effect id, the case in which stop must not call
    // the device.
    sound.preloadOne("G:plain");
    sound.stop("G:plain");
    EXPECT_EQ(sound.findConParam("G:plain")->state, TestController::kDone);
    EXPECT_TRUE(stoppedIds().empty()) << "the id of nothing played reaches no device";

    sound.play("G:delayed");
    sound.stop("G:delayed");
    ticks(10);
    EXPECT_TRUE(paths("playEffect").empty());

    sound.play("G:plain", 0, 0.2f, false);
    // The flag is set on the controller's own state through the returned reference. Five ticks go
    // well past the 0.2 s delay, so only the flag holds the start back.
    sound.getFreeConParam("G:plain").paused = true;
    ticks(5);
    EXPECT_TRUE(paths("playEffect").empty()) << "the tick leaves a paused key alone";
    sound.stop("G:never");  // no state: nothing
}

// Stopping every effect, through the controller or past it, leaves no key
// playing, cancels the starts still to come and forgets every id: nothing
// stale is stopped later, and the keys play on as before.
TEST_F(AudioControllerTiming, StoppingEveryEffectLeavesTheBookkeepingTrue) {
    struct Case {
        const char* what;
        std::function<void()> stopAll;
    };
    // The last two go past the controller, which must still end up with the same state as after
    // its own stopAll.
    const Case cases[] = {
        {"through the controller", [&] { sound.stopAll(); }},
        {"through the toolkit", [] { HXUtils::stopAllEffect(); }},
        {"going to the background", [] { HXUtils::pauseMusic(); }},
    };
    // One controller serves all three cases, so each pass has to end with nothing playing and no
    // recorded calls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One key in each condition: a timed loop, an untimed loop and a start still waiting.
        sound.play("G:loop", 1, 0, true);
        sound.play("G:plain", 0, 0, true);
        sound.play("G:delayed");
        ASSERT_TRUE(sound.isPlaying("G:loop"));
        c.stopAll();
        EXPECT_FALSE(sound.isPlaying("G:loop"));
        EXPECT_EQ(sound.findConParam("G:loop")->effectId, kNoEffect);
        EXPECT_EQ(sound.findConParam("G:delayed")->state, TestController::kDone);
        EXPECT_EQ(device().activeEffectCount(), 0u);

        // Forgets the calls made so far, so that whatever is recorded from here on comes from a
        // leftover start or id.
        device().clearCalls();
        ticks(20);  // past every delay and duration
        for (const char* key : {"G:loop", "G:plain", "G:delayed"}) sound.stop(key);
        EXPECT_TRUE(device().calls().empty()) << "no start still to come, no stale id stopped";
        const unsigned again = sound.play("G:plain", 0, 0, true);
        EXPECT_TRUE(sounds(again));
        EXPECT_TRUE(stoppedIds().empty()) << "the new loop stops no earlier id";
        sound.stop("G:plain");
        device().clearCalls();
    }
}

// For a key the table lacks, the short form leaves the tick alone, while the form with duration,
// delay and loop schedules it all the same. Neither makes a state or reaches the device.
TEST_F(AudioControllerTiming, UnknownKeysPlayNothingAndOnlyTheFullFormSchedulesTheTick) {
    EXPECT_EQ(sound.play("G:none"), kNoEffect);
    EXPECT_FALSE(sound.isTickScheduled());
    EXPECT_EQ(sound.findConParam("G:none"), nullptr);
    EXPECT_EQ(sound.play("G:none", 1, 1, true), kNoEffect);
    EXPECT_TRUE(sound.isTickScheduled());
    EXPECT_EQ(sound.findConParam("G:none"), nullptr);
    EXPECT_TRUE(device().calls().empty());

    // The reset drops the tick without a call to the controller, so the next play has to check for
    // it again and not rely on having scheduled it once.
    eng::Director::shared()->reset();
    EXPECT_FALSE(sound.isTickScheduled());
    sound.play("G:plain");
    EXPECT_TRUE(sound.isTickScheduled()) << "a tick the director dropped is scheduled again";
}

}  // namespace
