#pragma once

#include <cstdint>
#include <string>

#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// Which step the idle tip points at.
enum kP011ProStatus {
    kP011ProStatusKettle = 1,
    kP011ProStatusSwitch = 2,
    kP011ProStatusEggWhite = 3,
    kP011ProStatusMilk = 4,
    kP011ProStatusGelatin = 5,
    kP011ProStatusLadle = 6,
};

// The pudding base on the stove, the first stage of the pudding (scene id
// 11). The kettle is dragged to the pot and pours its hot water; the stove
// switch then turns (fire, the water rippling, boiling bubbles) and the
// egg-white bowl, the milk box and the gelatin packet slide in, to be
// dragged to the pot in any order; each pours by its skeleton and leaves by
// the right edge. Once all four have poured (the gelatin after its second
// animation) the ladle slides in; dropped on the pot it stirs three square
// loops while the mix thickens, and the cup-filling stage P011001 follows
// through a 1 s fade.
//
// An item within 200 points of the pot glides onto its pouring place; one
// let go short slides home. Every 5 s without a touch, a tip pulses the
// node of the current step. The layout's names are checked when it loads:
// a layout without them is logged and the stage is not built (the way leads
// back to the room). Stands on the scene base, the shell's water ripple and
// keyed sound controller, and the layout's skeletons. Sources: P011.cpp
// (set-up, tips, the items and their pours), P011Stove.cpp (the stove, the
// ladle and its stirring, the hand-over).
class P011 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p011.json";
    static constexpr int kLayoutZOrder = 3;
    static constexpr float kNearPot = 200;
    static constexpr int64_t kTipIdleMs = 5000;
    static constexpr int kHeldZOrder = 55;
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr float kHomeSeconds = 0.5f;
    static constexpr float kOutSeconds = 0.3f;
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kDoneTag = 6;
    static constexpr int kPlacedTag = 1;
    static constexpr int kSkeletonTag = 1;
    static constexpr int kShadowTag = 2;
    static constexpr int kSwitchTurnedTag = 1;
    static constexpr float kSwitchRotation = 75;
    // The stove: the switch turns, the fire, the ripple, the bubbles, the items.
    static constexpr float kSwitchSeconds = 0.2f;
    static constexpr float kRippleDelay = 1.5f;
    static constexpr float kBubblesDelay = 3;
    static constexpr float kItemsDelay = 2;
    static constexpr int kBubblesTag = 5001;
    static constexpr int kBubblesZOrder = 54;
    static constexpr const char* kBubblesFile = "particles/boiling.plist";
    static constexpr float kLadleInSeconds = 1;
    static constexpr int kLadleReturnTag = 409;
    static constexpr float kLadleGlideSeconds = 0.3f;
    static constexpr float kStirStepSeconds = 0.3f;
    static constexpr float kStirSide = 50;
    static constexpr int kStirLoops = 3;
    static constexpr float kMixFadeSeconds = 1;
    static constexpr float kNextStageFade = 1;

    // The stage in a scene of its own, as the scene manager builds it for id 11.
    static eng::Scene* scene();

    P011();
    ~P011() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    virtual kP011ProStatus getProStatus() const { return m_proStatus; }
    virtual void setProStatus(kP011ProStatus status) { m_proStatus = status; }
    virtual bool getIsTips() const { return m_isTips; }
    virtual void setIsTips(bool tips) { m_isTips = tips; }

    // ---- set-up
    void initBurdeningPosition(const char* item, bool offScreen);
    // Makes the item draggable, once (later calls do nothing).
    void initSkeletonLayerEvent(const char* item);
    void initSkeletonComplate(HXSkeletonAnimation* skeleton);
    void initLadlePosition();

    // ---- tips
    void onRunTips(float dt);
    void onRunTipsDone();
    // The layout name of the current step's tip node; "" for no step.
    std::string getKeyByStatus() const;

    // ---- the items
    void onSkeletonLayerTouchAble(eng::Node* node, eng::Touch* touch);
    bool onSkeletonLayerMoveTo(eng::Node* node, HXMoveEvent* event);
    void onSkeletonLayerTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onSkeletonLayerDone(eng::Node* layer);
    void onMoveToAniPos(HXLayer* layer);
    void onMoveToAniPosDone(eng::Node* layer);
    void onPlayAniEx(const std::string& item);
    void onSkeleteonComplete(HXSkeletonAnimation* skeleton, int track);
    void onPlayComplateOne(HXSkeletonAnimation* skeleton);
    void onPlayComplateTwo(HXSkeletonAnimation* skeleton);
    void onPlayComplateTree(HXSkeletonAnimation* skeleton);
    void onMoveOutScreen(HXSkeletonAnimation* skeleton);
    // The skeleton animation an item pours with; "" for another name.
    static std::string getAniName(const std::string& item);
    bool isSkeletonTouch(eng::Node* node) const { return node != nullptr; }
    bool onCheckBurdeningAndPotDistance(eng::Node* node) const;
    bool isSkeletonAllComplate() const;

    // ---- the stove
    void onSwithcClick(eng::Node* node, eng::Touch* touch);
    void onPlayFireAni();
    void onPlayP0110002();
    void onStopP0110002();
    void onPlayWaterRippleAni();
    void onPlayBoilingParticle();
    void onRotationDone();
    void onMoveInSreen();
    void onMoveInSreenDone(eng::Node* layer);

    // ---- the ladle and the stirring
    void onMoveInLadle();
    void onMoveInLadleDone();
    void onLadleTouchAble(eng::Node* node, eng::Touch* touch);
    bool onLadleWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onLadleTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onMoveLadleToAniPos(HXSprite* ladle);
    void onMoveLadleToAniPosDone(eng::Node* ladle);
    void onMoveLadleToAniPosDoneOne();
    void onMoveLadleToAniPosDoneTwo();
    // The mix picture after `loop` (1 to 3): "dough_b.png" .. "dough_d.png"
    // in the folder of the first mix picture.
    std::string mixPicture(int loop) const;

    int64_t getLastActivityTime() const { return m_lastActivityTime; }
    int getStirLoops() const { return m_stirLoops; }
    // The ripple the kettle's water moved into; null before, or when none could be made.
    eng::Node* getWaterRipple() const { return m_ripple.get(); }
    // The item layer of that name.
    HXLayer* item(const char* name) const;
    static HXSkeletonAnimation* skeletonOf(const eng::Node* item);

private:
    bool checkLayout() const;
    void touched();
    // The item a layer or skeleton belongs to; "" for none.
    std::string itemNameOf(const eng::Node* node) const;
    void completeItem(HXSkeletonAnimation* skeleton, kP011ProStatus status);

    kP011ProStatus m_proStatus = kP011ProStatusKettle;
    bool m_isTips = true;
    int64_t m_lastActivityTime = 0;
    int m_stirLoops = 0;
    eng::WeakRef<eng::Node> m_ripple;
};
