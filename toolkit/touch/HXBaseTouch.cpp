// The touch handling of the mix-in: hit test, the single finger that
// clicks, selects or drags, the second finger that pinches or rotates, and
// the press effect.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "toolkit/touch/HXBase.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// A move within this many points of the start on both axes is still a click.
constexpr float kClickZone = 15;
// A drag step must exceed this many points on an axis to set its direction.
constexpr float kDirectionDeadZone = 20;

// Gives null when the set holds only the primary finger; with several others, the first in the
// set's order wins.
const eng::Touch* otherTouch(const eng::TouchSet& touches, int primaryId) {
    for (const eng::Touch* t : touches) {
        if (t && t->getID() != primaryId) return t;
    }
    return nullptr;
}

// Clamps the size of a scale into [low, high], keeping its sign.
float clampScale(float scale, float low, float high) {
    // Needs low <= high. With limits 0.5 and 2, a scale of -3 becomes -2, so a mirrored node stays
    // mirrored.
    return std::copysign(std::clamp(std::fabs(scale), low, high), scale);
}
}  // namespace

// A node without a parent has no space to convert into, so the last known point is given back and
// the finger seems to stand still.
eng::Point HXBase::parentLocation(eng::Touch* touch) {
    const eng::Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : m_lastParentLocation;
}

bool HXBase::containsTouchLocation(eng::Touch* touch) {
    const eng::Node* node = nodeInstance();
    // A custom rect replaces the content rect altogether. It is compared in node space or in world
    // space, depending on m_customizeTouchRectInNode.
    if (m_hasCustomizeTouchRect) {
        const eng::Point at = m_customizeTouchRectInNode ? node->convertTouchToNodeSpace(touch) : touch->getLocation();
        return m_customizeTouchRect.containsPoint(at);
    }
    return getContentRectNotTransform().containsPoint(node->convertTouchToNodeSpace(touch));
}

bool HXBase::pressEffectApplies() const {
    const bool suffix = m_selectedSpriteSuffix.has_value();
    // A suffix counts as an effect of its own, so a clickable node that has one gets the press
    // look even with clickEffect off.
    return (clickAble && (clickEffect || suffix)) || (moveAble && (moveEffect || suffix));
}

bool HXBase::touchBegan(eng::Touch* touch, eng::Event*) {
    eng::Node* node = nodeInstance();
    if (!clickAble && !moveAble) return false;
    if (!m_enabled) return false;
    if (!m_invisibleTouchAble && !HXUtils::isVisibleInParent(node)) return false;
    const int id = touch->getID();
    // The id is shared by all nodes: while one finger is held, a node with exclusiveMovingTouch
    // refuses any other finger, but may still take the same one.
    if (s_globalMovingTouchId != -1 && s_globalMovingTouchId != id && exclusiveMovingTouch) return false;
    // A node follows one primary finger; further ones reach it only through the touch set methods.
    if (m_touchActive || m_multiTouched) return false;
    if (!containsTouchLocation(touch)) return false;

    // The ids, start points and time are all recorded before the effect and the callback run, so
    // both find a complete touch state.
    m_trackedTouchId = s_globalMovingTouchId = m_primaryTouchId = id;
    m_touchActive = true;
    m_dragParent.reset(node->getParent());
    m_beganNodePosition = node->getPosition();
    m_beganWorldLocation = m_lastWorldLocation = m_turnWorldLocation = touch->getLocation();
    m_beganParentLocation = m_lastParentLocation = parentLocation(touch);
    m_maxWorldDelta = {};
    m_beganTime = HXUtils::millisecond();
    m_firstMove = true;
    m_lastPinchDistance = m_lastPinchAngle = 0;
    if (pressEffectApplies()) setEffect(true);
    m_maybeClick = true;
    doEventTouchAble(node, touch);
    return true;
}

// Rebases a running drag when the node was moved to another parent, since stored points in the old
// parent's space no longer fit. Example on one axis: if the start converts to 10, the last point
// to 30 and the node stands at 100, the start position becomes 80. A finger at 35 then proposes 80
// + 35 - 10 = 105, five points on, without a jump.
void HXBase::followNewParent() {
    eng::Node* node = nodeInstance();
    eng::Node* parent = node->getParent();
    if (!m_touchActive || !parent || parent == m_dragParent.get()) return;
    m_dragParent.reset(parent);
    m_beganParentLocation = parent->convertToNodeSpace(m_beganWorldLocation);
    m_lastParentLocation = parent->convertToNodeSpace(m_lastWorldLocation);
    // Where the node stands now is where the finger's last point holds it.
    m_beganNodePosition = node->getPosition() - (m_lastParentLocation - m_beganParentLocation);
}

void HXBase::touchLost(eng::Touch* touch) {
    // Another finger's loss must not end the touch this node is following.
    if (!touch || touch->getID() != m_trackedTouchId) return;
    // No end comes to take the press look away.
    if (pressEffectApplies()) setEffect(m_isSelected);
    resetVariable();
}

void HXBase::touchMoved(eng::Touch* touch, eng::Event*) {
    followNewParent();
    eng::Node* node = nodeInstance();
    const eng::Point world = touch->getLocation();
    const eng::Point parent = parentLocation(touch);
    // While pinching, the first finger neither clicks nor drags, but its last points are still
    // stored below, because touchesMoved measures the second finger against them.
    if (!m_pinching) {
        // Worked out afresh on each move, so a finger that strays 20 points and returns counts as
        // a click again, unless a second finger took part. Exactly 15 points is already outside.
        m_maybeClick = !m_multiTouched && std::fabs(world.x - m_beganWorldLocation.x) < kClickZone &&
                       std::fabs(world.y - m_beganWorldLocation.y) < kClickZone;
        // A false result skips the drag and the press look change for this move; the last points
        // are still updated.
        bool stepDone = doEventBeforeMoving(node, touch);
        if (stepDone && moveAble) {
            // Built before the last points are overwritten, because its step deltas are measured
            // from them.
            std::unique_ptr<HXMoveEvent> event = newTouchEndedEvent(touch);

            // Steps of up to 20 points keep the old direction, so jitter does not count as a turn.
            // With x steps of 25, -10 and -30, the direction flips only at -30, and the turning
            // point is where the finger stood before that step. The record above is already
            // filled, so its turn deltas still count from the earlier turning point.
            const eng::Point step = world - m_lastWorldLocation;
            bool directionX = m_directionX, directionY = m_directionY;
            if (step.x > kDirectionDeadZone) directionX = true;
            if (step.x < -kDirectionDeadZone) directionX = false;
            if (step.y > kDirectionDeadZone) directionY = true;
            if (step.y < -kDirectionDeadZone) directionY = false;
            // The first move has no earlier direction to turn from.
            if (!m_firstMove && (directionX != m_directionX || directionY != m_directionY))
                m_turnWorldLocation = m_lastWorldLocation;
            m_directionX = directionX;
            m_directionY = directionY;
            m_firstMove = false;

            if (moveAbleX || moveAbleY) {
                // Relative mode adds each step to where the node is now; otherwise the whole
                // finger path is added to the start position. They differ at a limit: with a
                // maximum of 100, a start at 90 and a finger going +30, both stop at 100. When the
                // finger comes back 10, relative mode gives 90, while the other still proposes 110
                // and stays at 100.
                eng::Point proposed = m_relativeMove ? node->getPosition() : m_beganNodePosition;
                const eng::Point from = m_relativeMove ? m_lastParentLocation : m_beganParentLocation;
                if (moveAbleX) proposed.x += parent.x - from.x;
                if (moveAbleY) proposed.y += parent.y - from.y;
                const eng::Rect& bounds = customizeMoveAbleRect;
                // A rect with both sizes zero means no limits. If just one size is zero, that axis
                // is pinned to the rect's origin.
                if (bounds.size.width != 0 || bounds.size.height != 0) {
                    proposed.x = std::clamp(proposed.x, bounds.getMinX(), bounds.getMaxX());
                    proposed.y = std::clamp(proposed.y, bounds.getMinY(), bounds.getMaxY());
                }
                // From here x and y hold the proposed node position instead of the finger's. The
                // node is placed from the record after the callback has returned.
                event->x = proposed.x;
                event->y = proposed.y;
                // The callback may also clear moveAble to veto the step.
                if (doEventWillMoveTo(node, event.get()) && moveAble) {
                    node->setPosition(event->x, event->y);
                    doEventMoving(node, event.get());
                } else {
                    stepDone = false;
                }
            } else {
                // With both axes locked the node stays put, and the callback gets the finger's
                // position in x and y.
                doEventMoving(node, event.get());
            }
        }
        // Nodes that can be moved are left out, so they keep the press look for the whole drag.
        if (stepDone && clickAble && !m_maybeClick && !moveAble &&
            (clickEffect || m_selectedSpriteSuffix.has_value())) {
            // A click can no longer happen: the press look goes.
            setEffect(m_isSelected);
        }
    }
    // Must stay last: the step, the turning point and the re-parenting above all need the previous
    // points.
    m_lastParentLocation = parent;
    m_lastWorldLocation = world;
}

void HXBase::touchEnded(eng::Touch* touch, eng::Event*) {
    eng::Node* node = nodeInstance();
    // A selected node keeps the press look after the finger lifts.
    if (pressEffectApplies()) setEffect(m_isSelected);
    if (clickAble && m_maybeClick && !m_multiTouched && m_enabled) {
        if (toggleSelectAble) setIsSelected(!m_isSelected);
        const int64_t now = HXUtils::millisecond();
        // A double click replaces the second click, not the first. With an interval of 300 ms,
        // clicks at 0, 200 and 400 report click, double click, double click, since each one
        // restarts the interval.
        if (now - m_lastClickTime <= dblClickInterval && m_onDblClick) {
            doEventDblClick(node, touch);
        } else {
            doEventClick(node, touch);
        }
        m_lastClickTime = now;
    }
    // Must be built while m_touchActive is still set: followNewParent does nothing afterwards, and
    // a click callback may have changed the parent.
    std::unique_ptr<HXMoveEvent> event = newTouchEndedEvent(touch);
    // A node that is also clickable reports a move end only if the touch was no click; one that
    // can only be moved reports it even when the finger never moved.
    if (moveAble && (!m_maybeClick || !clickAble)) {
        if (toggleSelectAble) setIsSelected(true);
        doEventMoveEnded(node, event.get());
    }
    // The touch state is cleared before the last callback, which therefore finds the node free
    // again.
    releaseGlobalTouch();
    m_trackedTouchId = -1;
    m_touchActive = false;
    m_multiTouched = false;
    doEventTouchEnded(node, event.get());
}

void HXBase::touchCancelled(eng::Touch* touch, eng::Event* event) {
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "touchCancelled", "touch cancelled");
    std::unique_ptr<HXMoveEvent> record = newTouchEndedEvent(touch);
    doEventTouchCancelled(nodeInstance(), record.get());
    // Freed here because touchEnded builds a record of its own.
    record.reset();
    touchEnded(touch, event);
}

// Fills the record for moves and cancels as well as ends. Besides reading state it raises the
// largest distances so far: a finger that went 50 right and came back to 10 has worldDeltaX 10 and
// maxDeltaX 50. Here x and y are the finger in the parent's space, and elapsed is in milliseconds.
std::unique_ptr<HXMoveEvent> HXBase::newTouchEndedEvent(eng::Touch* touch) {
    followNewParent();
    const eng::Point world = touch->getLocation();
    const eng::Point parent = parentLocation(touch);
    auto event = std::make_unique<HXMoveEvent>();
    event->x = parent.x;
    event->y = parent.y;
    event->deltaX = parent.x - m_beganParentLocation.x;
    event->deltaY = parent.y - m_beganParentLocation.y;
    event->worldDeltaX = world.x - m_beganWorldLocation.x;
    event->worldDeltaY = world.y - m_beganWorldLocation.y;
    m_maxWorldDelta.x = std::max(m_maxWorldDelta.x, std::fabs(event->worldDeltaX));
    m_maxWorldDelta.y = std::max(m_maxWorldDelta.y, std::fabs(event->worldDeltaY));
    event->maxDeltaX = m_maxWorldDelta.x;
    event->maxDeltaY = m_maxWorldDelta.y;
    event->elapsed = HXUtils::millisecond() - m_beganTime;
    event->touch = touch;
    event->stepDeltaX = world.x - m_lastWorldLocation.x;
    event->stepDeltaY = world.y - m_lastWorldLocation.y;
    event->turnDeltaX = world.x - m_turnWorldLocation.x;
    event->turnDeltaY = world.y - m_turnWorldLocation.y;
    return event;
}

// ---- the second finger

void HXBase::touchesBegan(const eng::TouchSet& touches, eng::Event*) {
    // A second finger counts only on top of a running first touch, and only if the node can scale
    // or rotate.
    if (!m_touchActive || !(scaleAble || rotateAble)) return;
    if (!otherTouch(touches, m_primaryTouchId)) return;
    m_maybeClick = false;
    m_pinching = true;
    m_multiTouched = true;
}

void HXBase::touchesMoved(const eng::TouchSet& touches, eng::Event*) {
    if (!m_touchActive || !m_pinching) return;
    const eng::Touch* second = otherTouch(touches, m_primaryTouchId);
    // The set may hold the first finger alone; touchMoved has that one's position.
    if (!second) return;
    const eng::Point q = second->getLocation();
    const double vx = static_cast<double>(q.x) - m_lastWorldLocation.x;
    const double vy = static_cast<double>(q.y) - m_lastWorldLocation.y;
    const double distance = std::hypot(vx, vy);
    // Zero means no baseline yet: the first move of a pinch only stores the distance, so the node
    // does not jump.
    if (m_lastPinchDistance == 0) {
        m_lastPinchDistance = distance;
        return;
    }
    eng::Node* node = nodeInstance();
    if (scaleAble) {
        const double width = eng::Director::shared()->getWinSize().width;
        // Each move scales by the change since the last one. In a window 1000 wide, fingers
        // spreading by 50 give 1 + 2 * 50 / 1000 = 1.1.
        const auto factor = static_cast<float>(1 + 2 * (distance - m_lastPinchDistance) / width);
        const float scaleX = clampScale(factor * node->getScaleX(), minScale, maxScale);
        // Unequal scales are multiplied and clamped separately, which keeps a stretched node's
        // proportions until one axis reaches a limit.
        if (node->getScaleX() == node->getScaleY()) {
            node->setScale(scaleX);
        } else {
            const float scaleY = clampScale(factor * node->getScaleY(), minScale, maxScale);
            node->setScaleX(scaleX);
            node->setScaleY(scaleY);
        }
    }
    // A zero-length vector has no direction: the rotation stays.
    if (rotateAble && distance > 0) {
        double angle = std::atan2(vy, vx) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        // A tiny negative angle plus 360 can round to exactly 360, which must count as 0.
        if (angle >= 360) angle -= 360;
        if (m_lastPinchAngle == 0) {
            m_lastPinchAngle = angle;
        } else {
            // The wrap also covers the finger crossing the zero direction: from 359 to 1 with a
            // rotation of 100 gives 100 + 358 = 458, then 98, the same as a turn of 2 degrees.
            double rotation = node->getRotation() - (angle - m_lastPinchAngle);
            if (rotation > 360) rotation -= 360;
            if (rotation < 0) rotation += 360;
            node->setRotation(static_cast<float>(rotation));
            m_lastPinchAngle = angle;
        }
    }
    // Stored even when the scale was clamped, so reversing the pinch takes effect at once.
    m_lastPinchDistance = distance;
}

void HXBase::touchesEnded(const eng::TouchSet&, eng::Event*) {
    // multiTouched stays until the first finger ends, so it no longer clicks.
    m_pinching = false;
    // Back to zero, so the next pinch takes new baselines.
    m_lastPinchDistance = m_lastPinchAngle = 0;
}

void HXBase::touchesCancelled(const eng::TouchSet&, eng::Event*) {
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "touchesCancelled", "touches cancelled");
    resetVariable();
}

// ---- press effect and selection

void HXBase::setEffect(bool on) {
    if (m_selectedSpriteSuffix) {
        if (on) {
            loadSpriteTextureAddSuffix(m_selectedSpriteSuffix->c_str(), m_selectedFileName.c_str(),
                                       m_selectedAsyncLoad);
        } else {
            loadSpriteTextureRemoveSuffix(m_selectedSpriteSuffix->c_str(), m_selectedAsyncLoad);
        }
    }
    if (selectedFrameEnabled) showSelectedFrame(on);
    // Off means plain white and, below, full opacity, not the values the node had before the
    // press.
    if (colorEffect) setColor2(on ? pressColor : eng::Color3B::white());
    if (opacityEffect) setOpacity2(on ? pressOpacity : 255);
}

void HXBase::setIsSelected(bool selected) {
    m_isSelected = selected;
    setEffect(selected);
    if (selected && toggleSelectAble && singleSelection) {
        // The recursion ends after one level, because a call with false skips this block. The old
        // node thus reports its deselection before this one reports its selection.
        if (s_toggleSelectedObj && s_toggleSelectedObj != this) s_toggleSelectedObj->setIsSelected(false);
        s_toggleSelectedObj = this;
    }
    doEventSelected(nodeInstance());
}
