/*
 * Passes the effect id kept since creation to HXUtils::stopEffect; the action's target plays no
 * part, and copies stop the same id.
 */
#include "toolkit/actions/HXActionStopEffect.h"

#include "toolkit/utils/HXUtils.h"

HXActionStopEffect* HXActionStopEffect::create(unsigned effectId) {
    auto* action = new HXActionStopEffect();
    action->m_effectId = effectId;
    return eng::autoreleased(action);
}

HXActionStopEffect* HXActionStopEffect::copy() const { return create(m_effectId); }

void HXActionStopEffect::update(float) { HXUtils::stopEffect(m_effectId); }
