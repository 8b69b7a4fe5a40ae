#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

// One named keyframe animation of a layout: an action per animated node,
// each run under its action tag. The layout tree owns the nodes (held
// weakly: a node removed from the layout is skipped); the animation holds
// its actions, which run again from the start at every play.
class HXJsonAnimation {
public:
    HXJsonAnimation() = default;
    HXJsonAnimation(const HXJsonAnimation&) = delete;
    HXJsonAnimation& operator=(const HXJsonAnimation&) = delete;

    // The action carries its tag already.
    void addNodeAction(eng::Node* node, eng::Action* action);
    void setDuration(float seconds) { m_duration = seconds; }
    void setLoop(bool loop) { m_loop = loop; }

    // Stops every action of each node first (stopAll), or only its action
    // under this animation's tag, then runs the node's action.
    void playAnimation(bool stopAll);
    void stopAnimation();
    // Some node still runs an action under its tag.
    bool isAnimationPlaying() const;
    float getDuration() const { return m_duration; }
    bool isLoop() const { return m_loop; }

private:
    struct Entry {
        eng::WeakRef<eng::Node> node;
        eng::RefPtr<eng::Action> action;
    };
    std::vector<Entry> m_entries;
    float m_duration = 0;
    bool m_loop = false;
};
