/*
 * Takes the running target out of its parent with cleanup; copies are new objects, as there is no
 * state to carry.
 */
#include "toolkit/HXActionRemove.h"

#include "engine/node/Node.h"

HXActionRemove* HXActionRemove::create() { return static_cast<HXActionRemove*>((new HXActionRemove())->autorelease()); }

HXActionRemove* HXActionRemove::copy() const { return create(); }

void HXActionRemove::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}
