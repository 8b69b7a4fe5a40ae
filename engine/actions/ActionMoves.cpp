/*
 * Moves a node along a path by adding an offset for the progress t to a start position. PathMove
 * records the start and does the placing; the straight, jumping and Bezier moves supply only
 * offsetAt(). The variants that go to a point pass it to PathMove, and once the start is known
 * they turn it into the relative form offsetAt() expects. Their startWithTarget() therefore has to
 * call the base first.
 */
#include "engine/actions/ActionMoves.h"

#include <cmath>

#include "engine/actions/Easing.h"
#include "engine/node/Node.h"

namespace eng {

// ---- PathMove

PathMove::PathMove(float duration, std::optional<Point> end) : m_end(end) { initWithDuration(duration); }

void PathMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update sees no outside movement unless something
    // moved the node in between.
    m_start = m_last = target->getPosition();
}

// For example, a MoveBy of (100, 0) from (0, 0) places the node at (50, 0) at t = 0.5. If a drag
// then takes it to (50, 20), the start becomes (0, 20) and t = 0.75 gives (75, 20). A move with an
// end point skips this correction and overwrites the drag.
void PathMove::update(float t) {
    if (!m_target) return;
    // Whatever moved the node since our last placement carries the path along.
    if (!m_end) m_start += m_target->getPosition() - m_last;
    // The sum of start and offset can miss the end point by a rounding.
    m_last = t == 1 && m_end ? *m_end : m_start + offsetAt(t);
    m_target->setPosition(m_last);
}

// ---- MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return autoreleased(new MoveBy(duration, delta, std::nullopt));
}

MoveBy::MoveBy(float duration, const Point& delta, std::optional<Point> end)
    : PathMove(duration, end), m_delta(delta) {}

MoveBy* MoveBy::copy() const { return create(getDuration(), m_delta); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), -m_delta); }

MoveTo* MoveTo::create(float duration, const Point& position) { return autoreleased(new MoveTo(duration, position)); }

MoveTo::MoveTo(float duration, const Point& position) : MoveBy(duration, {}, position) {}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The end point is always set here, because the constructor passes it on. Computing the offset
    // at each start lets the action run again from elsewhere.
    m_delta = *endPosition() - startPosition();
}

MoveTo* MoveTo::copy() const { return create(getDuration(), *endPosition()); }

// ---- JumpBy, JumpTo

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps, std::nullopt));
}

JumpBy::JumpBy(float duration, const Point& delta, float height, unsigned jumps, std::optional<Point> end)
    : PathMove(duration, end), m_delta(delta), m_height(height), m_jumps(jumps) {}

Point JumpBy::offsetAt(float t) const {
    // Each hop is a parabola of the given height over its share of the time.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The factor 4 makes the peak equal the height, as hop * (1 - hop) is at most 0.25. With 2
    // jumps of height 50, t = 0.25 gives hop 0.5 and adds 50, while t = 0.5 gives hop 0 and
    // touches the line. With 0 jumps the path is straight.
    return {m_delta.x * t, m_delta.y * t + m_height * 4 * hop * (1 - hop)};
}

JumpBy* JumpBy::copy() const { return create(getDuration(), m_delta, m_height, m_jumps); }

// Only the offset changes sign; the height keeps its own, so the hops still rise on the way back.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -m_delta, m_height, m_jumps); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo::JumpTo(float duration, const Point& position, float height, unsigned jumps)
    : JumpBy(duration, {}, height, jumps, position) {}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = *endPosition() - startPosition();
}

JumpTo* JumpTo::copy() const { return create(getDuration(), *endPosition(), m_height, m_jumps); }

// ---- BezierBy, BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config, std::nullopt));
}

BezierBy::BezierBy(float duration, const BezierConfig& config, std::optional<Point> end)
    : PathMove(duration, end), m_path(config) {}

Point BezierBy::offsetAt(float t) const {
    const BezierConfig& p = m_path;
    // The curve begins at 0 because all points are relative to the start.
    return {cubicBezier(0, p.controlPoint1.x, p.controlPoint2.x, p.endPosition.x, t),
            cubicBezier(0, p.controlPoint1.y, p.controlPoint2.y, p.endPosition.y, t)};
}

BezierBy* BezierBy::copy() const { return create(getDuration(), m_path); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: control points swap, all measured
    // from the old end.
    const Point back = -m_path.endPosition;
    // With end (100, 0) and control points (20, 50) and (80, 50), the reverse has end (-100, 0)
    // and control points (-20, 50) and (-80, 50).
    return create(getDuration(), {back, m_path.controlPoint2 + back, m_path.controlPoint1 + back});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

BezierTo::BezierTo(float duration, const BezierConfig& config)
    : BezierBy(duration, {}, config.endPosition), m_absolute(config) {}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Point start = startPosition();
    // m_absolute stays untouched, so each start derives a new relative path from it.
    m_path = {m_absolute.endPosition - start, m_absolute.controlPoint1 - start, m_absolute.controlPoint2 - start};
}

// Copies the absolute points, since m_path is tied to where this action started.
BezierTo* BezierTo::copy() const { return create(getDuration(), m_absolute); }

}  // namespace eng
