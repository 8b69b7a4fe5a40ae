#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The second stage of the tea activity (scene id 12), on "p012_001.json",
// after P012_001: a long plate "plateLong" with five teapots slides in; the
// first teapot let go with its position over the place "plate" is chosen
// for good (its layout name goes into the game manager's m_teapotKey for
// P012_003), flies to "teapotpos", and the funnel and the pot of brewed tea
// slide in while the plate leaves. Touching the funnel takes the teapot's
// lid off (once); the funnel dragged over the teapot drops into it; only
// then the pot can be dragged, and over the teapot it pours through the
// funnel by a skeleton animation while the tea fades in. The skeleton leaves
// to the right and the stage ends (gotoNext), with P012_003 fading in.
//
// A teapot that is let go elsewhere slides home, and the finger hint over
// the plate returns 3.3 s later. The funnel and the pot answer only once
// the chosen teapot is in place and they have slid in; a pot touched before
// the funnel sits gets its shadow and z-order back when it is let go. A tool
// or lid that has been used carries kUsedTag. Stands on the scene base and
// its layout, the keyed sound controller and the game state.
class P012_002 : public PBase {
public:
    static constexpr int kTeapotCount = 5;
    static constexpr int kFunnelTag = 1201;
    static constexpr int kPotTag = 1202;
    static constexpr float kUsableTag = 1010;
    static constexpr float kUsedTag = 1011;
    static constexpr int kHeldZOrder = 1000;
    static constexpr int kFingerZOrder = 1000;
    static constexpr int kTeapotFingerZOrder = 2000;
    static constexpr int kLidShadowZOrder = 1;
    static constexpr int kInTeapotZOrder = 3;
    static constexpr float kMoveInDelay = 0.5f;
    static constexpr float kTeapotTipDelay = 3.3f;
    static constexpr float kToolTipSeconds = 3;
    static constexpr float kTipSpeed = 300;
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kToPlaceSeconds = 0.3f;
    static constexpr float kToolsArriveSeconds = 0.5f;
    static constexpr float kTeapotShadowDelay = 0.1f;
    static constexpr float kToolShadowDelay = 0.35f;
    static constexpr float kLidSeconds = 0.3f;
    static constexpr float kFunnelDropSeconds = 0.5f;
    static constexpr float kPotToPourSeconds = 0.3f;
    static constexpr float kTeaFadeDelay = 0.5f;
    static constexpr float kTeaFadeSeconds = 1.5f;
    static constexpr float kLeaveDistance = 800;
    static constexpr float kNextStageDelay = PBase::kMagicParticleDelay;
    static constexpr float kNextStageFade = 0.5f;
    // The move home of a teapot let go elsewhere, stopped when it is taken again.
    static constexpr int kHomeActionTag = 1210;

    // Indexed by teapot number: 1 to 5 the lid shadow's offset from the
    // lid, 6 to 10 the funnel's place, both in the teapot's own space.
    static const eng::Point s_teapotOffsets[2 * kTeapotCount + 1];

    // The stage in a scene of its own, as P012_001 hands over to it.
    static eng::Scene* scene();

    bool init() override;
    void initEvent();
    void setToolEvent(eng::Node* tool, int tag);
    void onEnterTransitionDidFinish() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    // ---- choosing a teapot
    void onPlayToolMoveInAni();
    void onMoveTeaPotTipsTimer(float dt);
    void onTeaPotTouchAble(eng::Node* node, eng::Touch* touch);
    void onTeaPotTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onTeaPotMovePosEnded(eng::Node* teapot);
    void onSelectTeaPotEnded();

    // ---- the funnel and the pot
    void onFunnelTipsTimer(float dt);
    void onPotTipsTimer(float dt);
    void cleanFunnelTips();
    void onToolTouchAble(eng::Node* node, eng::Touch* touch);
    void onCapPotMoveEnded(eng::Node* lid);
    void onToolMoving(eng::Node* node, HXMoveEvent* event);
    void onFunnelMoveEnded(eng::Node* funnel);
    void onPlayPotSkeletonAni(eng::Node* pot);
    void onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track);
    void gotoNextScene();
    void onToolTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onToolMoveSavedPos(eng::Node* node);

    // "teapot" + three digits: the layout name of teapot `number` (1 to 5).
    static std::string teapotName(int number);
    HXLayer* teapot(int number) const;
    // Null until a teapot is chosen.
    HXLayer* chosenTeapot() const;
    const std::string& getSelectedTeapotKey() const { return selectedTeapotKey; }
    int getSelectedTeapotNumber() const { return selectedTeapotNumber; }
    bool areToolsReady() const { return m_toolsReady; }
    HXSprite* getTeapotFinger() const { return teapotFinger.get(); }
    HXSprite* getFunnelFinger() const { return funnelFinger.get(); }
    HXSprite* getPotFinger() const { return potFinger.get(); }

private:
    // A new finger picture at `at` in `parent`, looping by `offset` for ever.
    HXSprite* startFinger(eng::WeakRef<HXSprite>& finger, eng::Node* parent, const eng::Point& at, int zOrder,
                          const eng::Point& offset);
    static void removeFinger(eng::WeakRef<HXSprite>& finger);
    // Whether the tool's world rectangle overlaps the chosen teapot's.
    bool overlapsTeapot(eng::Node* tool) const;
    void restartToolTips(int tag);

    eng::WeakRef<HXSprite> teapotFinger;
    eng::WeakRef<HXSprite> funnelFinger;
    eng::WeakRef<HXSprite> potFinger;
    std::string selectedTeapotKey;
    int selectedTeapotNumber = 0;
    // The chosen teapot is in place and the funnel and pot have slid in.
    bool m_toolsReady = false;
};
