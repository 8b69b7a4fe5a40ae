#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/actions/ActionTestKit.h"

// Actions that game code builds on the engine's bases, the way the toolkit
// and the scenes do.
namespace {

using namespace eng;
using actiontest::callOn;
using actiontest::frameNow;
using actiontest::Recorder;

// Overrides update only: it has no copy of its own.
class SetZOrder : public ActionInstant {
public:
    static SetZOrder* create(int z) { return autoreleased(new SetZOrder(z)); }
    void update(float) override {
        if (m_target) m_target->setZOrder(m_z);
    }

private:
    explicit SetZOrder(int z) : m_z(z) {}
    int m_z;
};

// Removes its node with cleanup, and can be copied.
class RemoveNode : public ActionInstant {
public:
    static RemoveNode* create() { return autoreleased(new RemoveNode()); }
    void update(float) override {
        if (m_target) m_target->removeFromParentAndCleanup(true);
    }
    RemoveNode* copy() const override { return create(); }
};

// A delay that takes a new length from a list at every start.
class ListedDelay : public DelayTime {
public:
    static ListedDelay* create(std::vector<float> lengths) { return autoreleased(new ListedDelay(std::move(lengths))); }
    void startWithTarget(Node* target) override {
        setDuration(m_lengths[m_next++ % m_lengths.size()]);
        startFrames.push_back(frameNow());
        DelayTime::startWithTarget(target);
    }
    std::vector<unsigned> startFrames;

private:
    explicit ListedDelay(std::vector<float> lengths) : m_lengths(std::move(lengths)) {
        initWithDuration(m_lengths.front());
    }
    std::vector<float> m_lengths;
    size_t m_next = 0;
};

// Jitters its node by whole points, and puts it back where it started when
// it stops, early or not.
class Shake : public ActionInterval {
public:
    static Shake* create(float duration) { return autoreleased(new Shake(duration)); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_start = target->getPosition();
    }
    void update(float) override {
        if (m_target) m_target->setPosition(m_start + Point(static_cast<float>(++m_frame % 2), 0));
    }
    void stop() override {
        if (m_target) m_target->setPosition(m_start);
        ActionInterval::stop();
    }

private:
    explicit Shake(float duration) { initWithDuration(duration); }
    Point m_start;
    int m_frame = 0;
};

class ActionSubclasses : public actiontest::ActionsTest {};

TEST_F(ActionSubclasses, InstantWithOnlyAnUpdateRunsInSequencesButHasNoCopy) {
    Node* sibling = Node::create();
    scene->addChild(sibling, 5);
    node->runAction(Sequence::create({DelayTime::create(0.1f), SetZOrder::create(10)}));
    stepFrames(6);
    EXPECT_EQ(node->getZOrder(), 10);
    EXPECT_EQ(scene->getChildren().back(), node);

    LogCapture log;
    EXPECT_EQ(SetZOrder::create(1)->copy(), nullptr);
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 0}), SetZOrder::create(1)})->copy(), nullptr);
    EXPECT_TRUE(log.contains("defines no copy"));
}

TEST_F(ActionSubclasses, CopiedSequenceKeepsTheSubclassOfItsInstants) {
    Sequence* original = Sequence::create({MoveBy::create(0.1f, {10, 0}), RemoveNode::create()});
    Sequence* copy = original->copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<RemoveNode*>(copy->getActions()[1].get()), nullptr);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(copy);
    stepFrames(6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], node);
}

TEST_F(ActionSubclasses, DelayThatSetsItsLengthAtStartWaitsThatLong) {
    // Run on its own, twice in a row.
    ListedDelay* delay = ListedDelay::create({0.25f, 0.5f, 0.1f});
    RefPtr<ListedDelay> held(delay);
    const unsigned start = frameNow();
    node->runAction(delay);
    stepFrames(15);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->runAction(delay);
    stepFrames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Repeated for ever, each run takes its own length.
    node->runAction(RepeatForever::create(delay));  // third length 0.1, then 0.25, 0.5
    stepFrames(6 + 15 + 30);
    EXPECT_EQ(delay->startFrames,
              (std::vector<unsigned>{start, start + 15, start + 45, start + 50, start + 65, start + 95}));
}

// Inside a sequence and a repeat, each start's own length counts: the steps
// after it move, and the composite lasts as long as its runs really take.
TEST_F(ActionSubclasses, DelayThatSetsItsLengthAtStartInsideSequenceAndRepeat) {
    Recorder* done = newRecorder();
    ListedDelay* inSequence = ListedDelay::create({0.5f});
    // Built while the delay says 0.25 s; it draws 0.5 s when the sequence reaches it.
    inSequence->setDuration(0.25f);
    node->runAction(Sequence::create({DelayTime::create(0.25f), inSequence, callOn(done)}));
    stepFrames(44);
    EXPECT_EQ(done->count(), 0u);
    stepFrames(1);
    EXPECT_EQ(done->count(), 1u) << "0.25 s, then the 0.5 s the delay drew";

    ListedDelay* inRepeat = ListedDelay::create({0.25f, 0.5f, 0.1f});
    RefPtr<ListedDelay> held(inRepeat);
    const unsigned start = frameNow();
    node->runAction(Repeat::create(inRepeat, 3));
    stepFrames(15 + 30 + 5);
    // A run's step in a frame sees the frame count before that frame ends.
    EXPECT_EQ(inRepeat->startFrames, (std::vector<unsigned>{start, start + 14, start + 44}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "planned at 3 x 0.25 s, it runs 0.85 s";
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionSubclasses, IntervalWithItsOwnStopIsStoppedOnEveryWayOut) {
    Recorder* after = newRecorder();
    node->setPosition(100, 100);
    node->runAction(Sequence::create({Shake::create(0.5f), callOn(after)}));
    stepFrames(29);
    EXPECT_NE(node->getPosition(), Point(100, 100));  // mid-shake
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Point(100, 100));  // ended, put back, and then the call
    EXPECT_EQ(after->count(), 1u);

    // Stopped early, from inside composites and an easing.
    const std::function<void(Node*)> endings[] = {
        [](Node* n) { n->stopAllActions(); },
        [](Node* n) { n->cleanup(); },
        [](Node* n) { n->stopActionByTag(3); },
    };
    for (const auto& end : endings) {
        Action* shaking = Spawn::create({Repeat::create(EaseSineInOut::create(Shake::create(1)), 2)});
        shaking->setTag(3);
        node->runAction(shaking);
        stepFrames(7);
        EXPECT_NE(node->getPosition(), Point(100, 100));
        end(node);
        EXPECT_EQ(node->getPosition(), Point(100, 100));
    }
}

}  // namespace
