#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "activities/activities3/p011/TrayChildLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The pudding cups, the second stage of the pudding. A tray of cups slides
// up under the plate; each touch on a tray cup makes a copy of it
// (TrayChildLayer) that follows the finger and snaps onto the nearest free
// slot of the plate (the tray cup itself never moves); a copy on the plate
// can be thrown off again. When six copies stand on the plate and the last
// has settled, the plate goes back to its place, the tray leaves, the copies
// lock and the bowl of pudding mix slides in. The player carries the bowl's
// ladle over the cups: the first unfilled cup (in snapping order) under its
// pouring spot is filled by the ladle's skeleton, the filling grows into
// the cup and the ladle goes back to the bowl. When every cup is filled the
// filled copies are handed to the freezer stage P011002 through a 1 s fade.
//
// The soup ladle's user tag is its state (kLadleResting, kLadleHeld,
// kLadleBusy); the finger's tag says whether a touch is held (no tips
// then). Every 5 s without a touch a finger runs from the first tray cup to
// the nearest free slot, then from the bowl to the nearest unfilled cup.
// The layout's names are checked when it loads (a layout without them is
// logged and the stage is not built). Stands on the scene base, the cup
// copy and the freezer stage's entry. Sources: P011001.cpp (set-up, the
// tray cups and the full plate), P011001Ladle.cpp (the ladle, the tips,
// the hand-over).
class P011001 : public PBase {
public:
    enum kTipsStatus {
        kTipsStatusCups = 1,
        kTipsStatusLadle = 2,
    };
    // The finger's tag: whether a touch is held.
    enum kIsOkNg {
        kIsOkNgHeld = 1,
        kIsOkNgReleased = 2,
    };

    static constexpr const char* kLayout = "game/json/p011_001.json";
    static constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kPlateZOrder = 15;
    static constexpr int kCopyZOrder = 100;
    static constexpr int kFingerZOrder = 1000;
    static constexpr int kHeldLadleZOrder = 1000;
    static constexpr int kRestingLadleZOrder = 2;
    static constexpr size_t kCupsToFill = 6;
    static constexpr int kFirstTipCupTag = 3;
    static constexpr float kTrayDelay = 1;
    static constexpr float kTraySeconds = 0.5f;
    static constexpr float kPlateHomeSeconds = 0.3f;
    static constexpr float kBowlSeconds = 0.5f;
    static constexpr float kCopyHomeSeconds = 0.5f;
    static constexpr float kLadleToCupSeconds = 0.5f;
    static constexpr float kFillingSeconds = 0.5f;
    static constexpr float kLadleHomeSeconds = 0.5f;
    // Where the ladle's skeleton pours from, beside the cup it fills.
    static constexpr float kPourOffsetX = 140;
    static constexpr float kPourOffsetY = 230;
    static constexpr float kLadleResting = 1;
    static constexpr float kLadleHeld = 2;
    static constexpr float kLadleBusy = 3;
    static constexpr float kBowlArrived = 1;
    static constexpr int64_t kTipIdleMs = 5000;
    static constexpr float kTipReach = 1000;
    static constexpr float kFingerSpeed = 300;
    static constexpr float kNextStageFade = 1;

    // The stage in a scene of its own, as the pudding base leaves it.
    static eng::Scene* scene();

    P011001();
    ~P011001() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return false; }
    void gotoNextGameScene() override;

    virtual kTipsStatus getTipStatus() const { return m_tipStatus; }
    virtual void setTipStatus(kTipsStatus status) { m_tipStatus = status; }

    // ---- set-up
    void initInPlateVectorData();
    void initInTrayVectorData();
    void initTrayChildEvent();
    void initBowlAttribute();
    void initSkeleton();
    void onCreateTips();

    // ---- the tray and the plate
    void onMoveInTrayAction();
    void onMoveInTrayDoneAction();
    void onMoveOutTrayAction();
    void onTrayChildTouchAble(eng::Node* node, eng::Touch* touch);
    void onCreateNewTrayChild(HXLayer* cup);
    bool onTrayChildMoveTo(eng::Node* node, HXMoveEvent* event);
    void onTrayChildTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onRestoreNewTrayChild(TrayChildLayer* copy);
    void onRemoveNewTrayChild(eng::Node* copy);
    void onCheckMoveInBowlSchedule(float dt);
    void onMoveInBowl();
    void onMoveInBowlDone();
    void setTrayChildIsMove(bool move);

    // ---- the ladle
    void onBowlTouchAble(eng::Node* node, eng::Touch* touch);
    bool onBowlWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onBowlTouchEnd(eng::Node* node, HXMoveEvent* event);
    // Picks the soup ladle up into `parent` at the touch (restore false), or
    // puts it back into the bowl's parent where it stands (restore true).
    void onUpdateSoupLadleTier(eng::Node* parent, eng::Touch* touch, int zOrder, bool restore);
    void onUpdateSoupLadlePosition(HXMoveEvent* event);
    void doCheckLadleAndTraySchedule(float dt);
    // The first placed cup, in snapping order, that is not filled and lies
    // under the ladle's pouring spot; null for none.
    TrayChildLayer* getNearTrayChild() const;
    void onMoveToNearTrayChild(TrayChildLayer* cup);
    void onMoveToNearTrayChildDone();
    void onLadleSkeletonComplate(HXSkeletonAnimation* skeleton, int track);
    void onRestoerSoupLadle();
    void onRestoreSoupLadleDone();

    // ---- tips
    void onTipsSchedule(float dt);
    // The nearest free slot to the node within 1000 points (the later of two as near); null for none.
    HXLayer* getTipsNearChildOne(const eng::Node* from) const;
    // The same among the unfilled placed cups.
    TrayChildLayer* getTipsNearChildTwo(const eng::Node* from) const;
    void onMoveOneTips(const eng::Point& fromWorld, const eng::Point& toWorld);
    void setTipsVisible(bool visible);
    void setTipsTag(kIsOkNg tag);
    void onUpdateTipsTimer();

    // ---- queries
    // Every placed cup filled (true for none).
    bool onCheckIsToNextScene() const;
    static void setChildVisible(eng::Node* node, bool visible);
    void onShowCupTips();
    void onHideCupTips();
    void onGoToNextScene();

    const std::shared_ptr<PlateSlots>& getPlateSlots() const { return m_plateSlots; }
    const std::vector<eng::WeakRef<HXLayer>>& getTrayCups() const { return m_trayCups; }
    const std::shared_ptr<PlacedCups>& getPlacedCups() const { return m_placedCups; }
    // The placed cups that still stand, in snapping order.
    std::vector<TrayChildLayer*> placedCups() const;
    HXSprite* getFinger() const { return m_finger.get(); }
    HXSprite* getSoupLadle() const { return m_soupLadle.get(); }
    HXSkeletonAnimation* getLadleSkeleton() const { return m_ladleSkeleton.get(); }
    // The copy a tray cup made last; null once it is gone.
    static TrayChildLayer* copyOf(const eng::Node* trayCup);

private:
    bool checkLayout() const;
    bool someCupUnfilled() const;
    // The soup ladle's resting place in the layout layer's space.
    eng::Point soupLadleHome() const;

    std::shared_ptr<PlateSlots> m_plateSlots = std::make_shared<PlateSlots>();
    std::vector<eng::WeakRef<HXLayer>> m_trayCups;
    std::shared_ptr<PlacedCups> m_placedCups = std::make_shared<PlacedCups>();
    kTipsStatus m_tipStatus = kTipsStatusCups;
    eng::WeakRef<HXSkeletonAnimation> m_ladleSkeleton;
    eng::WeakRef<HXSprite> m_soupLadle;
    int64_t m_tipsTime = 0;
    eng::WeakRef<HXSprite> m_finger;
};
