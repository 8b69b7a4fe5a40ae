/*
 * Gives actions their common behaviour: binding to a target, and turning time into calls of
 * update. An instant action passes 1 on each step and is then marked done, while an interval adds
 * up dt and passes the finished fraction, from 0 to 1. The copy and reverse defined here end in
 * the base versions that warn and return null, so a concrete kind has to supply its own.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Action* Action::copy() const {
    logPrint(LogPriority::Warn, "engine", "copy: this kind of action defines no copy");
    return nullptr;
}

Action* Action::reverse() const {
    logPrint(LogPriority::Warn, "engine", "reverse: this kind of action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
    ++m_run;
}

// Only the current target is cleared; m_originalTarget still holds the node of the last start.
void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// Negative values become 0, and so does NaN, because its comparison is false.
void FiniteTimeAction::setDuration(float duration) { m_duration = duration > 0 ? duration : 0; }

FiniteTimeAction* FiniteTimeAction::copy() const { return static_cast<FiniteTimeAction*>(Action::copy()); }

FiniteTimeAction* FiniteTimeAction::reverse() const { return static_cast<FiniteTimeAction*>(Action::reverse()); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    // Set before update, so the flag already holds while update runs.
    m_done = true;
    update(1);
}

ActionInstant* ActionInstant::copy() const { return static_cast<ActionInstant*>(FiniteTimeAction::copy()); }

// With no course in time to run backwards, the reverse is simply a copy, and null where copy gives
// null.
ActionInstant* ActionInstant::reverse() const { return copy(); }

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= getDuration(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared on each start, so a finished action can run again from the beginning.
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    const float duration = getDuration();
    // Stays 1 at the end and for a zero duration, which avoids dividing by 0 and makes the last
    // update exactly 1. With duration 2 and 0.5 elapsed, t is 0.25.
    float t = 1;
    if (duration > 0 && m_elapsed + kTimeEpsilon < duration) t = static_cast<float>(m_elapsed / duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

ActionInterval* ActionInterval::copy() const { return static_cast<ActionInterval*>(FiniteTimeAction::copy()); }

ActionInterval* ActionInterval::reverse() const { return static_cast<ActionInterval*>(FiniteTimeAction::reverse()); }

}  // namespace eng
