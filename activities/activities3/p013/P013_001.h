#pragma once

#include <array>
#include <string>

#include "activities/activities3/p013/FruitSlots.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The first stage of the juice activity (scene id 13), reached from a
// guest's wish for juice or from the empty juice jug. Eight fruits lie on a
// table ("fruit001" .. "fruit008"); a touch on one makes a copy of its
// unwashed picture that follows the finger and drops into the basket as
// soon as it meets the basket's picture, into one of five slots chosen by
// where it came in (FruitSlots). At five the table is done with and the
// view slides to the sink; each basket fruit dragged to the sink is washed
// under the tap (2 s of running water) and flies into the glass bowl with
// drops on it, filling the bowl's slots 1, 3, 0, 4, 2 in the order of
// washing. The fifth leads to the juicer stage P013_002, which takes the
// bowl with its fruits.
//
// While a fruit is held or moves the touch cover lies over the scene.
// Sources: P013_001.cpp (set-up, hints, the hand-over), P013_001Picking.cpp,
// P013_001Washing.cpp. Posts nothing; the activity's result is recorded by
// its last stage.
class P013_001 : public PBase {
public:
    enum Step { kBuilt = 0, kPicking = 1, kWashing = 2, kLeaving = 3 };

    static constexpr int kTableFruitCount = 8;
    static constexpr int kFruitsToPick = FruitSlots::kCount;
    // The node tag of a fruit that lies in the basket, the sink or the bowl.
    static constexpr int kFruitTag = 200;
    // The bowl slot of the first to fifth washed fruit.
    static constexpr std::array<int, FruitSlots::kCount> kBowlOrder{1, 3, 0, 4, 2};
    static constexpr float kCopyWidth = 125;
    static constexpr int kCopyZOrder = 20;
    static constexpr int kBowlZOrder = 50;
    static constexpr int kBasketZOrder = 60;
    static constexpr int kHeldZOrder = 100;
    static constexpr int kFingerZOrder = 600;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kBasketShift = 250;
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kToSinkSeconds = 0.25f;
    static constexpr float kWaterSeconds = 2;
    static constexpr float kRiseSeconds = 0.25f;
    static constexpr float kToBowlSeconds = 0.5f;
    static constexpr float kIdleSeconds = 3;
    static constexpr float kTipSpeed = 300;
    static constexpr int kTipPasses = 3;
    static constexpr float kNextStageDelay = 1.5f;
    static constexpr float kNextStageFade = 1.0f;

    // The stage in a scene of its own, as the scene manager builds it for id 13.
    static eng::Scene* scene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void gotoNextGameScene() override;

    // ---- picking (P013_001Picking.cpp)
    void onFruitBasketTouchAble(eng::Node* node, eng::Touch* touch);
    bool onFruitBasketTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onFruitBasketTouchEnded(eng::Node* node, HXMoveEvent* event);
    // The basket slot of a drop at `fraction` of the basket's width, or -1.
    int findFruitSlot(float fraction);
    void checkPickFruitFinish();
    void onPickFruitFinish();

    // ---- washing (P013_001Washing.cpp)
    void onFruitTouchAble(eng::Node* node, eng::Touch* touch);
    bool onFruitTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onFruitTouchEnded(eng::Node* node, HXMoveEvent* event);
    void changeFruitOwnerToScullery(eng::Node* node);
    void onPlaySculleryAnim(eng::Node* node);
    void onCompleteSculleryAnim(eng::Node* node);
    void addDropsToFruit(eng::Node* node);
    void checkWashFruitFinish();
    void onWashFruitFinish();

    // ---- cover and hints
    // The touch cover up (the one before goes first) and down.
    void disableTouchInGame();
    void enableTouchInGame();
    void resetTipTiming();
    void showTips();
    void hideTips();
    void restoreItemZOrder(eng::Node* node);
    void onStartGame();

    // The number the last character of a layout name gives (fruit003: 3); 0 for none.
    static int getFruitIndexByNodeName(const std::string& name);

    Step getStep() const { return m_step; }
    int getFruitCount() const { return m_fruitCount; }
    const FruitSlots::Taken& getBasketSlots() const { return m_basketSlots; }
    HXSprite* getDraggedCopy() const { return m_draggedCopy.get(); }
    HXSprite* getFinger() const { return m_finger.get(); }
    HXSkeletonAnimation* getWater() const { return m_water.get(); }
    bool areTipsOn() const { return m_tipsOn; }
    const TouchCover& getCover() const { return m_cover; }
    HXLayer* tableFruit(int number) const;

private:
    // The copy of this touch into its basket slot; false when no slot is free.
    bool dropCopy(eng::Node* tableFruit);
    // The copy of this touch back where the finger went down, and gone.
    void sendCopyBack();
    void onCopyBack(eng::Node* copy);
    void onFruitBack(eng::Node* fruit);
    // Whether the node's world rectangle meets that of the layout sprite.
    bool meets(eng::Node* node, const char* layoutName) const;

    int m_fruitCount = 0;
    int m_pickedFruit = 0;
    eng::WeakRef<HXSprite> m_draggedCopy;
    // Whether the copy of the touch under way lies in the basket.
    bool m_copyDropped = false;
    eng::WeakRef<HXSprite> m_fruitInSink;
    bool m_tipsOn = false;
    float m_idleTime = 0;
    eng::WeakRef<HXSprite> m_finger;
    eng::WeakRef<HXSkeletonAnimation> m_water;
    Step m_step = kBuilt;
    FruitSlots::Taken m_basketSlots{};
    TouchCover m_cover;
};
