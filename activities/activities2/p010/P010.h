#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/TZBase.h"
#include "toolkit/utils/HXUtils.h"

namespace eng {
class Node;
class Scene;
class Touch;
}  // namespace eng
class HXSprite;
struct HXMoveEvent;

// The cupcake activity (scene id 10): one scene that runs three steps, each
// on a layout of its own, which gotoNextGameScene swaps in when a step ends
// with the scene base's sparkles.
//
// Step 100 (p010.json, P010Bowl.cpp): an egg, the flour, the oil and the
// sugar are each carried to the bowl; one is taken as soon as a drag step
// brings it within 250 points, plays its skeleton queue in its place while
// its picture fills the bowl, and leaves the screen with its container;
// meanwhile nothing else answers. After the fourth the beater slides in;
// held over the bowl it mixes, filling the chain of batter pictures one
// after another, 51 frames each.
// Step 101 (p010_001.json, P010Cups.cpp): copies of the shelf's paper cups
// are carried onto the tray's free places, then the spoon pours batter into
// every cup.
// Step 102 (p010_002.json, P010Oven.cpp): the tray, carried over from step
// 101, goes into the oven at the first tap; the button bakes it for 5 s;
// then one decoration is carried onto every cake top, and the activity is
// complete (no result node: the shell serves a cupcake picture or fills the
// tapped cake rack).
//
// State: the step number, the fields below, node tags (the ingredients'
// kinds, the spoon's state) and user tags (an ingredient used, a tray place
// or cake top taken). Hints live in the base's slots 0 (pulse) and 3
// (finger). The three sounds the scene starts and stops are its own; any
// still playing stops when it leaves. Sources: P010.cpp (the frame, hints
// and layout swaps), P010Bowl.cpp, P010Cups.cpp, P010Oven.cpp.
class P010 : public TZBase {
public:
    static constexpr int kStepBowl = 100;
    static constexpr int kStepCups = 101;
    static constexpr int kStepOven = 102;
    static constexpr float kStepDelay = PBase::kMagicParticleDelay;

    // ---- step 100: the ingredients' node tags, "stuff0" .. "stuff7"
    static constexpr int kEggTag = 100;
    static constexpr int kFlourTag = 101;
    static constexpr int kOilTag = 102;
    static constexpr int kSugarTag = 103;
    static constexpr int kBeaterTag = 104;
    static constexpr int kStuffCount = 8;
    static constexpr int kEggCount = 4;
    // The ingredients that go in before the beater comes.
    static constexpr int kIngredients = 4;
    static constexpr float kTakeDistance = 250;
    static constexpr float kToPourSeconds = 0.3f;
    static constexpr float kOutSeconds = 0.5f;
    // After an ingredient's container leaves: the others answer again, and
    // after the last the beater comes.
    static constexpr float kLiveAgainSeconds = 0.5f;
    static constexpr float kBeaterInSeconds = 0.3f;
    static constexpr int kOpacityStep = 5;
    static constexpr float kTurnStep = 10;
    static constexpr int kFirstBatterZ = 9999;
    static constexpr int kHeldZOrder = 999999;
    // An ingredient that has gone into the bowl (with an egg: all four).
    static constexpr float kUsedTag = 1011;

    // ---- step 101
    static constexpr float kPlaceDistance = 60;
    static constexpr float kOnTrayScale = 0.8f;
    static constexpr float kPourDistance = 100;
    static constexpr int kBatterTag = 10086;
    static constexpr int kCakeTopTag = 1008611;
    // A tray place taken, a cup copy placed; a cake top or its decoration placed.
    static constexpr float kTakenTag = 404;
    // The spoon's node tag.
    static constexpr int kSpoonReady = 100;
    static constexpr int kSpoonHeld = 101;
    static constexpr int kSpoonPoured = 102;
    static constexpr int kSpoonPouring = 103;
    static constexpr float kPourSeconds = 0.8f;

    // ---- step 102
    static constexpr float kBakeSeconds = 5;
    static constexpr float kDecorateDistance = 50;
    static constexpr float kDecorationScale = 0.7f;

    static constexpr int kPulseSlot = 0;
    static constexpr int kFingerSlot = 3;

    // The scene as the scene manager builds it for id 10.
    static eng::Scene* scene();

    P010();
    bool init() override;
    void loadSounds() override;
    void initSkAnimation() override;
    // Mixes while the beater is held over the bowl.
    void update(float dt) override;
    // The next step in this scene: 100 to 101, 101 to 102.
    void gotoNextGameScene() override;
    bool isSetToShowAds() override { return true; }
    void onExit() override;

    // ---- drag handlers, in this order (null ones are never set)
    virtual void onTouchstuff(eng::Node* node, eng::Touch* touch);
    virtual void onMovingstuff(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedstuff(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchsuger_bowl(eng::Node* node, eng::Touch* touch);
    virtual bool onWillMovesuger_bowl(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedsuger_bowl(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchcup(eng::Node* node, eng::Touch* touch);
    virtual bool onWillMovecup(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedcup(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchspoon(eng::Node* node, eng::Touch* touch);
    virtual bool onWillMovespoon(eng::Node* node, HXMoveEvent* event);
    virtual void onMovingspoon(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedspoon(eng::Node* node, HXMoveEvent* event);
    virtual void onClickoven(eng::Node* node, eng::Touch* touch);
    virtual void onTouchcake(eng::Node* node, eng::Touch* touch);
    virtual bool onWillMovecake(eng::Node* node, HXMoveEvent* event);
    virtual void onTouchEndedcake(eng::Node* node, HXMoveEvent* event);

    // ---- the frame
    // The finger hint (slot 3) on the layout's "finger": once, `delay`
    // seconds from now, sliding by `offset`.
    void creatFingerTips(const eng::Point& offset, float delay);
    void destoryFingerTips();
    // The pulse hint (slot 0) on the node: 5 s from now, then every 5 s.
    void createPulseTips(eng::Node* node);
    void destroyPulseTips();
    void playRandomSoundsWhenMiniGameStart();

    // ---- step 100 (P010Bowl.cpp)
    void toStepOne();
    void readyStepOneStuff();
    // Every unused ingredient but `except` (and the beater once it has come)
    // answers touches; so does the sugar bowl while the sugar is unused.
    void registerStuffExcept(HXSprite* except);
    void unRegisterStuffExcept(HXSprite* except);
    bool checkStuffOnBowl(eng::Node* item) const;
    void whenStuffOnBowl(HXSprite* item);
    void moveStuffToAnimaPostion(eng::Node* item);
    void playStuffAnimation(eng::Node* item);
    void movestuffOutScreen(eng::Node* item);
    // The item's container (and an egg within it) to `zOrder`.
    void reorderStuff(HXSprite* item, int zOrder);
    void hideOrShowStuffShadow(eng::Node* item);
    void playBeaterAnimation(HXSprite* beater);
    // One frame of mixing on the chain of batter pictures from `picture`;
    // true once the whole chain is opaque.
    bool mixStep(eng::Node* picture);
    void moveBeaterIn();
    void tipBeater();
    void playFlourSounds();
    void stopFlourSounds();
    void playOilSounds();
    void stopOilSounds();

    // ---- step 101 (P010Cups.cpp)
    void toStepTwo();
    void readyStepTwoStuff();
    void createCloneCup(HXSprite* cup);
    void destoryCloneCup();
    void switchPositionTips(bool show);
    void positionCupMaybe(HXSprite* clone);
    bool checkPositionCupDone() const;
    void movePlateDown();
    void bowlMoveIn();
    void plateCupsMoveLeft();
    void readySpoon();
    void pullPuff(HXSprite* spoon);
    void spoonMoveTo(const eng::Point& point);
    void playSpoonAnimation();
    void spoonAnimationDone();
    void changeSpoonTexture();
    void showPuff(eng::Node* cup);
    static bool isPuffShow(eng::Node* cup);
    bool checkPullPuffDone() const;
    void bowlMoveOut();

    // ---- step 102 (P010Oven.cpp)
    void toStepThr();
    void readyStepThrStuff();
    void readyPlate();
    void onPlateTouch(eng::Node* node, eng::Touch* touch);
    void onPlateClick(eng::Node* node, eng::Touch* touch);
    void reFadePlate();
    void closeOvenDoor();
    void openOvenDoor();
    void readyOvenButton();
    void createOvenButtonTips();
    void ovenDone();
    void showOvenPuff();
    void ovenMoveOut();
    void plateMoveUp();
    void playSoundsStream();
    void readyCakePlate();
    void cakePlateMoveUp();
    void unReadyCakePlate();
    void cakeToPuffMaybe(HXSprite* clone);
    bool checkCakeToPuffDone() const;
    void cakePlateMoveDone();
    void finishThisGame();

    // "stuff" + 0 .. 7 of step 100's layout.
    HXSprite* stuff(int number) const;
    // The cake top of a cup on the tray, or null.
    static HXSprite* cakeTopOf(eng::Node* cup);

    int getIngredientsOut() const { return ingredientsOut; }
    HXSprite* getMixingBeater() const { return mixingBeater.get(); }
    bool hasBeaterArrived() const { return m_beaterArrived; }
    int getZCounter() const { return zCounter; }
    unsigned getBeaterSound() const { return m_beaterSound; }
    bool isItemReturned() const { return m_itemReturned; }
    HXSprite* getCupClone() const { return cupClone.get(); }
    HXSprite* getSpoon() const { return spoon.get(); }
    HXSprite* getPlate() const { return plate.get(); }
    HXSprite* getDecorationClone() const { return decorationClone.get(); }

private:
    // Removes the step's layout and hints and loads `path` with a new back
    // button; true when it holds every one of `names`. Otherwise, logged,
    // the way back to the room: a step that cannot be built never strands
    // the player.
    bool swapLayout(const char* path, std::initializer_list<std::string_view> names);
    // The step's sounds: each stops its own effect, never the not-found id.
    static void stopSound(unsigned& effect);
    void stopBeaterSound();
    void batterDone(HXSprite* beater);
    // The others answer again once an ingredient has left.
    void liveAgain(eng::Node* item);
    // The pulse hint on the tray's first cup without batter.
    void tipFirstCup();

    int ingredientsOut = 0;
    eng::WeakRef<HXSprite> mixingBeater;
    int zCounter = kFirstBatterZ;
    unsigned flourSound = HXUtils::kNoEffect;
    unsigned oilSound = HXUtils::kNoEffect;
    eng::WeakRef<HXSprite> cupClone;
    eng::WeakRef<HXSprite> spoon;
    eng::WeakRef<HXSprite> plate;
    eng::WeakRef<HXSprite> decorationClone;
    // The beater's looping sound and whether an item was last sent home.
    unsigned m_beaterSound = HXUtils::kNoEffect;
    bool m_itemReturned = false;
    // The beater answers only once it has slid in.
    bool m_beaterArrived = false;
};
