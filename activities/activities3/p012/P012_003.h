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

// The last stage of the tea activity (scene id 12), on "p012_002.json",
// after P012_002: the teapot chosen there (the game manager's m_teapotKey;
// "teapot001" when it is empty) stands on "plate" between the two cups. The
// teapot dragged over a cup without tea pours into it by a skeleton
// animation; once both cups have tea the teapot stays put and the additions
// unlock: the milk bottle is dragged and pours over a cup, while the sugar
// pot and the lemon bowl each hand out a spoon or a slice at the touch,
// which the finger carries into a cup. Once both cups have taken at least
// one addition, the activity is complete (setCompleted, 0.5 s later): the
// room's teapot filled, or a cup of tea for the guest.
//
// State: teaProgress counts the pourings of tea and milk alike (+2 into
// "teacup001", +1 into "teacup002"; 3 is tea in both), the additions per
// cup, and the user tags: a cup kEmptyCup, kCupWithTea or kCupWithAddition;
// the teapot and the milk bottle the number of the cup they pour into; a
// spoon or slice kItemHeld, then kItemTaken. Only one thing moves or pours
// at a time (isBusy). The finger hint shows once, 3 s after each restart.
// Stands on the scene base and its layout, the keyed sound controller and
// the game state.
class P012_003 : public PBase {
public:
    static constexpr int kTeapotTag = 5523;
    static constexpr int kMilkTag = 5524;
    static constexpr int kSugarTag = 5525;
    static constexpr int kLemonTag = 5526;
    static constexpr int kHeldItemTag = 1111;
    static constexpr int kLeavingItemTag = 1112;
    static constexpr float kEmptyCup = 1010;
    static constexpr float kCupWithTea = 1011;
    static constexpr float kCupWithAddition = 1012;
    static constexpr float kItemHeld = 856;
    static constexpr float kItemTaken = 857;
    static constexpr int kTeaInBothCups = 3;
    static constexpr int kNoHintFrom = 6;
    static constexpr int kTeapotCount = 5;
    static constexpr int kHeldZOrder = 1000;
    static constexpr int kItemZOrder = 2000;
    static constexpr int kHintZOrder = 1000;
    static constexpr int kOnPlateZOrder = 30;
    static constexpr int kTeapotInCupZOrder = 4;
    static constexpr int kPouringZOrder = 5;
    static constexpr float kTipSeconds = 3;
    static constexpr float kTipSpeed = 300;
    static constexpr float kToCupSeconds = 0.3f;
    static constexpr float kBackSeconds = 0.3f;
    static constexpr float kPourAngle = 20;
    static constexpr float kWaterDelay = 1;
    static constexpr float kWaterFadeSeconds = 3;
    static constexpr float kMilkSkeletonScale = 0.7f;
    static constexpr float kItemLeaveSeconds = 0.5f;
    static constexpr float kItemHomeDistance = 50;
    static constexpr float kCompleteDelay = 0.5f;
    // The move home of a teapot or bottle let go; on its way it takes no touch.
    static constexpr int kHomeActionTag = 1230;
    static constexpr const char* kSpoonImage = "game/03_minigame/P008/spoon.png";
    static constexpr const char* kSugarHeapImage = "game/03_minigame/P009/sugarPot_q.png";
    static constexpr const char* kLemonImage = "game/03_minigame/P002/piece004.png";

    // The teapot's pouring place beside a cup, from the cup's position,
    // indexed by the number in the teapot's layout name (1 to 5).
    static const eng::Point s_teapotPourOffsets[kTeapotCount + 1];

    // The stage in a scene of its own, as P012_002 hands over to it.
    static eng::Scene* scene();

    bool init() override;
    void initEvent();
    void setToolEvent(eng::Node* tool, int tag);
    void initTip();
    void onEnterTransitionDidFinish() override;
    bool isSetToShowAds() override { return true; }

    // ---- touches
    void onToolTouchAble(eng::Node* node, eng::Touch* touch);
    bool onToolWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onToolMoving(eng::Node* node, HXMoveEvent* event);
    void onToolTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onLayerMovedSavePos(eng::Node* node);

    // ---- pourings and additions
    void onPlaingPourTeaSkeletonAni(eng::Node* teapot);
    void onPlaingPourMilkSkeletonAni(eng::Node* milk);
    void onPlaingTasteSkeletonAni(eng::Node* item);
    void onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track);
    void onPlayPourTeaSkeletonAniEnded(eng::Node* teapot, bool moveBack);
    void onTeaPotPlayEndMoveBack(eng::Node* teapot);
    void onPlayPourMilkSkeletonAniEnded(eng::Node* milk);
    void onMilkPlayEndMoveBack(eng::Node* milk);
    void onPlayTasteSkeletonAniEnded(eng::Node* item);
    void checkIsCompleted();
    void onCompleted();

    // ---- hints
    void beginToolTipsScheduce();
    void onPlayTipsTimer(float dt);
    void onPlayTipsSound();

    // "teacup" + three digits: cup `number` (1 or 2).
    HXLayer* cup(int number) const;
    HXLayer* getShownTeapot() const { return shownTeapot.get(); }
    // The spoon or slice in the player's hand (or on its way into a cup), or null.
    HXSprite* getHeldItem() const { return m_heldItem.get(); }
    HXSprite* getHintFinger() const { return hintFinger.get(); }
    int getTeaProgress() const { return teaProgress; }
    int getCupAdditions(int number) const { return number == 1 ? cup1Additions : cup2Additions; }
    bool isBusyNow() const { return isBusy; }
    bool isAllAdded() const { return m_allAdded; }

private:
    // The tool the player touches with a spoon or slice in its place.
    bool handsOutItems(const eng::Node* tool) const { return tool->getTag() == kSugarTag || tool->getTag() == kLemonTag; }
    void makeHeldItem(eng::Node* tool, eng::Touch* touch);
    // The held item, when a cup takes it there; true when one did.
    bool dropItemIntoCup(HXSprite* item);
    // The tea or milk poured into the first cup under the tool that takes it.
    void pourIntoCupUnder(eng::Node* tool);
    // The tool (or held item) to `target` in the space of `from`, then `then`.
    void moveToCup(eng::Node* node, const eng::Node* from, const eng::Point& target, eng::SelCallFuncN then,
                   bool tilt);
    // Where a node stands, in the layout's space.
    eng::Point inLayout(const eng::Node* node) const;
    void hideHint();
    void addProgress(eng::Node* pourer);
    void showItemToolShadow();

    bool isBusy = false;
    eng::WeakRef<HXSprite> hintFinger;
    int teaProgress = 0;
    // Both cups have an addition (a field apart from PBase::isCompleted(), which it would hide).
    bool m_allAdded = false;
    int cup1Additions = 0;
    int cup2Additions = 0;
    eng::WeakRef<HXLayer> shownTeapot;
    eng::WeakRef<HXSprite> m_heldItem;
    // The tool that handed out the held item (its shadow comes back when the item is gone).
    int m_heldItemTool = 0;
};
