/*
 * A wait that changes nothing on the node, and a wrapper that drives an interval action by passing
 * it scaled time.
 */
#include "engine/actions/ActionTiming.h"

#include "engine/base/Log.h"

namespace eng {

// ---- DelayTime

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

DelayTime::DelayTime(float duration) { initWithDuration(duration); }

DelayTime* DelayTime::copy() const { return create(getDuration()); }

// ---- Speed

Speed* Speed::create(ActionInterval* inner, float speed) {
    // Refusing null here lets the other methods use m_inner unchecked, as the constructor is
    // private.
    if (!inner) {
        logPrint(LogPriority::Error, "engine", "Speed: no action to run");
        return nullptr;
    }
    return autoreleased(new Speed(inner, speed));
}

Speed::Speed(ActionInterval* inner, float speed) : m_inner(inner), m_speed(speed) {}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

// At speed 2 a frame of 0.5 s advances the inner action by 1 s. The speed is read at each step, so
// setSpeed() takes effect from the next one.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

Speed* Speed::copy() const {
    ActionInterval* inner = m_inner->copy();
    return inner ? create(inner, m_speed) : nullptr;
}

Speed* Speed::reverse() const {
    // An inner action without a reverse makes this one null as well.
    ActionInterval* inner = m_inner->reverse();
    return inner ? create(inner, m_speed) : nullptr;
}

}  // namespace eng
