#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSpriteAni.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class GuestModel;
class HXSprite;
struct HXMoveEvent;

// The second and last stage of the matching activity: the guest who wished
// for it sits at the table and asks, in its bubble, for one of the eight
// desserts, twice (never the same twice running); the player drags each onto
// the dessert dish, where it settles in one of the dish's two places. Then
// the guest asks for two of the three jams; a tap on a wished jar bounces
// it, pours it and plays the jam on the jam dish. After the second jam the
// dishes come together and the dessert dish is handed to the scene base's
// completion as the treat for the guest.
//
// One jar is handled at a time (jarBusy: the wrong mark of a jar not wished
// for, or a pour); clicks meanwhile are ignored, and so is every jar click
// once both jams are done. Stands on the scene base, the guest model of the
// room, the toolkit's frame-animation sprite and skeleton node.
class P001_002 : public PBase {
public:
    static constexpr int kDessertCount = 8;
    static constexpr int kJarCount = 3;
    static constexpr int kDessertsWished = 2;
    static constexpr int kJamsWished = 2;
    static constexpr float kTakenPlaceTag = 1919;
    static constexpr float kUsedJarTag = 2525;
    static constexpr float kJarTipSeconds = 3;
    static constexpr float kPourSeconds = 1.8f;
    static constexpr float kServeDelay = 0.7f;

    static eng::Scene* scene();

    bool init() override;
    void initFoodEvent();
    void initJamEvent();
    void initModel();
    void onEnterTransitionDidFinish() override;

    // ---- the dessert step
    void onPlayShowBubbleAni();
    void onHideBubble();
    void onFoodTouchAble(eng::Node* node, eng::Touch* touch);
    bool onFoodWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onFoodTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayThanksSounds();
    // Where a dessert settles on the dish: place 1 or 2, dessert 1 to 8, in
    // the dish's own space.
    static eng::Point dishSlotPoint(int place, int dessert);

    // ---- the jam step
    void onPlayShowJam();
    void onBeginPlayJamTipTimer();
    void onPlayJamTipAni(float dt);
    void onClickJamSprite(eng::Node* node, eng::Touch* touch);
    void onFadeOutWrongSprite(eng::Node* mark);
    void onPlayJamScaleAni(HXSprite* jar);
    void onPlayJamAni(eng::Node* jar);
    void onClickJamEnded(eng::Node* jar);
    void onSkeletonCompleted(HXSkeletonAnimation* node, int track);
    void onPlayJamAniEnded();
    void setCompletedGame();
    void onServeDish(eng::Node* dish);

    // "dessert" + three digits, "jam" + three digits: layout names by number.
    static std::string dessertName(int number);
    static std::string jarName(int number);

    const std::string& getWishedDessert() const { return wishedDessert; }
    int getPlacedCount() const { return placedCount; }
    int getWishedJam1() const { return wishedJam1; }
    int getWishedJam2() const { return wishedJam2; }
    bool isJarBusy() const { return jarBusy; }
    int getJamsDone() const { return jamsDone; }
    GuestModel* getGuest() const { return guest; }

private:
    // The node's layout name, or "" for none.
    std::string nameOf(const eng::Node* node) const;
    bool isWishedJar(int number) const { return number != 0 && (number == wishedJam1 || number == wishedJam2); }
    // The guest plays `name` once on track 1, from its set-up pose.
    // A new wish, other than the one just served.
    void drawNextWish();
    void showWrongMark(HXSprite* jar);

    int placedCount = 0;
    std::string wishedDessert;
    HXSprite* jamDish = nullptr;
    HXSprite* currentJar = nullptr;
    int wishedJam1 = 0;
    int wishedJam2 = 0;
    bool jarBusy = false;
    int jamsDone = 0;
    GuestModel* guest = nullptr;
    eng::WeakRef<HXSpriteAni> pourAnimation;
    // The jam skeleton of the pour running now; its completion ends the pour.
    eng::WeakRef<HXSkeletonAnimation> m_pouringJam;
    bool m_serving = false;
};
