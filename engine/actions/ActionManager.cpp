/*
 * Keeps one element per node with running actions and steps them each frame. m_elements owns the
 * elements in starting order, while m_index finds the current element of a node by address.
 * Stepping or stopping an action can call back into the manager, so removal first empties slots or
 * marks elements dead, and sweep() erases them once no walk is under way. That keeps indexes and
 * Element pointers valid during a walk.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace eng {

// The weak target tells whether the node still exists. The key is its bare address, used for index
// lookups and never dereferenced, so it serves even after the node is gone. A dead element is
// skipped and waits for sweep() to erase it.
struct ActionManager::Element {
    WeakRef<Node> target;
    const Node* key = nullptr;
    std::vector<RefPtr<Action>> actions;  // a null slot is a removed action
    bool paused = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    if (it == m_index.end() || it->second->dead) return nullptr;
    // An expired target means the address may now belong to another node, which must not inherit
    // these actions.
    if (!it->second->target.get()) return nullptr;
    return it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        if (auto stale = m_index.find(target); stale != m_index.end()) {
            stale->second->dead = true;  // a previous node at the same address
            m_index.erase(stale);
        }
        auto fresh = std::make_unique<Element>();
        fresh->target.reset(target);
        fresh->key = target;
        // The paused argument counts only for a new element; a node that already has one keeps its
        // current pause state.
        fresh->paused = paused;
        element = fresh.get();
        m_index[target] = element;
        // Growing the vector moves the unique_ptrs, not the elements, so the raw pointers here and
        // in m_index stay valid.
        m_elements.push_back(std::move(fresh));
    }
    // The same object listed twice would be stepped twice a frame. Only this node's list is
    // checked.
    if (std::any_of(element->actions.begin(), element->actions.end(),
                    [&](const RefPtr<Action>& a) { return a.get() == action; })) {
        logPrint(LogPriority::Warn, "engine", "action already running on this node");
        return;
    }
    // Stored before it starts, so it is retained and can already be found by calls made from
    // within startWithTarget().
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

// The slot is emptied before stop() runs, so a call back into the manager no longer finds the
// action, while the local reference keeps it alive. The element is not touched after stop().
void ActionManager::detach(Element& element, size_t index) {
    RefPtr<Action> action = element.actions[index];
    element.actions[index].reset();
    if (action) action->stop();
}

void ActionManager::removeAllActions() {
    {
        Walk walk(*this);
        // By index: a stop may start actions on other nodes.
        for (size_t e = 0; e < m_elements.size(); ++e) {
            Element* element = m_elements[e].get();
            for (size_t i = 0; i < element->actions.size(); ++i) detach(*element, i);
            element->dead = true;
        }
        m_index.clear();
    }
    // Outside the block because sweep() does nothing while a Walk exists. When called from within
    // update(), the outer walk is still counted and update() sweeps later.
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = m_index.find(target);
    if (it == m_index.end()) return;
    Element* element = it->second;
    // Unlinked before anything is stopped: an action that a stop() adds to the same node then gets
    // a new element and survives. Using m_index directly instead of find() also reaches an element
    // whose target has expired.
    m_index.erase(it);
    element->dead = true;
    {
        Walk walk(*this);
        for (size_t i = 0; i < element->actions.size(); ++i) detach(*element, i);
    }
    sweep();
}

void ActionManager::removeAction(Action* action) {
    // A null argument would otherwise match an emptied slot.
    if (!action) return;
    for (auto& element : m_elements) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].get() == action) {
                detach(*element, i);
                sweep();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            detach(*element, i);
            sweep();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    // Slots emptied during a walk are still in the vector, so its size could be too high.
    return static_cast<unsigned>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const auto& a) { return a.get(); }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    {
        Walk walk(*this);
        stepAll(dt);
    }
    sweep();
}

void ActionManager::stepAll(float dt) {
    // Both counts are taken up front: with 3 elements, one added during a step lands at index 3
    // and is first visited next frame.
    const size_t elementCount = m_elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e].get();
        if (element->dead || element->paused) continue;
        if (!element->target.get()) {
            element->dead = true;
            continue;
        }
        // The node stays alive until its actions have stepped, even when one of
        // them removes it from the tree.
        RefPtr<Node> hold(element->target.get());
        const size_t actionCount = element->actions.size();
        // Pausing is checked once per element, so a node paused by one of its actions still steps
        // the rest this frame; removing all its actions ends the loop at once.
        for (size_t i = 0; i < actionCount && !element->dead; ++i) {
            // Held for the step: the step may stop it or destroy its node.
            RefPtr<Action> action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            // An action removed during its own step has already been stopped, so whether it is
            // done no longer matters.
            if (element->dead || element->actions[i].get() != action.get()) continue;
            if (action->isDone()) detach(*element, i);
        }
    }
}

void ActionManager::sweep() {
    if (m_walks > 0) return;
    for (auto& element : m_elements) {
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a; }),
                      actions.end());
        // An element lives only while it has work; its pause state goes with it.
        if (actions.empty()) element->dead = true;
        if (element->dead) {
            auto it = m_index.find(element->key);
            // The address may already map to a newer element, whose entry must stay.
            if (it != m_index.end() && it->second == element.get()) m_index.erase(it);
        }
    }
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->dead; }),
                     m_elements.end());
}

}  // namespace eng
