#pragma once

#include <vector>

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

// The dry mix, the first stage of the scone activity (scene id 8): the
// powder spoon, the soda spoon, the salt and the butter are dragged into
// the bowl in any order; each spoon and the salt pour with their skeleton
// animation and their picture comes into the bowl, the butter is cut into
// sixteen pieces that fly into it. With all four in, the knife is put into
// the bowl and stirred round a circular track of 73 points (radius 150,
// every 5 degrees, the first and the last the same): 71 distinct points
// credited finish a stage, five stages turn the mixture into dough step by
// step, and the stage ends; the dough stage P008_002 follows through a fade.
//
// A drag of the knife is not followed: the knife jumps to the track point
// nearest the dragged position, that point is credited, and so is every
// point whose angle lies between the knife's angle before and after the
// step, taken as plain numbers in the order the sign of the touch's
// horizontal movement since it began says (right: from the old angle up to
// the new one; otherwise from the new one up to the old one). The angles
// do not wrap at the 0-degree line (to the right of the centre), so a step
// across it that passes that test credits the long way round.
//
// One ingredient goes in at a time (`toolBusy`): meanwhile the other tools
// are not picked up or dragged (letting one go still sends it home with
// its sound). The knife takes no touch before all four are in. Tips pulse
// an unused tool every 3 s (restarted whenever a tool goes home or an
// ingredient is in), a finger runs from the knife towards the bowl, and a
// turning arrow shows every 3.3 s once the knife is in. Stands on the scene
// base (layout, tools, finger hint, stage end), the keyed sound controller
// and the toolkit's skeleton node. Sources: P008_001.cpp (set-up and the
// ingredients), P008_001Stir.cpp (the knife and the stirring).
class P008_001 : public PBase {
public:
    // The step being finished: the last ingredient in, or the knife.
    enum StepType { kPowderStep = 1, kSodaStep = 2, kSaltStep = 3, kButterStep = 4, kKnifeStep = 5 };

    static constexpr const char* kLayout = "game/json/p008_001.json";
    static constexpr int kPowderTag = 801;
    static constexpr int kSodaTag = 802;
    static constexpr int kSaltTag = 803;
    static constexpr int kButterTag = 804;
    static constexpr int kIngredients = 4;
    static constexpr float kUnusedTag = 1010;
    static constexpr float kUsedTag = 1011;
    // The knife's node tag, before and after it is in the bowl.
    static constexpr int kKnifeOutTag = 1010;
    static constexpr int kKnifeInTag = 1011;
    static constexpr int kButterPieces = 16;
    static constexpr int kStirStages = 5;
    static constexpr float kTrackRadius = 150;
    static constexpr int kTrackStepDegrees = 5;
    // Track points farther than this from a dragged position are never its nearest.
    static constexpr float kTrackReach = 5000;
    static constexpr int kHeldZOrder = 1000;
    static constexpr float kTipSeconds = 3;
    static constexpr float kTurningTipSeconds = 3.3f;
    static constexpr float kMoveInSeconds = 0.4f;
    static constexpr float kPourMoveSeconds = 0.5f;
    static constexpr float kToolBackSeconds = 0.3f;
    static constexpr float kToolHomeSeconds = 0.5f;
    static constexpr float kExitDelay = 0.7f;
    static constexpr float kButterSeconds = 3.5f;
    static constexpr float kKnifeInSeconds = 0.5f;
    // How far to the right of where they stand the salt and the butter are laid out.
    static constexpr float kComeInDistance = 532;
    static constexpr float kFingerSpeed = 300;
    static constexpr float kNextStageDelay = 0.8f;
    static constexpr float kNextStageFade = 0.5f;

    // The stage in a scene of its own, as the scene manager builds it for id 8.
    static eng::Scene* scene();

    ~P008_001() override;
    bool init() override;
    void initEvent();
    void setToolEvent(HXSprite* tool, int tag);
    void initCirclePoint();
    void onEnterTransitionDidFinish() override;
    void onToolMoveIntoEnded();
    void gotoNextGameScene() override;

    // ---- the ingredients (P008_001.cpp)
    void beginToolTipsScheduce();
    void onPlayToolTipsTimer(float dt);
    void onToolTouchAble(eng::Node* node, eng::Touch* touch);
    bool onToolWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onToolTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onPlayMakeAni(HXSprite* tool);
    // A spoon or the salt over the bowl: its pour.
    void onPlayPourSkeleton(eng::Node* tool);
    void onPlayPourSkeletonEnded(HXSkeletonAnimation* skeleton, int track);
    void playButterStepAni(HXSprite* butter);
    void onPlayButterSkeleton(eng::Node* butter);
    void onButtleMoveMiddleEnded(eng::Node* butter);
    void onPlaySkeletonEnded(eng::Node* tool);
    void exitLastStep();

    // ---- the knife and the stirring (P008_001Stir.cpp)
    void intoStirKnifeModel();
    void beginKnifeTips();
    void onKnifeTouchAble(eng::Node* node, eng::Touch* touch);
    bool onKnifeWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onKnifeTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onKnifeMovePosEnded();
    void setKnifeMoveAble();
    void onBeginKnifeRotationTip();
    void onKnifeRotationTipTimer(float dt);
    // One stirring step onto the track point `p` (world space), the knife
    // not yet moved: the contents turn, the points are credited, and the
    // pictures cross-fade or the stage ends.
    void setMixLayerRotate(const eng::Point& p, const HXMoveEvent* event);
    void changeMixLayerAndDough();

    // ---- the track, in world space
    // The polar angle of the point around the track's centre, in degrees,
    // from 0 up to 360, counter-clockwise from the right.
    float angleOf(const eng::Point& world) const;
    // The track point nearest to the point (the later of equal ones);
    // false when none lies within kTrackReach.
    bool nearestTrackPoint(const eng::Point& world, eng::Point& nearest) const;

    const std::vector<eng::Point>& getCirclePoints() const { return circlePoints; }
    const std::vector<eng::Point>& getVisitedPoints() const { return visitedPoints; }
    eng::Point getTrackCentre() const { return m_centre; }
    StepType getStepType() const { return stepType; }
    int getIngredientsDone() const { return ingredientsDone; }
    bool isToolBusy() const { return toolBusy; }
    int getStirStage() const { return stirStage; }
    bool isStirDone() const { return stirDone; }
    bool isKnifePlaced() const { return knifePlaced; }
    HXSprite* getKnife() const { return knife.get(); }
    HXSprite* getFinger() const { return finger.get(); }

private:
    bool checkLayout() const;
    // Whether the node's position lies in the bowl's drop area.
    bool isOverBowl(const eng::Node* node) const;
    bool checkWillPointIsInCircleVector(const eng::Point& p) const;
    void addPointIntoEachCircleVector(const eng::Point& p);
    // Whether enough points are credited to finish the stirring stage.
    bool checkWholeCircleEach() const;
    // The pictures cross-faded by the stage's progress.
    void setSpriteOpacity();

    std::vector<eng::Point> circlePoints;
    std::vector<eng::Point> visitedPoints;
    eng::Point m_centre;
    StepType stepType = kKnifeStep;
    int ingredientsDone = 0;
    bool toolBusy = false;
    eng::WeakRef<HXSprite> knife;
    int stirStage = 0;
    eng::WeakRef<HXSprite> finger;
    bool stirDone = false;
    bool knifePlaced = false;
    // The ingredient being added.
    eng::WeakRef<HXSprite> m_busyTool;
};
