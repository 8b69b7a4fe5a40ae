#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

// The room's idea bubble: the thought-bubble picture with an activity's wish
// picture from the scene table, over a seated guest or a room good. It
// wobbles now and then; its first tap sets the scene manager's ids for the
// jump from the room to the activity and then tells its owner, which starts
// the change of scene. Later taps do nothing.
//
// The layer is sized like the bubble and placed by the point 64.8 % along its
// bottom edge. The owner places it, adds it and fades it in.
class TipLayer : public HXLayer {
public:
    static constexpr const char* kBubbleImage = "game/04_UI/tip/tip.png";

    // A bubble for a scene key ("P001" .. "P015"); null when the layer
    // cannot be made. A key the scene table lacks gives a bubble without a
    // wish picture that leads nowhere.
    static TipLayer* create(const std::string& key);
    virtual bool init(const std::string& key);

    // Called after a tap has set the scene ids; the target is held weakly.
    void setOnTipsTouchAble(eng::Ref* target, eng::SelCallFunc callback);
    // The wobble, starting after `delay` seconds.
    void beginPlayAniAction(float delay);
    // The pop when the bubble first shows.
    void onShowTipsAni();
    int getSceneId() const { return m_sceneId; }

private:
    TipLayer() = default;
    // Forever: a wait of this bubble's own, eight small turns that end where
    // they began, and a pause.
    void onPlayAniAction();
    void onClickItem(eng::Node* node, eng::Touch* touch);

    eng::WeakRef<eng::Ref> m_target;
    eng::SelCallFunc m_callback = nullptr;
    int m_sceneId = -1;
};
