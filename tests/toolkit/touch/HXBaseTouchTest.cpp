/*
 * Puts simulated fingers on touchable layers and compares what the recorder wrote down, and where
 * the layers ended up, with tables of expected results. The groups go from clicks and hit testing
 * through dragging, competing fingers and pinching to selection and dispatcher priority; their
 * aliases give the one fixture several suite names. Most tables build a new layer for each row and
 * remove it afterwards, so that no row inherits a position or a tap time. The id of the finger
 * being handled and the record of the selected node are shared by all toolkit nodes, so a test has
 * to end or cancel the touches it begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/base/AutoreleasePool.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/toolkit/support/HXTouchTest.h"

namespace {

using eng::Point;
using eng::Rect;
using hxtest::HXTouchTest;
using Events = std::vector<std::string>;

using HXBaseClick = HXTouchTest;

// The zone is a square, not a circle: 14.9 on both axes is about 21 points away and still clicks,
// while 15 on a single axis does not. Only the place where the finger lifts counts, so a stray to
// 40 that comes back to 14.9 is a click.
TEST_F(HXBaseClick, ClickZoneIsFifteenPointsOnEitherAxis) {
    struct Case {
        const char* what;
        std::vector<Point> path;  // offsets from the start
        bool clicks;
    };
    const Case cases[] = {
        {"tap in place", {}, true},
        {"14.9 right", {{14.9f, 0}}, true},
        {"15 right", {{15, 0}}, false},
        {"15 down", {{0, -15}}, false},
        {"14.9 on both axes", {{-14.9f, 14.9f}}, true},
        {"strays, comes back to 14.9", {{40, 0}, {14.9f, 0}}, true},
        {"comes near, ends far", {{10, 0}, {30, 30}}, false},
    };
    HXLayer* node = addLayer("A", {200, 200, 200, 200}, {});
    const Point start(300, 300);
    for (const Case& c : cases) {
        recorder->events.clear();
        std::vector<Point> path;
        for (const Point& p : c.path) path.push_back(start + p);
        stroke(1, start, path);
        waitMs(1000);  // no double clicks between rows
        EXPECT_EQ(recorder->count("click"), c.clicks ? 1u : 0u) << c.what;
        EXPECT_EQ(recorder->count("ended"), 1u) << c.what;
        EXPECT_EQ(node->getPosition(), Point(200, 200)) << "a node that is not movable stays";
    }
}

// A movable node ends a touch with either a click or a move-ended, not both. The 40 point drag
// leaves the click zone, so it gives move-ended. A node that is only movable reports move-ended
// even for a tap, and one that is only clickable reports nothing but the end after a drag.
TEST_F(HXBaseClick, EndOfATouchReportsClickThenMoveEndedThenTouchEnded) {
    struct Case {
        const char* what;
        bool click, move;
        float drag;
        Events expected;
    };
    const Case cases[] = {
        {"clickable and movable, dragged", true, true, 40, {"touchable A", "moveended A", "ended A"}},
        {"clickable and movable, tapped", true, true, 0, {"touchable A", "click A", "ended A"}},
        {"movable only, tapped", false, true, 0, {"touchable A", "moveended A", "ended A"}},
        {"clickable only, dragged", true, false, 40, {"touchable A", "ended A"}},
    };
    for (const Case& c : cases) {
        HXLayer* node = addLayer("A", {200, 200, 200, 200}, {c.click, c.move});
        recorder->events.clear();
        touchBegin(1, {300, 300});
        if (c.drag != 0) touchMove(1, {300 + c.drag, 300});
        touchEnd(1, {300 + c.drag, 300});
        // The filter drops the before, willmove and moving entries that the dragged movable row
        // produces as well.
        EXPECT_EQ(recorder->only({"touchable", "click", "moveended", "ended"}), c.expected) << c.what;
        node->removeFromParent();
        waitMs(1000);
    }
}

TEST_F(HXBaseClick, MovesReportBeforeMovingWillMoveToAndMovingInOrder) {
    HXLayer* node = addLayer("A", {200, 200, 200, 200}, {true, true});
    touchBegin(1, {300, 300});
    touchMove(1, {320, 310});
    touchEnd(1, {320, 310});
    // The coordinates are the node's new position, not the finger's: the finger goes by (20, 10),
    // so the corner goes from (200, 200) to (220, 210). The two checks come before the move
    // because either of them can still stop it.
    EXPECT_EQ(recorder->events, (Events{"touchable A", "before A", "willmove A 220,210", "moving A 220,210",
                                        "moveended A", "ended A"}));
    EXPECT_EQ(node->getPosition(), Point(220, 210));
}

// The first tap is reported as a click at once, without waiting to see whether another follows. A
// double click does not start the count afresh, so a third quick tap pairs with the second. The
// limit of 250 ms is inclusive.
TEST_F(HXBaseClick, DoubleClicksWithinTheInterval) {
    struct Case {
        const char* what;
        bool listensForDouble;
        std::vector<double> gapsMs;  // before each tap after the first
        Events expected;
    };
    const Case cases[] = {
        {"two quick taps", true, {200}, {"click A", "dblclick A"}},
        {"third quick tap is another double", true, {200, 200}, {"click A", "dblclick A", "dblclick A"}},
        {"250 ms is still a double", true, {250}, {"click A", "dblclick A"}},
        {"251 ms is two clicks", true, {251}, {"click A", "click A"}},
        {"no double-click callback", false, {100}, {"click A", "click A"}},
    };
    for (const Case& c : cases) {
        // Rows need no pause between them: the time of the last tap belongs to the node, and this
        // one has not been tapped yet.
        HXLayer* node = addLayer("A", {200, 200, 200, 200}, {});
        if (c.listensForDouble) node->setOnDblClick(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onDblClick));
        recorder->events.clear();
        stroke(1, {300, 300});
        for (double gap : c.gapsMs) {
            waitMs(gap);
            stroke(1, {300, 300});
        }
        EXPECT_EQ(recorder->only({"click", "dblclick"}), c.expected) << c.what;
        node->removeFromParent();
    }
}

TEST_F(HXBaseClick, CancelledTapReportsCancelledThenClickThenEnded) {
    addLayer("A", {200, 200, 200, 200}, {});
    touchBegin(1, {300, 300});
    touchCancel(1, {300, 300});
    // A cancel at the starting point still counts as a click, and the usual end follows it. Code
    // that must not react to a cancelled touch therefore can't rely on the click callback staying
    // silent.
    EXPECT_EQ(recorder->only({"cancelled", "click", "ended"}), (Events{"cancelled A", "click A", "ended A"}));
    EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1);
}

TEST_F(HXBaseClick, DisabledNodes) {
    HXLayer* node = addLayer("A", {200, 200, 200, 200}, {true, true});
    node->setEnabled(false, false);
    stroke(1, {300, 300});
    EXPECT_TRUE(recorder->events.empty()) << "a disabled node takes no touch";

    node->setEnabled(true, false);
    touchBegin(1, {300, 300});
    touchMove(1, {340, 300});
    // Disabling keeps new touches out but does not drop the one in progress, so whoever follows
    // the drag still hears that it ended.
    node->setEnabled(false, false);
    touchEnd(1, {340, 300});
    EXPECT_EQ(recorder->only({"click", "moveended", "ended"}), (Events{"moveended A", "ended A"}))
        << "disabled during the touch: no click, but the touch still ends";
}

TEST_F(HXBaseClick, CallbackSettersAndTheTarget) {
    HXLayer* node = HXLayer::create();
    node->setContentSize({100, 100});
    // Member functions are stored one by one, but the node has a single target for all of them.
    // This call keeps the function although there is no target to call it on yet.
    node->setOnClick(nullptr, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
    EXPECT_FALSE(node->clickAble) << "a null target leaves the flag";
    node->clickAble = true;
    scene->addChild(node);
    stroke(1, {50, 50});
    EXPECT_TRUE(recorder->events.empty()) << "no target: nothing is called";

    // Supplies the missing target and switches moveAble on, even though the moving function itself
    // is null. From here on the click function stored earlier has an object to run on.
    node->setOnMoving(recorder, nullptr);
    EXPECT_TRUE(node->moveAble);
    EXPECT_EQ(node->getEventTarget(), recorder);
    waitMs(1000);
    stroke(1, {50, 50});
    // The name is a question mark because this layer was never passed to listenTo.
    EXPECT_EQ(recorder->events, (Events{"click ?"})) << "the later target serves the earlier member function";
}

// ---- hit test

using HXBaseHitTest = HXTouchTest;

// The layer covers 200 to 300 on both axes, and its edges belong to it. A custom rectangle
// replaces that area instead of adding to it: {-50, -50, 20, 20} in node space lies at 150 to 170
// in the world, so (160, 160) hits and the layer's own middle no longer does. A world rectangle
// ignores where the node stands.
TEST_F(HXBaseHitTest, ContentRectCustomRectsAndVisibility) {
    struct Case {
        const char* what;
        std::function<void(HXLayer*, eng::Node*)> setUp;
        Point at;
        bool taken;
    };
    const Case cases[] = {
        {"inside", [](HXLayer*, eng::Node*) {}, {250, 250}, true},
        {"on the top right edge", [](HXLayer*, eng::Node*) {}, {300, 300}, true},
        {"outside", [](HXLayer*, eng::Node*) {}, {301, 250}, false},
        {"node-space rect, inside", [](HXLayer* n, eng::Node*) { n->setCustomizeTouchRect({-50, -50, 20, 20}, true); },
         {160, 160}, true},
        {"node-space rect, outside", [](HXLayer* n, eng::Node*) { n->setCustomizeTouchRect({-50, -50, 20, 20}, true); },
         {250, 250}, false},
        {"world rect", [](HXLayer* n, eng::Node*) { n->setCustomizeTouchRect({0, 0, 10, 10}, false); }, {5, 5}, true},
        {"cancelled rect",
         [](HXLayer* n, eng::Node*) {
             n->setCustomizeTouchRect({0, 0, 10, 10}, false);
             n->cancelCustomizeTouchRect();
         },
         {5, 5}, false},
        {"hidden ancestor", [](HXLayer*, eng::Node* parent) { parent->setVisible(false); }, {250, 250}, false},
        {"hidden ancestor, invisible-touchable",
         [](HXLayer* n, eng::Node* parent) {
             parent->setVisible(false);
             n->setInvisibleTouchAble(true);
         },
         {250, 250}, true},
        {"neither clickable nor movable", [](HXLayer* n, eng::Node*) { n->clickAble = false; }, {250, 250}, false},
    };
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        scene->addChild(parent);
        HXLayer* node = addLayer("A", {200, 200, 100, 100}, {}, parent);
        node->touchAble = true;  // keeps the delegate registered when clickAble goes
        // Runs once the layer is in the scene, so a row changes a node that is already registered.
        // This is how the last row tests the node's own refusal and not a missing registration.
        c.setUp(node, parent);
        recorder->events.clear();
        touchBegin(1, c.at);
        touchEnd(1, c.at);
        EXPECT_EQ(recorder->count("touchable"), c.taken ? 1u : 0u) << c.what;
        // Takes the layer out together with its parent, hidden or not, before the next row puts
        // another at the same place.
        parent->removeFromParent();
    }
}

// ---- dragging

using HXBaseDrag = HXTouchTest;

// An empty rectangle means no limit. Otherwise it bounds the node's position: {100, 50, 200, 0}
// allows x from 100 to 300 and only y = 50, so the layer snaps from y = 200 to 50 with the first
// step. Dragging by 500 would give x = 700 and stops at 300; dragging by -500 would give -300 and
// stops at 100.
TEST_F(HXBaseDrag, WillMoveToVetoesRewritesAndRectangleLimits) {
    struct Case {
        const char* what;
        Rect bounds;
        std::function<bool(eng::Node*, HXMoveEvent*)> willMoveTo;
        Point dragBy;
        Point expected;
        size_t movingEvents;
    };
    const Case cases[] = {
        {"free", {}, nullptr, {50, 30}, {250, 230}, 1},
        {"vetoed", {}, [](eng::Node*, HXMoveEvent*) { return false; }, {50, 30}, {200, 200}, 0},
        {"rewritten to a vertical line",
         {},
         [](eng::Node*, HXMoveEvent* e) {
             // The node goes to whatever the event holds after the callback returns, so writing x
             // back to its starting value leaves only the vertical part of the drag.
             e->x = 200;
             return true;
         },
         {50, 30}, {200, 230}, 1},
        {"rect of zero height, inside", {100, 50, 200, 0}, nullptr, {50, 30}, {250, 50}, 1},
        {"rect of zero height, past the right end", {100, 50, 200, 0}, nullptr, {500, 30}, {300, 50}, 1},
        {"rect of zero height, past the left end", {100, 50, 200, 0}, nullptr, {-500, -30}, {100, 50}, 1},
        {"moveAble cleared inside the callback",
         {},
         [](eng::Node* n, HXMoveEvent*) {
             // moveAble is looked at again after the callback: clearing it there drops the current
             // step too, although the callback answers true.
             dynamic_cast<HXBase*>(n)->moveAble = false;
             return true;
         },
         {50, 30}, {200, 200}, 0},
    };
    for (const Case& c : cases) {
        HXLayer* node = addLayer("A", {200, 200, 100, 100}, {false, true});
        node->setCustomizeMoveAbleRect(c.bounds);
        recorder->willMoveTo = c.willMoveTo;
        recorder->events.clear();
        stroke(1, {250, 250}, {Point(250, 250) + c.dragBy});
        EXPECT_EQ(node->getPosition(), c.expected) << c.what;
        EXPECT_EQ(recorder->count("moving"), c.movingEvents) << c.what;
        node->removeFromParent();
    }
}

TEST_F(HXBaseDrag, AxisLocksRelativeMovesAndBeforeMoving) {
    HXLayer* node = addLayer("A", {200, 200, 100, 100}, {false, true});
    node->moveAbleY = false;
    stroke(1, {250, 250}, {{260, 290}, {280, 300}});
    // The finger ends 30 to the right and 50 up; with y locked only the 30 arrives, added to 200.
    EXPECT_EQ(node->getPosition(), Point(230, 200));

    node->moveAbleY = true;
    node->setRelativeMove(true);
    touchBegin(1, {250, 250});
    touchMove(1, {260, 260});
    // The step before this one no longer matters: from (0, 0) only the last step of (10, 5) is
    // added.
    node->setPosition(0, 0);  // someone else moves it meanwhile
    touchMove(1, {270, 265});
    touchEnd(1, {270, 265});
    EXPECT_EQ(node->getPosition(), Point(10, 5)) << "relative moves add each step to the current position";

    // The layer now covers 10 to 110 by 5 to 105, so the finger at (20, 20) does land on it, and
    // the unchanged position comes from the refusal alone.
    recorder->allowMoves = false;
    stroke(1, {20, 20}, {{60, 60}});
    EXPECT_EQ(node->getPosition(), Point(10, 5)) << "before-moving false skips the step";

    node->moveAbleX = node->moveAbleY = false;
    recorder->allowMoves = true;
    recorder->events.clear();
    stroke(1, {20, 20}, {{60, 70}});
    // With both axes locked the moving callback still comes, which lets a node follow the finger
    // in its own way. The event then carries the touch point, as there is no new position to
    // report.
    EXPECT_EQ(recorder->only({"moving"}), (Events{"moving A 60,70"})) << "no axis: the event holds the touch";
    EXPECT_EQ(node->getPosition(), Point(10, 5));
}

TEST_F(HXBaseDrag, MoveEventDeltasAndDirectionTurns) {
    addLayer("A", {0, 0, 1000, 700}, {false, true});
    std::vector<HXMoveEvent> seen;
    recorder->willMoveTo = [&](eng::Node*, HXMoveEvent* e) {
        // Copies the event, because the test compares the values of earlier steps after later ones
        // have come in.
        seen.push_back(*e);
        return true;
    };
    touchBegin(1, {100, 100});
    touchMove(1, {150, 100});    // first move: +x, never a turn
    touchMove(1, {130, 100});    // -20: inside the dead zone, still +x
    touchMove(1, {109.5f, 90});  // -20.5: turns to -x at (130, 100), seen from the next event on
    touchMove(1, {100, 90});
    waitMs(120);
    touchEnd(1, {100, 90});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[1].turnDeltaX, 30) << "no turn yet: measured from the start";
    // Still measured from the start, 109.5 - 100, although this very step turns the direction: the
    // turning point is stored only after the event has been filled in. The next event gives 100 -
    // 130 = -30.
    EXPECT_FLOAT_EQ(seen[2].turnDeltaX, 9.5f);
    EXPECT_FLOAT_EQ(seen[3].turnDeltaX, -30) << "measured from where the direction changed";
    EXPECT_FLOAT_EQ(seen[2].stepDeltaX, -20.5f);
    EXPECT_FLOAT_EQ(seen[2].worldDeltaX, 9.5f);
    EXPECT_FLOAT_EQ(seen[2].worldDeltaY, -10);
    EXPECT_FLOAT_EQ(seen[2].maxDeltaX, 50) << "the largest movement so far";
    // The largest movement is kept without its sign: worldDeltaY is -10 in the same event.
    EXPECT_FLOAT_EQ(seen[2].maxDeltaY, 10);
    // Milliseconds from touch to release; the simulated clock advances only in the wait above, not
    // with the moves.
    EXPECT_EQ(recorder->lastEvent.elapsed, 120);
}

// A scene feeds the touch of the node it holds to a draggable copy: the copy
// has seen no touch begin, so it goes to the touch point itself in its own
// parent's space, and it reports the moves and the end it is handed.
TEST_F(HXBaseDrag, AnotherNodesTouchHandedToACopyMovesAndEndsIt) {
    struct Forwarder : eng::Ref {
        bool willMoveTo(eng::Node*, HXMoveEvent* e) {
            // Called straight on the copy, past the dispatcher, with the touch that belongs to the
            // held node. Nothing has prepared the copy for it, so it has no finger offset to keep.
            copy->touchMoved(e->touch, nullptr);
            return false;  // the held node stays
        }
        void ended(eng::Node*, HXMoveEvent* e) { copy->touchEnded(e->touch, nullptr); }
        HXBase* copy = nullptr;
    };
    // The held node's callbacks all go to the forwarder.
    HXLayer* held = HXLayer::create();
    held->setContentSize({100, 100});
    held->setPosition(100, 100);
    held->moveAble = true;
    scene->addChild(held);
    eng::Node* board = eng::Node::create();
    board->setPosition(500, 200);
    board->setScale(2);
    scene->addChild(board);
    HXLayer* copy = addLayer("B", {0, 0, 100, 100}, {false, true}, board);
    copy->setAutoRegisterTouchDelegate(false, false);  // it takes touches only through the scene
    // A node does not keep its callback target alive, so the test holds the forwarder itself until
    // the touch is over.
    eng::RefPtr<Forwarder> forwarder(eng::autoreleased(new Forwarder()));
    forwarder->copy = copy;
    held->setOnWillMoveTo(forwarder.get(), HX_MOVE_CHECK(Forwarder::willMoveTo));
    held->setOnTouchEnded(forwarder.get(), HX_MOVE_HANDLER(Forwarder::ended));

    touchBegin(1, {150, 150});
    touchMove(1, {160, 150});
    // The board stands at (500, 200) with scale 2: (160 - 500) / 2 = -170 and (150 - 200) / 2 =
    // -25. The next point gives (180 - 500) / 2 = -160 and (170 - 200) / 2 = -15.
    EXPECT_EQ(copy->getPosition(), Point(-170, -25)) << "the touch point in the board's space";
    touchMove(1, {180, 170});
    EXPECT_EQ(copy->getPosition(), Point(-160, -15));
    EXPECT_EQ(held->getPosition(), Point(100, 100));
    // A copy that is handed a touch must not claim or release the shared finger id, or other nodes
    // would start taking fingers while this one is still down.
    EXPECT_EQ(HXBase::getGlobalMovingTouchId(), 1) << "the finger stays the held node's";
    touchEnd(1, {180, 170});
    EXPECT_EQ(recorder->only({"moving", "moveended", "ended"}),
              (Events{"moving B -170,-25", "moving B -160,-15", "moveended B", "ended B"}));
    EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1);
}

// ---- one finger at a time

using HXBaseFingers = HXTouchTest;

TEST_F(HXBaseFingers, AnotherFingerWaitsWhileOneIsHandledUnlessTheNodeAllowsIt) {
    HXLayer* a = addLayer("A", {0, 0, 100, 100}, {});
    HXLayer* b = addLayer("B", {200, 0, 100, 100}, {});
    touchBegin(1, {50, 50});
    stroke(2, {250, 50});
    EXPECT_EQ(recorder->count("click"), 0u) << "B refuses a second finger";
    // The flag is read on the node that is asked to take the finger, not on the one holding the
    // first: A keeps its default and B gets through. Finger 1 stays with A, whose click follows
    // when it lifts.
    b->exclusiveMovingTouch = false;
    stroke(2, {250, 50});
    EXPECT_EQ(recorder->only({"click"}), (Events{"click B"}));
    touchEnd(1, {50, 50});
    b->exclusiveMovingTouch = true;
    stroke(3, {250, 50});
    EXPECT_EQ(recorder->only({"click"}), (Events{"click B", "click A", "click B"}));
    (void)a;
}

TEST_F(HXBaseFingers, LeavingTheSceneMidTouchFreesTheFingerForOthers) {
    for (bool autoRegister : {true, false}) {
        HXLayer* leaving = addLayer("A", {0, 0, 100, 100}, {});
        leaving->setAutoRegisterTouchDelegate(autoRegister, false);
        HXLayer* other = addLayer("B", {200, 0, 100, 100}, {});
        recorder->events.clear();

        touchBegin(1, {50, 50});
        ASSERT_EQ(HXBase::getGlobalMovingTouchId(), 1);
        // Keeps the layer valid across its removal, so that the dispatcher is given a live
        // pointer.
        leaving->retain();
        leaving->removeFromParent();
        // Its owner drops the delegate too, so this finger's end never reaches it.
        eng::Director::shared()->getTouchDispatcher()->removeDelegate(leaving);
        leaving->release();
        // The node has to give the finger id back when it leaves the scene, since no end of the
        // touch will reach it. Were the id still 1, B would refuse finger 2 just as in the test
        // above.
        EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1) << "autoRegister " << autoRegister;

        stroke(2, {250, 50});
        EXPECT_EQ(recorder->only({"click"}), (Events{"click B"})) << "autoRegister " << autoRegister;
        // Lifts the finger nobody owns any more, so that the second pass can put finger 1 down
        // again.
        touchEnd(1, {50, 50});
        other->removeFromParent();
    }
}

TEST_F(HXBaseFingers, DestroyedTargetIsNeverCalled) {
    HXLayer* node = addLayer("A", {0, 0, 100, 100}, {true, true});
    auto* gone = hxtest::Recorder::create();
    // Replaces the fixture's recorder as the target. That one is retained and would survive the
    // drain below, so it could not show what happens to a node whose target dies.
    gone->listenTo(node, "A");
    eng::AutoreleasePool::shared().drain();  // the only reference goes: the recorder is destroyed
    EXPECT_EQ(node->getEventTarget(), nullptr);
    stroke(1, {50, 50}, {{80, 80}});
    // Without a target nobody can veto, so the drag of 30 goes through as if the checks had
    // agreed.
    EXPECT_EQ(node->getPosition(), Point(30, 30)) << "the node still works without its target";
}

// ---- the second finger

using HXBasePinch = HXTouchTest;

TEST_F(HXBasePinch, PinchScalesByTheShareOfTheWindowWidthWithinTheBounds) {
    const float quarter = eng::Director::shared()->getWinSize().width / 4;
    struct Case {
        const char* what;
        float scaleX, scaleY;
        float spread;  // change of the finger distance
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {"a quarter window outward", 1, 1, quarter, 1.5f, 1.5f},
        {"a quarter window inward", 1, 1, -quarter, 0.5f, 0.5f},
        {"capped at 2", 1.8f, 1.8f, quarter, 2, 2},
        {"floored at 0.5", 0.6f, 0.6f, -quarter, 0.5f, 0.5f},
        {"mirrored keeps its sign", -1.8f, -1.8f, quarter, -2, -2},
        {"axes apart", -1, 0.8f, quarter, -1.5f, 1.2f},
    };
    for (const Case& c : cases) {
        HXLayer* node = addLayer("A", {0, 0, 1363, 768}, {});
        node->scaleAble = true;
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        scene->removeChild(node, false);  // re-enter so the flag registers the all-at-once delegate
        scene->addChild(node);
        recorder->events.clear();

        touchBegin(1, {300, 384});
        touchBegin(2, {700, 384});
        touchMove(2, {750, 384});            // the first step only measures
        touchMove(2, {750 + c.spread, 384});  // the second scales
        touchEnd(2, {750 + c.spread, 384});
        touchEnd(1, {300, 384});
        EXPECT_NEAR(node->getScaleX(), c.expectedX, 1e-5) << c.what;
        EXPECT_NEAR(node->getScaleY(), c.expectedY, 1e-5) << c.what;
        EXPECT_EQ(recorder->count("click"), 0u) << c.what << ": a pinched touch does not click";
        node->removeFromParent();
    }
}

// The first move of the second finger does not count, the next one sets the reference angle, and
// turning begins with the one after. For {45, 10, 100} that is 100 - 10 = 90 counterclockwise, and
// as node rotation grows clockwise, 90 is subtracted. The result wraps into one turn: 60 - 90
// gives 330, and 350 + 90 gives 80. In the last row the 0 is passed over, so 90 is the reference
// and the turn is only 10.
TEST_F(HXBasePinch, RotationFollowsTheSecondFingerAndWraps) {
    struct Case {
        const char* what;
        float rotation;
        std::vector<float> anglesDeg;  // directions of the second finger seen from the first
        float expected;
    };
    const Case cases[] = {
        {"10 to 100 degrees turns back by 90", 90, {45, 10, 100}, 0},
        {"below 0 wraps", 60, {45, 10, 100}, 330},
        {"above 360 wraps", 350, {45, 100, 10}, 80},
        {"a first angle of 0 counts as none", 50, {45, 0, 90, 100}, 40},
    };
    const Point first(600, 384);
    for (const Case& c : cases) {
        HXLayer* node = addLayer("A", {0, 0, 1363, 768}, {});
        node->rotateAble = true;
        node->setRotation(c.rotation);
        scene->removeChild(node, false);
        scene->addChild(node);

        touchBegin(1, first);
        touchBegin(2, {700, 384});
        for (float a : c.anglesDeg) {
            const float r = a * std::numbers::pi_v<float> / 180;
            touchMove(2, first + Point(200 * std::cos(r), 200 * std::sin(r)));
        }
        touchEnd(2, first);
        touchEnd(1, first);
        EXPECT_NEAR(node->getRotation(), c.expected, 1e-3) << c.what;
        node->removeFromParent();
    }
}

// Without either pinch flag the second finger is refused and the first still clicks. One flag is
// enough to suppress the click, but only scaleAble changes the scale. In the last row the node is
// neither clickable nor movable, so it holds no first finger for a second one to join.
TEST_F(HXBasePinch, SecondFingerStopsTheClickOnlyOnPinchableNodes) {
    struct Case {
        bool scaleAble, rotateAble, click, move;
        size_t clicks;
        float scaleAfter;
    };
    const Case cases[] = {
        {false, false, true, false, 1, 1},
        {true, false, true, false, 0, 1.5f},
        {false, true, true, false, 0, 1},
        {true, false, false, false, 0, 1},  // takes no first touch, so never pinches
    };
    const float quarter = eng::Director::shared()->getWinSize().width / 4;
    for (const Case& c : cases) {
        HXLayer* node = addLayer("A", {0, 0, 1363, 768}, {c.click, c.move});
        node->scaleAble = c.scaleAble;
        node->rotateAble = c.rotateAble;
        scene->removeChild(node, false);
        scene->addChild(node);
        recorder->events.clear();
        touchBegin(1, {300, 384});
        touchBegin(2, {700, 384});
        // One point of movement sets the reference distance; the quarter window that follows is
        // what scales to 1.5.
        touchMove(2, {701, 384});
        touchMove(2, {701 + quarter, 384});
        touchEnd(2, {701 + quarter, 384});
        touchEnd(1, {300, 384});
        EXPECT_EQ(recorder->count("click"), c.clicks) << "scale " << c.scaleAble << " rotate " << c.rotateAble;
        EXPECT_NEAR(node->getScale(), c.scaleAfter, 1e-5);
        node->removeFromParent();
        waitMs(1000);
    }
}

// ---- selection

using HXBaseSelection = HXTouchTest;

// At most one node stays selected in this mode. Selecting B first deselects A, and the selected
// callback comes for both changes, which is why A is listed again before B. Selection is settled
// before the click callback runs, so a click handler already sees the new state.
TEST_F(HXBaseSelection, SingleSelectionAcrossTwoNodes) {
    HXLayer* a = addLayer("A", {0, 0, 100, 100}, {});
    HXLayer* b = addLayer("B", {200, 0, 100, 100}, {});
    a->toggleSelectAble = b->toggleSelectAble = true;

    stroke(1, {50, 50});
    EXPECT_TRUE(a->getIsSelected());
    EXPECT_EQ(HXBase::getToggleSelectedObj(), a);
    recorder->events.clear();
    waitMs(1000);
    stroke(1, {250, 50});
    EXPECT_FALSE(a->getIsSelected());
    EXPECT_TRUE(b->getIsSelected());
    EXPECT_EQ(recorder->only({"selected", "click"}), (Events{"selected A", "selected B", "click B"}));

    waitMs(1000);
    stroke(1, {250, 50});
    EXPECT_FALSE(b->getIsSelected()) << "clicking again deselects";
    // The record names the node toggled last, not a node that is selected now; ask getIsSelected
    // before relying on it.
    EXPECT_EQ(HXBase::getToggleSelectedObj(), b) << "deselecting keeps the record";

    b->removeFromParent();
    // Frees B, whose last reference went with the scene, so that the check below sees a node that
    // is really gone. The shared record must not keep pointing at it.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(HXBase::getToggleSelectedObj(), nullptr) << "a destroyed node is forgotten";
}

// The 40 point drags are too long for clicks, so it is the end of the move that toggles here. With
// singleSelection off, selecting B leaves A alone.
TEST_F(HXBaseSelection, FinishedDragSelectsWithoutSingleSelection) {
    HXLayer* a = addLayer("A", {0, 0, 100, 100}, {true, true});
    HXLayer* b = addLayer("B", {200, 0, 100, 100}, {true, true});
    a->toggleSelectAble = b->toggleSelectAble = true;
    a->singleSelection = b->singleSelection = false;
    stroke(1, {50, 50}, {{90, 50}});
    stroke(1, {250, 50}, {{290, 50}});
    EXPECT_TRUE(a->getIsSelected());
    EXPECT_TRUE(b->getIsSelected());
}

// ---- priorities

using HXBaseDelegates = HXTouchTest;

TEST_F(HXBaseDelegates, NewTouchPriorityMovesARegisteredDelegate) {
    HXLayer* node = addLayer("A", {0, 0, 100, 100}, {});
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    node->setNewTouchPriority(-5);
    EXPECT_EQ(dispatcher->getPriority(node), -5);
    node->removeFromParent();
    // Off the scene the new value is only stored in the node. Changing the priority must not
    // register a node that has left, or it would receive touches while it is not shown.
    node->setNewTouchPriority(7);
    EXPECT_EQ(node->touchPriority, 7);
    EXPECT_FALSE(dispatcher->hasTargetedDelegate(node));
}

}  // namespace
