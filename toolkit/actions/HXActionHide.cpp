/*
 * Hides a node through a weak reference, tested at each update; a copy points at the same node.
 */
#include "toolkit/actions/HXActionHide.h"

HXActionHide* HXActionHide::create(eng::Node* node) {
    auto* action = new HXActionHide();
    action->m_node.reset(node);
    return eng::autoreleased(action);
}

HXActionHide* HXActionHide::copy() const { return create(m_node.get()); }

void HXActionHide::update(float) {
    if (eng::Node* node = m_node.get()) node->setVisible(false);
}
