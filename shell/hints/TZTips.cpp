// The pulse and blink hint (see TZTips.h).
#include "shell/hints/TZTips.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/common/Common.h"

namespace {
// The interval of a hint whose one showing never ends.
constexpr float kEndless = -1;
// Both factors multiply the base scale, so a mirrored target keeps its sign: -1 goes to -1.2, then
// to -0.9.
constexpr double kPulseUp = 1.2;
constexpr double kPulseDown = 0.9;
// With the default scale time of 0.3 s, three pulses take 1.8 s and the return to the base another
// 0.15 s.
constexpr unsigned kPulses = 3;

// The hints made and not yet ended, for a new hint on a target that another
// hint may be pulsing.
std::vector<eng::WeakRef<TZTips>>& liveHints() {
    // Weak references, so being listed does not keep a hint alive; an entry may outlive its hint
    // and must be tested or pruned before use.
    static std::vector<eng::WeakRef<TZTips>> hints;
    return hints;
}

// Prunes dead entries first, which is why the loop can dereference each one untested. The earliest
// listed hint on the target wins.
TZTips* liveHintOn(const eng::Node* target) {
    auto& hints = liveHints();
    std::erase_if(hints, [](const eng::WeakRef<TZTips>& hint) { return !hint; });
    for (const auto& hint : hints) {
        if (hint->getTipTarget() == target) return hint.get();
    }
    return nullptr;
}

// Every live hint on the target.
template <class Fn>
void forEachHintOn(const eng::Node* target, Fn fn) {
    // Nothing is pruned here, hence the null test. The callback must not create or end hints,
    // since that would change the list under the loop.
    for (const auto& hint : liveHints()) {
        if (TZTips* live = hint.get(); live && live->getTipTarget() == target) fn(*live);
    }
}

void forgetHint(const TZTips* ended) {
    std::erase_if(liveHints(), [ended](const eng::WeakRef<TZTips>& hint) { return !hint || hint.get() == ended; });
}
}  // namespace

TZTips* TZTips::createWithTipTarget(eng::Node* target) {
    auto* tips = new TZTips();
    return eng::autoreleasedIfInit(tips, tips->initWithTipTarget(target));
}

bool TZTips::initWithTipTarget(eng::Node* target) {
    if (!target || !eng::Node::init()) return false;
    // The older hint holds the resting values. Reading the target itself in mid-pulse, say at 1.2
    // for a resting scale of 1, would make unScheduleTips restore 1.2.
    if (const TZTips* other = liveHintOn(target)) {
        m_savedScaleX = other->m_savedScaleX;
        m_savedScaleY = other->m_savedScaleY;
        m_savedPosition = other->m_savedPosition;
        m_savedVisible = other->m_savedVisible;
    } else {
        m_savedScaleX = target->getScaleX();
        m_savedScaleY = target->getScaleY();
        m_savedPosition = target->getPosition();
        m_savedVisible = target->isVisible();
    }
    setUserObject(target);
    // Listed only after the lookup above, so that a new hint cannot find itself there and copy its
    // own defaults.
    liveHints().emplace_back(this);
    m_mode = kTipModeScale;
    m_blinkTimes = 3;
    m_blinkDuration = 1.0f;
    m_scaleTime = 0.3f;
    return true;
}

const char* TZTips::getSoundsKey() const { return m_soundKey ? m_soundKey->c_str() : nullptr; }

void TZTips::setSoundsKey(const char* key) {
    if (key) m_soundKey = key;
    else m_soundKey.reset();
}

// Gives null when there is no user object or it is not a node; callers test for that.
eng::Node* TZTips::getTipTarget() const { return dynamic_cast<eng::Node*>(getUserObject()); }

void TZTips::setBlinkInfos(float duration, int times) {
    m_blinkDuration = duration;
    m_blinkTimes = times;
    m_mode = kTipModeBlink;
}

void TZTips::scheduleTipsInDelay(float delay, float interval) {
    // 0 and -1 both fire the timer once; they differ later, when the showing reads m_interval to
    // choose between a finite and an endless action.
    if (interval == kEndless || interval == 0) {
        scheduleOnce(ENG_SCHEDULE(TZTips::maybeShowTips), delay);
    } else {
        schedule(ENG_SCHEDULE(TZTips::maybeShowTips), interval, eng::Scheduler::kRepeatForever, delay);
    }
    m_interval = interval;
}

void TZTips::unScheduleTips() {
    // Leaving the parent may release the last outside reference, and cleanup below still needs the
    // object.
    eng::RefPtr<TZTips> keep(this);
    // Taken off the list first, so a later hint on this target does not copy values from one that
    // has ended.
    forgetHint(this);
    if (eng::Node* target = getTipTarget()) {
        // Actions stop before the values go back, otherwise a running one would overwrite them on
        // its next step. This ends every action on the target, not just the hint's own.
        target->stopAllActions();
        target->setScaleX(m_savedScaleX);
        target->setScaleY(m_savedScaleY);
        target->setVisible(m_savedVisible);
        target->setPosition(m_savedPosition);
    }
    removeFromParentAndCleanup(true);
    // A hint outside any tree still ends its timer.
    cleanup();
}

void TZTips::maybeShowTips(float) {
    eng::Node* target = getTipTarget();
    if (!target) return;
    if (m_mode == kTipModeBlink) {
        showBlinkTips(target);
    } else {
        // A finger starts hidden, so sliding and pulsing need the target shown first; a blink
        // switches the visibility itself.
        target->setVisible(true);
        if (m_mode == kTipModeMoveLine) showMoveLineTips(target);
        else if (m_mode == kTipModeScale) showScaleTips(target);
    }
    // Played once per timer call, so an endless showing sounds only at its start.
    if (m_soundKey) Common::sound.play(*m_soundKey);
}

void TZTips::showMoveLineTips(eng::Node*) {}

void TZTips::showScaleTips(eng::Node* node) {
    // The base is the target's scale now, unless a pulse still runs on it:
    // then the base that pulse started from.
    float baseX = node->getScaleX();
    float baseY = node->getScaleY();
    // Must be read before the old action is stopped below. If a pulse from base 1 is interrupted
    // at 1.15, the new one starts from 1 again; taking 1.15 as the base would peak at 1.38.
    const bool interrupting = node->getActionByTag(kShowingActionTag) != nullptr;
    forEachHintOn(node, [&](TZTips& hint) {
        // m_pulsing stays set after a pulse has run out, so it counts only while a tagged action
        // is still on the node.
        if (interrupting && hint.m_pulsing) {
            baseX = hint.m_pulseBaseX;
            baseY = hint.m_pulseBaseY;
        }
        // Cleared on all hints of this target, this one included, so that afterwards only the hint
        // starting now owns the pulse.
        hint.m_pulsing = false;
    });
    m_pulseBaseX = baseX;
    m_pulseBaseY = baseY;
    m_pulsing = true;
    const auto scaled = [this](double factor) {
        return eng::ScaleTo::create(m_scaleTime, static_cast<float>(m_pulseBaseX * factor),
                                    static_cast<float>(m_pulseBaseY * factor));
    };
    eng::ActionInterval* pulse = eng::Sequence::create({scaled(kPulseUp), scaled(kPulseDown)});
    eng::Action* showing = nullptr;
    if (m_interval == kEndless) {
        showing = eng::RepeatForever::create(pulse);
    } else {
        // A pulse ends at 0.9 of the base, so a finite showing needs this last step to come back
        // to exactly the base.
        showing = eng::Sequence::create({eng::Repeat::create(pulse, kPulses),
                                         eng::ScaleTo::create(m_scaleTime * 0.5f, m_pulseBaseX, m_pulseBaseY)});
    }
    // Pulse and blink share the tag, so either kind replaces the other. The old action goes before
    // the new one runs, as both would carry the same tag.
    node->stopActionByTag(kShowingActionTag);
    showing->setTag(kShowingActionTag);
    node->runAction(showing);
}

void TZTips::showBlinkTips(eng::Node* node) {
    // A negative count becomes 0, because a plain cast would turn -1 into a huge unsigned number
    // of blinks.
    const unsigned times = m_blinkTimes > 0 ? static_cast<unsigned>(m_blinkTimes) : 0;
    eng::ActionInterval* blink = eng::Blink::create(m_blinkDuration, times);
    // Only a finite blink gets the closing call, since an endless one never reaches an end.
    eng::Action* showing = m_interval == kEndless
                               ? static_cast<eng::Action*>(eng::RepeatForever::create(blink))
                               : eng::Sequence::create({blink, eng::CallFuncN::create(this, ENG_CALLFUNC_N(TZTips::blinkDone))});
    node->stopActionByTag(kShowingActionTag);
    showing->setTag(kShowingActionTag);
    node->runAction(showing);
}

void TZTips::blinkDone(eng::Node* node) {
    // Uses the visibility from when the hint was made, so a finger hidden by its own hint stays
    // shown after a blink if it was visible before.
    if (node) node->setVisible(m_savedVisible);
}
