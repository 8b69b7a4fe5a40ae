/*
 * Makes the node given at creation visible, not the action's target; a node already gone is
 * skipped.
 */
#include "toolkit/actions/HXActionShow.h"

HXActionShow* HXActionShow::create(eng::Node* node) {
    auto* action = new HXActionShow();
    action->m_node.reset(node);
    return eng::autoreleased(action);
}

HXActionShow* HXActionShow::copy() const { return create(m_node.get()); }

void HXActionShow::update(float) {
    if (eng::Node* node = m_node.get()) node->setVisible(true);
}
