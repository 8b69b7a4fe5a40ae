#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSkeletonAnimation;
class HXSprite;
class RippleLayer;
struct HXMoveEvent;

// The first stage of the tea activity (scene id 12), on "p012.json": the
// player drags the tea box (tag 1) and the kettle (tag 2) onto the pot
// "pot01". A tool whose centre comes over the pot is taken from the finger,
// flies to its pouring place, pours by a skeleton animation in its place
// (tea leaves, then water fade into the pot) and the skeleton leaves the
// screen to the right. Once both have left, the clock fades in and a finger
// pulses beside the stove switch "onOff"; its click lights the fire, and
// counted from the click the water ripples (1.7 s), the boiling bubbles
// rise (4.7 s), the water reddens over 10 s and the clock hand turns once;
// at 10.15 s every effect stops and the stage ends (gotoNext), with the
// teapot stage P012_002 fading in.
//
// The layout takes no touches until the loading curtain has gone (at once
// when the stage comes without one). Only one tool flies or pours at a time
// (isToolPlaying); a tool answers only while it lies still at home
// (draggable), and its user tag turns from kUsableTag to kUsedTag when it
// is sent to the pot. Stands on the scene base and its layout, the keyed
// sound controller and the shell's ripple layer.
class P012_001 : public PBase {
public:
    static constexpr int kTeaBoxTag = 1;
    static constexpr int kKettleTag = 2;
    static constexpr int kToolCount = 2;
    static constexpr float kUsableTag = 1010;
    static constexpr float kUsedTag = 1011;
    static constexpr int kHeldZOrder = 1000;
    static constexpr float kMoveInDelay = 0.8f;
    static constexpr float kShadowDelay = 0.35f;
    static constexpr float kTipSeconds = 3;
    static constexpr float kTipStepSeconds = 0.25f;
    static constexpr float kToPotSeconds = 0.3f;
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kTurnBackSeconds = 0.3f;
    static constexpr float kLeaveSeconds = 0.7f;
    static constexpr float kLeaveDistance = 800;
    static constexpr float kClockFadeSeconds = 0.5f;
    // Counted from the switch's click.
    static constexpr float kFireAt = 0.2f;
    static constexpr float kRippleAt = 1.7f;
    static constexpr float kBoilingAt = 4.7f;
    static constexpr float kHandTurnSeconds = 5;
    static constexpr float kStepEndAt = 10.15f;
    static constexpr float kReddenSeconds = 10;
    static constexpr float kNextStageDelay = PBase::kMagicParticleDelay;
    static constexpr float kNextStageFade = 0.5f;
    static constexpr int kFingerZOrder = 100;
    static constexpr int kBoilingZOrder = 54;
    static constexpr int kBoilingTag = 1254;

    // The stage in a scene of its own, as the scene manager builds it for id 12.
    static eng::Scene* scene();

    bool init() override;
    void initEvent();
    void setToolEvent(eng::Node* tool, int tag);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onHideLoadingPage() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    // ---- slide-in and tips
    void onPlayToolMoveInAni();
    void onShowToolShadow();
    void beginToolTipsScheduce();
    void onPlayToolTipsTimer(float dt);

    // ---- the tools
    void onToolTouchAble(eng::Node* node, eng::Touch* touch);
    bool onToolWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onToolTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onToolMovedBackEnded(eng::Node* node);
    void onToolMovePlayPosEnded(eng::Node* node);
    void playTeaSkeletonAni(eng::Node* tool);
    void playWaterSkeletonAni(eng::Node* tool);
    void onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track);
    // The poured skeleton (or a tool that could not pour) off to the right.
    void moveSkeletonOutScene(eng::Node* node);
    void onToolMoveOutEnded();

    // ---- the fire
    void onClickOnFire(eng::Node* node, eng::Touch* touch);
    void onPlayFireAni();
    void onPlayWaterRippleAni();
    void onPlayBoilingParticle();
    void onTimeSpriteEnded();

    HXLayer* tool(int tag) const;
    bool isToolPlayingNow() const { return isToolPlaying; }
    int getUsedToolCount() const { return usedToolCount; }
    HXSprite* getSwitchFinger() const { return switchFinger.get(); }
    HXSprite* getRedWater() const { return redWater.get(); }
    RippleLayer* getRipple() const { return m_ripple.get(); }

private:
    struct Pour;
    // The tool's centre in its parent's space.
    static eng::Point centreOf(const eng::Node* tool);
    bool isOverThePot(const eng::Node* tool) const;
    void sendToPot(eng::Node* tool);
    void pour(eng::Node* tool, const Pour& how);
    // Whether PBase::init brought the loading curtain (entered from the room).
    bool hasCurtain() const;

    bool isToolPlaying = false;
    int usedToolCount = 0;
    eng::WeakRef<HXSprite> switchFinger;
    eng::WeakRef<HXSprite> redWater;
    eng::WeakRef<RippleLayer> m_ripple;
};
