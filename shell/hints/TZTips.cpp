// The pulse and blink hint (see TZTips.h).
#include "shell/hints/TZTips.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/common/Common.h"

namespace {
// The interval of a hint whose one showing never ends.
constexpr float kEndless = -1;
constexpr double kPulseUp = 1.2;
constexpr double kPulseDown = 0.9;
constexpr unsigned kPulses = 3;
}  // namespace

TZTips* TZTips::createWithTipTarget(eng::Node* target) {
    auto* tips = new TZTips();
    return eng::autoreleasedIfInit(tips, tips->initWithTipTarget(target));
}

bool TZTips::initWithTipTarget(eng::Node* target) {
    if (!target || !eng::Node::init()) return false;
    setUserObject(target);
    m_mode = kTipModeScale;
    m_savedScale = target->getScale();
    m_savedPosition = target->getPosition();
    m_savedVisible = target->isVisible();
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

eng::Node* TZTips::getTipTarget() const { return dynamic_cast<eng::Node*>(getUserObject()); }

void TZTips::setBlinkInfos(float duration, int times) {
    m_blinkDuration = duration;
    m_blinkTimes = times;
    m_mode = kTipModeBlink;
}

void TZTips::scheduleTipsInDelay(float delay, float interval) {
    if (interval == kEndless || interval == 0) {
        scheduleOnce(ENG_SCHEDULE(TZTips::maybeShowTips), delay);
    } else {
        schedule(ENG_SCHEDULE(TZTips::maybeShowTips), interval, eng::Scheduler::kRepeatForever, delay);
    }
    m_interval = interval;
}

void TZTips::unScheduleTips() {
    eng::RefPtr<TZTips> keep(this);
    if (eng::Node* target = getTipTarget()) {
        target->stopAllActions();
        target->setScale(m_savedScale);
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
        target->setVisible(true);
        if (m_mode == kTipModeMoveLine) showMoveLineTips(target);
        else if (m_mode == kTipModeScale) showScaleTips(target);
    }
    if (m_soundKey) Common::sound.play(*m_soundKey);
}

void TZTips::showMoveLineTips(eng::Node*) {}

void TZTips::showScaleTips(eng::Node* node) {
    const float scale = node->getScale();
    const auto up = static_cast<float>(scale * kPulseUp);
    const auto down = static_cast<float>(scale * kPulseDown);
    eng::ActionInterval* pulse =
        eng::Sequence::create({eng::ScaleTo::create(m_scaleTime, up), eng::ScaleTo::create(m_scaleTime, down)});
    if (m_interval == kEndless) {
        node->runAction(eng::RepeatForever::create(pulse));
    } else {
        node->runAction(eng::Sequence::create(
            {eng::Repeat::create(pulse, kPulses), eng::ScaleTo::create(m_scaleTime * 0.5f, scale)}));
    }
}

void TZTips::showBlinkTips(eng::Node* node) {
    const unsigned times = m_blinkTimes > 0 ? static_cast<unsigned>(m_blinkTimes) : 0;
    eng::ActionInterval* blink = eng::Blink::create(m_blinkDuration, times);
    if (m_interval == kEndless) {
        node->runAction(eng::RepeatForever::create(blink));
    } else {
        node->runAction(eng::Sequence::create({blink, eng::CallFuncN::create(this, ENG_CALLFUNC_N(TZTips::blinkDone))}));
    }
}

void TZTips::blinkDone(eng::Node* node) {
    if (node) node->setVisible(m_savedVisible);
}
