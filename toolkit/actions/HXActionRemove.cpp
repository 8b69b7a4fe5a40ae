/*
 * Detaches the running target from its parent with cleanup, or does nothing if there is no target.
 */
#include "toolkit/actions/HXActionRemove.h"

#include "engine/node/Node.h"

HXActionRemove* HXActionRemove::create() { return eng::autoreleased(new HXActionRemove()); }

HXActionRemove* HXActionRemove::copy() const { return create(); }

void HXActionRemove::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}
