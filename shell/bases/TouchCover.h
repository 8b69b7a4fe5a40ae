#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
}  // namespace eng
class HXLayer;

// The touch cover of the activity scenes that let the player handle one
// item at a time (the cake stand, the waffles, the juice): while an item is
// carried or animates, a full-window touchable layer holding a transparent
// colour layer lies over the scene at z-order 100, clickable but not
// movable, and takes every new touch at priority -2000 and swallows it; its
// click does nothing. A touch that began before the cover went up goes on.
//
// One cover at a time: putting it up again replaces the one shown. The
// cover lives in the scene's tree; this handle holds it weakly, so a scene
// that goes takes its cover with it.
class TouchCover {
public:
    static constexpr int kZOrder = 100;
    static constexpr int kTouchPriority = -2000;

    // The cover over `scene` (the one shown before goes first).
    void show(eng::Node* scene);
    // The cover goes; nothing when none is shown.
    void hide();
    bool isShown() const { return m_layer.get() != nullptr; }
    HXLayer* layer() const { return m_layer.get(); }

private:
    eng::WeakRef<HXLayer> m_layer;
};
