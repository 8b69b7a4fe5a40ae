#pragma once

#include "engine/actions/Action.h"
#include "engine/node/Node.h"

// Hides the node given at creation, whatever node runs the action. The node
// is held weakly: once it is gone the action does nothing.
class HXActionHide : public eng::ActionInstant {
public:
    static HXActionHide* create(eng::Node* node);
    HXActionHide* copy() const override;
    void update(float time) override;

private:
    eng::WeakRef<eng::Node> m_node;
};
