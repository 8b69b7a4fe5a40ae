/*
 * Carries a float tag from creation to the update, where it is set on the target if
 * convertToHXBase finds the mix-in there.
 */
#include "toolkit/actions/HXActionSetUserTag.h"

#include "toolkit/touch/HXBase.h"

HXActionSetUserTag* HXActionSetUserTag::create(float tag) {
    auto* action = new HXActionSetUserTag();
    action->m_userTagValue = tag;
    return eng::autoreleased(action);
}

HXActionSetUserTag* HXActionSetUserTag::copy() const { return create(m_userTagValue); }

void HXActionSetUserTag::update(float) {
    if (HXBase* hx = HXBase::convertToHXBase(m_target)) hx->setUserTag(m_userTagValue);
}
