/*
 * Interval actions for a node's scale, rotation and skew. Starting one records the node's current
 * values, and update(t) writes absolute values computed from them, so another action changing the
 * same property meanwhile is overwritten rather than added. ScaleBy and SkewBy reuse the update of
 * their "to" class: they keep the factor or delta and work out the end value at each start. The
 * two rotations are separate, because only RotateTo looks for the shorter way.
 */
#include "engine/actions/ActionTransforms.h"

#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace eng {

// ---- ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : m_end(scaleX, scaleY) { initWithDuration(duration); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(interpolate(m_start.x, m_end.x, t));
    m_target->setScaleY(interpolate(m_start.y, m_end.y, t));
}

ScaleTo* ScaleTo::copy() const { return create(getDuration(), m_end.x, m_end.y); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

// The end scale of 1 given to the base is replaced in startWithTarget(), before any update uses
// it.
ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ScaleTo(duration, 1, 1), m_factor(factorX, factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the m_start that the base call has just read. A node at scale 2 with a factor of 4
    // ends at 8, and the reverse, with a factor of 0.25, brings it back to 2.
    m_end = {m_start.x * m_factor.x, m_start.y * m_factor.y};
}

// Passes the factor rather than m_end, which holds only for the scale this action started from.
ScaleBy* ScaleBy::copy() const { return create(getDuration(), m_factor.x, m_factor.y); }

ScaleBy* ScaleBy::reverse() const {
    // One zero factor is enough to refuse, since its reciprocal would be infinite. Callers have to
    // expect null.
    if (m_factor.x == 0 || m_factor.y == 0) {
        logPrint(LogPriority::Warn, "engine", "reverse: a scale by 0 cannot be undone");
        return nullptr;
    }
    return create(getDuration(), 1 / m_factor.x, 1 / m_factor.y);
}

// ---- RotateTo, RotateBy

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

RotateTo::RotateTo(float duration, float degrees) : m_end(degrees) { initWithDuration(duration); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns make no difference on screen: start within one turn and
    // take the shorter way.
    m_start = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign, so the difference lies between -360 and 360 and one correction brings
    // it within half a turn. From 350 to 10 it is -340, which becomes 20: the node turns through
    // 360 towards 370 and is set to 10 at the end. From 90 to 270 it is exactly 180 and stays
    // positive.
    m_turn = std::fmod(m_end - m_start, 360.0f);
    if (m_turn > 180) m_turn -= 360;
    if (m_turn < -180) m_turn += 360;
}

void RotateTo::update(float t) {
    // The turn may run through another whole turn than the target's, but it
    // ends on the angle asked for: screens compare it exactly.
    if (m_target) m_target->setRotation(t == 1 ? m_end : m_start + m_turn * t);
}

RotateTo* RotateTo::copy() const { return create(getDuration(), m_end); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

// The angle is not reduced to one turn, so 720 makes the node turn twice.
RotateBy::RotateBy(float duration, float degrees) : m_turn(degrees) { initWithDuration(duration); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Nothing is clamped: if easing takes t to 1.1, a turn of 90 stands at 99 for that moment.
    if (m_target) m_target->setRotation(m_start + m_turn * t);
}

RotateBy* RotateBy::copy() const { return create(getDuration(), m_turn); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -m_turn); }

// ---- SkewTo, SkewBy

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return autoreleased(new SkewTo(duration, skewX, skewY));
}

SkewTo::SkewTo(float duration, float skewX, float skewY) : m_end(skewX, skewY) { initWithDuration(duration); }

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = {target->getSkewX(), target->getSkewY()};
}

void SkewTo::update(float t) {
    if (!m_target) return;
    m_target->setSkewX(interpolate(m_start.x, m_end.x, t));
    m_target->setSkewY(interpolate(m_start.y, m_end.y, t));
}

SkewTo* SkewTo::copy() const { return create(getDuration(), m_end.x, m_end.y); }

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return autoreleased(new SkewBy(duration, deltaX, deltaY));
}

SkewBy::SkewBy(float duration, float deltaX, float deltaY) : SkewTo(duration, 0, 0), m_delta(deltaX, deltaY) {}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // Skew adds where scale multiplies, so the reverse is a plain negation and exists for a delta
    // of 0 too.
    m_end = m_start + m_delta;
}

// As with ScaleBy, the copy gets the delta and finds its own end when it starts.
SkewBy* SkewBy::copy() const { return create(getDuration(), m_delta.x, m_delta.y); }

SkewBy* SkewBy::reverse() const { return create(getDuration(), -m_delta.x, -m_delta.y); }

}  // namespace eng
