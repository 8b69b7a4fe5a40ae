/*
 * Actions that make a single change to a node, all of it in update(), which ignores the progress
 * it is given. They record nothing about the node beforehand, so a copy needs only the
 * constructor's parameters, and Show and Hide reverse into each other.
 */
#include "engine/actions/ActionInstants.h"

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Show* Show::copy() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Hide* Hide::copy() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }

// Relies on one update per run, since a second would flip the node back.
void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

ToggleVisibility* ToggleVisibility::copy() const { return create(); }

Place* Place::create(const Point& position) { return autoreleased(new Place(position)); }

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

Place* Place::copy() const { return create(m_position); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float) {
    if (!m_target) return;
    // Cleanup stops this action too, which forgets its target.
    RefPtr<Node> node(m_target);
    // The local reference keeps the node alive until this call returns, even if the parent held
    // the last one.
    node->removeFromParentAndCleanup(m_cleanup);
}

RemoveSelf* RemoveSelf::copy() const { return create(m_cleanup); }

}  // namespace eng
