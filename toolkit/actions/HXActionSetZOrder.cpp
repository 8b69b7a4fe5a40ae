/*
 * Keeps a z-order until the action runs, then applies it to the target; copies carry the same
 * value, and a missing target is skipped.
 */
#include "toolkit/actions/HXActionSetZOrder.h"

#include "engine/node/Node.h"

HXActionSetZOrder* HXActionSetZOrder::create(int zOrder) {
    auto* action = new HXActionSetZOrder();
    action->m_zOrder = zOrder;
    return eng::autoreleased(action);
}

HXActionSetZOrder* HXActionSetZOrder::copy() const { return create(m_zOrder); }

void HXActionSetZOrder::update(float) {
    if (m_target) m_target->setZOrder(m_zOrder);
}
