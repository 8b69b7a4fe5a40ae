#pragma once

#include <map>
#include <string>
#include <vector>

#include "activities/activities2/p009/JamTrail.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class Scene;
class SpriteBatchNode;
class Touch;
}  // namespace eng
class HXSprite;
struct HXMoveEvent;

// The last stage of the waffles: jam on the waffles. The four pieces of the
// waffle the chosen iron made (s_SelectedWaffle, set by the waffle iron)
// drop onto the dish, and a plate with four jam bottles slides in. A bottle
// taken up turns over (200 degrees in 0.1 s); while its nozzle is over the
// middle of the waffles, jam flows: drops are laid along the nozzle's path,
// one every 2.75 points, into one sprite batch per colour. Once jam has
// flowed, the other bottles are greyed and take no touch. When 1361 points
// of jam have been drawn the bottle goes back and, 0.5 s after it has
// settled, the scene base's completion records the waffle for the guest or
// the cake rack (with the bottle as the result node, which it does not read).
//
// A bottle is held under the touch cover; the cover stays after the jam is
// done. The finger tip runs from a bottle to the dish 3 s after the start
// and 1.25 s after each release. The layout's names are checked when it
// loads; a layout without them is logged and leads back to the room.
// Stands on the scene base, the touch cover and the keyed sound controller.
class P009_003 : public PBase {
public:
    static constexpr int kDesignCount = 3;
    static constexpr int kPieceCount = 4;
    static constexpr int kBottleCount = 4;
    static constexpr const char* kLayout = "game/json/p009_002.json";
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kBatchCapacity = 2000;
    static constexpr int kBatchZOrder = 80;
    static constexpr int kHeldZOrder = 81;
    static constexpr int kFingerZOrder = 500;
    static constexpr float kDropSpacing = 2.75f;
    static constexpr float kJamLength = 1361;
    static constexpr float kPouringRotation = 200;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kCompletionDelay = 0.5f;
    static constexpr float kPieceDropSeconds = 0.5f;
    static constexpr float kPlateDelay = 2.5f;
    static constexpr float kFirstTipDelay = 3;
    static constexpr float kNextTipDelay = 1.25f;
    static constexpr int kTipCallTag = 901;

    // Which design, "Waffle" + 001 to 003, the jam goes on; 0 until the
    // waffle iron sets it.
    static int s_SelectedWaffle;
    // s_SelectedWaffle, counted as 1 outside 1 to 3 (the stage built on its own).
    static int selectedDesign();

    static eng::Scene* scene();
    // "Waffle" + the design in three digits; its piece n: that, "_" and n in two.
    static std::string designName(int design);
    static std::string pieceName(int design, int piece);
    // "jam" + n in three digits; its shadow "shadow" + n; its drop picture.
    static std::string bottleName(int number);
    static std::string shadowName(int number);
    static std::string dropPicture(int colour);

    P009_003();
    ~P009_003() override;
    void update(float dt) override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }

    // ---- set-up
    void initDisplay();
    void initItemEvents();
    void onStartGame();
    void dropWaffles();
    static void playDropWaffleSound();
    void pushJamPlate();

    // ---- the bottles and the jam
    void onJamBottleTouchAble(eng::Node* node, eng::Touch* touch);
    bool onJamBottleTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onJamBottleTouchEnded(eng::Node* node, HXMoveEvent* event);
    // The drops of the step from `from` to `to` (world points) in the jam
    // colour's batch, spaced along the stroke, while the batch has room;
    // the drops laid.
    int layDrops(const eng::Point& from, const eng::Point& to);
    void showJamShadow(eng::Node* bottle);
    void onFinishGame();
    void onCompleteJam(eng::Node* bottle);

    // ---- tips and the cover
    void showTips();
    void hideTips();
    void disableTouchInGame(eng::Node* item);
    void enableTouchInGame(eng::Node* item);

    int getJamColour() const { return jamColour; }
    bool isDrawing() const { return drawing; }
    float getJamLength() const { return jamLength; }
    HXSprite* getHeldBottle() const { return heldBottle.get(); }
    HXSprite* getFinger() const { return finger.get(); }
    const eng::Rect& getJamArea() const { return jamArea; }
    const eng::Point& getNozzlePoint() const { return nozzlePoint; }
    // The batch of colour 1 to 4, or null.
    eng::SpriteBatchNode* jamBatch(int colour) const;
    // Where the held bottle's nozzle is, in world space.
    eng::Point nozzleInWorld(const eng::Node* bottle) const;
    const TouchCover& getCover() const { return cover; }

private:
    bool checkLayout() const;
    void onPlayDropSound();
    // Every bottle but the jam colour's greyed and taking no touch.
    void greyOtherBottles();
    // The bottle goes home, turns back, shows its shadow and then calls `then`.
    void returnBottle(HXSprite* bottle, eng::FiniteTimeAction* then);

    int jamColour = 0;
    eng::WeakRef<HXSprite> finger;
    std::map<eng::Node*, eng::WeakRef<eng::Node>> shadowMap;
    eng::Point nozzlePoint;
    eng::Rect jamArea;
    bool drawing = false;
    float jamLength = 0;
    eng::WeakRef<HXSprite> heldBottle;
    eng::Point lastNozzlePosition;
    TouchCover cover;
    std::vector<eng::WeakRef<eng::SpriteBatchNode>> jamBatches;
    JamTrail trail{kDropSpacing};
    std::vector<eng::Point> dropPoints;
};
