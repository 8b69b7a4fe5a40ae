// Covers the helpers the scene base gives every stage (PBaseLayout.cpp,
// PBaseTools.cpp): layout look-ups that log a missing name once, the set-up
// of a tool, and delayed calls a stage can cancel.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "tests/shell/bases/BaseTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace shelltest {
namespace {

using eng::Point;

// A stage whose tools and calls write down what reaches it.
class HelperStage : public TestStageTwo {
public:
    void onTouch(eng::Node*, eng::Touch*) { ++touches; }
    void onMoving(eng::Node*, HXMoveEvent*) { ++moves; }
    void onEnded(eng::Node*, HXMoveEvent*) { ++ends; }
    void onClick(eng::Node*, eng::Touch*) { ++clicks; }
    void onCall() { ++calls; }
    int touches = 0, moves = 0, ends = 0, clicks = 0, calls = 0;
};

// Puts a HelperStage into the running scene and drives it with look-ups, touches and the clock.
// The stage's counters tell which callbacks arrived, and a LogCapture tells what was reported.
class PBaseStageHelpersTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        // The pool owns the new stage until addChild makes the scene an owner. The plain pointer
        // is therefore good for as long as the stage stays in the scene.
        stage = eng::autoreleased(new HelperStage());
        ASSERT_TRUE(stage->init());
        eng::Director::shared()->getRunningScene()->addChild(stage);
        stepFrames(1);
    }
    HelperStage* stage = nullptr;
};

TEST_F(PBaseStageHelpersTest, ALookUpFindsItsKindAndLogsAMissingNameOnce) {
    // The capture has to exist before the first look-up, because a missing name is reported once
    // and that line would otherwise be lost.
    eng::LogCapture log;
    EXPECT_EQ(stage->layoutSprite("cup"), stage->part("cup"));
    // The second argument is the number and the third its width, filled up with zeros: 1 at width
    // 2 gives cup01, 1 at width 1 gives cup1, and 7 at width 3 gives cup007.
    EXPECT_EQ(stage->layoutSprite("cup", 1, 2), stage->part("cup01"));
    EXPECT_EQ(stage->layoutSprite("cup", 1, 1), stage->part("cup1"));
    EXPECT_EQ(stage->layoutLayer("box"), stage->part("box"));
    EXPECT_EQ(stage->layoutNode("box"), stage->part("box"));
    EXPECT_EQ(log.count("has no"), 0u);

    EXPECT_EQ(stage->layoutSprite("teapot"), nullptr);
    EXPECT_EQ(stage->layoutSprite("teapot"), nullptr);
    EXPECT_EQ(stage->layoutSprite("cup", 7, 3), nullptr);
    // The name exists here but belongs to another kind of node. The result is null and a line is
    // logged, as for a name that is not in the layout.
    EXPECT_EQ(stage->layoutSprite("box"), nullptr) << "a panel is no sprite";
    EXPECT_EQ(stage->layoutSkeleton("cup"), nullptr);
    EXPECT_EQ(log.count("has no sprite named \"teapot\""), 1u) << "once per name";
    EXPECT_EQ(log.count("has no sprite named \"cup007\""), 1u);
    EXPECT_EQ(log.count("has no sprite named \"box\""), 1u);
    EXPECT_EQ(log.count("has no skeleton named \"cup\""), 1u);
    EXPECT_TRUE(log.contains(kTestActivityLayout)) << "the line names the layout";

    EXPECT_TRUE(stage->layoutHas({"cup", "spoon", "finger"}));
    // The check goes on after the first missing name: pot alone already makes the result false,
    // yet lid is looked up and logged too.
    EXPECT_FALSE(stage->layoutHas({"cup", "pot", "lid"}));
    EXPECT_EQ(log.count("has no node named \"pot\""), 1u);
    EXPECT_EQ(log.count("has no node named \"lid\""), 1u) << "every missing name is reported";
    expectErrorLine("has no");
}

TEST_F(PBaseStageHelpersTest, AToolIsSetUpWithItsHomeItsPriorityAndItsCallbacks) {
    auto* spoon = dynamic_cast<HXSprite*>(stage->part("spoon"));
    ASSERT_NE(spoon, nullptr);
    // A mirrored scale, so that the check below proves that the sign is saved with the size. A
    // saved 0.5 would turn the spoon round when it is put back.
    spoon->setScaleX(-0.5f);
    // Leaves out movable and the priority, so the checks below also cover their defaults: the tool
    // can be dragged and gets kToolTouchPriority. Position, scale and z-order are saved at this
    // moment, so they must be right before the call.
    ASSERT_TRUE(stage->setUpTool(spoon, {.touchAble = HX_TOUCH_HANDLER(HelperStage::onTouch),
                                         .moving = HX_MOVE_HANDLER(HelperStage::onMoving),
                                         .touchEnded = HX_MOVE_HANDLER(HelperStage::onEnded)}));
    EXPECT_TRUE(spoon->moveAble);
    EXPECT_TRUE(spoon->swallowsTouches);
    EXPECT_EQ(spoon->touchPriority, PBase::kToolTouchPriority);
    EXPECT_EQ(spoon->getSavedPosition(), spoon->getPosition());
    EXPECT_FLOAT_EQ(spoon->getSavedScaleX(), -0.5f);
    EXPECT_EQ(spoon->getSavedZOrder(), spoon->getZOrder());

    // Touches are given in world coordinates, while the spoon's own position is relative to its
    // parent.
    const Point home = eng::worldPositionOf(spoon);
    touchBegin(1, home);
    stepFrames(1);
    touchMove(1, home + Point(40, 30));
    stepFrames(1);
    // The finger lifts where the last move left it, so the gesture is one touch, one move and one
    // end, and the spoon has moved by exactly (40, 30).
    touchEnd(1, home + Point(40, 30));
    EXPECT_EQ(stage->touches, 1);
    EXPECT_EQ(stage->moves, 1);
    EXPECT_EQ(stage->ends, 1);
    EXPECT_EQ(eng::worldPositionOf(spoon), home + Point(40, 30)) << "it follows the finger";

    auto* cup = dynamic_cast<HXSprite*>(stage->part("cup"));
    ASSERT_TRUE(stage->setUpTool(cup, {.click = HX_TOUCH_HANDLER(HelperStage::onClick), .movable = false}, -30));
    EXPECT_FALSE(cup->moveAble);
    EXPECT_EQ(cup->touchPriority, -30);
    tap(cup);
    EXPECT_EQ(stage->clicks, 1);

    eng::LogCapture log;
    // Null and a plain node are both refused with false and one log line each, so a caller can
    // pass a failed look-up and test the result.
    EXPECT_FALSE(stage->setUpTool(nullptr, {}));
    EXPECT_FALSE(stage->setUpTool(eng::Node::create(), {}));
    EXPECT_EQ(log.count("cannot be a tool"), 2u);
    expectErrorLine("cannot be a tool");
}

TEST_F(PBaseStageHelpersTest, ARetiredToolIsNeitherDraggedNorTappedAndReportsNothingUntilSetUpAgain) {
    auto* spoon = dynamic_cast<HXSprite*>(stage->part("spoon"));
    ASSERT_NE(spoon, nullptr);
    const HelperStage::ToolHandlers handlers{.touchAble = HX_TOUCH_HANDLER(HelperStage::onTouch),
                                             .moving = HX_MOVE_HANDLER(HelperStage::onMoving),
                                             .touchEnded = HX_MOVE_HANDLER(HelperStage::onEnded),
                                             .click = HX_TOUCH_HANDLER(HelperStage::onClick)};
    ASSERT_TRUE(stage->setUpTool(spoon, handlers));
    const Point home = eng::worldPositionOf(spoon);

    // Retired while the finger drags it: the drag and its end go unheard.
    touchBegin(1, home);
    stepFrames(1);
    touchMove(1, home + Point(40, 30));
    stepFrames(1);
    // Retiring takes effect in the middle of a gesture. The second move of the finger neither
    // counts nor shifts the spoon, and the missing end means that code waiting for touchEnded gets
    // no call for this drag.
    stage->retireTool(spoon);
    touchMove(1, home + Point(80, 60));
    stepFrames(1);
    touchEnd(1, home + Point(80, 60));
    EXPECT_EQ(stage->moves, 1);
    EXPECT_EQ(stage->ends, 0);
    EXPECT_EQ(eng::worldPositionOf(spoon), home + Point(40, 30)) << "left where the drag stopped";
    tap(spoon);
    // The 1 comes from the start of the drag; the tap on the retired spoon added nothing.
    EXPECT_EQ(stage->touches, 1);
    EXPECT_EQ(stage->clicks, 0);

    // Setting the tool up again brings its callbacks back. The spoon now lies where the drag
    // stopped, and the tap adds one touch and one click to the earlier counts.
    ASSERT_TRUE(stage->setUpTool(spoon, handlers));
    tap(spoon);
    EXPECT_EQ(stage->touches, 2);
    EXPECT_EQ(stage->clicks, 1);
    stage->retireTool(eng::Node::create());  // no mix-in: nothing
}

TEST_F(PBaseStageHelpersTest, ADelayedCallComesOnTheClockOnceAndATagCancelsOrReplacesIt) {
    constexpr int kTip = 3;
    constexpr int kOther = 4;
    stage->callAfter(0.5f, ENG_CALLFUNC(HelperStage::onCall), kTip);
    // The call is due at 0.5 s: at 0.45 s it has not come, at 0.55 s it has.
    stepTime(0.45);
    EXPECT_EQ(stage->calls, 0);
    stepTime(0.1);
    EXPECT_EQ(stage->calls, 1);
    stepTime(1);
    EXPECT_EQ(stage->calls, 1) << "once";

    stage->callAfter(0.5f, ENG_CALLFUNC(HelperStage::onCall), kTip);
    stage->callAfter(0.5f, ENG_CALLFUNC(HelperStage::onCall), kOther);
    // Both calls share one callback and one due time, so the tag alone decides which is dropped.
    // One of the two arrives and the total goes from 1 to 2.
    stage->cancelCall(kTip);
    stepTime(0.6);
    EXPECT_EQ(stage->calls, 2) << "only the other tag's call";

    // Re-armed before it is due: the later one replaces it.
    stage->callAfter(0.5f, ENG_CALLFUNC(HelperStage::onCall), kTip);
    stepTime(0.4);
    // Armed again at 0.4 s, the call is now due at 0.9 s. At 0.8 s nothing has come, though the
    // first was due at 0.5 s; at 1.0 s one call has arrived, and the last second brings no other.
    stage->callAfter(0.5f, ENG_CALLFUNC(HelperStage::onCall), kTip);
    stepTime(0.4);
    EXPECT_EQ(stage->calls, 2);
    stepTime(0.2);
    EXPECT_EQ(stage->calls, 3);
    stepTime(1);
    EXPECT_EQ(stage->calls, 3);
}

}  // namespace
}  // namespace shelltest
