#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class ClippingNode;
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The second and last stage of the juice activity (scene id 13): the glass
// bowl of the fruit stage stands in the layout's "glassBowl" place with its
// five washed fruits (node tag 200). Each fruit dragged over the open
// juicer falls in; milk from its bottle and honey on a spoon may go in too,
// as often as the player likes, and change nothing. The button, inert until
// the fifth fruit is in, closes the lid and runs the juicer for 5 s; then
// the bottles leave, the jug slides in and the juicer's body, dragged over
// the jug, pours: the juice rises inside the jug's outline (a clipping node
// on the jug's picture, alpha threshold 0.2). The body goes back, and the
// completion follows with no result node.
//
// The lid comes off at the first touch on any item and never twice in a
// row; while an item is carried or animates the touch cover lies over the
// scene. Sources: P013_002.cpp (set-up, the bowl, hints, lid, cover),
// P013_002Items.cpp (fruits, milk, honey), P013_002Juicing.cpp (the button,
// the juicing, the pour). Posts nothing.
class P013_002 : public PBase {
public:
    static constexpr int kFruitTag = 200;
    static constexpr int kHoneyBottleTag = 300;
    static constexpr int kHoneyOnSpoonTag = 350;
    static constexpr int kMilkBottleTag = 400;
    static constexpr int kFruitsToJuice = 5;
    static constexpr float kStencilAlphaThreshold = 0.2f;
    static constexpr float kGrowFactor = 1.1f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kIntoJuicerSeconds = 0.3f;
    static constexpr float kFallSeconds = 0.1f;
    static constexpr float kLidStepSeconds = 0.25f;
    static constexpr float kJuicingDelay = 0.25f;
    static constexpr float kJuicingSeconds = 5;
    static constexpr float kBodyEnableDelay = 1;
    static constexpr float kToJugSeconds = 0.25f;
    static constexpr float kBodyBackSeconds = 0.5f;
    static constexpr float kFinishDelay = 1.5f;
    // The part of the pour the juice takes to rise less.
    static constexpr float kRiseShorterBy = 1.25f;
    static constexpr float kIdleSeconds = 3;
    static constexpr float kTipSpeed = 300;
    static constexpr int kTipPasses = 3;
    static constexpr int kHeldZOrder = 100;
    static constexpr int kBottleHeldZOrder = 60;
    static constexpr int kFingerZOrder = 600;

    // The stage on its own, with the layout's own bowl.
    static eng::Scene* scene();
    // The stage with the fruit stage's glass bowl in place of "glassBowl"
    // (its fruits take no touches until the stage starts); null when the
    // stage cannot be built, the bowl left where it was.
    static eng::Scene* scene(HXLayer* bowl);
    // The seconds the juice rises in a pour of `pourSeconds`: 1.25 s less, never below 0.
    static float juiceRiseSeconds(float pourSeconds);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void onStartGame();

    // ---- fruits and milk (P013_002Items.cpp)
    void onItemTouchAble(eng::Node* node, eng::Touch* touch);
    bool onItemTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onItemTouchEnded(eng::Node* node, HXMoveEvent* event);
    void changeFruitOwnerToJuicerBody(eng::Node* node);
    void resetZOrderToMinusOne(eng::Node* node);
    void restoreItemZOrder(eng::Node* node);
    void checkAllFruitAdd();
    void onAddFruitFinish();
    void onPlayMilkAnim(eng::Node* bottle);
    void onCompleteMilkAnim(HXSkeletonAnimation* skeleton, int track);
    void showMilkBottleShadow();
    void hideMilkBottleShadow();
    // ---- honey
    void onHoneyBottleTouchAble(eng::Node* node, eng::Touch* touch);
    bool onHoneyBottleTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onHoneyBottleTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayHoneyAnim(eng::Node* spoon);
    void onCompleteHoneyAnim(HXSkeletonAnimation* skeleton, int track);

    // ---- juicing and pouring (P013_002Juicing.cpp)
    void onJuicerButtonClick(eng::Node* node, eng::Touch* touch);
    void onPlayJuicerAnim(eng::Node* button);
    void onJuicerAnimFinish();
    void onJuicerBodyTouchAble(eng::Node* node, eng::Touch* touch);
    bool onJuicerBodyTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onJuicerBodyTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayPourJuiceAnim(eng::Node* body);
    void onCompletePourJuiceAnim(HXSkeletonAnimation* skeleton, int track);
    void onFinishGame();

    // ---- lid, cover and hints
    void openJuicerLid();
    void closeJuicerLid();
    void showJuicerLidShadow();
    void hideJuicerLidShadow();
    void disableTouchInGame();
    void enableTouchInGame();
    void resetTipTiming();
    void showTips();
    void hideTips();

    // The drop area of fruits, milk and honey, in world space: over the
    // juicer's body, three quarters of its width, reaching 100 above it.
    eng::Rect juicerDropArea() const;
    // Where fruits, milk and honey go in: midway across that area, 50 below its top.
    eng::Point juicerDropPoint() const;
    // The part of the jug's frame the body pours over, in world space.
    eng::Rect jugPourArea() const;

    int getFruitCount() const { return m_fruitCount; }
    bool isLidOpen() const { return m_lidOpen; }
    bool areTipsOn() const { return m_tipsOn; }
    const TouchCover& getCover() const { return m_cover; }
    HXSprite* getFinger() const { return m_finger.get(); }
    HXSprite* getSpoon() const { return m_spoon.get(); }
    HXSprite* getHoneyOnSpoon() const { return m_honeyOnSpoon.get(); }
    HXSprite* getLidShadow() const { return m_lidShadow.get(); }
    eng::ClippingNode* getJugClipper() const { return m_jugClipper.get(); }
    HXSkeletonAnimation* getMilkSkeleton() const { return m_milk.get(); }
    HXSkeletonAnimation* getHoneySkeleton() const { return m_honey.get(); }
    HXSkeletonAnimation* getJuicerSkeleton() const { return m_juicer.get(); }
    HXSkeletonAnimation* getPourSkeleton() const { return m_pour.get(); }
    const eng::Point& getBodyOffset() const { return m_bodyOffset; }

private:
    void initDisplay();
    void initItemEvents();
    // The fruit stage's bowl in the layout's bowl place.
    void receiveBowl(HXLayer* bowl);
    // The first fruit still in the bowl, or null.
    HXSprite* firstBowlFruit() const;
    void onItemBack(eng::Node* item);
    void onMilkBack(eng::Node* bottle);
    void onHoneyBottleBack(eng::Node* bottle);
    void onHoneySettled(eng::Node* bottle);
    void onHoneyPutAway(eng::Node* skeleton);
    void enableJuicerBody();
    // Whether the node's world rectangle meets the rectangle.
    static bool meets(eng::Node* node, const eng::Rect& area);

    eng::WeakRef<HXSprite> m_spoon;
    eng::WeakRef<HXSprite> m_honeyOnSpoon;
    eng::WeakRef<HXSkeletonAnimation> m_milk;
    eng::WeakRef<HXSkeletonAnimation> m_honey;
    eng::WeakRef<HXSkeletonAnimation> m_juicer;
    eng::WeakRef<HXSkeletonAnimation> m_pour;
    eng::WeakRef<eng::ClippingNode> m_jugClipper;
    bool m_lidOpen = false;
    eng::WeakRef<HXSprite> m_lidShadow;
    int m_fruitCount = 0;
    eng::Point m_bodyOffset;
    bool m_tipsOn = false;
    float m_idleTime = 0;
    eng::WeakRef<HXSprite> m_finger;
    TouchCover m_cover;
};
