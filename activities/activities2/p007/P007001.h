#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayerJson;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The piping stage of the macaron activity (scene id 7), after P007: three
// bottom shells lie on the table, each under an outline shape drawn from
// "game/json/shape.json" in an order shuffled for each play. The player
// drags the piping bag (the nozzle; its tip is the marker "pens") over a
// shape: wherever the tip comes within 80 points of a point of the shape's
// path that has no blob yet, a blob of filling is laid there. Once every
// point has one, the n-th shape started takes the n-th top shell, which
// flies onto it, and the shell, filling and top become a finished macaron
// (MacaFinishSprite) in the bottom shell's place. Three finished macarons
// end the stage: the step-end effect, then the decorating stage P007002
// fades in over 1 s. While the bag is not held a finger hint runs every
// 5 s: from the bag to the nearest unfinished shape, or along the path of
// a shape left unfinished.
//
// All piping runs in the per-frame update as a status machine (kDrawCreaw);
// touches only start and end it. A path point is known by its index in
// the current shape's path; "no point" is an empty optional, so a marker
// anywhere, on an axis too, can be piped, and the neighbour of the last
// point is the first (a path is a closed outline). A shape's user tag says
// whether it is open (below kPiped), piped and waiting for its top
// (kPiped) or finished (kFinished); each flying top knows its own shape.
class P007001 : public PBase {
public:
    // The piping status. There is no status 2.
    enum kDrawCreaw {
        kFindShape = 1,
        kCollectPath = 3,
        kFindCurrentPoint = 4,
        kFindNextPoint = 5,
        kAddBlob = 6,
        kCloseShape = 7,
        kIdle = 8,
    };

    static constexpr int kShapeCount = 3;
    static constexpr float kPiped = 2;
    static constexpr float kFinished = 3;
    static constexpr float kHandOutTag = 1;
    static constexpr float kPipeDistance = 80;
    static constexpr float kNoHintBeyond = 1000;
    static constexpr int64_t kPipeSoundMilliseconds = 1000;
    static constexpr int64_t kTipMilliseconds = 5000;
    static constexpr float kPanelDelay = 1.5f;
    static constexpr float kPanelSlideSeconds = 0.3f;
    static constexpr float kHeldRotation = 40;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kHandDrop = 270;
    static constexpr float kLidRiseSeconds = 0.3f;
    static constexpr float kLidFlightSeconds = 0.4f;
    static constexpr float kHideAfterLanding = 0.55f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr float kPathTipStepSeconds = 0.05f;
    static constexpr float kTipSpeed = 300;
    static constexpr float kNextStageFade = 1.0f;
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kBlobZOrder = 10;
    static constexpr int kFingerZOrder = 100;
    static constexpr int kSkeletonTag = 52301;
    static constexpr float kSkeletonRotation = -42;
    static constexpr int kParticleTag = 401;
    static constexpr int kParticleZOrder = 100000;
    static constexpr const char* kNozzleImage = "game/03_minigame/P007/nozzle.png";
    static constexpr const char* kNoImage = "base/none.png";
    static constexpr const char* kBlobImage = "game/03_minigame/P007/nozzle_q.png";
    static constexpr const char* kLidImage = "game/03_minigame/P007/macaron.png";

    static eng::Scene* scene();
    ~P007001() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    bool isSetToShowAds() override { return true; }
    void gotoNextGameScene() override;
    virtual kDrawCreaw getDrawCreawStatus() const { return drawCreawStatus; }
    virtual void setDrawCreawStatus(kDrawCreaw status) { drawCreawStatus = status; }

    // ---- the nozzle's touches
    void onNozzleTouchAble(eng::Node* node, eng::Touch* touch);
    bool onNozzleTouchMove(eng::Node* node, HXMoveEvent* event);
    void onNozzleTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onNozzleSkeletonComplate(HXSkeletonAnimation* node, int track);

    // ---- action callbacks
    void onNozzleMoveInCallBack();
    void onRestoreNozzleDone();
    void onChangeMacaZorder(eng::Node* node);
    void onMoveMacaDone(eng::Node* lid);
    void onPlayParticle(eng::Node* shell);
    void onReplaceFinishMaca(eng::Node* shell);

    // "lineput" + three digits: placeholder and shape `number` (1 to 3).
    static std::string shapeName(int number);
    // The shape's path layer: its first child that is a layer; null without one.
    static eng::Node* pathLayerOf(const eng::Node* shape);
    // The shapes in placeholder order (the one at lineput001 first).
    std::vector<HXLayer*> getShapes() const;
    // The layout number of the shape standing at placeholder `number`.
    int shapeNumberAt(int number) const { return m_shapeOrder.at(number - 1); }
    HXLayer* getCurrentShape() const { return currentShape.get(); }
    HXSprite* getNozzle() const { return nozzle.get(); }
    HXSprite* getPens() const { return pens.get(); }
    HXSprite* getFinger() const { return finger.get(); }
    HXSkeletonAnimation* getNozzleSkeleton() const { return m_skeleton.get(); }
    const std::optional<size_t>& getCurrentPoint() const { return currentPoint; }
    const std::optional<size_t>& getNextPathPoint() const { return nextPoint; }
    size_t getCoveredCount() const { return creamPoints.size(); }
    bool isReverseDirection() const { return reverseDirection; }
    int getLidCount() const { return lidCount; }
    // The finished macarons laid so far.
    int getFinishedCount() const { return m_finishedCount; }

private:
    // ---- building
    bool onReplaceCreawShape(const std::string& placeholderName, const std::string& shapeName);
    void onInitNozzleAndHand();
    void initNozzleSkeleton();

    // ---- the status steps, dispatched by onDrawCreaw
    void onDrawCreaw();
    void onCheckCrashShape();
    void onPushBackObjPoint();
    void getCurrPoint();
    void getNextPoint();
    void addCreaw();
    void onRestoreValue();
    void onMoveMacaLid();
    void updateTips();

    bool isAddCreaw(size_t point) const;
    void onCheckPathDirection(const eng::Point& tip);
    bool onCheckOneFinished() const;
    void onInitMacaLidAndBottom();
    void onMoveOutHand();
    void onPlayNozzleSkeleton();
    void onStopNozzleSkeleton();
    void onRestoreNozzle();
    void onCheckAllFinish();
    void onHideTips();
    HXLayer* getNearShape() const;
    void runNozzleToShap(HXLayer* shape);
    size_t getTipsNextPoint(size_t index) const;
    void runNozzleOnPath();
    void onReplaceScene();
    // The path point in the layout layer's space.
    eng::Point pathPointInLayout(size_t index) const;
    bool isHandOut() const;

    // A top shell on its way and the shape it closes.
    struct LidFlight {
        eng::WeakRef<HXSprite> lid;
        eng::WeakRef<HXLayer> shape;
    };

    kDrawCreaw drawCreawStatus = kIdle;
    eng::WeakRef<HXSprite> nozzle;
    eng::WeakRef<HXSprite> hand;
    eng::WeakRef<HXLayerJson> shapeLayout;
    eng::WeakRef<HXLayer> currentShape;
    std::vector<eng::WeakRef<HXLayer>> shapes;
    std::vector<int> m_shapeOrder;
    std::vector<eng::Point> pathPoints;
    std::optional<size_t> currentPoint;
    std::optional<size_t> nextPoint;
    std::vector<size_t> creamPoints;
    bool reverseDirection = false;
    eng::WeakRef<HXSprite> pens;
    int lidCount = 0;
    eng::WeakRef<HXSprite> currentLid;
    std::vector<LidFlight> m_flights;
    std::optional<int64_t> lastTipTime;
    eng::WeakRef<HXSprite> finger;
    std::optional<int64_t> lastPipeSoundTime;
    eng::WeakRef<HXSkeletonAnimation> m_skeleton;
    int m_finishedCount = 0;
};
