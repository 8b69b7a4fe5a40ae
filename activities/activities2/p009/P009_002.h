#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class ProgressTimer;
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The second stage of the waffles: the waffle iron. The player turns the
// stove on with its switch (the fire burns from then on), picks one of
// three irons from the plate that slides in and drags it onto the stove,
// pours batter into the open iron's four spots with the jug (they fill in
// order, wherever the spout lands inside the iron), watches the closed
// iron bake the first side for 4 s on the bar, taps it to turn it over and
// bakes the second side. Then the stage ends (gotoNext 1.5 s) and the jam
// stage P009_003 follows through a 0.5 s fade, with the design the chosen
// iron makes in P009_003::s_SelectedWaffle.
//
// Each phase shows its tip once, until the player touches what it points
// at (there is no idle timer). The cover is up while an iron is dragged.
// The layout's names are checked when it loads; a layout without them is
// logged and leads back to the room. Skeletons that go are held weakly.
// Stands on the scene base, the touch cover, the batter stage's nearness
// test and the keyed sound controller.
class P009_002 : public PBase {
public:
    // What iron N (1 to 3) closes and turns with, and the waffle it makes.
    struct Iron {
        const char* closing;
        const char* turning;
        int waffle;
    };
    static constexpr int kIronCount = 3;
    static constexpr int kSpotCount = 4;

    static constexpr const char* kLayout = "game/json/p009_001.json";
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kTipActionTag = 500;
    static constexpr float kSwitchTurn = 68;
    static constexpr float kSwitchSeconds = 0.5f;
    static constexpr float kPlateSeconds = 0.5f;
    static constexpr float kIronTipPause = 2;
    static constexpr float kIronReturnSeconds = 0.3f;
    static constexpr float kPourMoveSeconds = 0.25f;
    static constexpr float kJugReturnSeconds = 0.5f;
    static constexpr float kJugLeaveSeconds = 2;
    static constexpr float kBakeSeconds = 4;  // a side, from an empty bar
    static constexpr float kTappingTipDelay = 0.6f;
    static constexpr float kNextStageDelay = 1.5f;
    static constexpr float kNextStageFade = 0.5f;

    static eng::Scene* scene();
    // Iron N's animations and waffle; iron 1 for a number outside 1 to 3.
    static const Iron& ironOf(int number);
    // "comal" + N in three digits; batter spot j of iron N: "Image" + j in two digits + "_" + N in three.
    static std::string ironName(int number);
    static std::string spotName(int spot, int iron);

    P009_002();
    ~P009_002() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;

    // ---- set-up
    void initDisplay();
    void initItemEvents();
    void onStartGame();

    // ---- the switch and the fire
    void onSwitchClick(eng::Node* node, eng::Touch* touch);
    void onPlayFireAnim(eng::Node* switchNode);
    void onSwitchFinish();
    void moveInComalPlate();

    // ---- choosing the iron
    void onComalTouchAble(eng::Node* node, eng::Touch* touch);
    bool onComalTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onComalTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onComalSelectionFinish();

    // ---- pouring
    void onPotTouchAble(eng::Node* node, eng::Touch* touch);
    bool onPotTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onPotTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayPotAnim(eng::Node* jug);
    void onCompletePotAnim(HXSkeletonAnimation* node, int track);
    void onCheckComalFilled();
    void onComalFillFinish();

    // ---- closing, baking and turning over
    void onPlayComalCloseAnim(eng::Node* openIron);
    void onCompleteComalCloseAnim(HXSkeletonAnimation* node, int track);
    void cookingWaffle(eng::Node* iron);
    void onPlayVapourAnim(eng::Node* iron);
    void onHideVapourAnim(bool remove);
    void onBakeUpFinish();
    void onCookingComalClick(eng::Node* node, eng::Touch* touch);
    void onPlayComalFlipAnim(eng::Node* closedIron);
    void onCompleteComalFlipAnim(HXSkeletonAnimation* node, int track);
    void onBakeDownFinish();

    // ---- tips and the cover
    void showTips();
    void hideTips();
    void showComalSelectionTip(eng::Node* iron);
    void showComalTappingTip();
    void restoreItemZOrder(eng::Node* node);
    void disableTouchInGame(eng::Node* item);
    void enableTouchInGame(eng::Node* item);

    int getPhase() const { return phase; }
    int getSide() const { return side; }
    int getIronNumber() const { return ironNumber; }
    int getPourSlot() const { return pourSlot; }
    bool isPoured(int slot) const { return slot >= 0 && slot < kSpotCount && pourFlags[slot] == 1; }
    eng::ProgressTimer* getProgressBar() const { return progressBar.get(); }
    HXSprite* getFinger() const { return finger.get(); }
    HXSprite* closedIron(int number) const;
    HXSkeletonAnimation* getFireSkeleton() const { return fireSkeleton.get(); }
    HXSkeletonAnimation* getJugSkeleton() const { return jugSkeleton.get(); }
    HXSkeletonAnimation* getClosingSkeleton() const { return closingSkeleton.get(); }
    HXSkeletonAnimation* getTurningSkeleton() const { return turningSkeleton.get(); }
    HXSkeletonAnimation* getSteamSkeleton() const { return steamSkeleton.get(); }
    const TouchCover& getCover() const { return cover; }

private:
    bool checkLayout() const;
    HXSkeletonAnimation* makeSkeleton(const char* data, HXSkeletonCompleted completion);
    // The chosen iron open on the stove, and its closed form.
    HXSprite* chosenOpenIron() const { return layoutSprite(ironName(ironNumber) + "_a"); }
    HXSprite* chosenClosedIron() const { return closedIron(ironNumber); }
    // The jug goes back home, then is checked for the last pour.
    void returnJug(eng::Node* jug, bool afterPour);
    void onJugHome(eng::Node* jug);
    void onJugMissHome(eng::Node* jug);
    void onPulseIron1();
    void onPulseIron2();
    void onPulseIron3();

    int phase = 0;
    int side = 0;
    int ironNumber = 0;
    int pourSlot = 0;
    std::array<int, kSpotCount> pourFlags{};
    std::map<eng::Node*, eng::WeakRef<HXSprite>> closedIronMap;
    eng::WeakRef<HXSkeletonAnimation> fireSkeleton;
    eng::WeakRef<HXSkeletonAnimation> jugSkeleton;
    eng::WeakRef<HXSkeletonAnimation> closingSkeleton;
    eng::WeakRef<HXSkeletonAnimation> turningSkeleton;
    eng::WeakRef<HXSkeletonAnimation> steamSkeleton;
    eng::WeakRef<eng::ProgressTimer> progressBar;
    eng::WeakRef<HXSprite> finger;
    TouchCover cover;
};
