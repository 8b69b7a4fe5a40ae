/*
 * Draws a delay length at creation and again at each start; a copy gets the same bounds but its
 * own draw.
 */
#include "toolkit/actions/HXActionDelayTimeRandom.h"

#include "toolkit/utils/HXUtils.h"

HXActionDelayTimeRandom* HXActionDelayTimeRandom::create(float minDuration, float maxDuration) {
    auto* action = new HXActionDelayTimeRandom();
    action->m_minDuration = minDuration;
    action->m_maxDuration = maxDuration;
    action->initWithDuration(action->getNewDuration());
    return eng::autoreleased(action);
}

HXActionDelayTimeRandom* HXActionDelayTimeRandom::copy() const { return create(m_minDuration, m_maxDuration); }

float HXActionDelayTimeRandom::getNewDuration() const {
    // Bounds 1 and 1.5 give 5000 steps, so the draw is 0 to 4999 and the longest delay 1.4999.
    const int steps = static_cast<int>((m_maxDuration - m_minDuration) * 10000);
    return m_minDuration + static_cast<float>(HXUtils::randomInt(steps)) / 10000;
}

void HXActionDelayTimeRandom::startWithTarget(eng::Node* target) {
    // Must precede the base start, which then runs with the new length.
    setDuration(getNewDuration());
    eng::DelayTime::startWithTarget(target);
}
