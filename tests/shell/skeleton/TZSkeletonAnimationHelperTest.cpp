// The skeleton-animation queue on the manual clock, over the three-bone test
// skeleton (swing 1 s, wave 0.8 s): entries, their timings and sounds, the
// stand-in for the target and the callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/node/Layer.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "tests/shell/support/SoundKeys.h"
#include "tests/toolkit/support/HXSkeletonTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace {

using eng::Point;

// Writes down the queue's callbacks with the time since the test's start.
class QueueListener : public eng::Ref {
public:
    // The listener comes back autoreleased, so a test that needs it beyond the next pool drain
    // must retain it, as SetUp does.
    static QueueListener* create() { return eng::autoreleased(new QueueListener()); }
    void onEntryDone(TZSkeletonAnimationHelper* queue, const std::string& name) {
        calls.push_back("done " + name);
        // Entries of calls and times are pushed in pairs, so the same index in both lists belongs
        // to one callback.
        times.push_back(eng::Clock::shared().now() - start);
        // The hook runs after the record is made, so whatever it starts on the queue is logged
        // behind this entry.
        if (afterEntry) afterEntry(queue, name);
    }
    void onAllDone(TZSkeletonAnimationHelper*) {
        calls.push_back("all done");
        times.push_back(eng::Clock::shared().now() - start);
    }
    std::vector<std::string> calls;
    std::vector<double> times;
    // Read at construction, so recorded times count from the listener's creation and not from
    // playAnimation. They can be compared with entry lengths because no frame is stepped between
    // SetUp and the first play.
    double start = eng::Clock::shared().now();
    std::function<void(TZSkeletonAnimationHelper*, const std::string&)> afterEntry;
};

// Sets up a target whose position, scale and z-order are all unusual values, so a check can tell
// what the queue took over from it and what it gave back. The queue reports to a listener that the
// fixture itself keeps alive.
class TZSkeletonAnimationHelperTest : public hxtest::HXSkeletonTest {
protected:
    void SetUp() override {
        HXSkeletonTest::SetUp();
        m_sound = std::make_unique<shelltest::SoundKeys>();
        layout = eng::Layer::create();
        scene->addChild(layout);
        egg = eng::Node::create();
        egg->setPosition(200, 300);
        egg->setScale(1.5f);
        // The target needs its parent before the queue is made, because createWithFileAndTarget
        // answers null for a target without one.
        layout->addChild(egg, 7);
        queue = TZSkeletonAnimationHelper::createWithFileAndTarget(json().c_str(), atlas().c_str(), egg);
        ASSERT_NE(queue, nullptr);
        listener = QueueListener::create();
        // Keeps the autoreleased listener alive over the frames a test steps; TearDown releases it
        // again.
        listener->retain();
        queue->setOnAnimationComplete(listener, TZ_SK_ENTRY_DONE(QueueListener::onEntryDone),
                                      TZ_SK_ALL_DONE(QueueListener::onAllDone));
    }
    void TearDown() override {
        listener->release();
        // The SoundKeys destructor clears the keyed sound controller, so it goes while the base
        // fixture is still up.
        m_sound.reset();
        HXSkeletonTest::TearDown();
    }

    std::unique_ptr<shelltest::SoundKeys> m_sound;
    eng::Layer* layout = nullptr;
    eng::Node* egg = nullptr;
    TZSkeletonAnimationHelper* queue = nullptr;
    QueueListener* listener = nullptr;
};

TEST_F(TZSkeletonAnimationHelperTest, TheQueueStandsBesideItsTargetAndNeedsATargetWithAParent) {
    EXPECT_EQ(queue->getParent(), layout);
    EXPECT_FALSE(queue->isVisible());
    EXPECT_FALSE(queue->isPlaying());
    // A null name means "play what was queued". With nothing queued the call answers false and
    // must not hide the target, which the next check confirms.
    EXPECT_FALSE(queue->playAnimation(nullptr, 0, nullptr)) << "an empty queue starts nothing";
    EXPECT_TRUE(egg->isVisible());

    // Three ways to get no queue: a target without a parent, no target, and a skeleton file that
    // does not exist.
    eng::Node* loose = eng::Node::create();
    EXPECT_EQ(TZSkeletonAnimationHelper::createWithFileAndTarget(json().c_str(), atlas().c_str(), loose), nullptr);
    EXPECT_EQ(TZSkeletonAnimationHelper::createWithFileAndTarget(json().c_str(), atlas().c_str(), nullptr), nullptr);
    EXPECT_EQ(TZSkeletonAnimationHelper::createWithFileAndTarget("missing.json", atlas().c_str(), egg), nullptr);
}

TEST_F(TZSkeletonAnimationHelperTest, OneEntryPlaysOnceInTheTargetsPlaceAndGivesThePlaceBack) {
    std::string name = "swing";
    queue->addAnimationToQueue(name.c_str(), 0, nullptr);
    name = "wave";  // the queue keeps its own copy
    ASSERT_TRUE(queue->playAnimation(nullptr, 0, nullptr));
    EXPECT_TRUE(queue->isPlaying());
    EXPECT_FALSE(egg->isVisible());
    EXPECT_TRUE(queue->isVisible());
    // Position, scale and z-order are those SetUp gave the target, so the skeleton appears exactly
    // where the target vanished.
    EXPECT_EQ(queue->getPosition(), Point(200, 300));
    EXPECT_FLOAT_EQ(queue->getScale(), 1.5f);
    EXPECT_EQ(queue->getZOrder(), 7);
    EXPECT_EQ(queue->getSkAnimation()->getAnimationName(0), "swing");

    queue->setPosition(250, 320);  // the scene moves the animation meanwhile
    // stepTime cuts 1.05 s into 11 frames of about 0.095 s. Ten of them reach 0.95 s, so the
    // one-second swing ends in the last frame.
    stepTime(1.05);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done swing", "all done"}));
    EXPECT_FALSE(queue->isPlaying());
    EXPECT_TRUE(egg->isVisible());
    EXPECT_FALSE(queue->isVisible());
    EXPECT_EQ(egg->getPosition(), Point(250, 320)) << "the target reappears where the queue node was";
}

TEST_F(TZSkeletonAnimationHelperTest, ALoopingEntryEndsAtTheFirstPassAfterItsDurationAndStopsItsSound) {
    // A duration above 0 makes the entry loop, while 0 plays a single pass. Passes of 0.8 s end at
    // 0.8, 1.6 and 2.4 s; the 2 s run out during the third, which is still played to its end.
    queue->addAnimationToQueue("wave", 2.0f, "Common:0006");
    queue->addAnimationToQueue("swing", 0, "Common:0002");
    queue->playAnimation(nullptr, 0, nullptr);
    EXPECT_EQ(m_sound->timesPlayed("Common:0006"), 1);
    stepTime(2.35);
    EXPECT_TRUE(listener->calls.empty()) << "2 s are up, but the third pass ends at 2.4 s";
    // A single frame that takes the clock from 2.35 to 2.45 s, across the end of the third pass.
    stepTime(0.1);
    ASSERT_EQ(listener->calls, std::vector<std::string>{"done wave"});
    // The callback comes in the frame that ends at 2.45 s, 0.05 s behind the pass itself, which is
    // why the tolerance is just above 0.05.
    EXPECT_NEAR(listener->times[0], 2.4, 0.051);
    EXPECT_EQ(m_sound->timesStopped("Common:0006"), 1) << "a looping entry's sound stops with it";
    EXPECT_EQ(m_sound->timesPlayed("Common:0002"), 1) << "the next entry's sound starts";
    stepTime(1.0);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done wave", "done swing", "all done"}));
    EXPECT_EQ(m_sound->timesStopped("Common:0002"), 0) << "a one-shot entry's sound is left to finish";
}

TEST_F(TZSkeletonAnimationHelperTest, AnActionEntryMovesTheQueueNodeAndTheTargetFollows) {
    queue->addAnimationToQueue("swing", 0, nullptr);
    // The action is queued between two animations to show that entries of both kinds run in order,
    // each waiting for the one before.
    queue->addActionToQueue(eng::MoveBy::create(0.5f, Point(-258, 245)), nullptr, nullptr);
    queue->addAnimationToQueue("wave", 0, nullptr);
    queue->playAnimation(nullptr, 0, nullptr);
    stepTime(1.05);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"done swing"});
    stepTime(0.55);
    // An action entry has no animation name, so it reports itself as "FiniteTimeAction".
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done swing", "done FiniteTimeAction"}));
    // From (200, 300) the move by (-258, 245) ends at (-58, 545). The target gets the new place
    // already when the action ends, though it stays hidden until the wave is over.
    EXPECT_EQ(egg->getPosition(), Point(-58, 545)) << "the hidden target moved with the action";
    EXPECT_FALSE(egg->isVisible());
    stepTime(0.85);
    EXPECT_EQ(listener->calls.back(), "all done");
    EXPECT_EQ(egg->getPosition(), Point(-58, 545));
    EXPECT_TRUE(egg->isVisible());
}

TEST_F(TZSkeletonAnimationHelperTest, ANamedPlayReplacesTheQueueAndAStopCallsNothing) {
    queue->addAnimationToQueue("swing", 0, nullptr);
    queue->addAnimationToQueue("swing", 0, nullptr);
    queue->playAnimation(nullptr, 0, nullptr);
    stepTime(0.5);
    // Half way through the first swing, a play with a name drops both queued entries and leaves
    // the wave as the only one. Neither swing reports an end, so the calls below begin with the
    // wave.
    queue->playAnimation("wave", 0, nullptr);
    EXPECT_EQ(queue->getQueueSize(), 1u) << "the old entries are dropped";
    EXPECT_EQ(queue->getSkAnimation()->getAnimationName(0), "wave");
    stepTime(0.85);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done wave", "all done"}));

    queue->playAnimation("swing", 0, "Common:0006");
    // Changes made to the queue node during play have to reach the target on a stop just as they
    // do on a normal end.
    queue->setPosition(10, 20);
    queue->setScale(0.5f);
    stepTime(0.5);
    queue->stopAnimation();
    // Only 0.5 s of the swing was left, so 2 s would bring out any completion that survived the
    // stop.
    stepTime(2);
    EXPECT_EQ(listener->calls.size(), 2u) << "no callback after a stop";
    EXPECT_FALSE(queue->isPlaying());
    EXPECT_TRUE(egg->isVisible());
    EXPECT_EQ(egg->getPosition(), Point(10, 20));
    EXPECT_FLOAT_EQ(egg->getScale(), 0.5f);

    // The target now stands away from the queue node, so a second stop that copied the position
    // again would show.
    egg->setPosition(99, 99);
    queue->stopAnimation();
    EXPECT_EQ(egg->getPosition(), Point(99, 99)) << "a stop with nothing playing leaves the target alone";
}

TEST_F(TZSkeletonAnimationHelperTest, ACallbackMayStartANewQueue) {
    listener->afterEntry = [](TZSkeletonAnimationHelper* q, const std::string& name) {
        // Without the test for the name, the end of the wave would start another wave and the
        // queue would never finish.
        if (name == "swing") q->playAnimation("wave", 0, nullptr);
    };
    queue->playAnimation("swing", 0, nullptr);
    stepTime(1.05);
    // The swing was the last entry, yet the wave started inside its callback keeps the queue
    // going: the target stays hidden and "all done" comes once, after the wave.
    EXPECT_TRUE(queue->isPlaying());
    EXPECT_FALSE(egg->isVisible());
    EXPECT_EQ(queue->getSkAnimation()->getAnimationName(0), "wave");
    stepTime(0.85);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done swing", "done wave", "all done"}));
}

TEST_F(TZSkeletonAnimationHelperTest, ACompletionWithAnEmptyQueueShowsTheTargetAndEndsTheQueue) {
    queue->setPosition(40, 60);
    // Calls the completion handler directly, with nothing queued or played. It must skip the entry
    // callback, as there is no entry to name, and still hand the position to the target.
    queue->onanimSkeletonAnimationCompleted(queue->getSkAnimation(), 0);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"all done"});
    EXPECT_TRUE(egg->isVisible());
    EXPECT_EQ(egg->getPosition(), Point(40, 60));
}

TEST_F(TZSkeletonAnimationHelperTest, FollowingTheTargetAndTakingANewOne) {
    // With this set, the queue node takes its position from the hidden target, the reverse of the
    // action test, where the target follows the node.
    queue->setSYN(true);
    queue->playAnimation("swing", 0, nullptr);
    egg->setPosition(500, 100);  // dragged while hidden
    stepTime(0.05);
    EXPECT_EQ(queue->getPosition(), Point(500, 100));
    queue->stopAnimation();

    eng::Layer* other = eng::Layer::create();
    scene->addChild(other);
    eng::Node* egg2 = eng::Node::create();
    egg2->setPosition(30, 40);
    other->addChild(egg2, 3);
    // The new target hangs under another layer, so the queue must change its parent too before its
    // position and z-order mean the same as the target's.
    queue->resetTarget(egg2);
    EXPECT_EQ(queue->getParent(), other);
    EXPECT_EQ(queue->getTarget(), egg2);
    queue->playAnimation("swing", 0, nullptr);
    EXPECT_EQ(queue->getPosition(), Point(30, 40));
    EXPECT_EQ(queue->getZOrder(), 3);
    EXPECT_FALSE(egg2->isVisible());
    EXPECT_TRUE(egg->isVisible());

    // A refused target changes nothing: the queue keeps the one it had.
    queue->resetTarget(eng::Node::create());
    EXPECT_EQ(queue->getTarget(), egg2) << "a target without a parent is refused";
}

}  // namespace
