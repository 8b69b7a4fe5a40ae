// The seated guest's idle chains (the idle table's three animations for
// boys and girls, the paw play of the cat and dog) and the skeletons it puts
// in front of the table; over the idle table and the skeleton node.
#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "config/PlayIdleTemplate.h"
#include "engine/base/Log.h"
#include "room/models/GuestModel.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Order among the children of the guest's parent, not among the guest's own, since
// makeFrontSkeleton adds its node there.
constexpr int kFrontZOrder = 350;
// Idle animations keep to this track so that they run over the resting loop. onSkeletonCompleted
// passes endings on this track to onIdleCompleted, and the start of a meal stops it by the same
// number.
constexpr int kIdleTrack = 2;

}  // namespace

HXSkeletonAnimation* GuestModel::makeFrontSkeleton(int zOrder) {
    eng::Node* parent = getParent();
    if (!parent) {
        eng::logPrint(eng::LogPriority::Warn, "GuestModel", "model %d has no parent to stand a skeleton in",
                      m_modelNo);
        return nullptr;
    }
    HXSkeletonAnimation* node = m_skeleton->cloneWithSkeletonData(false, false);
    if (!node) return nullptr;
    node->setSkin(modelRecord()->skin);
    // The node hangs under the guest's parent, so the place goes through world space. It is taken
    // once: a guest moved afterwards does not take the node along.
    node->setPosition(parent->convertToNodeSpace(skeletonWorldPosition()));
    node->setToSetupPose();
    // Hidden until ModelBase::playAnimation shows it together with the matching animation of the
    // body.
    node->setVisible(false);
    parent->addChild(node, zOrder);
    return node;
}

void GuestModel::creatCatAndDogPlayAniSkeleton() {
    // At most one paw skeleton exists for a guest; a second call while it is alive changes
    // nothing.
    if (!isPet() || !m_addPlaySkeleton || m_playSkeleton.get()) return;
    HXSkeletonAnimation* paws = makeFrontSkeleton(kFrontZOrder);
    if (!paws) return;
    paws->playAnimation("aniMoveHand", false, 0);
    m_playSkeleton = paws;
}

void GuestModel::beginPlayGuestIdleAnis(float delay) {
    if (!m_addPlaySkeleton) return;
    // A chain started again waits its full delay from now.
    stopPlayIdleScheduceTimer();
    if (isBoyOrGirl()) {
        scheduleOnce(ENG_SCHEDULE(GuestModel::playFirstIdleAnimation), delay);
    } else if (isPet()) {
        scheduleOnce(ENG_SCHEDULE(GuestModel::playFirstAnimatAnimation), delay);
    }
}

void GuestModel::playFirstIdleAnimation(float) {
    // Without a record nothing plays, and as the next step is scheduled only from an animation's
    // end, the chain rests there.
    if (const PlayIdleTemplate* idle = ConfigDataTemplate<PlayIdleTemplate>::find(m_idleKey)) {
        playAnimation(idle->idleAnim1, false, kIdleTrack);
    }
}

void GuestModel::playSecondIdleAnimation(float) {
    if (const PlayIdleTemplate* idle = ConfigDataTemplate<PlayIdleTemplate>::find(m_idleKey)) {
        playAnimation(idle->idleAnim2, false, kIdleTrack);
    }
}

void GuestModel::playThirdIdleAnimation(float) {
    if (const PlayIdleTemplate* idle = ConfigDataTemplate<PlayIdleTemplate>::find(m_idleKey)) {
        playAnimation(idle->idleAnim3, false, kIdleTrack);
    }
}

void GuestModel::playFirstAnimatAnimation(float) { playAnimation("aniMove", false, kIdleTrack); }

void GuestModel::playSecondAnimaIdleAnimation(float) { playAnimation("aniNormal", false, kIdleTrack); }

// Keeps the chain going: the animation that ended decides which one follows and after what pause.
// For a pet, "aniMove" ends, 3.5 s pass, "aniNormal" plays, 3.8 s pass and "aniMove" plays again.
// A name outside the chain, such as the "aniSmile" of a tap, schedules nothing.
void GuestModel::onIdleCompleted(const std::string& name) {
    if (isPet()) {
        if (name == "aniMove") scheduleOnce(ENG_SCHEDULE(GuestModel::playSecondAnimaIdleAnimation), 3.5f);
        if (name == "aniNormal") scheduleOnce(ENG_SCHEDULE(GuestModel::playFirstAnimatAnimation), 3.8f);
        return;
    }
    const PlayIdleTemplate* idle = ConfigDataTemplate<PlayIdleTemplate>::find(m_idleKey);
    if (!idle) return;
    if (name == idle->idleAnim1) {
        scheduleOnce(ENG_SCHEDULE(GuestModel::playSecondIdleAnimation), idle->idleTime1);
    } else if (name == idle->idleAnim2) {
        scheduleOnce(ENG_SCHEDULE(GuestModel::playThirdIdleAnimation), idle->idleTime2);
    } else if (name == idle->idleAnim3) {
        scheduleOnce(ENG_SCHEDULE(GuestModel::playFirstIdleAnimation), idle->idleTime3);
    }
}

void GuestModel::stopPlayIdleScheduceTimer() {
    // Any one step may be pending, so all five are taken off. An animation already playing on the
    // idle track goes on; stopAniBeforeEatFood stops that separately.
    for (eng::SelSchedule step :
         {ENG_SCHEDULE(GuestModel::playFirstIdleAnimation), ENG_SCHEDULE(GuestModel::playSecondIdleAnimation),
          ENG_SCHEDULE(GuestModel::playThirdIdleAnimation), ENG_SCHEDULE(GuestModel::playFirstAnimatAnimation),
          ENG_SCHEDULE(GuestModel::playSecondAnimaIdleAnimation)}) {
        unschedule(step);
    }
}

void GuestModel::refreshIdleNotification(eng::Ref*) {
    scheduleOnce(ENG_SCHEDULE(GuestModel::onRefreshPlayIdleVector), 0.01f);
}

void GuestModel::onRefreshPlayIdleVector(float) {
    // With no list the current key stays, and there is no index to draw.
    if (m_idleOrder.empty()) return;
    const int pick = m_idleOrder[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(m_idleOrder.size())))];
    m_idleKey = HXUtils::stringAddInt("", pick, 3);
}
