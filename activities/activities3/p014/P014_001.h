#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class ProgressTimer;
class Scene;
class Touch;
}  // namespace eng
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The first stage of the coffee activity (scene id 14), reached from a
// guest's wish "P014" or from the room's empty coffee pot: the bag of beans
// ("coffee") is dragged onto the mill's funnel and pours in, the lid closes
// over the funnel, and the mill's switch, inert until then, starts the
// grinding: the mill runs at 0.4 times its speed while the ground coffee
// rises in the cup (the coffee bar, "coffeeBack" as a gauge, with
// "coffeeTop" riding on it) to its layout height in 3 s and the powder
// falls. A second after the mill stops the stage ends, and the kettle stage
// P014_002 fades in. The activity's result is recorded by its last stage.
//
// State: the step (1 beans, 2 switch), the idle timer of the hints (3 s in
// the bean step, 5 s in the switch step, none once the switch is pressed)
// and the skeletons it makes, all held weakly; the layout tree owns every
// node. Completion handlers take a null node as "no skeleton could be
// made": the step goes on as if its animation had ended.
class P014_001 : public PBase {
public:
    static constexpr int kStepBuilt = 0;
    static constexpr int kStepBeans = 1;
    static constexpr int kStepSwitch = 2;

    static constexpr int kLayoutZOrder = 3;
    static constexpr int kFingerZOrder = 5;
    static constexpr int kBeanSkeletonZOrder = 100;
    static constexpr float kBeanTipSeconds = 3;
    static constexpr float kSwitchTipSeconds = 5;
    static constexpr float kFingerSpeed = 300;
    static constexpr int kFingerPasses = 2;
    static constexpr float kFingerRestSeconds = 2.5f;
    static constexpr float kHeldScale = 1.1f;
    static constexpr float kLiftSeconds = 0.25f;
    static constexpr float kIntoFunnelSeconds = 0.25f;
    static constexpr float kHomeSeconds = 0.5f;
    static constexpr float kPulseFactor = 0.7f;
    static constexpr float kPulseStepSeconds = 0.25f;
    static constexpr float kSwitchPulseDelay = 1;
    static constexpr float kGrindSeconds = 3;
    static constexpr float kMillTimeScale = 0.4f;
    static constexpr float kPowderTimeScale = 0.5f;
    static constexpr float kFinishDelay = 1;
    static constexpr float kNextStageDelay = 1.5f;
    static constexpr float kNextStageFade = 0.5f;

    // The stage in a scene of its own, as the scene manager builds it for id 14.
    static eng::Scene* scene();

    P014_001();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The idle timer of the hints.
    void update(float dt) override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    void onStartGame();

    // ---- the beans
    void onCoffeeBeanTouchAble(eng::Node* node, eng::Touch* touch);
    bool onCoffeeBeanTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onCoffeeBeanTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayCoffeeBeanAnim(eng::Node* beans);
    void onCompleteCoffeeBeanAnim(HXSkeletonAnimation* skeleton, int track);
    void onAddCoffeeBeanFinish();

    // ---- the grinding
    void onSwitchClick(eng::Node* node, eng::Touch* touch);
    void onPlayCoffeeMillAnim(eng::Node* unused);
    void onPlayCoffeePowderAnim(eng::Node* unused);
    void onCompleteCoffeeMillAnim(HXSkeletonAnimation* skeleton, int track);
    // Acts on the end of the powder's first (one-shot) animation only: the
    // passes of the looping fall that follows are no new start.
    void onCompleteCoffeePowderAnim1(HXSkeletonAnimation* skeleton, int track);
    void onPlayCoffeePowderAnim3();
    void onFinishGame();

    // ---- shadows and hints
    // The tool's shadow, the layout sprite of its name + "_shadow" ("coffee",
    // "lid"), hidden or shown from the next frame.
    void hideShadow(eng::Node* tool);
    void showShadow(eng::Node* tool);
    void resetTipTiming();
    void showTips();
    void hideTips();

    // The share of the height of "coffeeBack" up to the bottom of
    // "coffeeTop" in the layout, in percent (0 to 100): how full the cup grows.
    static float targetPercentage(const eng::Rect& back, const eng::Rect& top);

    int getStep() const { return m_step; }
    bool isTipsOn() const { return m_tipsOn; }
    float getIdleTime() const { return m_idleTime; }
    float getTargetPercentage() const { return m_targetPercentage; }
    eng::ProgressTimer* getCoffeeBar() const { return m_coffeeBar.get(); }
    HXSprite* getFinger() const { return m_finger.get(); }
    HXSkeletonAnimation* getBeanSkeleton() const { return m_beanSkeleton.get(); }
    HXSkeletonAnimation* getFunnelSkeleton() const { return m_funnelSkeleton.get(); }
    HXSkeletonAnimation* getMillSkeleton() const { return m_millSkeleton.get(); }
    HXSkeletonAnimation* getPowderSkeleton() const { return m_powderSkeleton.get(); }

private:
    void initDisplay();
    void initItemEvents();
    // The coffee-mill skeleton, made afresh; null (logged) when it cannot be read.
    static HXSkeletonAnimation* newMillSkeleton();
    // The world position of "funnel" moved by `offset`, in the space of `node`.
    eng::Point funnelPointIn(const eng::Node* node, const eng::Point& offset) const;

    bool m_tipsOn = false;
    float m_idleTime = 0;
    eng::WeakRef<HXSprite> m_finger;
    int m_step = kStepBuilt;
    eng::WeakRef<HXSkeletonAnimation> m_beanSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_funnelSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_millSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_powderSkeleton;
    float m_targetPercentage = 0;
    eng::WeakRef<eng::ProgressTimer> m_coffeeBar;
};
