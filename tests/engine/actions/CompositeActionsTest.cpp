/*
 * Checks how actions made of other actions keep time, stop, restart, reverse and copy. Most checks
 * count frames of 1/60 s: an action started between frames counts the whole of the next one, so
 * 0.25 s ends in the 15th frame, and tests step to one frame before an end and then over it. A
 * callback reads the frame count before its own frame is added, so the 15th frame is recorded as
 * start + 14. Tests that need frames longer than the director's cap of 1/10 s drive the scheduler
 * directly through stepScheduler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "tests/engine/actions/ActionTestKit.h"

namespace {

using namespace eng;
using actiontest::callOn;
using actiontest::frameNow;
using actiontest::near;
using actiontest::Probe;
using actiontest::Recorder;
using actiontest::stopperOn;

class CompositeActions : public actiontest::ActionsTest {};

// delay 0.5, show, fade in 0.5, call: one second, whatever the frame length.
TEST_F(CompositeActions, SequenceCallsAfterItsWholeDurationAndNotAFrameEarlier) {
    // Each pair multiplies to one second, and half of its frames to the 0.5 s where the delay
    // ends. With 0.25 s frames that is 4 frames: one falls short of the delay's end, the second
    // reaches it.
    const struct {
        double dt;
        int frames;
    } cases[] = {{1.0 / 60, 60}, {1.0 / 30, 30}, {0.1, 10}, {0.25, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Recorder* recorder = newRecorder();
        // The round before leaves the node visible, so it is hidden again to let the Show be seen.
        node->setVisible(false);
        node->runAction(Sequence::create({DelayTime::create(0.5f), Show::create(), FadeIn::create(0.5f),
                                          callOn(recorder)}));
        stepScheduler(c.frames / 2 - 1, c.dt);
        EXPECT_FALSE(node->isVisible());
        // The show and the start of the fade land in the frame the delay ends.
        stepScheduler(1, c.dt);
        EXPECT_TRUE(node->isVisible());
        // The fade has started at progress 0 in this frame. Opacity 0 on a visible node tells that
        // apart from a fade that has not begun or has jumped ahead.
        EXPECT_EQ(node->getOpacity(), 0);
        stepScheduler(c.frames / 2 - 1, c.dt);
        EXPECT_EQ(recorder->count(), 0u);
        EXPECT_LT(node->getOpacity(), 255);
        stepScheduler(1, c.dt);
        EXPECT_EQ(recorder->count(), 1u);
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(CompositeActions, CallBetweenTwoStepsRunsInTheFrameTheFirstEnds) {
    Recorder* recorder = newRecorder();
    Probe* second = newProbe(0.5f);
    node->runAction(Sequence::create({MoveBy::create(0.25f, {10, 0}), callOn(recorder), second}));
    const unsigned start = frameNow();
    stepFrames(15);
    ASSERT_EQ(recorder->frames.size(), 1u);
    EXPECT_EQ(recorder->frames[0], start + 14);  // the 15th frame, counted from 0
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // The next step has started in that frame too, at its beginning.
    ASSERT_EQ(second->values.size(), 1u);
    EXPECT_NEAR(second->values[0], 0, 1e-4);
}

TEST_F(CompositeActions, StoppedSequenceNeverRunsItsLaterCalls) {
    Recorder* first = newRecorder();
    Recorder* later = newRecorder();
    Probe* probe = newProbe(0.5f);
    node->runAction(Sequence::create({DelayTime::create(0.5f), callOn(first), probe, callOn(later)}));
    // Forty frames are 0.67 s: past the first call at 0.5 s and inside the probe's half second.
    // The 60 frames after the stop run well beyond 1 s, where the later call would have been due.
    stepFrames(40);
    EXPECT_EQ(first->count(), 1u);
    node->stopAllActions();
    EXPECT_EQ(probe->stops, 1);  // the running step is stopped with it
    stepFrames(60);
    EXPECT_EQ(later->count(), 0u);
}

// A call that stops its own composite ends it there: nothing after it runs,
// and nothing steps on with the target gone.
TEST_F(CompositeActions, CallThatStopsItsCompositeEndsItThere) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so that each round builds its composite around
        // its own two recorders.
        std::function<Action*(Recorder* stopper, Recorder* after)> make;
        // The cases with a delay ask for long frames. Even capped at 1/10 s each, three of them
        // cover the 0.1 s delay three times, so a repeat that went on after the stop would call
        // the stopper again and fail the count of 1.
        double dt;
    };
    const Case cases[] = {
        {"sequence", [](Recorder* s, Recorder* a) { return Sequence::create({stopperOn(s), callOn(a)}); }, 1.0 / 60},
        {"spawn", [](Recorder* s, Recorder* a) { return Spawn::create({stopperOn(s), callOn(a)}); }, 1.0 / 60},
        {"repeat", [](Recorder* s, Recorder* a) {
             return Sequence::create({Repeat::create(Sequence::create({DelayTime::create(0.1f), stopperOn(s)}), 5),
                                      callOn(a)});
         }, 1.0},
        {"repeat forever", [](Recorder* s, Recorder*) {
             return RepeatForever::create(Sequence::create({DelayTime::create(0.1f), stopperOn(s)}));
         }, 1.0},
        {"eased", [](Recorder* s, Recorder* a) {
             return EaseSineIn::create(Sequence::create({DelayTime::create(0.1f), stopperOn(s), callOn(a)}));
         }, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* stopper = newRecorder();
        Recorder* after = newRecorder();
        node->runAction(c.make(stopper, after));
        stepFrames(3, c.dt);
        EXPECT_EQ(stopper->count(), 1u);
        EXPECT_EQ(after->count(), 0u);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(CompositeActions, RemoveSelfInsideASequenceIsSafe) {
    Recorder* after = newRecorder();
    // A weak reference does not keep the node alive, so it turns false when the node is destroyed.
    // From then on the fixture's node pointer dangles, and the test reads only the scene, the weak
    // reference and the recorder.
    WeakRef<Node> watched(node);
    node->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), callOn(after)}));
    // A second, endless action on the same node shows that the cleanup ends actions other than the
    // one that asked for the removal, and that they do not keep the node alive.
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    stepFrames(14);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepFrames(1);
    // Removed with cleanup: the scene held the last reference, and the call
    // after the removal belongs to a sequence that cleanup stopped.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(watched);
    stepFrames(30);
    EXPECT_EQ(after->count(), 0u);
}

TEST_F(CompositeActions, RetainedFinishedCompositeRunsAgainFromItsStart) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(Recorder*)> make;
    };
    // Each places the node at 0, moves it to 100 over 0.5 s, then calls.
    auto moveAndCall = [](Recorder* r) {
        return Sequence::create({Place::create({0, 0}), MoveTo::create(0.5f, {100, 0}), callOn(r)});
    };
    const Case cases[] = {
        {"sequence", moveAndCall},
        {"repeat", [&](Recorder* r) { return Repeat::create(moveAndCall(r), 1); }},
        {"spawn", [&](Recorder* r) { return Spawn::create({moveAndCall(r), RotateBy::create(0.25f, 90)}); }},
        {"eased", [&](Recorder* r) { return EaseQuadraticInOut::create(moveAndCall(r)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* recorder = newRecorder();
        // Held across both runs, because a finished action is let go by its node and would be gone
        // before the second runAction.
        RefPtr<ActionInterval> action(c.make(recorder));
        for (int run = 1; run <= 2; ++run) {
            node->runAction(action.get());
            stepFrames(1);
            // In the second run the node still stands at 100 from the first, so a position below
            // 50 after one frame proves that the Place at the head ran again and the move began
            // anew.
            EXPECT_LT(node->getPositionX(), 50) << "run " << run;
            stepFrames(29);
            EXPECT_FLOAT_EQ(node->getPositionX(), 100);
            EXPECT_EQ(recorder->count(), static_cast<size_t>(run));
            EXPECT_EQ(node->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(CompositeActions, RepeatRunsItsActionTheGivenTimesInARow) {
    Recorder* recorder = newRecorder();
    node->runAction(Repeat::create(Sequence::create({MoveBy::create(0.25f, {10, 0}), callOn(recorder)}), 3));
    const unsigned start = frameNow();
    stepFrames(44);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    // The runs end in the 15th, 30th and 45th frames with no frame lost between them. Each MoveBy
    // starts where the last one ended, which adds up to 30.
    EXPECT_EQ(recorder->frames, (std::vector<unsigned>{start + 14, start + 29, start + 44}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // No times: nothing happens, and it ends at once.
    Probe* probe = newProbe(1);
    node->runAction(Repeat::create(probe, 0));
    stepFrames(1);
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    const struct {
        double dt;
        int frames;
        size_t calls;
    } cases[] = {
        {1.0 / 60, 60, 4},  // one run every 15 frames
        {0.6, 5, 12},       // several runs in one long frame: 3 s / 0.25 s
        {0.1, 25, 10},      // runs that end between frames: 2.5 s / 0.25 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Recorder* recorder = newRecorder();
        node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), callOn(recorder)})));
        // With 0.6 s frames the calls total 2, 4, 7, 9 and 12: the 0.1 s left over after the first
        // two runs counts towards the third. Dropping the leftover would give only two calls a
        // frame, 10 in all.
        stepScheduler(c.frames, c.dt);
        EXPECT_EQ(recorder->count(), c.calls);
        // An endless action does not leave the node by itself, and would run on beside the next
        // case's action.
        node->stopAllActions();
    }
    // An action of no duration runs once per frame.
    Recorder* recorder = newRecorder();
    // Such a run uses up no time, so carrying the leftover into further runs would never end. The
    // limit of one run per frame is what stops the loop.
    node->runAction(RepeatForever::create(Sequence::create({callOn(recorder)})));
    stepFrames(5);
    EXPECT_EQ(recorder->count(), 5u);
}

TEST_F(CompositeActions, SpeedScalesTheInnerActionsTime) {
    Speed* speed = Speed::create(MoveBy::create(1, {60, 0}), 2);
    node->runAction(speed);
    // A quarter second at speed 2 is half of the move. A new speed applies only to the time after
    // it is set: 30 frames at 0.5 add a quarter, and 15 frames at 2 the last quarter.
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    speed->setSpeed(0.5f);
    stepFrames(30);  // another quarter
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3);
    speed->setSpeed(2);
    stepFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, SpawnRunsItsActionsTogetherForTheLongestDuration) {
    Recorder* recorder = newRecorder();
    Probe* shorter = newProbe(0.5f);
    node->runAction(Spawn::create({MoveTo::create(1, {60, 0}), RotateBy::create(0.5f, 90), shorter, callOn(recorder)}));
    stepFrames(1);
    EXPECT_EQ(recorder->count(), 1u);  // in the first frame, once
    stepFrames(29);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(shorter->stops, 1);  // a shorter action ends at its own time
    stepFrames(29);
    // The rotation ended half a second ago, and its final angle must hold while the spawn goes on
    // for the longer move.
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(recorder->count(), 1u);
    EXPECT_EQ(shorter->starts, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, ReverseOfAMoveByAndOfASequence) {
    node->setPosition(10, 10);
    MoveBy* move = MoveBy::create(0.5f, {100, 50});
    node->runAction(Sequence::create({move, move->reverse()}));
    stepFrames(30);
    // Only near, because the way back has already started in this frame and may have used a little
    // leftover time.
    EXPECT_TRUE(near(node->getPosition(), {110, 60}));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Point(10, 10));

    // Reversed: the steps run backwards in reverse order, the call in between.
    Recorder* recorder = newRecorder();
    Sequence* there =
        Sequence::create({MoveBy::create(0.5f, {100, 0}), callOn(recorder), RotateBy::create(0.25f, 90)});
    Sequence* back = there->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.75f);
    node->runAction(Sequence::create({there, back}));
    stepFrames(45);
    EXPECT_EQ(node->getPosition(), Point(110, 10));
    EXPECT_NEAR(node->getRotation(), 90, 0.01);
    // Fifteen frames into the way back the rotation is undone and x is still 110. Had the steps
    // kept their old order, the move would be half undone and x would be 60.
    stepFrames(15);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_TRUE(near(node->getPosition(), {110, 10}));
    EXPECT_EQ(recorder->count(), 2u);
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Point(10, 10));

    // A move to a point cannot be reversed, nor a sequence holding one.
    LogCapture log;
    // One step without a reverse makes the whole result null, so callers don't get a sequence with
    // a step left out.
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0})})->reverse(), nullptr);
    EXPECT_TRUE(log.contains("no reverse"));
}

TEST_F(CompositeActions, ReversedSpawnEndsItsShorterActionsWithIt) {
    // Played forwards first, so that the reverse starts from x 60 and 90 degrees and has something
    // to undo.
    node->runAction(Spawn::create({MoveBy::create(1, {60, 0}), RotateBy::create(0.5f, 90)}));
    stepFrames(60);
    Spawn* back = Spawn::create({MoveBy::create(1, {60, 0}), RotateBy::create(0.5f, 90)})->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(back);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // Forwards the rotation fills the first half second and then rests; mirrored, the rest comes
    // first, so at 30 frames only the move has gone back.
    EXPECT_NEAR(node->getRotation(), 90, 0.01);  // waits for the second half
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
}

TEST_F(CompositeActions, NullAndEmptyListsGiveActionsThatDoNothing) {
    LogCapture log;
    Sequence* sequence = Sequence::create({nullptr, MoveBy::create(0.5f, {10, 0}), nullptr});
    EXPECT_EQ(sequence->getActions().size(), 1u);
    EXPECT_TRUE(log.contains("null action"));
    Array* mixed = Array::create();
    // A recorder is a Ref but not an action, so the sequence leaves it out and logs that. The two
    // 0.25 s steps remain and make up the 0.5 s.
    mixed->addObject(newRecorder());
    mixed->addObject(DelayTime::create(0.25f));
    mixed->addObject(MoveBy::create(0.25f, {10, 0}));
    Sequence* fromArray = Sequence::create(mixed);
    EXPECT_EQ(fromArray->getActions().size(), 2u);
    EXPECT_FLOAT_EQ(fromArray->getDuration(), 0.5f);
    EXPECT_TRUE(log.contains("no timed action"));
    // The vector type is spelled out because a bare {} would also fit the form that takes an Array
    // pointer.
    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    Spawn* emptySpawn = Spawn::create(std::vector<FiniteTimeAction*>{});
    EXPECT_FLOAT_EQ(empty->getDuration(), 0);
    node->runAction(sequence);
    node->runAction(empty);
    node->runAction(emptySpawn);
    stepFrames(1);
    // The two empty composites are over after one frame, which leaves the half-second move alone
    // on the node.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(29);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // A wrapper around a single action has nothing left to run without it, so these give null
    // where a list just drops the entry.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
}

TEST_F(CompositeActions, CopiesAreDeepAndRunOnTheirOwn) {
    Recorder* recorder = newRecorder();
    Sequence* original = Sequence::create({MoveBy::create(0.5f, {100, 0}), callOn(recorder)});
    Sequence* copy = original->copy();
    ASSERT_NE(copy, nullptr);
    // An action holds the one target it runs on, so a step shared by both sequences could not move
    // two nodes at the same time.
    EXPECT_NE(copy->getActions()[0].get(), original->getActions()[0].get());
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    other->runAction(copy);
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
    // The copied call keeps the same recorder as its object, so both sequences count there.
    EXPECT_EQ(recorder->count(), 2u);
}

}  // namespace
