#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

class HXLayerJson;

// The loading curtain that hides a scene change: the leaving scene slides it
// in from the left until it covers the window (show), the scene that comes
// next slides it out to the right (hide). It shows the layout
// "game/json/loading.json" with a three-frame looping animation and three
// blinking dots. The curtain is at least as wide as the visible window at
// every aspect ratio (its picture "bg" is widened with it), and while it is
// shown or moving a blocker on it swallows every touch (priority -100000).
// Enabling or disabling it, also recursively from a parent, changes nothing.
//
// A scene adds it at kZOrder; placeOffLeft() and placeAtCentre() put it
// where a slide in starts and where one ends.
class LoadingPage : public HXLayer {
public:
    static constexpr int kZOrder = 9999;
    static constexpr int kBlockerTouchPriority = -100000;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlidePause = 0.02f;
    static constexpr float kDotStep = 0.2f;
    static constexpr int kFirstDotTag = 1001;

    static LoadingPage* create();
    bool init() override;
    void setEnabled(bool, bool) override {}

    // Just beyond the window's left edge, or covering the window.
    void placeOffLeft();
    void placeAtCentre();

    // Slides to the window's centre, then runs the on-shown callback; the
    // blocker stays on.
    void show();
    // Slides right by the curtain's own width, then runs the on-hidden
    // callback, turns the blocker off and hides the curtain.
    void hide();
    // Both held weakly; a later call replaces the earlier callback.
    void setOnShowed(eng::Ref* target, eng::SelCallFunc callback);
    void setOnHided(eng::Ref* target, eng::SelCallFunc callback);
    void onShowed();
    void onHided();
    // Toggles the dot's visibility (the dots' cycle).
    void setPointVisible(eng::Ref* dot);
    void playSpriteAni();
    void initPoint();

    HXLayer* getTouchBlocker() const { return m_blocker; }

private:
    LoadingPage() = default;
    void slideTo(const eng::Point& position, eng::SelCallFunc end);
    // The window's centre.
    static eng::Point centre();

    HXLayerJson* m_layout = nullptr;  // a child, or null without the layout
    HXLayer* m_blocker = nullptr;     // a child
    eng::WeakRef<eng::Ref> m_showedTarget;
    eng::SelCallFunc m_showedCallback = nullptr;
    eng::WeakRef<eng::Ref> m_hidedTarget;
    eng::SelCallFunc m_hidedCallback = nullptr;
};
