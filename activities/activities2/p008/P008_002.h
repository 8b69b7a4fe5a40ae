#pragma once

#include "activities/activities2/p008/ArrowLayer.h"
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

// The dough, the second stage of the scone activity: the milk, the cream
// and the egg are dragged into the bowl in any order, each pouring at its
// own place with its skeleton animation while the bowl's picture of it
// comes in. With all three in, the tools leave and the bowl comes forward
// for kneading: three arrows (left, right, down, ArrowLayer) each wait for
// a swipe, and each swipe brings on a picture of the dough; the kneaded
// dough then shows in three steps and the bowl moves aside. Three cutters
// are dragged onto the dashed places on the dough (shown while a cutter is
// held, a cut place never again); each cut plays its circle, which stays,
// and the cutter flies off. The bowl leaves, the three cut scones and the
// tray come in, and the scones are dragged onto the tray, where they fill
// its places "sconePut_001" to "003" in placing order, whichever scone it
// is. 3 s after a scone settles with all three on the tray the stage ends
// (once) and the oven stage follows through a fade.
//
// One thing happens at a time (`toolBusy`: a pour, or a cut until its
// cutter has flown): meanwhile the tools and cutters are not picked up or
// dragged, and letting them go does nothing. Tips pulse a tool every 3 s
// (restarted only when a tool is let go outside the bowl) and a scone
// every 3 s on the tray step. Stands on the scene base (layout, tools,
// stage end), the keyed sound controller and the toolkit's skeleton node.
// Sources: P008_002.cpp (set-up and the ingredients), P008_002Dough.cpp
// (kneading, cutting and the tray).
class P008_002 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p008_002.json";
    static constexpr int kMilkTag = 8021;
    static constexpr int kCreamTag = 8022;
    static constexpr int kEggTag = 8023;
    static constexpr int kIngredients = 3;
    static constexpr int kCuts = 3;
    static constexpr int kScones = 3;
    static constexpr float kUnusedTag = 1010;
    static constexpr float kUsedTag = 1011;
    static constexpr int kHeldZOrder = 1000;
    static constexpr float kTipSeconds = 3;
    static constexpr float kPourMoveSeconds = 0.5f;
    static constexpr float kMoveBackSeconds = 0.3f;
    static constexpr float kBowlForwardSeconds = 1.0f;
    static constexpr float kBowlAsideSeconds = 0.35f;
    static constexpr float kCutMoveSeconds = 0.5f;
    static constexpr float kCutterFlySeconds = 0.7f;
    static constexpr float kTrayStepDelay = 0.8f;
    static constexpr float kSconeMoveSeconds = 0.3f;
    static constexpr float kSconeSettleSeconds = 3;
    static constexpr float kNextStageDelay = 0.8f;
    static constexpr float kNextStageFade = 0.5f;
    static constexpr int kArrowZOrder = 100;
    static constexpr int kCutterZOrder = 10;
    // The egg's shell is lifted over the bowl between its two animations.
    static constexpr eng::Point kEggLift{-248, 180};

    // The stage in a scene of its own, as the dry-mix stage hands over to it.
    static eng::Scene* scene();

    bool init() override;
    void initEvent();
    void setToolEvent(HXSprite* tool, int tag);
    void setMoldEvent(HXSprite* cutter, int tag);
    void setSconeEvent(HXSprite* scone);
    void onEnterTransitionDidFinish() override;
    void gotoNextGameScene() override;

    // ---- tips: every 3 s, a pulse on a tool or a scone still to use
    void beginToolTipsScheduce();
    void onPlayToolTipsTimer(float dt);
    void setSpriteTipAni(eng::Node* node);
    void beginSconeScheduce();
    void onBeginSconeTimer(float dt);

    // ---- the ingredients (P008_002.cpp)
    void onToolTouchAble(eng::Node* node, eng::Touch* touch);
    bool onToolWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onToolTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onToolMoveBackEnded(eng::Node* node);
    void playAni(HXSprite* tool);
    void onPlayToolSkeleton(eng::Node* tool);
    void onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track);
    void onPlayEgg2Ani(eng::Node* skeleton);
    void onEndPlaySkeletonAni(HXSprite* tool);
    void onCheckCompletedOneStep();

    // ---- kneading (P008_002Dough.cpp)
    void intoMakeDough();
    void addArrow(int type);
    void onCompletedArrow(ArrowLayer* arrow);
    void initMakeDoughAni();
    void onShowDoughSprite2();
    void onShowDoughSprite3();

    // ---- cutting
    void intoMakeMode();
    void onMoldTouchAble(eng::Node* node, eng::Touch* touch);
    bool onModelWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onMoldMoving(eng::Node* node, HXMoveEvent* event);
    void onMoldTouchEnded(eng::Node* node, HXMoveEvent* event);
    // The dashed places not yet cut shown, or every place hidden.
    void setMoldDieDashedVisible(bool visible);
    void onPlayCricleSkeleton(eng::Node* cutter);
    void onMoldSpriteMoveEnded();

    // ---- the tray
    void intoDoneDieMode();
    void onDoneMoveIn();
    void onSconeTouchAble(eng::Node* node, eng::Touch* touch);
    void onSconeMoving(eng::Node* node, HXMoveEvent* event);
    void onSconeTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onFinishGame();

    int getIngredientsDone() const { return ingredientsDone; }
    bool isToolBusy() const { return toolBusy; }
    int getCutsDone() const { return cutsDone; }
    int getSconesPlaced() const { return sconesPlaced; }
    // The arrow waiting for its swipe, or null.
    ArrowLayer* getArrow() const { return m_arrow.get(); }
    // "001_a" .. "003_a", the dashed place of cutter `number`.
    HXSprite* place(int number) const;

private:
    bool checkLayout() const;
    // The skeleton of an ingredient has ended (or could not play).
    void onIngredientIn(HXSprite* tool);
    // Whether the node's position lies in the content rectangle of the layout node `area`.
    bool isOver(const eng::Node* node, const eng::Node* area) const;
    // Where `target` stands, in the space of `node`'s parent.
    static eng::Point positionOf(const eng::Node* target, const eng::Node* node);

    int ingredientsDone = 0;
    bool toolBusy = false;
    int cutsDone = 0;
    int sconesPlaced = 0;
    // The ingredient pouring, and the cutter cutting.
    eng::WeakRef<HXSprite> m_busyTool;
    eng::WeakRef<HXSprite> m_cutter;
    eng::WeakRef<ArrowLayer> m_arrow;
};
