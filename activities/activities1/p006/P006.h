#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/TZBase.h"

namespace eng {
class Node;
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSprite;
struct HXMoveEvent;

// The toast-sandwich activity (scene id 6), one scene in three steps. Step
// 100 (layout p006_001): the toaster switch, once; two toasted slices pop
// up, each rises only straight up until it clears its marker, and both are
// dragged onto the dish. Step 101 (the layout p006_002 swapped in): a
// double-decker sandwich, vegetable, meat, middle slice, vegetable, meat,
// top slice; a plate rises with one of its two variants, the player drags
// a copy of an item onto the sandwich, and the second vegetable and meat
// come from the variant not shown before. Step 102 (same layout): the
// sandwich moves aside, the tool tray slides in, the knife cuts once it has
// gone more than 150 points in one stroke inside the hint line, the cut
// splits the sandwich through a render texture into halves with lower
// quarters, and two sticks dropped near the two marks pin them; then the
// scene base's completion, with no node (a filled cake rack or a served
// sandwich, by play mode).
//
// One copy of a filling item follows one finger at a time; other touches
// on the items are ignored while it is out. A layout that lacks what a step
// looks up is reported: step 100's makes init fail, step 101's leads back
// to the room; an item whose tag has no filling on the sandwich is
// reported and greyed out. Sources: P006.cpp (set-up, step 100),
// P006Fillings.cpp (step 101), P006Cutting.cpp (step 102). Stands on the
// TZ scene base, its hints, TZPartner and the shake effect.
class P006 : public TZBase {
public:
    static constexpr int kToasterStep = 100;
    static constexpr int kFillingStep = 101;
    static constexpr int kCuttingStep = 102;
    static constexpr int kFirstToast = 100;
    static constexpr int kFirstFillingZOrder = 9999;
    // A filling copy dropped nearer than this to the sandwich lands on it.
    static constexpr float kDropDistance = 150;
    // A cut is a stroke longer than this inside the hint line.
    static constexpr float kCutLength = 150;
    // A stick nearer than this to a free mark is taken there.
    static constexpr float kStickReach = 50;
    static constexpr int kTakenMarkTag = 404;
    static constexpr int kVegetableCount = 20;
    static constexpr int kMeatCount = 17;
    static constexpr int kStickCount = 3;
    static constexpr int kSticksToPlace = 2;

    // Which filling comes next (fillingState); none once the sandwich is built.
    enum FillingState : int {
        kFillingsDone = -1,
        kFirstMeat = 500,
        kFirstVegetable = 501,
        kSecondMeat = 502,
        kSecondVegetable = 503,
    };

    // The scene as the scene manager builds it for id 6.
    static eng::Scene* scene();

    bool init() override;
    bool isSetToShowAds() override { return true; }
    void loadSounds() override;
    // Step 100 ends: the next step's layout comes in.
    void gotoNextGameScene() override;

    // ---- the drag and click handlers
    virtual void onClickSwitch(eng::Node* node, eng::Touch* touch);
    virtual void onTouchbread(eng::Node* node, eng::Touch* touch);
    virtual void onMovingbread(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedbread(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchstuff(eng::Node* node, eng::Touch* touch);
    virtual bool onWillMovestuff(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedstuff(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchknife(eng::Node* node, eng::Touch* touch);
    virtual void onMovingknife(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedknife(eng::Node* node, HXMoveEvent* event);
    void onStickTouch(eng::Node* node, eng::Touch* touch);
    void onStickMoving(eng::Node* node, HXMoveEvent* event);
    void onStickTouchEnded(eng::Node* node, HXMoveEvent* event);

    // ---- step 100: the toaster
    void inToMiniGameSounds();
    void toStepOne();
    void readySwitch();
    void toastPowerOn();
    void popUpBread();
    void toastPowerOff();
    void readyBread(const char* name);
    // A slice in the toaster rises only straight up, never below where it popped up.
    void limitBreadMove(HXSprite* slice);
    void placeBreadToPlate(HXSprite* slice);
    void returnBreadToToaster(HXSprite* slice);
    // Both slices are on the dish.
    bool checkBreadToPlateDone() const;

    // ---- step 101: the fillings
    void toStepTwo();
    void movePlateVgtbUp();
    void movePlateMeatUp();
    void movePlateVatbDown();
    void movePlateMeatDown();
    void readyVgtbStuff();
    void readyMeatStuff();
    void unReadyVgtbStuff();
    void unReadyMeatStuff();
    // The items stem + 0 .. count - 1 (a missing name ends them) draggable,
    // but for those the sandwich has no filling for; the first shown pulses.
    void readyStuff(const char* stem, int count);
    void unReadyStuff(const char* stem, int count);
    // The item of that tag among stem + 0 .. count - 1: inert and grey.
    void forbidStuffOnPlateByTag(const char* stem, int count, int tag);
    void dealStuffOnBread(HXSprite* copy);
    void showStuffOnBreadByTag(int tag);
    void putToast(const char* name);
    void onFillingsDone();

    // ---- step 102: cutting and sticks
    void toStepThree();
    void moveSandwich();
    void cutToolsMoveIn();
    void showHintLine();
    void readyKnife();
    void playKnifeSounds();
    void cutSandwich(HXSprite* knife);
    // The knife's blade point (its first child) lies in the hint line's area.
    bool knifeInCutZone(HXSprite* knife) const;
    void changeHintLineColor();
    void cutSandwichDone(HXSprite* knife);
    void hideHintLine();
    void splitSandwich();
    void readyStick();
    void animateStick(HXSprite* stick);
    void showStickShadow(eng::Node* stick);
    void checkStickDone();
    void moveToolsOverScreen();
    void moveBreadCenterScreen();
    void playFinishAnimation();

    // ---- state, for the tests
    int getToastCounter() const { return toastCounter; }
    bool getIsBreadPopped() const { return isBreadPopped; }
    int getFillingState() const { return fillingState; }
    HXSprite* getDraggedCopy() const { return draggedCopy.get(); }
    int getStickCount() const { return stickCount; }
    // The marks, left then right; null once gone.
    HXSprite* stickMark(size_t index) const;
    // The halves, the lower quarters, then each stick placed.
    std::vector<eng::Node*> getSandwichPieces() const;

private:
    // The tip slots the steps use, and the wait before a hint first shows.
    static constexpr int kMainTipSlot = 0;
    static constexpr int kStickShadowTipSlot = 1;
    static constexpr int kSwitchFingerTipSlot = 2;
    static constexpr int kSliceFingerTipSlot = 3;
    static constexpr float kHintDelay = 3;
    // The scene's timers (PBase::callAfter tags).
    static constexpr int kOpeningSoundCall = 1;
    static constexpr int kStepEndCall = 2;
    static constexpr int kFillingsDoneCall = 3;
    // The log tag of the scene's layout reports.
    static constexpr const char* kLogTag = "P006";

    // A pulse hint on the target in the slot: first after `delay`, then every `interval`.
    void pulseHint(int slot, eng::Node* target, float delay, float interval);
    void cancelHint(int slot);
    // Whether the layout has what each step looks up (each gap logged).
    bool stepOneLayoutReady() const;
    bool stepTwoLayoutReady();
    // The item's tag names a filling on the sandwich.
    bool hasFilling(const eng::Node* item) const;
    void movePlateUp(const char* plate, bool firstTime, eng::SelCallFunc ready);
    void movePlateDown(const char* plate);
    // The next filling after one of `tag` landed: the plates' moves, the slices.
    void advanceFillings(int tag);
    // A sandwich that cannot be cut keeps whole, with both marks on it.
    void markWholeSandwich(HXSprite* toast);

    int toastCounter = kFirstToast;
    bool isBreadPopped = false;
    int fillingZOrder = kFirstFillingZOrder;
    int fillingState = kFillingsDone;
    eng::WeakRef<HXSprite> draggedCopy;
    bool isCutting = false;
    eng::Point cutStart;
    int stickCount = 0;
    std::vector<eng::WeakRef<HXSprite>> stickMarks;
    std::vector<eng::WeakRef<eng::Node>> sandwichPieces;
    bool m_finishing = false;
};
