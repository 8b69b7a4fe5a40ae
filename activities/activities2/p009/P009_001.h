#pragma once

#include <array>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The first stage of the waffles (scene id 9): the batter. An egg box with
// four eggs, a flour box, a milk box and a sugar pot drop in above a bowl;
// the player drags one egg, the flour, the milk and the sugar pot's spoon
// into the bowl in any order. Each pours with a skeleton of its own while
// its picture fades into the bowl, then its container flies off the top
// (the egg box with the three eggs left). With all four in, the beater
// slides in and the bowl moves aside; holding the beater over the bowl
// stirs, and 8 s of stirring, over any number of drags, cross-fade the
// bowl through four batter pictures. Then the stage ends (gotoNext 1.5 s)
// and the waffle iron P009_002 follows through a 0.5 s fade.
//
// An ingredient is handled under the touch cover, from its touch until its
// container has left (or it is back home); the beater is not covered. An
// idle tip pulses the next thing to use after 3 s without action. The
// layout's names are checked when it loads; a layout without them is
// logged and leads back to the room. Skeletons that go are held weakly.
// Stands on the scene base, the touch cover and the keyed sound controller.
class P009_001 : public PBase {
public:
    // The ingredients, by node tag - 400 (the added flags' index).
    enum Stuff { kEgg = 0, kFlour = 1, kMilk = 2, kSugar = 3 };
    static constexpr int kStuffCount = 4;
    static constexpr int kStuffTag = 400;
    static constexpr int kEggCount = 4;
    static constexpr int kStageCount = 4;

    static constexpr const char* kLayout = "game/json/p009.json";
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kHeldZOrder = 50;
    static constexpr float kRaise = 0.6f;  // of the window height, above home at the start
    static constexpr float kMoveInSeconds = 0.5f;
    static constexpr float kDropSeconds = 0.25f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kFlyOffSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.5f;  // from a container's flight to the next ingredient
    static constexpr float kBeaterShift = 575;
    static constexpr float kBowlShift = 200;
    static constexpr float kStirSeconds = 8;
    static constexpr float kStirStageSeconds = 2;
    static constexpr float kTipIdleSeconds = 3;
    static constexpr float kNextStageDelay = 1.5f;
    static constexpr float kNextStageFade = 0.5f;

    // The stage in a scene of its own, as the scene manager builds it for id 9.
    static eng::Scene* scene();
    // Whether a's point at the fractions p of its world rectangle lies
    // nearer b's point at the fractions q of b's than a quarter of b's
    // width plus height. Also the waffle iron's test of the stove.
    static bool isSpriteNearEnough(HXSprite* a, HXSprite* b, const eng::Point& p, const eng::Point& q);
    // "egg01" .. "egg04", "mix01" .. "mix04".
    static std::string eggName(int number);
    static std::string stageName(int number);

    P009_001();
    ~P009_001() override;
    void update(float dt) override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    // ---- set-up
    void initDisplay();
    void initSpoonAndSugar();
    void initItemEvents();

    // ---- the ingredients
    void onStartGame();
    void moveInItems();
    void onItemTouchAble(eng::Node* node, eng::Touch* touch);
    bool onItemTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onItemTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onSugarPotTouchAble(eng::Node* node, eng::Touch* touch);
    bool onSugarPotTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onSugarPotTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayEggAnim(eng::Node* egg);
    void onPlayFlourAnim(eng::Node* box);
    void onPlayMilkAnim(eng::Node* box);
    void onPlaySugarAnim(eng::Node* spoon);
    void onCompleteEggAnim(HXSkeletonAnimation* node, int track);
    void onCompleteFlourAnim(HXSkeletonAnimation* node, int track);
    void onCompleteMilkAnim(HXSkeletonAnimation* node, int track);
    void onCompleteSugarAnim(HXSkeletonAnimation* node, int track);
    // The item's picture in the bowl fades in (for the spoon: the sugar pot's).
    void showItemInBowl(eng::Node* item);
    // The container flies off the top: the egg box for an egg, the sugar
    // pot for the spoon, a pouring skeleton itself.
    void moveOutItem(eng::Node* item);
    void changeEggOwnerToEggBox(eng::Node* egg);
    void restoreParentZOrder(eng::Node* box);
    void resetEggAnimZOrder();
    int numStuffFinished() const;
    void checkAddStuffFinish();
    void onStuffPhaseFinish();

    // ---- stirring
    void onBeaterTouchAble(eng::Node* node, eng::Touch* touch);
    bool onBeaterTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onBeaterTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayBeaterAnim();
    void updateBeaterAnimPosition();
    void onBeaterPhaseFinish();

    // ---- shadows, tips and the cover
    void showItemShadow(eng::Node* item);
    void hideItemShadow(eng::Node* item);
    void showTips();
    void hideTips();
    void resetTipTiming();
    void disableTouchInGame(eng::Node* item);
    void enableTouchInGame(eng::Node* item);

    int getPhase() const { return phase; }
    bool isAdded(Stuff stuff) const { return addedFlags[stuff] == 1; }
    bool isStirring() const { return stirring; }
    float getStirTime() const { return stirTime; }
    int getStirStage() const { return stirStage; }
    bool areTipsOn() const { return tipsOn; }
    eng::Node* getTipNode() const { return tipNode.get(); }
    HXSprite* getDraggedEgg() const { return draggedEgg.get(); }
    HXSprite* getSpoon() const { return spoon.get(); }
    HXSkeletonAnimation* getBeaterSkeleton() const { return beaterSkeleton.get(); }
    HXSkeletonAnimation* getEggSkeleton() const { return eggSkeleton.get(); }
    HXSkeletonAnimation* getFlourSkeleton() const { return flourSkeleton.get(); }
    HXSkeletonAnimation* getMilkSkeleton() const { return milkSkeleton.get(); }
    HXSkeletonAnimation* getSugarSkeleton() const { return sugarSkeleton.get(); }
    const TouchCover& getCover() const { return cover; }

private:
    // Every name the steps look up, of its kind; each one missing logged.
    bool checkLayout() const;
    // A pouring skeleton from its files, its completion to this stage; null (logged) when it cannot be read.
    HXSkeletonAnimation* makeSkeleton(const char* data, float scale, HXSkeletonCompleted completion);
    // A container's pour: `box` hides and the skeleton held in `held` (made
    // from `data` at the first pour, over the scene) shows where it stood;
    // without the skeleton the ingredient settles all the same, and null.
    HXSkeletonAnimation* showPourOver(eng::Node* box, eng::WeakRef<HXSkeletonAnimation>& held, const char* data,
                                      HXSkeletonCompleted completion);
    // After a container has flown off: the next ingredient may come.
    void onIngredientSettled();
    // The stirring pictures of the stir time's stage start turning.
    void spinPicturesForStirTime();
    // Every picture in the bowl stops turning.
    void stopBowlPictures();
    // The picture's opacity; one that should become 0 is set only when it is not 0 already.
    static void setPictureOpacity(eng::Node* picture, float fraction);
    HXSprite* stuffPicture(int stuff) const;
    HXSprite* stagePicture(int number) const;
    void spin(eng::Node* picture, float secondsPerTurn) const;

    int phase = 0;
    eng::WeakRef<HXSprite> draggedEgg;
    eng::WeakRef<HXSprite> spoon;
    eng::WeakRef<HXSprite> spoonSugar;
    std::array<int, kStuffCount> addedFlags{};
    std::map<eng::Node*, eng::WeakRef<eng::Node>> shadowMap;
    std::map<eng::Node*, eng::WeakRef<eng::Node>> bowlPictureMap;
    eng::WeakRef<HXSkeletonAnimation> beaterSkeleton;
    eng::WeakRef<HXSkeletonAnimation> eggSkeleton;
    eng::WeakRef<HXSkeletonAnimation> flourSkeleton;
    eng::WeakRef<HXSkeletonAnimation> milkSkeleton;
    eng::WeakRef<HXSkeletonAnimation> sugarSkeleton;
    bool stirring = false;
    float stirTime = 0;
    int stirStage = 0;
    bool tipsOn = false;
    float idleTime = 0;
    eng::WeakRef<eng::Node> tipNode;
    TouchCover cover;
};
