/*
 * Checks how an animation state plays, mixes and queues animations on its tracks, and what it
 * reports meanwhile. The fixture builds a skeleton, the mix table and the state from one set of
 * test data, and a listener turns each report into a line of text. A test sets or queues
 * animations, steps the clock, then takes the collected lines and compares them with the expected
 * ones in order. Poses are checked through the arm's rotation and the hand's x. In each step the
 * clocks move first and the skeleton is posed afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using eng::AnimationEventType;
using eng::AnimationState;
using eng::AnimationStateData;
using eng::Skeleton;
using eng::TrackEntry;
using Reports = std::vector<std::string>;

// "swing": 1 s, an event "step" at 0.5 s; "wave": 0.8 s, no event.
class AnimationStateTest : public ::testing::Test {
protected:
    // The skeleton and the mix table are made from the hero's data and the state from the mix
    // table, so the order is fixed. The assertion comes before the first dereference; when it
    // fails, the test body does not run.
    void SetUp() override {
        hero = skeletontest::loadHero();
        ASSERT_TRUE(hero.data);
        skeleton = std::make_unique<Skeleton>(*hero.data);
        data = std::make_unique<AnimationStateData>(*hero.data);
        state = std::make_unique<AnimationState>(*data);
        state->setListener([this](const TrackEntry& entry, AnimationEventType type, const eng::SkeletonEvent* event,
                                  int loops) { reports.push_back(describe(entry, type, event, loops)); });
    }

    // The event pointer is read only for Event reports and the loop count only for Complete. The
    // test event comes out as "event step 7 0.5 left": name, integer, float and string.
    static std::string describe(const TrackEntry& entry, AnimationEventType type, const eng::SkeletonEvent* event,
                                int loops) {
        char text[128];
        switch (type) {
            case AnimationEventType::Start:
                std::snprintf(text, sizeof text, "start %s", entry.getAnimationName().c_str());
                break;
            case AnimationEventType::End:
                std::snprintf(text, sizeof text, "end %s", entry.getAnimationName().c_str());
                break;
            case AnimationEventType::Complete:
                std::snprintf(text, sizeof text, "complete %s %d", entry.getAnimationName().c_str(), loops);
                break;
            case AnimationEventType::Event:
                std::snprintf(text, sizeof text, "event %s %d %g %s", event->getName().c_str(), event->intValue,
                              event->floatValue, event->stringValue.c_str());
                break;
        }
        return text;
    }

    // Runs update and apply as a pair for every step, so that a count of 10 poses the skeleton ten
    // times and not just at the end.
    void step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i) {
            state->update(dt);
            state->apply(*skeleton);
        }
    }
    // Empties the list as it returns it, so each check sees only what was reported since the one
    // before.
    Reports take() { return std::exchange(reports, {}); }
    float armRotation() { return skeleton->findBone("arm")->rotation; }

    skeletontest::Hero hero;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationStateData> data;
    std::unique_ptr<AnimationState> state;
    Reports reports;
};

TEST_F(AnimationStateTest, LoopCompletesOncePerPass) {
    ASSERT_TRUE(state->setAnimation(0, "swing", true));
    EXPECT_EQ(take(), Reports{"start swing"});  // at once, before setAnimation returns
    // The event times 0.5, 1.5 and 2.5 s and the ends at 1, 2 and 3 s all lie within 3.1 s; the
    // next event at 3.5 s does not. The number after "complete" counts the passes so far.
    step(1.0f / 60, 186);                       // 3.1 s
    EXPECT_EQ(take(), (Reports{"event step 7 0.5 left", "complete swing 1", "event step 7 0.5 left", "complete swing 2",
                               "event step 7 0.5 left", "complete swing 3"}));
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "swing");
}

// A single animation completes once, shows its last pose, then leaves its
// track with an end in the step after.
TEST_F(AnimationStateTest, SingleAnimationCompletesThenLeavesItsTrack) {
    state->setAnimation(1, "wave", false);
    take();
    step(0.5f);
    EXPECT_TRUE(take().empty());
    // Now at 1.0 s, past the 0.8 s of the animation. Its clock is not cut off at the end, but the
    // pose stays at the last key.
    step(0.5f);
    EXPECT_EQ(take(), Reports{"complete wave 1"});
    ASSERT_TRUE(state->getCurrent(1));
    EXPECT_FLOAT_EQ(state->getCurrent(1)->getTime(), 1.0f);
    EXPECT_FLOAT_EQ(skeleton->findBone("hand")->x, 90);  // the last key's pose
    step(0.1f);
    EXPECT_EQ(take(), Reports{"end wave"});
    EXPECT_EQ(state->getCurrent(1), nullptr);
    // The track was left empty, not removed. Using track 1 makes the count 2, although track 0 was
    // not used here.
    EXPECT_EQ(state->getTrackCount(), 2);
    EXPECT_FLOAT_EQ(skeleton->findBone("hand")->x, 90);  // the pose stays
}

// Whatever one step jumps over, each event it crossed fires once.
TEST_F(AnimationStateTest, EventCrossedByALongStepFiresOnce) {
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> steps;
        // 0.3 + 0.9 = 1.2 s passes the event at 0.5 and the end at 1.0. The step of 2.5 s passes
        // two ends but gives a single completion carrying the count 2, and one event although
        // three passes reached it. In the last case 0.25 + 0.25 is exactly 0.5 in binary, so an
        // event right at the new time counts as crossed.
        Reports expected;
    } cases[] = {
        {"over the event and the loop's end", true, {0.3f, 0.9f}, {"event step 7 0.5 left", "complete swing 1"}},
        {"two and a half passes at once", true, {2.5f}, {"event step 7 0.5 left", "complete swing 2"}},
        {"one and a half passes, from before the event",
         true,
         {0.2f, 1.5f},
         {"event step 7 0.5 left", "complete swing 1"}},
        {"far past a single animation's end", false, {5.0f}, {"event step 7 0.5 left", "complete swing 1"}},
        {"up to the event's time exactly", false, {0.25f, 0.25f}, {"event step 7 0.5 left"}},
    };
    for (const Case& c : cases) {
        // Clearing starts every case on an empty track, and take() below drops the reports this
        // and the new start cause.
        state->clearTracks();
        state->setAnimation(0, "swing", c.loop);
        take();
        for (float dt : c.steps) step(dt);
        EXPECT_EQ(take(), c.expected) << c.what;
    }
}

TEST_F(AnimationStateTest, MixIsHalfWayAtHalfTheMixDuration) {
    ASSERT_TRUE(data->setMix("swing", "wave", 0.4f));
    state->setAnimation(0, "swing", true);
    step(0.3f);
    const auto wave = state->setAnimation(0, "wave", false);
    EXPECT_FLOAT_EQ(wave->getMixDuration(), 0.4f);
    // The old animation is reported as ended as soon as it is replaced, although it still shapes
    // the pose while the mix lasts.
    EXPECT_EQ(take(), (Reports{"start swing", "end swing", "start wave"}));
    // Swing alone would be at 0.5 s (45 degrees); wave holds 0 until 0.5 s.
    step(0.2f);
    // Half of the 0.4 s mix is over, so the arm is half way between 45 and 0 degrees.
    EXPECT_NEAR(armRotation(), 22.5f, 1e-4);
    step(0.2f);  // the mix is over: wave alone
    EXPECT_NEAR(armRotation(), 0.0f, 1e-4);
    // The other direction has no mix: the switch is at once.
    state->setAnimation(0, "swing", true);
    // Mixes are stored per direction: the one set from swing to wave does not apply from wave to
    // swing.
    EXPECT_FLOAT_EQ(state->getCurrent(0)->getMixDuration(), 0.0f);
    step(0.5f);
    EXPECT_NEAR(armRotation(), 45.0f, 1e-4);
}

// A queued entry starts `delay` seconds into the entry before it; with 0 or
// less, when that one ends less the pair's mix.
TEST_F(AnimationStateTest, QueuedEntriesStartOnThePreviousEntrysClock) {
    struct Case {
        float delay, mix;
        float startsAt;
    } cases[] = {{0, 0, 1.0f}, {-1, 0, 1.0f}, {0, 0.25f, 0.75f}, {1.5f, 0.25f, 1.5f}, {0.4f, 0, 0.4f}};
    for (const Case& c : cases) {
        data->setMix("swing", "wave", c.mix);
        state->clearTracks();
        state->setAnimation(0, "swing", true);
        const auto queued = state->addAnimation(0, "wave", false, c.delay);
        ASSERT_TRUE(queued);
        EXPECT_FLOAT_EQ(queued->getDelay(), c.startsAt);
        EXPECT_EQ(state->getCurrent(0)->getNext(), queued.get());
        take();
        float clock = 0;
        // Steps until the wave has taken over. The limit of 3 s ends the loop if the switch should
        // fail to come.
        while (state->getCurrent(0)->getAnimationName() == "swing" && clock < 3) {
            step(0.05f);
            clock += 0.05f;
        }
        SCOPED_TRACE(c.startsAt);
        // A small margin allows for the rounding errors of the summed steps.
        EXPECT_GT(clock, c.startsAt - 1e-4f);  // in the first step that reached it
        EXPECT_LT(clock, c.startsAt + 0.05f + 1e-4f);
        // The time beyond the switch is already on the new entry's clock.
        EXPECT_NEAR(state->getCurrent(0)->getTime(), clock - c.startsAt, 1e-4);
    }
    // On an empty track a queued animation starts at once.
    state->clearTracks();
    take();
    // There is no entry before it to count the delay from, so the 1 s is not waited for.
    state->addAnimation(2, "wave", false, 1.0f);
    EXPECT_EQ(take(), (Reports{"start wave"}));
}

TEST_F(AnimationStateTest, HooksMaySetAndQueueAnimations) {
    // Whenever a single wave completes, queue a looping swing after it, and
    // set a wave on track 1 when that swing starts.
    state->setListener(
        [this](const TrackEntry& entry, AnimationEventType type, const eng::SkeletonEvent* event, int loops) {
            reports.push_back(describe(entry, type, event, loops));
            if (type == AnimationEventType::Complete && entry.getAnimationName() == "wave") {
                state->addAnimation(entry.getTrackIndex(), "swing", true, 0);
            }
            if (type == AnimationEventType::Start && entry.getAnimationName() == "swing") {
                state->setAnimation(1, "wave", false);
            }
        });
    state->setAnimation(0, "wave", false);
    // After 1.0 s the wave has completed and the hook has queued the swing, but the change of
    // entries is left to the next step.
    step(0.5f, 2);
    EXPECT_EQ(take(), (Reports{"start wave", "complete wave 1"}));
    ASSERT_TRUE(state->getCurrent(0)->getNext());
    step(0.1f);
    // The last line comes from the hook, which sets the wave on track 1 while the swing's start is
    // being reported.
    EXPECT_EQ(take(), (Reports{"end wave", "start swing", "start wave"}));
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "swing");
    EXPECT_EQ(state->getCurrent(1)->getAnimationName(), "wave");

    // A hook that clears the very track it reports on.
    state->setListener([this](const TrackEntry& entry, AnimationEventType type, const eng::SkeletonEvent*, int) {
        if (type == AnimationEventType::Event) state->clearTrack(entry.getTrackIndex());
    });
    // The swing passes its event in this step, and the hook then empties track 0 in the middle of
    // the report. The wave on track 1 has no event and so does not trigger it.
    step(0.5f);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    step(0.5f);  // nothing left to report on
}

TEST_F(AnimationStateTest, MissingAnimationNameIsHarmless) {
    state->setAnimation(0, "swing", true);
    step(0.25f);
    take();
    eng::LogCapture log;
    // A refused call returns null and changes nothing: no report, no queued entry, and the swing
    // plays on from 0.25 s.
    EXPECT_EQ(state->setAnimation(0, "aniDrinkHand", false), nullptr);
    EXPECT_EQ(state->addAnimation(0, "aniDrinkHand", false, 0), nullptr);
    EXPECT_EQ(state->setAnimation(-1, "swing", false), nullptr);
    EXPECT_FALSE(data->setMix("swing", "aniDrinkHand", 0.2f));
    EXPECT_TRUE(log.contains("no animation \"aniDrinkHand\""));
    EXPECT_TRUE(log.contains("no track -1"));
    // What played goes on untouched.
    EXPECT_TRUE(take().empty());
    ASSERT_TRUE(state->getCurrent(0));
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "swing");
    EXPECT_EQ(state->getCurrent(0)->getNext(), nullptr);
    step(0.25f);
    // 0.25 + 0.25 = 0.5 s of swing, which is 45 degrees, so its clock was not disturbed.
    EXPECT_NEAR(armRotation(), 45.0f, 1e-4);
    state->clearTrack(7);  // a track never used
    // Asking for a track beyond those in use gives null.
    EXPECT_EQ(state->getCurrent(7), nullptr);
}

TEST_F(AnimationStateTest, ClearingEndsEntriesAndDropsTheQueue) {
    state->setAnimation(0, "swing", true);
    state->addAnimation(0, "wave", false, 0);
    state->setAnimation(1, "wave", true);
    take();
    state->clearTrack(0);
    // Only the playing entry is reported as ended. The queued wave had not started, so it goes
    // without a report.
    EXPECT_EQ(take(), Reports{"end swing"});
    EXPECT_EQ(state->getCurrent(0), nullptr);
    step(2.0f);
    // 2.0 s hold two whole passes of 0.8 s, and one long step reports them together.
    EXPECT_EQ(take(), Reports{"complete wave 2"});  // the queued wave never started
    state->clearTracks();
    EXPECT_EQ(take(), Reports{"end wave"});
    EXPECT_EQ(state->getTrackCount(), 2);
}

TEST_F(AnimationStateTest, TimeScalesMultiplyTheClocks) {
    const auto entry = state->setAnimation(0, "swing", true);
    state->setTimeScale(0.5f);
    entry->setTimeScale(3);
    step(0.2f);
    // Both factors apply to the step: 0.2 * 0.5 * 3 = 0.3 s. The arm turns 45 degrees in 0.5 s,
    // which makes 27 at 0.3 s.
    EXPECT_NEAR(entry->getTime(), 0.3f, 1e-6);
    EXPECT_NEAR(armRotation(), 27.0f, 1e-4);
}

}  // namespace
