/*
 * Stores the two flags at creation and hands both to setEnabled when the action runs;
 * convertToHXBase gives null for a target without the mix-in, which is skipped.
 */
#include "toolkit/actions/HXActionSetEnabled.h"

#include "toolkit/touch/HXBase.h"

HXActionSetEnabled* HXActionSetEnabled::create(bool enabled, bool recursive) {
    auto* action = new HXActionSetEnabled();
    action->m_enabledValue = enabled;
    action->m_recursiveValue = recursive;
    return eng::autoreleased(action);
}

HXActionSetEnabled* HXActionSetEnabled::copy() const { return create(m_enabledValue, m_recursiveValue); }

void HXActionSetEnabled::update(float) {
    if (HXBase* hx = HXBase::convertToHXBase(m_target)) hx->setEnabled(m_enabledValue, m_recursiveValue);
}
