#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXLayer;
class HXSkeletonAnimation;
class HXSprite;
class TrayChildLayer;
struct HXMoveEvent;

// The freezer and the turning out, the last stage of the pudding. It is
// built from the filled cups the cup stage hands over: each cup is copied
// onto the plate's placeholder of its slot (by tag), with a pudding
// skeleton of the cup's filling waiting, unseen, in its place. The plate
// rises; dragged within 150 points of the freezer's inside it goes in and
// the door closes; the freezer's button (only then) runs the pointer and
// the frost for 5 s, the door opens, the plate comes out and, as the
// freezer leaves, goes to the middle. Each cup tapped there once turns out
// its pudding (the cup hides, the pudding's skeleton turns out and
// settles); the last pudding settled completes the activity through the
// scene base, which records the pudding for the cake rack or the guest.
//
// A cup whose filling is none of the five puddings, or a placeholder no
// cup was handed for, stays as it is and takes no tap; the stage is not
// built without a pudding to turn out (the way leads back to the room).
// Every 5 s without a step a tip runs: the finger from the plate to the
// freezer, then the button's pulse, then a cup's. The handed cups are read
// only while the stage is built. Stands on the scene base, the layout
// loader, the keyed sound controller and the pudding skeleton. Sources:
// P011002.cpp (set-up and the cups), P011002Freezer.cpp (the freezer, the
// turning out, the tips).
class P011002 : public PBase {
public:
    enum kPlateStatus {
        kPlateStatusWaiting = 1,
        kPlateStatusHeld = 2,
        kPlateStatusInFreezer = 3,
        kPlateStatusOut = 4,
        kPlateStatusFreezing = 5,
        kPlateStatusMiddle = 6,
    };
    enum kTipsStatus {
        kTipsStatusPlate = 1,
        kTipsStatusButton = 2,
        kTipsStatusCup = 3,
        kTipsStatusNone = 4,
    };
    // What the stage keeps of a cup on the plate.
    struct Pudding {
        eng::WeakRef<HXLayer> cup;
        eng::WeakRef<HXSkeletonAnimation> skeleton;
        std::string turnOut;  // the animations of its filling
        std::string settle;
        bool turnedOut = false;
    };

    static constexpr const char* kLayout = "game/json/p011_002.json";
    static constexpr const char* kSkeletonJson = "game/skeleton/P011/Pudding.json";
    static constexpr const char* kSkeletonAtlas = "game/skeleton/P011/Pudding.atlas";
    static constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kFingerZOrder = 1000;
    static constexpr float kCupScale = 0.7f;
    static constexpr int kFillingTag = 3;
    static constexpr float kRiseDelay = 1;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kNearFreezer = 150;
    static constexpr float kIntoFreezerSeconds = 0.5f;
    static constexpr float kFreezerScale = 0.6f;
    static constexpr float kDoorDelay = 0.5f;
    static constexpr float kFreezeSeconds = 5;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kOutSeconds = 0.5f;
    static constexpr int64_t kTipIdleMs = 5000;
    static constexpr float kFingerSpeed = 300;
    static constexpr int kTurningZOrder = 2;
    static constexpr int kSettledTag = 6;

    // A new scene holding the stage built from the cups.
    static eng::Scene* scene(const std::vector<TrayChildLayer*>& cups);
    // The stage, autoreleased; null when it cannot be built.
    static P011002* create(const std::vector<TrayChildLayer*>& cups);

    P011002();
    ~P011002() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }

    virtual kPlateStatus getCurrStatus() const { return m_plateStatus; }
    virtual void setCurrStatus(kPlateStatus status) { m_plateStatus = status; }
    virtual kTipsStatus getTipStatus() const { return m_tipStatus; }
    virtual void setTipStatus(kTipsStatus status) { m_tipStatus = status; }

    // ---- set-up
    void initFreezerAndPlateAttribute();
    void initPlateContent(HXSprite* plate);
    // The copy of handed cup `index`, or null when it cannot be made.
    HXLayer* onNewCreateLayer(size_t index);
    void initSkeleton(HXLayer* cup);
    HXSkeletonAnimation* onCreateSkeleton();
    void initPlateChileEvent(HXSprite* plate);
    void onCreateTips();
    // The turning-out and settling animations of a filling picture; empty
    // names for a picture that is none of the puddings.
    static std::pair<std::string, std::string> getAniname(const std::string& fillingImage);

    // ---- the freezer
    void onMoveInPlate();
    void onMoveInPlateDone();
    void onPlateTouchAble(eng::Node* node, eng::Touch* touch);
    void onPlateTouchEnded(eng::Node* node, HXMoveEvent* event);
    void doCheckShedule(float dt);
    bool doCheckPlateToFreezerDistance() const;
    void onMoveToFreezer();
    void onMoveToFreezerDone();
    void doScaleSwitch();
    void onSwitchClick(eng::Node* node, eng::Touch* touch);
    void onRunSwitch();
    void onRunSwitchDone();
    void onRunPointer();
    void onRunPointerDone();
    void onRunFrost();
    void onMoveOutFreezer();
    void onMoveOutFreezerDone();
    void onFreezerMoveOut();
    void onMoveInScreenMiddle();
    void onMoveInScreenMiddleDone();
    void doScalePlate();
    void onChangeDoorOnOff(bool open);
    void onUpdatePlateTier(eng::Node* parent, float scale);

    // ---- the turning out
    void onPlateChildClick(eng::Node* node, eng::Touch* touch);
    void onSkeletonComplate(HXSkeletonAnimation* skeleton, int track);
    bool isAllPourPudding() const;
    void onFinishedGame();

    // ---- tips
    void onTipsSchedule(float dt);
    void onMoveOneTips(const eng::Node* from, const eng::Node* to);
    void setTipsVisible(bool visible);
    void onUpdateTipsTimer();

    const std::vector<Pudding>& getPuddings() const { return m_puddings; }
    // The pudding of a cup on the plate; null for another node.
    const Pudding* puddingOf(const eng::Node* cup) const;
    HXSprite* getFinger() const { return m_finger.get(); }

private:
    bool checkLayout() const;
    Pudding* findPudding(const eng::Node* node);
    eng::Point plateBottomPoint() const;

    std::vector<eng::WeakRef<TrayChildLayer>> m_cups;
    kPlateStatus m_plateStatus = kPlateStatusWaiting;
    kTipsStatus m_tipStatus = kTipsStatusPlate;
    int64_t m_tipsTime = 0;
    eng::WeakRef<HXSprite> m_finger;
    std::vector<Pudding> m_puddings;
};
