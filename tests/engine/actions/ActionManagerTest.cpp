#include <gtest/gtest.h>

#include "tests/engine/actions/ActionTestKit.h"

namespace {

using namespace eng;
using actiontest::Probe;

class RunningActions : public actiontest::ActionsTest {};

Probe* tagged(Probe* probe, int tag) {
    probe->setTag(tag);
    return probe;
}

TEST_F(RunningActions, StopAndGetByTagActOnTheFirstRunningActionWithTheTag) {
    Probe* first = tagged(newProbe(1), 7);
    Probe* second = tagged(newProbe(1), 7);
    Probe* other = tagged(newProbe(1), 8);
    node->runAction(first);
    node->runAction(second);
    node->runAction(other);
    stepFrames(1);
    EXPECT_EQ(node->getActionByTag(7), first);

    node->stopActionByTag(7);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->stops, 0);
    EXPECT_EQ(node->getActionByTag(7), second);
    stepFrames(1);
    EXPECT_EQ(first->values.size(), 1u);
    EXPECT_EQ(second->values.size(), 2u);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(8), other);
    node->stopActionByTag(7);  // none left: nothing happens
    EXPECT_EQ(other->stops, 0);

    // A finished action leaves its node, and its tag with it.
    node->runAction(tagged(newProbe(0.1f), 9));
    stepFrames(5);
    EXPECT_NE(node->getActionByTag(9), nullptr);
    stepFrames(1);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
}

// Counts its scheduled ticks.
class Ticker : public Node {
public:
    static Ticker* create() { return autoreleased(new Ticker()); }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

TEST_F(RunningActions, CleanupStopsTheActionsAndSelectorsOfAWholeSubtree) {
    Ticker* parent = Ticker::create();
    Ticker* child = Ticker::create();
    Ticker* grandchild = Ticker::create();
    Ticker* bystander = Ticker::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(bystander);
    std::vector<Probe*> probes;
    for (Ticker* t : {parent, child, grandchild, bystander}) {
        Probe* probe = newProbe(0.5f);
        probes.push_back(probe);
        t->runAction(RepeatForever::create(Sequence::create({probe})));
        t->schedule(ENG_SCHEDULE(Ticker::tick));
    }
    stepFrames(2);
    parent->cleanup();
    for (Ticker* t : {parent, child, grandchild}) {
        EXPECT_EQ(t->numberOfRunningActions(), 0u);
        EXPECT_FALSE(t->isScheduled(ENG_SCHEDULE(Ticker::tick)));
    }
    stepFrames(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probes[i]->stops, 1);  // stopped through the composites around it
        EXPECT_EQ(probes[i]->values.size(), 2u);
    }
    EXPECT_EQ(parent->ticks + child->ticks + grandchild->ticks, 6);
    EXPECT_EQ(bystander->ticks, 5);
    EXPECT_EQ(probes[3]->values.size(), 5u);
    EXPECT_EQ(probes[3]->stops, 0);
}

TEST_F(RunningActions, ActionsWaitWhileTheirNodeIsOffStage) {
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose.get());
    stepFrames(30);
    EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);
    // Off stage without cleanup they pause, and go on where they were.
    loose->removeFromParentAndCleanup(false);
    stepFrames(30);
    EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);
    scene->addChild(loose.get());
    stepFrames(30);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 60);
}

// Runs its probe on the node it is handed.
class Starter : public Ref {
public:
    explicit Starter(Probe* p) : probe(p) {}
    void start(Node* node) { node->runAction(probe.get()); }
    RefPtr<Probe> probe;
};

TEST_F(RunningActions, ActionStartedDuringAFrameTakesItsFirstStepInTheNext) {
    Probe* probe = newProbe(1);
    RefPtr<Starter> starter = RefPtr<Starter>::adopt(new Starter(probe));
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFuncN::create(starter.get(), ENG_CALLFUNC_N(Starter::start))}));
    stepFrames(6);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(probe->values.empty());
    stepFrames(1);
    // The first step already counts its own frame.
    ASSERT_EQ(probe->values.size(), 1u);
    EXPECT_NEAR(probe->values[0], 1.0f / 60, 1e-6);
}

}  // namespace

namespace {

// Holds the last references to nodes of its own, and lets them go when it
// stops, as an action that owns a node it animates would.
class Keeper : public eng::ActionInterval {
public:
    static Keeper* create(std::vector<eng::RefPtr<eng::Node>> nodes) {
        auto* keeper = new Keeper();
        keeper->initWithDuration(10);
        keeper->m_nodes = std::move(nodes);
        return eng::autoreleased(keeper);
    }
    void update(float) override {}
    void stop() override {
        m_nodes.clear();
        ActionInterval::stop();
    }
    Keeper* copy() const override { return create(m_nodes); }

private:
    std::vector<eng::RefPtr<eng::Node>> m_nodes;
};

// Nodes off stage, each running an action, held by nothing but the list.
std::vector<eng::RefPtr<eng::Node>> busyNodes(int count) {
    std::vector<eng::RefPtr<eng::Node>> nodes;
    for (int i = 0; i < count; ++i) {
        eng::Node* n = eng::Node::create();
        n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
        nodes.emplace_back(n);
    }
    return nodes;
}

}  // namespace

TEST_F(RunningActions, AStopThatDestroysBusyNodesLeavesEveryRemovalWhole) {
    // Stopping one node's actions, and stopping every action (as a reset of
    // the director does), while the stops destroy nodes with actions of their own.
    for (bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "every action" : "one node's actions");
        Probe* neighbour = newProbe(5);
        node->runAction(Keeper::create(busyNodes(20)));
        node->runAction(Keeper::create(busyNodes(20)));
        Node* other = Node::create();
        scene->addChild(other);
        other->runAction(neighbour);
        stepFrames(1);

        ActionManager* actions = Director::shared()->getActionManager();
        if (everything) actions->removeAllActions();
        else node->stopAllActions();
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_EQ(neighbour->stops, everything ? 1 : 0);
        EXPECT_EQ(other->numberOfRunningActions(), everything ? 0u : 1u);
        stepFrames(2);
        other->removeFromParent();
    }
}
