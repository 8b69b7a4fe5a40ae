// The skeleton-animation queue node (see TZSkeletonAnimationHelper.h).
#include "shell/skeleton/TZSkeletonAnimationHelper.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/utils/HXUtils.h"

namespace {
constexpr const char* kTag = "TZSkeletonAnimationHelper";
// The sequence of the action entry playing.
constexpr int kEntryActionTag = 0x5a51;
constexpr int kQueueTrack = 0;

// A std::string must not be built from a null pointer, so null becomes "no text".
std::optional<std::string> optionalText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}
}  // namespace

TZSkeletonAnimationHelper* TZSkeletonAnimationHelper::createWithFileAndTarget(const char* jsonFile,
                                                                              const char* atlasFile,
                                                                              eng::Node* target) {
    auto* helper = new TZSkeletonAnimationHelper();
    return eng::autoreleasedIfInit(helper, helper->initWithFileAndTarget(jsonFile, atlasFile, target));
}

TZSkeletonAnimationHelper::~TZSkeletonAnimationHelper() = default;

// The helper puts itself beside the target, under the same parent, and stays hidden until an entry
// plays. The arguments are checked before anything is attached, so a refused call leaves the
// target's parent as it was.
bool TZSkeletonAnimationHelper::initWithFileAndTarget(const char* jsonFile, const char* atlasFile,
                                                      eng::Node* target) {
    if (!target || !target->getParent()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "a queue needs a target with a parent (%s)",
                      jsonFile ? jsonFile : "");
        return false;
    }
    if (!jsonFile || !atlasFile || !eng::Node::init()) return false;
    HXSkeletonAnimation* skeleton = HXSkeletonAnimation::createWithFile(jsonFile, atlasFile, 1.0f);
    if (!skeleton) return false;
    setVisible(false);
    skeleton->update(0.01f);
    addChild(skeleton);
    m_skeleton = skeleton;
    m_target = target;
    target->getParent()->addChild(this, 0);
    skeleton->setOnSkeletonCompleted(
        this, HX_SKELETON_COMPLETED(TZSkeletonAnimationHelper::onanimSkeletonAnimationCompleted));
    // Drives update(), which follows the target while m_syn is set.
    scheduleUpdate();
    return true;
}

// The duration is in seconds. Zero or less plays the animation once; a positive one loops it until
// a loop ends after that time, so 2.5 is stored as 2500 ms and compared in finishHead().
void TZSkeletonAnimationHelper::addAnimationToQueue(const char* name, float duration, const char* soundKey) {
    if (!name) return;
    auto entry = std::make_unique<SkAnimaInfo>();
    entry->kind = SkAnimaInfo::kAnimation;
    entry->name = name;
    entry->soundKey = optionalText(soundKey);
    entry->looping = duration > 0;
    entry->durationMs = duration * 1000;
    m_queue.push_back(std::move(entry));
}

void TZSkeletonAnimationHelper::addActionToQueue(eng::FiniteTimeAction* action, const char* name,
                                                 const char* soundKey) {
    if (!action) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no action to queue");
        return;
    }
    auto entry = std::make_unique<SkAnimaInfo>();
    entry->kind = SkAnimaInfo::kAction;
    entry->name = name ? name : "FiniteTimeAction";
    entry->soundKey = optionalText(soundKey);
    entry->action = action;
    m_queue.push_back(std::move(entry));
}

// Just empties the queue; nothing is played or stopped here. Entries added next are started by
// playAnimation() with a null name.
void TZSkeletonAnimationHelper::startQueue() { m_queue.clear(); }

// With a name, the queue is replaced by that single entry and the function calls itself with null.
// With null, it plays the head of the queue; false means the queue is empty, which finishHead()
// takes as the end of the run.
bool TZSkeletonAnimationHelper::playAnimation(const char* name, float duration, const char* soundKey) {
    if (name) {
        startQueue();
        addAnimationToQueue(name, duration, soundKey);
        return playAnimation(nullptr, 0, nullptr);
    }
    if (m_queue.empty()) return false;
    // An action entry cut short by a new start ends without reporting.
    stopActionByTag(kEntryActionTag);
    SkAnimaInfo& head = *m_queue.front();
    // In the target's place first, so that an action starts from there.
    m_target->setVisible(false);
    setVisible(true);
    // Drawn at the target's depth among its siblings while standing in for it.
    if (getParent()) getParent()->reorderChild(this, m_target->getZOrder());
    setScaleX(m_target->getScaleX());
    setScaleY(m_target->getScaleY());
    setPosition(m_target->getPosition());
    if (head.kind == SkAnimaInfo::kAnimation) {
        m_skeleton->playAnimation(head.name, head.looping, kQueueTrack);
    } else {
        // The callback at the end of the sequence is what reports an action entry; the tag lets a
        // later start find and stop the sequence.
        eng::Action* run = runAction(eng::Sequence::create(
            {head.action.get(), eng::CallFunc::create(this, ENG_CALLFUNC(TZSkeletonAnimationHelper::sk_actionComplete))}));
        run->setTag(kEntryActionTag);
    }
    if (head.soundKey) head.soundId = Common::sound.play(*head.soundKey);
    m_startTime = HXUtils::millisecond();
    m_playing = true;
    // Marks a new run, so that finishHead() can tell when a callback has started one.
    ++m_run;
    return true;
}

// Needs the entry still at the head of the queue. Looping entries have their sound cut; the sound
// of a play-once entry may ring out.
void TZSkeletonAnimationHelper::stopHeadSound() {
    if (m_queue.empty()) return;
    const SkAnimaInfo& head = *m_queue.front();
    if (head.looping && head.soundKey && head.soundId != HXUtils::kNoEffect) HXUtils::stopEffect(head.soundId);
}

// The target takes over the helper's scale and position, so it reappears where an action has moved
// the helper.
void TZSkeletonAnimationHelper::showTargetInPlace() {
    m_target->setVisible(true);
    setVisible(false);
    m_target->setScaleX(getScaleX());
    m_target->setScaleY(getScaleY());
    m_target->setPosition(getPosition());
}

void TZSkeletonAnimationHelper::stopAnimation() {
    // Counted even when nothing plays: a stop from inside the entry callback makes finishHead()
    // return without going on to the all-done callback.
    ++m_run;
    if (!m_playing) {
        // Nothing stands in for the target: it stays where it is.
        m_queue.clear();
        return;
    }
    stopAllActions();
    m_skeleton->clearAllAnimation();
    showTargetInPlace();
    // Before the queue is cleared, since the sound id is kept in the head entry.
    stopHeadSound();
    m_queue.clear();
    m_playing = false;
}

void TZSkeletonAnimationHelper::setOnAnimationComplete(eng::Ref* target, TZSkEntryDone entryDone,
                                                       TZSkAllDone allDone) {
    m_callbackTarget.reset(target);
    m_entryDone = entryDone;
    m_allDone = allDone;
}

void TZSkeletonAnimationHelper::resetTarget(eng::Node* node) {
    if (!node || !node->getParent()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "a queue needs a target with a parent");
        return;
    }
    m_target = node;
    if (getParent() == node->getParent()) return;
    // Holds a reference across the move, as leaving the old parent may drop the last one. Without
    // cleanup, running actions and the scheduled update survive it.
    eng::RefPtr<TZSkeletonAnimationHelper> keep(this);
    removeFromParentAndCleanup(false);
    node->getParent()->addChild(this, 0);
}

void TZSkeletonAnimationHelper::destroySkeletonAnimationHelper() { removeFromParentAndCleanup(true); }

void TZSkeletonAnimationHelper::update(float) {
    if (!m_syn) return;
    setScaleX(m_target->getScaleX());
    setScaleY(m_target->getScaleY());
    setPosition(m_target->getPosition());
}

void TZSkeletonAnimationHelper::onanimSkeletonAnimationCompleted(HXSkeletonAnimation*, int track) {
    // The queue plays on one track; an action entry reports its own end.
    if (track != kQueueTrack) return;
    if (!m_queue.empty() && m_queue.front()->kind == SkAnimaInfo::kAction) return;
    finishHead();
}

void TZSkeletonAnimationHelper::sk_actionComplete() {
    // The next entry starts from the target's place, so the target is moved first. After an action
    // that takes the helper from x 100 to 300, the next entry begins at 300, not back at 100.
    m_target->setScaleX(getScaleX());
    m_target->setScaleY(getScaleY());
    m_target->setPosition(getPosition());
    finishHead();
}

void TZSkeletonAnimationHelper::finishHead() {
    // A callback may remove the helper from its parent; this keeps it alive until the function
    // returns.
    eng::RefPtr<TZSkeletonAnimationHelper> keep(this);
    if (!m_queue.empty()) {
        const SkAnimaInfo& head = *m_queue.front();
        // Checked at the end of each loop, so a loop is never cut midway. With 2500 ms and a loop
        // of 1000 ms, the completions at about 1000 and 2000 return here and the one at 3000 ends
        // the entry.
        if (head.looping && static_cast<float>(HXUtils::millisecond() - m_startTime) <= head.durationMs) return;
        stopHeadSound();
        // Off the queue before the callback, which may start a queue of its own.
        const std::unique_ptr<SkAnimaInfo> done = std::move(m_queue.front());
        m_queue.pop_front();
        const unsigned run = m_run;
        if (eng::Ref* target = m_callbackTarget.get(); target && m_entryDone) (target->*m_entryDone)(this, done->name);
        // The callback started or stopped a queue, so the state now belongs to that run and must
        // not be touched.
        if (run != m_run) return;
    }
    if (playAnimation(nullptr, 0, nullptr)) return;
    showTargetInPlace();
    // Cleared before the callback, which may start a new queue and set it again.
    m_playing = false;
    if (eng::Ref* target = m_callbackTarget.get(); target && m_allDone) (target->*m_allDone)(this);
}
