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

// The last stage of the coffee activity: two spoonfuls of ground coffee
// from the cup into the paper filter, then the kettle over the filter. The
// spoon is carried until its tip meets the area over the cup's opening
// ("cup_top"); it scoops (the cup bar, "coffeeBack" as a gauge, falls from
// 100 to 55, then 25 percent, and "coffeeTop" drops by 22 each time), tips
// its coffee into the filter and comes home. After the second spoonful the
// spoon is done and the kettle, inert until then, rises by 350 points with
// "hand"; dropped over the filter's top it pours in three phases: the
// filter turns from white through yellow to brown over 5 s, coffee drips,
// the coffee pot fills and steam rises. When the kettle has poured it
// leaves, the full pot ("coffeepot2") wobbles and goes to the scene base's
// completion, which fills the room's coffee pot or serves the guest a cup of
// coffee.
//
// State: the spoonfuls (0 to 2), whether the spoon reached the cup in the
// current drag, the idle timer of the spoon's hint (5 s; none once both
// spoonfuls are in) and the skeletons it makes, held weakly; the layout tree
// owns every node. Completion handlers take a null node as "no skeleton
// could be made": the step goes on as if its animation had ended. Sources:
// P014_003.cpp (the frame, the spoon and its hint), P014_003Brewing.cpp (the
// kettle, the brewing and the finish).
class P014_003 : public PBase {
public:
    static constexpr int kSpoonfuls = 2;
    static constexpr float kFirstSpoonfulPercentage = 55;
    static constexpr float kSecondSpoonfulPercentage = 25;
    static constexpr float kCoffeeTopDrop = 22;
    static constexpr float kKettleRise = 350;
    static constexpr float kRiseSeconds = 0.75f;
    static constexpr float kHeldTurn = -135;
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kToCupSeconds = 0.5f;
    static constexpr float kScoopDelay = 0.25f;
    static constexpr float kHomeSeconds = 0.75f;
    static constexpr float kToFilterSeconds = 0.5f;
    static constexpr float kKettleToFilterSeconds = 0.25f;
    static constexpr float kKettleHomeSeconds = 0.5f;
    static constexpr float kFilterFadeSeconds = 2.5f;
    static constexpr float kCoffeePotTimeScale = 0.75f;
    static constexpr float kDropTimeScale = 2;
    static constexpr float kDropEndsEarly = 0.4f;
    static constexpr float kKettleLeaveSeconds = 0.5f;
    static constexpr float kTipSeconds = 5;
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kSteamTag = 133;
    static constexpr int kSteamZOrder = 100;

    // The stage in a scene of its own, as the kettle stage hands over to it.
    static eng::Scene* scene();

    P014_003();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The idle timer of the spoon's hint.
    void update(float dt) override;
    bool isSetToShowAds() override { return true; }

    void onStartGame();

    // ---- the spoon (P014_003.cpp)
    void onSpoonTouchAble(eng::Node* node, eng::Touch* touch);
    bool onSpoonTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onSpoonTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlaySpoonAnim(eng::Node* spoon);
    void onCompleteSpoonAnim(HXSkeletonAnimation* skeleton, int track);
    void onPlaySpoonPourAnim(eng::Node* spoonSkeleton);
    void onCompleteSpoonPourAnim(HXSkeletonAnimation* skeleton, int track);
    void checkAddCoffeeFinish();
    void onAddCoffeeFinish();

    // ---- the kettle and the brewing (P014_003Brewing.cpp)
    void onKettleTouchAble(eng::Node* node, eng::Touch* touch);
    bool onKettleTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onKettleTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayKettleAnim(eng::Node* kettle);
    // Acts on the end of the kettle's first (one-shot) pour only: the
    // passes of the looping pour that follows are no new start.
    void onCompleteKettleAnimPhase1(HXSkeletonAnimation* skeleton, int track);
    void onStopKettleAnimPhase2();
    void onCompleteKettleAnimPhase3(HXSkeletonAnimation* skeleton, int track);
    void stopCoffeeDropAnim();
    void onPlaySteamParticle();
    void onRemoveSteamParticle();
    void onFinishGame();
    // The wobbled full pot to the completion.
    void onServeCoffeePot(eng::Node* pot);

    // ---- shadows and hints (P014_003.cpp)
    // The tool's shadow, the layout sprite of its name + "_shadow"
    // ("spoon"), hidden or shown from the next frame.
    void hideShadow(eng::Node* tool);
    void showShadow(eng::Node* tool);
    void resetTipTiming();
    void showTips();
    void hideTips();

    // Whether the lower-left quarter of the spoon's world rectangle meets
    // the area over the cup's opening (its world rectangle `cupTop` raised
    // by half its height and one and a half times as tall).
    static bool spoonMeetsCup(const eng::Rect& spoon, const eng::Rect& cupTop);
    // Whether the kettle's world rectangle meets the area over the filter's
    // top (its world rectangle `filterTop` widened by a quarter on each side,
    // from half its height up, 1.25 times as tall).
    static bool kettleMeetsFilter(const eng::Rect& kettle, const eng::Rect& filterTop);

    int getSpoonfuls() const { return m_spoonfuls; }
    bool isSpoonLanded() const { return m_spoonLanded; }
    bool isTipsOn() const { return m_tipsOn; }
    eng::ProgressTimer* getCupBar() const { return m_cupBar.get(); }
    HXSkeletonAnimation* getSpoonSkeleton() const { return m_spoonSkeleton.get(); }
    HXSkeletonAnimation* getSpoonPourSkeleton() const { return m_spoonPourSkeleton.get(); }
    HXSkeletonAnimation* getKettleSkeleton() const { return m_kettleSkeleton.get(); }
    HXSkeletonAnimation* getCoffeePotSkeleton() const { return m_coffeePotSkeleton.get(); }
    HXSkeletonAnimation* getCoffeeDropSkeleton() const { return m_coffeeDropSkeleton.get(); }

private:
    void initDisplay();
    void initItemEvents();
    // The skeleton of the file pair, made afresh; null (logged) when it cannot be read.
    static HXSkeletonAnimation* newSkeleton(const char* json, const char* atlas);
    // The spoon home from where it stands: 0.75 s back, then turned upright
    // in 0.25 s, then `then`.
    void spoonHome(HXSprite* spoon, eng::FiniteTimeAction* then);
    // Where the spoon tips its coffee into the filter, in world space.
    eng::Point filterTipPoint() const;
    // "hit_001" stopped, hidden and at its own scale.
    void stopCupMarker();
    // The seconds the coffee pot's filling lasts at its time scale.
    float coffeePotSeconds() const;

    int m_spoonfuls = 0;
    bool m_spoonLanded = false;
    bool m_tipsOn = false;
    float m_idleTime = 0;
    eng::WeakRef<eng::ProgressTimer> m_cupBar;
    eng::WeakRef<HXSkeletonAnimation> m_spoonSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_spoonPourSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_kettleSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_coffeePotSkeleton;
    eng::WeakRef<HXSkeletonAnimation> m_coffeeDropSkeleton;
};
