#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Action;
class Node;

// Steps the running actions of every node once per frame, in the order they
// were started. Actions are retained while they run; nodes are not. A node's
// actions pause with it. Actions started during a frame take their first step
// in the next frame.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // The first running action with the tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt) override;

private:
    struct Element;
    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void stepAll(float dt);
    void sweep();
    // Walks over the elements under way: a stopped or stepped action may
    // destroy a node, whose removal must not erase elements under a walk, so
    // sweeping waits until the last walk ends.
    struct Walk {
        explicit Walk(ActionManager& manager) : m(manager) { ++m.m_walks; }
        ~Walk() { --m.m_walks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ActionManager& m;
    };

    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const Node*, Element*> m_index;
    int m_walks = 0;
};

}  // namespace eng
