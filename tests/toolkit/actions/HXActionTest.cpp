/*
 * Runs the toolkit's actions on nodes of a running scene and checks what they did once the manual
 * clock has moved on by a number of frames. Frame counts stand for time at 1/60 s each, so a test
 * picks counts just before and just after the moment an action should end. The random delays are
 * checked by range and by how many different values appear, not by exact values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/actions/HXActionDelayTimeRandom.h"
#include "toolkit/actions/HXActionHide.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/actions/HXActionSetEnabled.h"
#include "toolkit/actions/HXActionSetUserTag.h"
#include "toolkit/actions/HXActionSetZOrder.h"
#include "toolkit/actions/HXActionShow.h"
#include "toolkit/actions/HXActionStopEffect.h"
#include "toolkit/touch/HXLayer.h"

namespace {

using eng::Node;
using eng::Point;

// The scene is already running when a test begins, so actions on nodes added to it advance with
// the stepped frames.
class HXActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    eng::Scene* scene = nullptr;
};

// Counts the calls it gets from CallFunc actions.
class Counter : public eng::Ref {
public:
    void tick() { ++count; }
    int count = 0;
};

TEST_F(HXActionTest, RemoveEndsASequenceByTakingTheNodeAway) {
    Node* node = addNode();
    node->runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, {100, 0}), HXActionRemove::create()}));
    // The move takes 0.5 s, which is 30 frames. After 29 the node must still be there, and the two
    // frames that follow carry the sequence past its end with room for rounding.
    stepFrames(29);
    EXPECT_EQ(node->getParent(), scene);
    stepFrames(2);
    EXPECT_TRUE(scene->getChildren().empty());

    Node* other = addNode();
    other->runAction(HXActionRemove::create()->copy());
    stepFrames(1);
    EXPECT_TRUE(scene->getChildren().empty()) << "a copy removes too";
}

TEST_F(HXActionTest, ShowAndHideActOnTheirOwnNodeAndForgetADestroyedOne) {
    Node* runner = addNode();
    Node* other = addNode();
    other->setVisible(false);
    // The action runs on one node and changes another: the runner only carries it, so both nodes
    // are checked.
    runner->runAction(HXActionShow::create(other));
    stepFrames(1);
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(runner->isVisible());

    runner->runAction(HXActionHide::create(other));
    stepFrames(1);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(runner->isVisible()) << "the runner is not the node hidden";

    Node* doomed = addNode();
    // The delays last 6 frames, so both actions are still waiting when their node is destroyed,
    // and the 10 frames below carry them past that point.
    runner->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), HXActionShow::create(doomed)}));
    runner->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), HXActionHide::create(doomed)}));
    doomed->removeFromParent();
    // Removing the node drops the scene's reference. The pool still holds the one from create, and
    // draining it destroys the node now.
    eng::AutoreleasePool::shared().drain();  // gone before the actions reach it
    stepFrames(10);
    SUCCEED() << "no call on the destroyed node (the sanitizer build would catch one)";
}

TEST_F(HXActionTest, TargetStateSetters) {
    HXLayer* hx = HXLayer::create();
    scene->addChild(hx);
    Node* plain = addNode();

    hx->runAction(HXActionSetUserTag::create(3));
    // The same actions also run on a node that is not an HXLayer. Nothing is expected of it beyond
    // getting through the frame.
    plain->runAction(HXActionSetUserTag::create(3));
    hx->runAction(HXActionSetEnabled::create(false, true));
    plain->runAction(HXActionSetEnabled::create(false, true));
    plain->runAction(HXActionSetZOrder::create(9));
    stepFrames(1);
    EXPECT_EQ(hx->getUserTag(), 3);
    EXPECT_FALSE(hx->isEnabled());
    EXPECT_EQ(plain->getZOrder(), 9);
    EXPECT_EQ(scene->getChildren().back(), plain) << "reordered in its parent";
}

TEST_F(HXActionTest, StopEffectStopsThatEffect) {
    hxtest::SoundState sound;
    HXUtils::addEffect("loop", "loop.wav");
    // The same effect is played twice under one name, so the test can tell stopping by id from
    // stopping by name: the second play must go on.
    const unsigned looping = HXUtils::playEffect("loop", true);
    const unsigned other = HXUtils::playEffect("loop", false);
    addNode()->runAction(HXActionStopEffect::create(looping));
    stepFrames(1);
    EXPECT_EQ(sound.device->effectPath(looping), "");
    EXPECT_EQ(sound.device->effectPath(other), "loop.wav");
}

TEST_F(HXActionTest, RandomDelayStaysWithinItsBoundsAndIsDrawnAtEveryStart) {
    std::srand(1234);
    struct Case {
        float min, max;
        float low, high;  // the range of the drawn durations, high excluded
    };
    // A range of no width needs a high bound slightly above 1, because high is excluded and the
    // draw is exactly 1. With max below min, as in {1, 0.5}, the draws are expected from 1 up to
    // 1.5.
    const Case cases[] = {{0.5f, 1.5f, 0.5f, 1.5f}, {1, 1, 1, 1.00001f}, {1, 0.5f, 1, 1.5f}, {0, 0.0004f, 0, 0.0004f}};
    for (const Case& c : cases) {
        HXActionDelayTimeRandom* delay = HXActionDelayTimeRandom::create(c.min, c.max);
        std::set<float> seen;
        for (int i = 0; i < 300; ++i) {
            const float d = delay->getNewDuration();
            EXPECT_GE(d, c.low);
            EXPECT_LT(d, c.high);
            seen.insert(d);
        }
        // Of the four cases only {0.5, 1.5} is this wide: {1, 0.5} gives -0.5 and is left out. Its
        // 300 draws must give more than 100 different values.
        if (c.max - c.min >= 0.5f) {
            EXPECT_GT(seen.size(), 100u) << c.min << ".." << c.max;
        }
    }
}

TEST_F(HXActionTest, RandomDelayWaitsItsDurationAndANewOneEachRepetition) {
    Counter counter;
    Node* node = addNode();
    node->runAction(
        eng::Sequence::create({HXActionDelayTimeRandom::create(1, 1), eng::CallFunc::create(&counter, ENG_CALLFUNC(Counter::tick))}));
    // 59 frames are about 0.983 s, just short of the delay, and the 60th completes it.
    stepFrames(59);
    EXPECT_EQ(counter.count, 0);
    stepFrames(1);
    EXPECT_EQ(counter.count, 1) << "exactly 1 s";

    std::srand(99);
    HXActionDelayTimeRandom* random = HXActionDelayTimeRandom::create(0.5f, 1.5f);
    // The action is run again after it has finished, so the test holds its own reference to keep
    // it alive between runs.
    random->retain();
    std::set<float> durations;
    for (int run = 0; run < 5; ++run) {
        node->runAction(random);
        // The duration is read before any frame is stepped, so starting the action must already
        // have drawn it.
        durations.insert(random->getDuration());
        EXPECT_GE(random->getDuration(), 0.5f);
        EXPECT_LT(random->getDuration(), 1.5f);
        // 91 frames are about 1.517 s, longer than the longest possible delay of 1.5 s, so each
        // run is over before the same action is started again.
        stepFrames(91);
    }
    EXPECT_GT(durations.size(), 1u) << "every start draws anew";
    random->release();
}

}  // namespace
