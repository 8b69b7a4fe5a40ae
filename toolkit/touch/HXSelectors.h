#pragma once

// The member functions through which a touchable node reports to its target.
// Game code names its member with the matching macro, for example
// node->setOnClick(this, HX_TOUCH_HANDLER(Room::onPlateClick)).
namespace eng {
class Node;
class Ref;
class Touch;
}  // namespace eng
struct HXMoveEvent;

// Click, double click and touch-able.
using HXTouchHandler = void (eng::Ref::*)(eng::Node*, eng::Touch*);
// Before-moving: false skips the move step.
using HXTouchCheck = bool (eng::Ref::*)(eng::Node*, eng::Touch*);
// Moving, move-ended, touch-ended and touch-cancelled.
using HXMoveHandler = void (eng::Ref::*)(eng::Node*, HXMoveEvent*);
// Will-move-to: false vetoes the step; the callback may rewrite x and y.
using HXMoveCheck = bool (eng::Ref::*)(eng::Node*, HXMoveEvent*);
// Selected.
using HXSelectedHandler = void (eng::Ref::*)(eng::Node*);

#define HX_TOUCH_HANDLER(member) static_cast<HXTouchHandler>(&member)
#define HX_TOUCH_CHECK(member) static_cast<HXTouchCheck>(&member)
#define HX_MOVE_HANDLER(member) static_cast<HXMoveHandler>(&member)
#define HX_MOVE_CHECK(member) static_cast<HXMoveCheck>(&member)
#define HX_SELECTED_HANDLER(member) static_cast<HXSelectedHandler>(&member)
