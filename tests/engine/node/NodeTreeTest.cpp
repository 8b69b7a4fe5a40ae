/*
 * Exercises the node tree through its public calls: child order, coordinate conversion, lifecycle
 * hooks, ownership and opacity. Tests build small trees with Node::create() and read the outcome
 * back through getters. Those about entering, leaving and moving nodes first call runScene(),
 * because a child gets its enter hooks at once when its parent is already running. Reference
 * counts matter throughout: a created node belongs to the autorelease pool until a parent or an
 * explicit retain() holds it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Node;
using eng::Point;

class NodeTree : public testsupport::EngineTest {};

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// Tags give the insertion order. Tag 2 leads with z-order -1, tags 1, 3 and 5 share 0 and keep
// their insertion order, and tag 4 comes last with 5.
TEST_F(NodeTree, ChildrenSortByZOrderThenInsertion) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(Node::create(), 5, 4);
    parent->addChild(Node::create(), 0, 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 1, 3, 5, 4}));
    // A reorder moves the child behind the others of its new z-order.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 3, 5, 1, 4}));
    // Setting the z-order on the child itself must also re-sort the parent's list, so tag 4 goes
    // from last to first.
    parent->getChildByTag(4)->setZOrder(-5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 2, 3, 5, 1}));
}

// Transforms of a rotated, scaled, anchored parent, and back.
TEST_F(NodeTree, TransformsThroughARotatedScaledAnchoredParent) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(400, 300);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(100, 50);  // the parent's centre, in its space
    parent->addChild(child);

    // The child sits on the parent's anchor, so a local point is doubled, turned clockwise, (x, y)
    // to (y, -x), and moved by (400, 300). For (-5, -5) that gives (-10, -10), then (-10, 10),
    // then (390, 310).
    struct Case {
        Point local;
        Point world;
    } cases[] = {
        {{0, 0}, {400, 300}},    // the child's origin sits on the parent's anchor
        {{10, 0}, {400, 280}},   // +x turns clockwise to -y, doubled
        {{0, 10}, {420, 300}},   // +y turns to +x
        {{-5, -5}, {390, 310}},
    };
    for (const auto& c : cases) {
        const Point world = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.local.x << "," << c.local.y;
        const Point back = child->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
    // The parent's bounding box in its own parent's space: 100 x 200 doubled, turned.
    const eng::Rect box = parent->getBoundingBox();
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 400, 1e-3);
    // Rotation and scale work around the anchor, here the middle of the content, so the box stays
    // centred on the parent's position.
    EXPECT_NEAR(box.getMidX(), 400, 1e-3);
    EXPECT_NEAR(box.getMidY(), 300, 1e-3);
}

// The box starts at the position less anchor times size: 10 - 50 = -40 and 10 - 20 = -10. With the
// anchor ignored it starts at the position itself, which puts the anchor at (10 + 50, 10 + 20) =
// (60, 30), the point that the AR conversion maps to zero.
TEST_F(NodeTree, AnchorPointCanBeIgnoredForPosition) {
    Node* node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(-40, -10, 100, 40));
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(10, 10, 100, 40));
    // The AR conversions measure from the anchor.
    EXPECT_EQ(node->convertToNodeSpaceAR({60, 30}), Point(0, 0));
}

// Appends its name and the hook to a log shared by several nodes, so one list shows the order
// across the tree. The log is not owned and must outlive the hooks.
class LifecycleRecorder : public Node {
public:
    static LifecycleRecorder* make(std::vector<std::string>* log, std::string name) {
        auto* node = new LifecycleRecorder();
        node->m_log = log;
        node->m_name = std::move(name);
        node->init();
        return static_cast<LifecycleRecorder*>(node->autorelease());
    }
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(m_name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_log->push_back(m_name + ".entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        m_log->push_back(m_name + ".leaving");
    }
    void onExit() override {
        Node::onExit();
        m_log->push_back(m_name + ".exit");
    }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

// The scene already runs, so adding the parent fires both enter hooks for the whole subtree inside
// addChild().
TEST_F(NodeTree, LifecycleReachesTheSubtreeAndLateChildrenEnterAtOnce) {
    std::vector<std::string> log;
    eng::Scene* scene = runScene();
    auto* parent = LifecycleRecorder::make(&log, "parent");
    parent->addChild(LifecycleRecorder::make(&log, "child"));
    scene->addChild(parent);
    // Each recorder logs after the engine's hook, so children come first.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "child.entered", "parent.entered"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    // The pool still holds the reference from make(), so the parent can be queried after the scene
    // lets go of it.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.leaving", "parent.leaving", "child.exit", "parent.exit"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTree, ReparentingALiveNodeKeepsItAlive) {
    eng::Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Node* moved = Node::create();
    a->addChild(moved);
    // Holds the node between the two parents, whatever the pool does, until b has taken its own
    // reference.
    moved->retain();
    moved->removeFromParentAndCleanup(false);
    b->addChild(moved);
    moved->release();
    EXPECT_EQ(moved->getParent(), b);
    EXPECT_TRUE(moved->isRunning());
    // Drops the reference left over from create(), so that the count shows just the tree's.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(moved->getReferenceCount(), 1u) << "only the new parent holds it";
}

// The parent comes from plain new, outside the pool, so its release() destroys it at once. It must
// clear the child's parent pointer, which would otherwise dangle.
TEST_F(NodeTree, AChildThatOutlivesItsParentComesOutParentless) {
    Node* child = Node::create();
    child->retain();
    {
        Node* parent = new Node();
        parent->init();
        parent->addChild(child);
        parent->release();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), other);
    child->release();
}

// Switching the cascade on takes effect at once, without another setOpacity(). The opacities then
// multiply: 128 * 128 / 255 is about 64.
TEST_F(NodeTree, CascadingOpacityOnlyWhereSwitchedOn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

}  // namespace
