#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/TZBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSprite;
class TZSkeletonAnimationHelper;
struct HXMoveEvent;

// Clearing the table and washing up (scene id 4), played from a dirty plate
// in the room, in three steps inside this one scene:
//  100 the used tableware is dragged into the slots of a drying rack (one of
//      three sets, drawn on entry); a slot takes the item of its own tag
//      dropped within 100 points on a shown page, a full page flips the rack,
//      and the last slot sends the rack away;
//  101 the rubbish goes into the bin, a tap on the washing-up liquid soaps
//      the sponge, the sponge scrubs the stains off the plate (leaving foam
//      bubbles inside the washing area) and the rag wipes the bubbles away;
//  102 four sprays of perfume; the bottle leaves, sparkles play, and 2 s
//      later the completion clears the tapped plate in the room.
//
// State: the base's step number and hint slots (0 the general pulse, 1 the
// right item of a slot, 2 the rack arrow, 3 the finger), a slot's float user
// tag (kSlotFilledTag once its item is in, kSlotAwaitedTag while one flies
// to it), the rag's user tag (kRagOffPlateTag while it shows its "_a" form)
// and the node tags of the item kinds and the bubbles. The layout's nodes
// are weak handles. It posts no notification: the completion records the
// cleared plate for the room. Sources: P004.cpp (set-up, the layout check, hints, the
// idle pulse, ticks), P004Rack.cpp (step 100), P004Washing.cpp (step 101),
// P004Perfume.cpp (step 102 and the finish).
class P004 : public TZBase {
public:
    static constexpr const char* kLayout = "game/json/p004.json";
    static constexpr int kSetCount = 3;
    static constexpr int kStepRack = 100;
    static constexpr int kStepWashing = 101;
    static constexpr int kStepPerfume = 102;
    // Hint slots.
    static constexpr int kGeneralTip = 0;
    static constexpr int kRightItemTip = 1;
    static constexpr int kArrowTip = 2;
    static constexpr int kFingerTip = 3;
    // Item kinds by node tag: ironware and glassware; any other tag is plain.
    static constexpr int kFirstIronTag = 100, kLastIronTag = 102;
    static constexpr int kFirstGlassTag = 104, kLastGlassTag = 107;
    static constexpr float kSlotFilledTag = 200;
    static constexpr float kSlotAwaitedTag = 201;
    static constexpr float kRagOffPlateTag = 10086;
    static constexpr int kBubbleTag = 12345;
    static constexpr float kSlotReach = 100;
    static constexpr float kStainReach = 50;
    static constexpr float kBubbleSpacing = 60;
    static constexpr int kStainStep = 40;
    static constexpr float kBubbleShrinkPerFrame = 0.05f;
    static constexpr int64_t kSoundGapMs = 1000;
    static constexpr int kSprays = 4;
    static constexpr float kIdleTipSeconds = 5;
    static constexpr float kRackLeaveDelay = 1.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kFinishSeconds = 2;

    // The scene as the scene manager builds it for id 4.
    static eng::Scene* scene();

    bool init() override;
    void loadSounds() override;
    void initSkAnimation() override;
    // The rag at work: bubbles under it shrink; none left ends the washing.
    void update(float dt) override;

    // ---- touch handlers, in this order
    virtual void onClickanrrow(eng::Node* arrow, eng::Touch* touch);
    virtual void onTouchtableware(eng::Node* item, eng::Touch* touch);
    virtual bool onWillMovetableware(eng::Node* item, HXMoveEvent* event);
    virtual void onMovingtableware(eng::Node* item, HXMoveEvent* event);
    virtual void onTouchEndedtableware(eng::Node* item, HXMoveEvent* event);
    virtual void onTouchrubbish(eng::Node* piece, eng::Touch* touch);
    virtual bool onWillMoverubbish(eng::Node* piece, HXMoveEvent* event);
    virtual void onMovingrubbish(eng::Node* piece, HXMoveEvent* event);
    virtual void onTouchEndedrubbish(eng::Node* piece, HXMoveEvent* event);
    virtual void onClickscour(eng::Node* scour, eng::Touch* touch);
    virtual void onTouchfoam(eng::Node* sponge, eng::Touch* touch);
    virtual bool onWillMovefoam(eng::Node* sponge, HXMoveEvent* event);
    virtual void onMovingfoam(eng::Node* sponge, HXMoveEvent* event);
    virtual void onTouchEndedfoam(eng::Node* sponge, HXMoveEvent* event);
    virtual void onTouchrag(eng::Node* rag, eng::Touch* touch);
    virtual bool onWillMoverag(eng::Node* rag, HXMoveEvent* event);
    virtual void onMovingrag(eng::Node* rag, HXMoveEvent* event);
    virtual void onTouchEndedrag(eng::Node* rag, HXMoveEvent* event);
    virtual void onTouchperfume(eng::Node* perfume, eng::Touch* touch);
    virtual bool onWillMoveperfume(eng::Node* perfume, HXMoveEvent* event);
    virtual void onMovingperfume(eng::Node* perfume, HXMoveEvent* event);
    virtual void onTouchEndedperfume(eng::Node* perfume, HXMoveEvent* event);

    // ---- the frame
    void inToMiniGameSounds();
    // Every 5 s except while a tableware item or a rubbish piece is held:
    // a pulse on the first visible child of the step's node.
    void tipLastOne(float dt);
    void gameFinished();

    // ---- step 100: the rack
    void toStepOne();
    void readyStepOneStuff();
    void readyAnrrow();
    void showAnrrow();
    void hideAnrrow();
    static bool isThisIronware(int tag) { return tag >= kFirstIronTag && tag <= kLastIronTag; }
    static bool isThisGlassware(int tag) { return tag >= kFirstGlassTag && tag <= kLastGlassTag; }
    // Whether a free slot of the item's tag on a shown page took it.
    bool checkTableWare(HXSprite* item);
    void tableWareBezierDone(eng::Node* item);
    void checkRight(eng::Node* slot);
    // Every slot of every page filled (also with no pages).
    bool checkTableWareDone() const;
    void maybeTipsPageNext();
    void tipsRightTableWare(int tag);

    // ---- step 101: rubbish, liquid, sponge, rag
    void toStepTwo();
    void readyStepTwoStuff();
    // Puts the finger at the first rubbish piece; its way to the bin.
    eng::Point fingerTipsPosition(eng::Node* finger);
    void createFingerTips();
    bool checkRubbish(HXSprite* piece);
    void checkRubbishDone();
    void somethingDoneToCheckRight(std::string_view name);
    void readyScour();
    void onTouchScour(eng::Node* scour, eng::Touch* touch);
    bool onWillMoveScour(eng::Node* scour, HXMoveEvent* event);
    void playScourAnimation();
    void showBubbleInFoam();
    void moveFoamToTable();
    void readyFoam();
    void foam_dirty(HXSprite* sponge);
    // A bubble at the world point inside the washing area, 60 points clear
    // of the others, with the bubble sound at most once a second.
    void showBubble(const eng::Point& world);
    // Whether the world point lies in the washing area: between the world
    // heights of "bounder_pos2" and "bounder_pos0", and across the window
    // but for half the sponge's width at each side.
    bool isInWashingArea(const eng::Point& world) const;
    bool checkFoamDirtyDone() const;
    void showFoamShadow();
    void readyRag();
    void scheduleRagTips(eng::Node* rag);
    void fadeBubble(HXSprite* rag);
    bool checkRagBubbleDone() const;
    void moveCleanPlateOut();

    // ---- step 102: perfume and the finish
    void toStepThree();
    void readyStepThreeStuff();
    void playPerfumeAnimation();
    void perfumeAnimationCompelet(TZSkeletonAnimationHelper* queue);
    void playFinishAnimation();

    HXLayer* getTablewareSet() const { return tablewareSet.get(); }
    HXSprite* getTablewareRack() const { return tablewareRack.get(); }
    HXSprite* getWashPlate() const { return washPlate.get(); }
    HXSprite* getFoamSprite() const { return foamSprite.get(); }
    HXSprite* getRagSprite() const { return ragSprite.get(); }
    const eng::Point& getFoamHome() const { return foamHome; }
    int getSprayCount() const { return sprayCount; }

private:
    // The scene's timers (PBase::callAfter), by what they start.
    enum CallTag : int { kVoiceCall = 1, kScourCall, kSpongeCall, kRagCall, kPlateOutCall, kFinishCall };

    // Whether the layout holds every node the steps look up, of its kind,
    // and each tableware set the slots its items need; each fault is logged.
    bool checkLayout() const;
    bool checkSetMatchesRack(int set) const;
    // The hint slot's new pulse on the target: once after `delay` for an
    // interval of 0, for ever for -1, else again every interval.
    void putTip(int slot, eng::Node* target, float delay, float interval);
    void stopTip(int slot) { setTipSlot(slot, nullptr); }
    void scheduleIdleTip();
    // The node no longer takes touches: not movable and without callbacks.
    static void retireTool(eng::Node* node);
    // The rag's "_a" or "_b" picture.
    static void showRagForm(HXSprite* rag, const char* form);
    // A one-shot particle effect at the point of the parent's space.
    static void addSparkles(eng::Node* parent, const char* file, const eng::Point& at, int zOrder);
    // Plays the key once a second at most, by the time kept in `last`.
    static void playLimited(const char* key, int64_t* last);
    void flipRackPages();
    // Neither filled nor awaiting an item in flight.
    static bool isSlotFree(eng::Node* slot);

    // Shared by every clearing scene and never reset: one rub sound (sponge
    // or rag) and one bubble sound a second at most, across scenes too.
    static inline int64_t lastBubbleSoundTime = 0;
    static inline int64_t lastRubSoundTime = 0;

    eng::WeakRef<HXLayer> tablewareSet;
    eng::WeakRef<HXSprite> tablewareRack;
    eng::WeakRef<HXSprite> washPlate;
    eng::WeakRef<HXSprite> foamSprite;
    eng::Point foamHome;
    eng::WeakRef<HXSprite> ragSprite;
    int sprayCount = 0;
};
