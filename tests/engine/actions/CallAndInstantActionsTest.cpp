/*
 * Checks actions that take no time: calls to a member function, and instant changes to a node's
 * visibility, position or parent. Where actions run, a test starts them on a node, steps whole
 * frames and then reads the node or a Recorder. A call holds its object weakly, so the owner of
 * the Recorder matters: newRecorder keeps one alive for the whole test, while a plain new lets the
 * test destroy it early.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/actions/ActionTestKit.h"

namespace {

using namespace eng;
using actiontest::Recorder;

class CallAndInstantActions : public actiontest::ActionsTest {};

TEST_F(CallAndInstantActions, EachCallFormHandsOnWhatItWasGiven) {
    Recorder* recorder = newRecorder();
    int data = 0;
    RefPtr<Ref> payload(Recorder::create());
    // Read as a baseline rather than taken as 1, because the autorelease pool may hold a reference
    // beside this RefPtr.
    const unsigned payloadCount = payload->getReferenceCount();
    CallFuncO* withObject = CallFuncO::create(recorder, ENG_CALLFUNC_O(Recorder::onObject), payload.get());
    EXPECT_EQ(payload->getReferenceCount(), payloadCount + 1);  // the action keeps it
    node->runAction(Sequence::create({
        CallFunc::create(recorder, ENG_CALLFUNC(Recorder::onCall)),
        CallFuncN::create(recorder, ENG_CALLFUNC_N(Recorder::onNode)),
        CallFuncND::create(recorder, ENG_CALLFUNC_ND(Recorder::onNodeData), &data),
        withObject,
    }));
    stepFrames(1);
    EXPECT_EQ(recorder->count(), 4u);
    EXPECT_EQ(recorder->lastNode, node);
    EXPECT_EQ(recorder->lastData, &data);
    EXPECT_EQ(recorder->lastObject, payload.get());
}

TEST_F(CallAndInstantActions, DestroyedTargetIsNeverCalled) {
    auto* recorder = new Recorder();  // owned here, not by the pool
    RefPtr<CallFunc> call(CallFunc::create(recorder, ENG_CALLFUNC(Recorder::onCall)));
    // Copied while the recorder still lives, so the copy has to notice the destruction by itself.
    // It is due in the first frame and the original after 0.1 s; ten frames cover both.
    CallFunc* copy = call->copy();
    node->runAction(Sequence::create({eng::DelayTime::create(0.1f), call.get()}));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(copy);
    recorder->release();
    stepFrames(10);  // under the address sanitizer a call would be a use after free
    EXPECT_EQ(call->getCallTarget(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
}

TEST_F(CallAndInstantActions, CallsNeedAnObjectAndAMemberFunction) {
    LogCapture log;
    EXPECT_EQ(CallFunc::create(nullptr, ENG_CALLFUNC(Recorder::onCall)), nullptr);
    EXPECT_EQ(CallFuncN::create(Recorder::create(), nullptr), nullptr);
    EXPECT_EQ(log.count("CallFunc"), 2u);
}

TEST_F(CallAndInstantActions, VisibilityPlacementAndTheirReverses) {
    node->setPosition(5, 5);
    node->runAction(Sequence::create({Hide::create(), Place::create({40, 50})}));
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(40, 50));

    node->runAction(Hide::create()->reverse());
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Show::create()->reverse());
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());

    // The node is hidden here, so three toggles in one frame give visible, hidden, visible.
    node->runAction(Sequence::create({ToggleVisibility::create(), ToggleVisibility::create(),
                                      ToggleVisibility::create()}));
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CallAndInstantActions, RemoveSelfCanKeepTheNodesActions) {
    RefPtr<Node> kept(node);
    node->runAction(RemoveSelf::create(false));
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // paused, off stage
    scene->addChild(node);
    // The move already took a step in the frame that removed the node, so 59 more frames complete
    // its 60 points.
    stepFrames(59);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

}  // namespace
