// Playing, stopping and testing a layout's keyframe animation on its nodes.
#include "toolkit/layout/HXJsonAnimation.h"

#include "engine/actions/Action.h"
#include "engine/node/Node.h"

void HXJsonAnimation::addNodeAction(eng::Node* node, eng::Action* action) {
    if (node && action) m_entries.push_back({node, action});
}

void HXJsonAnimation::playAnimation(bool stopAll) {
    for (Entry& entry : m_entries) {
        eng::Node* node = entry.node.get();
        if (!node) continue;
        eng::Action* action = entry.action.get();
        if (stopAll) {
            node->stopAllActions();
        } else {
            node->stopActionByTag(action->getTag());
            // Another animation's action under the same tag may have been the
            // one stopped; this one (running while it has a target) restarts
            // all the same.
            if (action->getTarget()) node->stopAction(action);
        }
        node->runAction(action);
    }
}

void HXJsonAnimation::stopAnimation() {
    for (Entry& entry : m_entries) {
        if (eng::Node* node = entry.node.get()) node->stopActionByTag(entry.action->getTag());
    }
}

bool HXJsonAnimation::isAnimationPlaying() const {
    for (const Entry& entry : m_entries) {
        const eng::Node* node = entry.node.get();
        if (node && node->getActionByTag(entry.action->getTag())) return true;
    }
    return false;
}
