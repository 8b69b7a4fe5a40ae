/*
 * Checks when the scheduler calls timers and updates: in which frame, how often, in what order and
 * with what elapsed time. Most tests put a recording node under a running scene, schedule one of
 * its methods, step a fixed number of frames and compare what was recorded. The last tests hand
 * plain objects to the director's scheduler directly. Without a step length, stepFrames advances
 * 1/60 s a frame. A node must be in the running scene for its timers to go on, and unscheduling or
 * cleanup ends them.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Node;
using eng::Scheduler;

// Records the time each call was handed, and the order in which two of its methods ran.
class Ticker : public Node {
public:
    // The result is only held by the autorelease pool, so the caller must add it to a tree or
    // retain it before frames are stepped.
    static Ticker* make() {
        auto* t = new Ticker();
        t->init();
        return static_cast<Ticker*>(t->autorelease());
    }
    void onTick(float dt) {
        ticks.push_back(dt);
        // Takes itself off the scheduler from inside the call once stopAfter calls are recorded; 0
        // means it goes on.
        if (stopAfter > 0 && static_cast<int>(ticks.size()) >= stopAfter) unschedule(ENG_SCHEDULE(Ticker::onTick));
    }
    void onOther(float) { order.push_back(2); }
    void onFirst(float) { order.push_back(1); }
    void update(float dt) override { updates.push_back(dt); }

    std::vector<float> ticks;
    std::vector<float> updates;
    std::vector<int> order;
    int stopAfter = 0;
};

class SchedulerTest : public testsupport::EngineTest {};

TEST_F(SchedulerTest, SchedulingTwiceKeepsOneRegistration) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    scene->addChild(t);
    t->schedule(ENG_SCHEDULE(Ticker::onTick));
    t->schedule(ENG_SCHEDULE(Ticker::onTick));
    stepFrames(3);
    // Three frames give three calls; a second registration would have made six.
    EXPECT_EQ(t->ticks.size(), 3u);
}

// Hints are armed again on every touch: a selector scheduled while it is
// scheduled starts its wait over with the new timing, and one pair fires
// once however often it was armed. Frames of 0.1 s; the timer is armed
// first before frame 1, and again after frame `rearmAt`.
TEST_F(SchedulerTest, SchedulingAgainStartsTheWaitOver) {
    // Records the number of the frame it fires in. With rearmInsideEvery set it also schedules
    // itself again during its own call.
    struct Hint : Node {
        void onTick(float) {
            fired.push_back(frame);
            if (rearmInsideEvery > 0) schedule(ENG_SCHEDULE(Hint::onTick), rearmInsideEvery);
        }
        int frame = 0;
        float rearmInsideEvery = 0;
        std::vector<int> fired;
    };
    const eng::SelSchedule tick = ENG_SCHEDULE(Hint::onTick);
    struct Case {
        const char* what;
        std::function<void(Hint*)> arm;
        int rearmAt;
        std::function<void(Hint*)> rearm;
        std::vector<int> fired;
    };
    // Each list follows from frames of 0.1 s. Armed again after frame 30 with 5 s, the timer fires
    // at 30 + 50 = 80 and then at 130; the old timing would have given 50 and 100. For 3.3 s after
    // frame 20 it is 53. In the fourth case the single shot replaces the repeating timer, so
    // nothing follows at 60.
    const Case cases[] = {
        {"every 5 s, scheduled again at 3 s", [&](Hint* h) { h->schedule(tick, 5); }, 30,
         [&](Hint* h) { h->schedule(tick, 5); }, {80, 130}},
        {"every 5 s, unscheduled and scheduled at 3 s", [&](Hint* h) { h->schedule(tick, 5); }, 30,
         [&](Hint* h) {
             h->unschedule(tick);
             h->schedule(tick, 5);
         },
         {80, 130}},
        {"once after 3.3 s, again at 2 s", [&](Hint* h) { h->scheduleOnce(tick, 3.3f); }, 20,
         [&](Hint* h) { h->scheduleOnce(tick, 3.3f); }, {53}},
        {"every 3 s, then once after 1 s at 2 s", [&](Hint* h) { h->schedule(tick, 3); }, 20,
         [&](Hint* h) { h->scheduleOnce(tick, 1); }, {30}},
        {"every 5 s, armed again inside each call", [&](Hint* h) {
             h->rearmInsideEvery = 5;
             h->schedule(tick, 5);
         },
         0, nullptr, {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene* scene = runScene();
        auto* hint = eng::autoreleased(new Hint());
        hint->init();
        scene->addChild(hint);
        c.arm(hint);
        // The loop counter is the node's own field, so onTick can note the frame. 140 frames leave
        // room for the last expected call at 130 but stop short of 150.
        for (hint->frame = 1; hint->frame <= 140; ++hint->frame) {
            stepFrames(1, 0.1);
            // Arming after the step makes the new wait begin with the next frame. The last case
            // uses 0, which no frame matches, so its empty function is not called.
            if (hint->frame == c.rearmAt) c.rearm(hint);
        }
        EXPECT_EQ(hint->fired, c.fired);
    }
}

TEST_F(SchedulerTest, UnschedulingInsideItsOwnCall) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    scene->addChild(t);
    t->stopAfter = 2;
    t->schedule(ENG_SCHEDULE(Ticker::onTick));
    stepFrames(5);
    // The other three frames must not reach the node once it has unscheduled itself.
    EXPECT_EQ(t->ticks.size(), 2u);
    EXPECT_FALSE(t->isScheduled(ENG_SCHEDULE(Ticker::onTick)));
}

TEST_F(SchedulerTest, OneShotTimerIsHandedTheElapsedTime) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    scene->addChild(t);
    t->scheduleOnce(ENG_SCHEDULE(Ticker::onTick), 2.0f);
    // 119 frames are 1.983 s, just short; the 120th makes the 2 s full.
    stepFrames(119);
    EXPECT_TRUE(t->ticks.empty());
    stepFrames(1);
    ASSERT_EQ(t->ticks.size(), 1u);
    // The call is handed the whole wait, not the 1/60 s of its frame.
    EXPECT_NEAR(t->ticks[0], 2.0f, 1e-3);
    stepFrames(200);
    EXPECT_EQ(t->ticks.size(), 1u);
}

// Frame times that do not add up exactly in binary still reach the timer's
// time in the frame they should.
TEST_F(SchedulerTest, OneSecondTimerFiresInItsFrameForCommonFrameRates) {
    for (int rate : {24, 30, 60, 90, 120}) {
        SCOPED_TRACE(rate);
        eng::Scene* scene = runScene();
        Ticker* t = Ticker::make();
        scene->addChild(t);
        t->scheduleOnce(ENG_SCHEDULE(Ticker::onTick), 1.0f);
        // At 24 frames a second, for example, 23 steps stay below 1 s and the 24th must fire, even
        // if the summed steps fall a rounding error short.
        stepFrames(rate - 1, 1.0 / rate);
        EXPECT_TRUE(t->ticks.empty());
        stepFrames(1, 1.0 / rate);
        EXPECT_EQ(t->ticks.size(), 1u);
        t->removeFromParentAndCleanup(true);
    }
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    scene->addChild(t);
    // First after 0.5 s, then every 0.25 s, three times in all.
    t->schedule(ENG_SCHEDULE(Ticker::onTick), 0.25f, 2, 0.5f);
    // That is 3 s, while the third call is due at 0.5 + 2 * 0.25 = 1 s, so a fourth would have
    // time to appear. The repeat count of 2 comes on top of the first call.
    stepFrames(60, 0.05);
    ASSERT_EQ(t->ticks.size(), 3u);
    EXPECT_NEAR(t->ticks[0], 0.5f, 1e-4);
    EXPECT_NEAR(t->ticks[1], 0.25f, 1e-4);
}

TEST_F(SchedulerTest, TimersWaitUntilTheNodeEntersAndPauseWithIt) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    t->retain();  // not in the tree yet: the pool would free it
    t->schedule(ENG_SCHEDULE(Ticker::onTick));
    t->scheduleUpdate();
    stepFrames(2);
    EXPECT_TRUE(t->ticks.empty());
    scene->addChild(t);
    // The scene holds the node from here on, so the reference taken above can go.
    t->release();
    stepFrames(2);
    EXPECT_EQ(t->ticks.size(), 2u);
    EXPECT_EQ(t->updates.size(), 2u);
    t->pauseSchedulerAndActions();
    stepFrames(2);
    EXPECT_EQ(t->ticks.size(), 2u);
    t->resumeSchedulerAndActions();
    stepFrames(1);
    // One more call, not three: the frames spent paused are not made up.
    EXPECT_EQ(t->ticks.size(), 3u);
}

TEST_F(SchedulerTest, TimersRunInOrderOfRegistration) {
    eng::Scene* scene = runScene();
    Ticker* t = Ticker::make();
    scene->addChild(t);
    t->schedule(ENG_SCHEDULE(Ticker::onOther));
    t->schedule(ENG_SCHEDULE(Ticker::onFirst));
    stepFrames(2);
    // The method that writes 2 was scheduled first, so it leads in both frames.
    EXPECT_EQ(t->order, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(SchedulerTest, CleanupEndsTheTimersOfTheWholeSubtree) {
    eng::Scene* scene = runScene();
    Ticker* parent = Ticker::make();
    Ticker* child = Ticker::make();
    parent->addChild(child);
    scene->addChild(parent);
    parent->schedule(ENG_SCHEDULE(Ticker::onTick));
    child->schedule(ENG_SCHEDULE(Ticker::onTick));
    child->scheduleUpdate();
    stepFrames(1);
    // Keeps the parent, and with it the child, alive after removal so that their records can still
    // be read.
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    stepFrames(3);
    // Each counted the one frame before the removal and none of the three after it.
    EXPECT_EQ(parent->ticks.size(), 1u);
    EXPECT_EQ(child->ticks.size(), 1u);
    EXPECT_EQ(child->updates.size(), 1u);
    parent->release();
}

// A plain object dies without telling the scheduler: its entry must go quietly
// (the sanitizer run catches any call into freed memory).
TEST_F(SchedulerTest, ADestroyedTargetIsNeverCalled) {
    // Counts into an int outside itself, so the count can be read after the object is gone.
    struct Counter : eng::Ref {
        int* calls;
        explicit Counter(int* c) : calls(c) {}
        void onTick(float) { ++*calls; }
    };
    int calls = 0;
    auto* counter = new Counter(&calls);
    auto* scheduler = eng::Director::shared()->getScheduler();
    scheduler->scheduleSelector(ENG_SCHEDULE(Counter::onTick), counter, 0, false);
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    // Gives up the only reference. The scheduler holds none, so the object is destroyed while its
    // entry is still registered.
    counter->release();
    stepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scheduler->isScheduled(ENG_SCHEDULE(Counter::onTick), counter));
}

TEST_F(SchedulerTest, UpdatesRunByPriority) {
    std::vector<int> order;
    struct Probe : eng::Ref {
        std::vector<int>* order;
        int id;
        Probe(std::vector<int>* o, int i) : order(o), id(i) {}
        void update(float) override { order->push_back(id); }
    };
    auto* scheduler = eng::Director::shared()->getScheduler();
    Probe late(&order, 3), early(&order, 1), middle(&order, 2);
    // Registered in the order late, early, middle, so the expected 1, 2, 3 can only come from the
    // priorities; the lowest number runs first.
    scheduler->scheduleUpdateForTarget(&late, 5, false);
    scheduler->scheduleUpdateForTarget(&early, -5, false);
    scheduler->scheduleUpdateForTarget(&middle, 0, false);
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The probes live on the stack and the scheduler does not, so their entries have to go before
    // this function returns.
    scheduler->unscheduleAllForTarget(&late);
    scheduler->unscheduleAllForTarget(&early);
    scheduler->unscheduleAllForTarget(&middle);
}

}  // namespace
