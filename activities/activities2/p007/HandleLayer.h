#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Touch;
}  // namespace eng
class HXSprite;
struct HXMoveEvent;

// The turner of the first macaron stage: a flat spatula the player drags
// over six baked shells. A free shell the turner comes within 80 points of
// rides on it; brought within 300 points of the bowl it flies onto the
// bowl's next free place (the bowl's siblings tagged 101 to 106, in turn).
// When all six places are taken the turner goes home and, 0.5 s later, the
// owner hears the finished callback. While the turner lies at rest a finger
// hint runs every 5 s: to the nearest free shell, or to the bowl while a
// shell lies on the turner.
//
// The layer takes the owner's panel over (onReplaceTurner): the turner
// picture and the hand beside it are copied into it, the panel's own
// sprites go. Everything runs from the layer's per-frame update as a small
// status machine; touches only switch the status. A shell's user tag says
// where it is (kFree, kCarried, kInBowl), a bowl place's user tag
// kPlaceTaken marks it taken. The shells, bowl and panel are the owner's
// layout nodes, held weakly; the sounds and hints go to the owner through
// its member functions.
class HandleLayer : public HXLayer {
public:
    // The turner's status.
    enum kHandle { kHandleLooking = 1, kHandleCarrying = 2, kHandleIntoBowl = 3, kHandleAtRest = 4 };

    // A shell's user tags; a bowl place's when taken.
    static constexpr float kCarried = 1;
    static constexpr float kInBowl = 2;
    static constexpr float kFree = 3;
    static constexpr float kPlaceTaken = 2;
    static constexpr int kFirstPlaceTag = 101;
    static constexpr int kPlaceCount = 6;

    static constexpr float kPickUpDistance = 80;
    static constexpr float kBowlDistance = 300;
    static constexpr float kNoHintBeyond = 1000;
    // A chosen shell this close to the turner lies on it: the hint points at the bowl.
    static constexpr float kOnTurnerDistance = 9;
    static constexpr int64_t kTipMilliseconds = 5000;
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kFinishedDelay = 0.5f;
    // A landing: up over its place, then down onto it while it turns.
    static constexpr float kLandingRiseSeconds = 0.2f;
    static constexpr float kLandingSettleSeconds = 0.2f;
    static constexpr float kLandingTurnSeconds = 0.4f;
    static constexpr float kLandingSeconds = kLandingRiseSeconds + kLandingTurnSeconds;
    static constexpr int kCarryingZOrder = 6;
    static constexpr int kFingerZOrder = 100;
    static constexpr float kHandDrop = 300;
    static constexpr const char* kTurnerImage = "game/03_minigame/P007/turner.png";
    static constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";

    // The owner's hint callbacks: (finger, from, to) in the finger's parent's space, and (finger).
    using RunTipsHandler = void (eng::Ref::*)(eng::Node*, const eng::Point&, const eng::Point&);
    using HideTipsHandler = void (eng::Ref::*)(eng::Node*);

    // A new layer, initialised and autoreleased; null when the layer cannot be initialised.
    static HandleLayer* create();
    ~HandleLayer() override;

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    virtual kHandle getHandleStatus() const { return handleStatus; }
    virtual void setHandleStatus(kHandle status) { handleStatus = status; }
    virtual HXSprite* getBowl() const { return bowl.get(); }
    virtual void setBowl(HXSprite* node) { bowl = node; }
    virtual HXLayer* getPosLayer() const { return posLayer.get(); }
    virtual void setPosLayer(HXLayer* layer) { posLayer = layer; }
    virtual std::vector<HXSprite*> getMacaronVector() const;
    virtual void setMacaronVector(const std::vector<HXSprite*>& shells);

    void setFinishedCallBack(eng::Ref* target, eng::SelCallFunc call);
    void setRunUserTipsCallBack(eng::Ref* target, RunTipsHandler call);
    void setHideUserTipsCallBack(eng::Ref* target, HideTipsHandler call);
    // The owner's sound members, called on the finished callback's target.
    void setSoundCallBacks(eng::SelCallFunc common0002, eng::SelCallFunc common0003, eng::SelCallFunc common0006,
                           eng::SelCallFunc common0028);
    void doFinishedEvent();
    void doRunUserTipsCallBack(eng::Node* finger, const eng::Point& from, const eng::Point& to);
    void doHideUserTipsCallBack(eng::Node* finger);
    void onPlayCommon0002();
    void onPlayCommon0003();
    void onPlayCommon0006();
    void onPlayCommon0028();

    // Copies the pos layer's turner and hand into this layer and removes the
    // panel's own sprites. The owner calls it once the pos layer, the shells
    // and the bowl are set and this layer is in the scene.
    void onReplaceTurner();

    // ---- touches on the turner
    void onTouchAble(eng::Node* node, eng::Touch* touch);
    void onTouchEnded(eng::Node* node, HXMoveEvent* event);

    // ---- action callbacks
    void onRestoreLayer();
    // The node takes the z-order of the bowl place it lands on.
    void updateMacaZorder(eng::Node* node);
    void onCheckFinished();

    HXSprite* getTurner() const { return turner.get(); }
    HXSprite* getHandSprite() const { return handSprite.get(); }
    HXSprite* getCarriedShell() const { return carriedShell.get(); }
    HXSprite* getFinger() const { return finger.get(); }
    bool isFinished() const { return m_finished; }
    // The bowl place `number` (1 to 6): the bowl's sibling tagged 100 + number.
    HXSprite* bowlPlace(int number) const;

private:
    HandleLayer() = default;

    // ---- the status steps
    void doCheckHandleMacaron();
    void onUpdateMacaronPosition();
    void doCheckMacaronToBowl();
    void onMacaMoveToBowl();
    void onRestoreMacaron();
    void updateTips();
    void onHideTip();
    void onMoveOutHand();
    // The shell moved into this layer, keeping its place on screen.
    void onUpdateMacaronTier(HXSprite* shell);
    // The first bowl place not yet taken, now taken; null when all are.
    HXSprite* getMoveToBowlSprite();
    // The free shell nearest the turner within 1000 points (the later on
    // equal distances), with its distance; none when there is none.
    struct NearShell {
        HXSprite* shell;
        float distance;
    };
    std::optional<NearShell> getNearMaca() const;
    // The shell's distance to the turner, both in the turner's parent's space.
    float distanceToTurner(const HXSprite* shell) const;
    void callOwner(eng::SelCallFunc call);

    eng::WeakRef<HXSprite> turner;
    eng::WeakRef<HXSprite> handSprite;
    eng::WeakRef<HXSprite> carriedShell;
    kHandle handleStatus = kHandleAtRest;
    eng::WeakRef<HXSprite> bowl;
    eng::WeakRef<HXLayer> posLayer;
    std::vector<eng::WeakRef<HXSprite>> macarons;
    eng::WeakRef<eng::Ref> m_finishedTarget;
    eng::SelCallFunc m_finishedCall = nullptr;
    // The last touch, release or hint; none yet, so the first hint comes at once.
    std::optional<int64_t> m_lastTipTime;
    eng::WeakRef<HXSprite> finger;
    bool m_fingerMade = false;
    eng::WeakRef<eng::Ref> m_runTipsTarget;
    RunTipsHandler m_runTipsCall = nullptr;
    eng::WeakRef<eng::Ref> m_hideTipsTarget;
    HideTipsHandler m_hideTipsCall = nullptr;
    eng::SelCallFunc m_common0002 = nullptr;
    eng::SelCallFunc m_common0003 = nullptr;
    eng::SelCallFunc m_common0006 = nullptr;
    eng::SelCallFunc m_common0028 = nullptr;
    bool m_finished = false;
};
