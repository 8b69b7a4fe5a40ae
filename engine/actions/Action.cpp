#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = duration;
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1;
    if (m_duration > 0 && m_elapsed + kTimeEpsilon < m_duration) t = static_cast<float>(m_elapsed / m_duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace eng
