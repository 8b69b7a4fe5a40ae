// The guest's postures, its walk from the carriage to its chair with the
// room pan and the greeting, and its guest row; over the character table,
// the skeleton cache, the save data and the game state.
#include "room/RoomNotifications.h"
#include "room/models/GuestModel.h"

#include <algorithm>

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// This order counts among the guest's own children, while kSeatedZOrder places the whole guest
// among its siblings in the room.
constexpr int kWalkSkeletonZOrder = 10;
constexpr int kSeatedZOrder = 245;
// The action tag of the room layer's own scroll, which a walk's pan replaces.
constexpr int kRoomScrollTag = 8235;
const eng::Point kLayerCentre(681.5f, 384);

// Where a walk stops short of the chair and how long the last stretch takes.
struct Stretch {
    float stopDistance;
    float seconds;
};

}  // namespace

GuestModel* GuestModel::create(int modelNo, GuestState state) {
    auto* guest = new GuestModel(modelNo, state);
    return eng::autoreleasedIfInit(guest, guest->init());
}

bool GuestModel::init() {
    if (!ModelBase::init()) return false;
    m_idleKey = HXUtils::stringAddInt("", HXUtils::randomInt(6) + 1, 3);
    const ModelTemplate* model = modelRecord();
    // A guest created already sitting gets no walking skeleton, and one that has sat down has lost
    // it. m_walkSkeleton is therefore null for part of a guest's life, and the methods below test
    // it.
    if (m_state == GuestStateSitCar || m_state == GuestStateWalk) {
        HXSkeletonData* data = HXSkeletonDataCache::getInstance()->addSkeletonData(model->walkJson, model->walkAtlas);
        m_walkSkeleton = data ? HXSkeletonAnimation::createWithData(data) : nullptr;
        if (!m_walkSkeleton) {
            eng::logPrint(eng::LogPriority::Error, "GuestModel", "model %d: no walking skeleton %s", m_modelNo,
                          model->walkJson.c_str());
            return false;
        }
        m_walkSkeleton->setPosition(kLayerCentre);
        m_walkSkeleton->setSkin(model->skin);
        // The end of the salute arrives through this callback, and it is what sets a paused walk
        // going again.
        m_walkSkeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(GuestModel::onSkeletonWalkCompleted));
        // Flips the sign of the present scale instead of setting a fixed value, so the size is
        // kept. Running it twice would undo the mirroring.
        if (isPet()) m_walkSkeleton->setScaleX(-m_walkSkeleton->getScaleX());
        addChild(m_walkSkeleton, kWalkSkeletonZOrder);
        // The seated skeleton waits 100 points above the walking one until moveIntoChair brings it
        // down to the same point.
        m_skeleton->setPosition(kLayerCentre + eng::Point(0, 100));
    }
    // Both areas are 220 wide and centred on the skeleton's x. A pet's spans 250 to 450 in height,
    // a person's 340 to 640.
    m_skeleton->setCustomizeTouchRect(isPet() ? eng::Rect(-110, 250, 220, 200) : eng::Rect(-110, 340, 220, 300), true);
    scheduleUpdate();
    return true;
}

void GuestModel::onEnter() {
    ModelBase::onEnter();
    // Paired with the removal in onExit, so the guest hears these notifications only while it is
    // on stage.
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.addObserver(this, ENG_CALLFUNC_O(GuestModel::guestEatFoodNotification), RoomNotification::kModelEatFood);
    centre.addObserver(this, ENG_CALLFUNC_O(GuestModel::refreshIdleNotification), RoomNotification::kRefreshIdle);
}

void GuestModel::onEnterTransitionDidFinish() {
    ModelBase::onEnterTransitionDidFinish();
    playAni();
}

void GuestModel::onExit() {
    ModelBase::onExit();
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.removeObserver(this, RoomNotification::kModelEatFood);
    centre.removeObserver(this, RoomNotification::kRefreshIdle);
}

void GuestModel::setPlayEatEndedCallBack(eng::Ref* target, eng::SelCallFuncN callback) {
    setCallbackTarget(target);
    m_eatEndedCallback = callback;
}

// ---- postures

void GuestModel::playAni() {
    // Each of these methods also sets m_state itself, so it can be called directly, as
    // delayTimeIntoWalkState does with intoWalkState.
    switch (m_state) {
        case GuestStateSitCar: intoSitCarState(); break;
        case GuestStateWalk: intoWalkState(); break;
        case GuestStateSit: intoSitState(); break;
    }
}

void GuestModel::intoSitCarState() {
    m_state = GuestStateSitCar;
    m_skeleton->setVisible(true);
    // Hidden by opacity, not by visibility; the fade-in of delayTimeIntoWalkState brings it back.
    if (m_walkSkeleton) m_walkSkeleton->setOpacity(0);
}

void GuestModel::intoWalkState() {
    m_state = GuestStateWalk;
    m_skeleton->setVisible(false);
    if (!m_walkSkeleton) return;
    m_walkSkeleton->setVisible(true);
    playWalkAnimation("aniWalk", true, 0);
}

// Takes the guest straight to its seated loop, for one that is already in its chair. A guest
// arriving on foot goes through leaveWalkModelIntoSit, which plays the sitting-down animation
// first.
void GuestModel::intoSitState() {
    if (m_walkSkeleton) {
        m_walkSkeleton->removeFromParent();
        m_walkSkeleton = nullptr;
    }
    m_state = GuestStateSit;
    m_skeleton->setVisible(true);
    creatCatAndDogPlayAniSkeleton();
    playNormalAni();
    beginPlayGuestIdleAnis(3.0f);
}

void GuestModel::playWalkAnimation(const std::string& name, bool loop, int track) {
    if (m_walkSkeleton) m_walkSkeleton->playAnimation(name, loop, track);
}

void GuestModel::playNormalAni() { m_skeleton->playAnimation(isPet() ? "aniWink" : "aniIdle", true, 0); }

bool GuestModel::isReaction(const std::string& name) {
    return name == "aniSmile" || name == "aniNod" || name == "aniShake" || name == "aniSad";
}

void GuestModel::playReaction(const std::string& name) {
    // Clears what an interrupted reaction left on bones and slots; the looping animation on track
    // 0 resets only what it has keys for.
    m_skeleton->setToSetupPose();
    playAnimation(name, false, kReactionTrack);
}

std::string GuestModel::playingReaction() const {
    // The track can hold an animation that is no reaction, so the name is checked before it is
    // reported.
    const std::string name = m_skeleton->getPlayingAnimationName(kReactionTrack);
    return isReaction(name) ? name : std::string();
}

// ---- the walk

void GuestModel::delayTimeIntoWalkState(float seconds) {
    // The fade runs on the skeleton and ends after 0.5 seconds (0.2 + 0.3), whatever the argument.
    // The switch to walking is timed separately on the guest.
    if (m_walkSkeleton) {
        m_walkSkeleton->setOpacity(0);
        m_walkSkeleton->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.2f), eng::Show::create(), eng::FadeIn::create(0.3f)}));
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(seconds), eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::intoWalkState))}));
}

// Runs three timelines side by side: the guest's walk, the room's pan and the salute. The guest
// must already be a child of the room, and both points are in the room's coordinates. The chair
// number is stored first because saveGuestInfo writes it into the row once the delay is over.
void GuestModel::walkIntoNearDiningTable(const eng::Point& start, const eng::Point& chairPoint, int chairNo,
                                         float delay) {
    m_chairNo = chairNo;
    // Both stretches come to 250 points a second: 280 / 1.12 and 168 / 0.672.
    const Stretch last = isPet() ? Stretch{280, 1.12f} : Stretch{168, 0.672f};
    // The stop point lies left of the chair at the chair's height, so the last stretch is level
    // and runs to the right.
    const eng::Point nearTable(chairPoint.x - last.stopDistance, chairPoint.y);
    // A guest that starts past its stop point walks no way back in time.
    const float walkSeconds = std::max(0.0f, (nearTable.x - start.x) / kWalkSpeed);

    eng::Action* walk = eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::saveGuestInfo)),
        eng::MoveTo::create(walkSeconds, nearTable),
        eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::moveIntoChair)),
        eng::MoveTo::create(last.seconds, chairPoint),
        eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::guestMovedNearDiningTableEnded)),
    });
    walk->setTag(kWalkActionTag);
    runAction(walk);
    panRoomAlongWalk(start, chairPoint, walkSeconds, last.seconds);
    // 1.8 seconds is when the first part of the pan ends (0.5 + 1.3), so the salute falls into the
    // room's pause. Change these times together.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.8f), eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::moveFrontInPricess))}));
}

void GuestModel::panRoomAlongWalk(const eng::Point& start, const eng::Point& chairPoint, float walkSeconds,
                                  float lastStretchSeconds) {
    eng::Node* room = getParent();
    if (!room) return;
    const eng::Point worldStart = room->convertToWorldSpace(start);
    // A guest starting at or beyond the left screen edge gets no pan, and then kSceneMoveEnded is
    // not posted from here either.
    if (worldStart.x <= 0) return;
    const float width = visibleWidth();
    const float position = room->getPositionX();
    const HXBase* roomTouch = HXBase::convertToHXBase(room);
    const float leftEdge = roomTouch ? roomTouch->getCustomizeMoveAbleRect().getMinX() : 0;
    // The shift that would bring the chair to the middle of the screen in an unscaled room. With
    // width 1000, start 300 seen at 200 and chair 1100 it is -800 + 300 = -500: the chair, seen at
    // 1000, would move to 500.
    const float offset = (start.x - chairPoint.x) + (width * 0.5f - worldStart.x);
    // Counts in the 162.5 points of the first pan. With position 0, left edge -600 and offset -500
    // the room would reach -662.5, so the second pan becomes -387.5 and the room stops at -550, 50
    // short of the edge. Otherwise the chair ends somewhat right of the middle, by 77.5 points at
    // scale 1.
    const float secondPan = position - 162.5f + offset <= leftEdge ? leftEdge + 162.5f - position + 50
                                                                   : TO_SCALE_WIDTH * 240 + offset;
    // Without a walking skeleton the wait is 0, matching moveFrontInPricess, which then does not
    // pause the walk.
    const eng::SkeletonAnimation* salute = m_walkSkeleton ? m_walkSkeleton->getAnimation("aniSalute") : nullptr;

    // Left running, the scroll would move the room at the same time as the pan.
    room->stopActionByTag(kRoomScrollTag);
    // Runs on the room, so pausing the guest does not hold it; the wait for the salute's length
    // stands in for that. The second pan lasts the whole walk less the 1.3 seconds already panned,
    // so with a walk delay of 0.5 both end together.
    room->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.5f),
        eng::MoveBy::create(1.3f, {-162.5f, 0}),
        eng::DelayTime::create(salute ? salute->getDuration() : 0),
        eng::MoveBy::create(std::max(0.0f, walkSeconds + lastStretchSeconds - 1.3f), {secondPan, 0}),
        eng::DelayTime::create(2.5f),
        eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::onSceneMovedEnded)),
    }));
}

void GuestModel::saveGuestInfo() {
    m_minGameKey = GameManager::sharedGameManager()->randomMinGameWithGuestMoveToChair();
    DataPortal* save = DataPortal::getInstance();
    GuestInfo info{save->genKeyForNewItem(), m_modelNo, m_chairNo, m_minGameKey, 0};
    // Passed by pointer because addGuest may replace the key. A failed write is only logged, and
    // the walk goes on.
    if (save->addGuest(&info) != 0) {
        eng::logPrint(eng::LogPriority::Error, "GuestModel", "the guest row of %s was not written", info.guest.c_str());
    }
    // The key the row was written under (a taken key is drawn again).
    m_uniqueId = info.guest;
    // Faded out by the room when the guest left its carriage; back to full
    // opacity while still hidden.
    m_skeleton->runActionFadeIn(0.01f, 1.0f, false, 0, false);
}

// Called between the two moves of the walk, while the seated skeleton is still hidden, so its drop
// to the walking skeleton's place is not seen.
void GuestModel::moveIntoChair() {
    setZOrder(kSeatedZOrder);
    m_skeleton->setPosition(kLayerCentre);
}

void GuestModel::moveFrontInPricess() {
    // The walk holds still while the guest salutes.
    if (m_walkSkeleton) pauseSchedulerAndActions();
    eng::NotificationCenter::shared().postNotification(RoomNotification::kGuestMoveIn);
    const float x = skeletonWorldPosition().x;
    // The greeting is heard only when the guest is within the visible width; the notification and
    // the salute do not depend on it.
    if (x > 5 && x < visibleWidth() - 10) {
        playSoundByType("Brewlynn:0002_boy", "Brewlynn:0003_girl", "Brewlynn:0005_cat", "Brewlynn:0004_dog");
    }
    playWalkAnimation("aniSalute", false, 0);
}

void GuestModel::onSkeletonWalkCompleted(HXSkeletonAnimation* node, int track) {
    // The looping walk plays on the same track and can report completion too, so the name is
    // needed to pick out the salute.
    if (track != 0 || node->getAnimationName(0) != "aniSalute") return;
    resumeSchedulerAndActions();
    playWalkAnimation("aniWalk", true, 0);
}

void GuestModel::guestMovedNearDiningTableEnded() { leaveWalkModelIntoSit(); }

// The end of the walk. The sitting-down animation plays once, and the idle animations get 5
// seconds instead of the 3 of intoSitState. The notification goes out last, so observers find the
// guest already in its sitting state.
void GuestModel::leaveWalkModelIntoSit() {
    m_state = GuestStateSit;
    m_skeleton->setVisible(true);
    if (m_walkSkeleton) {
        m_walkSkeleton->removeFromParent();
        m_walkSkeleton = nullptr;
    }
    m_skeleton->playAnimation(isPet() ? "aniUp" : "aniSit", false, 0);
    onRefreshPlayIdleVector(0);
    beginPlayGuestIdleAnis(5.0f);
    eng::NotificationCenter::shared().postNotification(RoomNotification::kModelSitChair);
}

// Called from the room's action sequence, 2.5 seconds after the second pan has ended.
void GuestModel::onSceneMovedEnded() { eng::NotificationCenter::shared().postNotification(RoomNotification::kSceneMoveEnded); }
