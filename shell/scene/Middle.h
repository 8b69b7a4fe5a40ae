#pragma once

#include "engine/node/Layer.h"

namespace eng {
class Scene;
}

// The intermediate scene every change between the room, the dress-up scene
// and an activity passes through: it shows a curtain of its own at the
// window's centre, forgets the back-key handlers of the screens that are
// gone, asks the Java side for a cross-promotion interstitial (not on the
// way back to the room after every fourth completed activity, when the room
// asks for its own advertisement), and one second later purges the unused
// textures and has the scene manager build the next scene. Without a next
// scene it leads to the room, never leaving the player under the curtain.
class Middle : public eng::Layer {
public:
    static constexpr float kStaySeconds = 1.0f;

    // The flag is not used.
    static eng::Scene* scene(bool);
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onGotoOtherScene();
    void playMainAndMinGameVidelAds();
    void playVideoAds();
};
