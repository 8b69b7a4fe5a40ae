/*
 * Two timed actions that set a ProgressTimer's percentage on each update by interpolating between
 * two stored ends. ProgressFromTo gets both ends at creation, while ProgressTo reads its first end
 * from the target when it starts.
 */
#include "engine/progress/ProgressActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/progress/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    return autoreleased(action);
}

ProgressFromTo* ProgressFromTo::copy() const { return create(getDuration(), m_from, m_to); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), m_to, m_from); }

void ProgressFromTo::update(float time) {
    // On a target that is not a ProgressTimer the cast gives null and the action changes nothing.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(interpolate(m_from, m_to, time));
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percentage;
    return autoreleased(action);
}

// The starting percentage is left out, because the copy reads its own in startWithTarget().
ProgressTo* ProgressTo::copy() const { return create(getDuration(), m_to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    m_from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float time) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(interpolate(m_from, m_to, time));
}

}  // namespace eng
