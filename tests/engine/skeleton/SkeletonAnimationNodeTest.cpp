/*
 * Runs a skeleton node through engine frames and checks its timing, loading, reports and bounding
 * box. The fixture loads the hero anew for each test, and the nodes are built over its data. Nodes
 * come autoreleased, so a test that needs one across frames retains it or puts it in the scene.
 * Frames last 1/60 s, which turns frame counts into poses: "swing" turns the arm 90 degrees a
 * second, so 30 frames at full speed give 45.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "engine/skeleton/SkeletonAnimationNode.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::AnimationEventType;
using eng::SkeletonAnimationNode;
using skeletontest::fixture;

// A node that hands its reports to a test.
class ReportingNode : public SkeletonAnimationNode {
public:
    using Hook = std::function<void(ReportingNode&, int, AnimationEventType, const eng::TrackEntry&)>;

    // Goes around the base class's factories, so it schedules the update and autoreleases the node
    // itself. The caller gets no reference of its own: add the node to a parent or retain it
    // before the pool drains.
    static ReportingNode* create(const eng::SkeletonData* data) {
        auto* node = new ReportingNode(data);
        node->scheduleUpdate();
        return static_cast<ReportingNode*>(node->autorelease());
    }
    Hook hook;

protected:
    explicit ReportingNode(const eng::SkeletonData* data) : SkeletonAnimationNode(nullptr, nullptr, data) {}
    void onAnimationStateEvent(int track, AnimationEventType type, const eng::TrackEntry& entry,
                               const eng::SkeletonEvent*, int) override {
        // Calling an empty std::function throws, so a node without a hook drops its reports here.
        if (hook) hook(*this, track, type, entry);
    }
};

class SkeletonNode : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = skeletontest::loadHero();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use hero.data
        // unchecked.
        ASSERT_TRUE(hero.data);
    }
    float armRotation(SkeletonAnimationNode* node) { return node->findBone("arm")->rotation; }

    skeletontest::RecordingPageHooks hooks;
    skeletontest::Hero hero;
};

// The animation advances with the frames only while the node is in the
// running scene, and a cleanup stops it for good.
TEST_F(SkeletonNode, UpdatesEveryFrameWhileRunningUntilCleanedUp) {
    eng::Scene* scene = runScene();
    SkeletonAnimationNode* node = SkeletonAnimationNode::createWithData(hero.data.get());
    ASSERT_TRUE(node);
    // Keeps the node alive over the frames it spends outside the scene and over the removal below;
    // release() at the end balances it.
    node->retain();
    node->setAnimation(0, "swing", true);
    stepFrames(6);
    EXPECT_EQ(node->getCurrent()->getTime(), 0.0f);  // not in the scene yet

    scene->addChild(node);
    stepFrames(30);  // half a second
    EXPECT_NEAR(armRotation(node), 45, 0.01);
    EXPECT_NEAR(node->findBone("hand")->getWorldY(), 76.569, 0.01);

    node->setTimeScale(0.5f);
    stepFrames(30);
    // Half speed turns 30 frames into 0.25 s, so the animation stands at 0.75 s: 0.75 * 90 = 67.5.
    EXPECT_NEAR(armRotation(node), 67.5, 0.01);

    node->removeFromParentAndCleanup(true);
    // Cleanup dropped the scheduled update and adding the node again does not bring it back, so
    // the arm stays at 67.5.
    scene->addChild(node);
    stepFrames(30);
    EXPECT_NEAR(armRotation(node), 67.5, 0.01);
    node->release();
}

TEST_F(SkeletonNode, CreatesFromFilesAndFailsSoftly) {
    eng::LogCapture log;
    SkeletonAnimationNode* owned =
        SkeletonAnimationNode::createWithFile(fixture("hero.json"), fixture("hero.atlas"), 0.5f);
    ASSERT_TRUE(owned);
    ASSERT_TRUE(owned->getOwnedAtlas());
    // The arm's x is 10 in the file; the load scale of 0.5 makes it 5.
    EXPECT_FLOAT_EQ(owned->getSkeletonData().findBone("arm")->x, 5);
    EXPECT_EQ(hooks.loaded(), std::vector<std::string>{fixture("hero.png")});

    SkeletonAnimationNode* overAtlas = SkeletonAnimationNode::createWithFile(fixture("hero.json"), hero.atlas.get());
    ASSERT_TRUE(overAtlas);
    EXPECT_EQ(overAtlas->getOwnedAtlas(), nullptr);

    EXPECT_EQ(SkeletonAnimationNode::createWithFile(fixture("no-such.json"), fixture("hero.atlas")), nullptr);
    EXPECT_EQ(SkeletonAnimationNode::createWithFile(fixture("hero.json"), fixture("no-such.atlas")), nullptr);
    EXPECT_EQ(SkeletonAnimationNode::createWithData(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no-such.json: cannot read"));
    EXPECT_TRUE(log.contains("cannot read \"" + fixture("no-such.atlas")));
    // The pool holds the last reference to both nodes, as neither was retained or given a parent.
    // Draining destroys them, so owned and overAtlas must not be used after this.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(hooks.disposed(), hooks.loaded());  // the owned atlas gave its page back
}

// A report may remove the node from its parent (the last reference to it):
// the node lives until its update is over, then goes.
TEST_F(SkeletonNode, AHookMayRemoveTheNode) {
    eng::Scene* scene = runScene();
    ReportingNode* node = ReportingNode::create(hero.data.get());
    std::vector<std::string> seen;
    node->hook = [&seen](ReportingNode& self, int track, AnimationEventType type, const eng::TrackEntry& entry) {
        if (type != AnimationEventType::Complete) return;
        seen.push_back(entry.getAnimationName() + " " + std::to_string(track));
        self.setAnimation(1, "swing", false);  // more reports queue behind this one
        self.removeFromParent();
    };
    scene->addChild(node);
    node->setAnimation(2, "wave", false);
    // A weak reference does not keep the node alive, so finding it empty after the frames proves
    // the node was destroyed.
    const eng::WeakRef<ReportingNode> weak(node);
    // "wave" lasts 0.8 s, about 48 frames, so its Complete falls well within these 60.
    stepFrames(60);
    EXPECT_EQ(seen, std::vector<std::string>{"wave 2"});
    EXPECT_FALSE(weak);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonNode, BoundingBoxInTheParentsSpace) {
    SkeletonAnimationNode* node = SkeletonAnimationNode::createWithData(hero.data.get());
    node->setPosition(100, 50);
    node->setScale(2);
    // Skeleton space (-20, -10)..(64, 30), doubled and moved.
    const eng::Rect box = node->getSkeletonBoundingBox();
    // Position plus twice the skeleton's edge: 100 - 40 = 60, 50 - 20 = 30, 100 + 128 = 228, 50 +
    // 60 = 110.
    EXPECT_FLOAT_EQ(box.getMinX(), 60);
    EXPECT_FLOAT_EQ(box.getMinY(), 30);
    EXPECT_FLOAT_EQ(box.getMaxX(), 228);
    EXPECT_FLOAT_EQ(box.getMaxY(), 110);

    node->setAnimation(0, "swing", false);
    node->update(1.0f);
    node->setToSetupPose();
    // The arm sits at x 10 and the hand 50 further out, so the setup pose puts the hand at 60 with
    // no update in between.
    EXPECT_FLOAT_EQ(node->findBone("hand")->getWorldX(), 60);  // world transforms follow at once
    EXPECT_TRUE(node->setSkin("big"));
    EXPECT_TRUE(node->setAttachment("fist", "fist-open"));
    EXPECT_EQ(node->findSlot("fist")->getAttachment(), node->getAttachment("fist", "fist-open"));
}

}  // namespace
