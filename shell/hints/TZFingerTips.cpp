// The sliding-finger hint (see TZFingerTips.h).
#include "shell/hints/TZFingerTips.h"

#include "engine/actions/Actions.h"

TZFingerTips* TZFingerTips::createWithFinger(eng::Node* finger) {
    auto* tips = new TZFingerTips();
    return eng::autoreleasedIfInit(tips, tips->initWithFinger(finger));
}

bool TZFingerTips::initWithFinger(eng::Node* finger) {
    if (!initWithTipTarget(finger)) return false;
    // Hidden only after the base init has read the visibility: hiding first would record the
    // finger as invisible, and unScheduleTips would then leave it so.
    finger->setVisible(false);
    m_mode = kTipModeBlink;
    m_moveOffset = eng::Point();
    return true;
}

void TZFingerTips::setInfoForMoveLine(const eng::Point& offset, float delay, float moveTime) {
    m_moveOffset = offset;
    m_moveDelay = delay;
    m_moveTime = moveTime;
    m_mode = kTipModeMoveLine;
}

void TZFingerTips::showMoveLineTips(eng::Node* node) {
    // maybeShowTips has just made the node visible, so zero opacity keeps it unseen until the
    // fade-in.
    node->setOpacity(0);
    // MoveBy is relative, so each round starts with Place; without it the finger would drift by
    // the offset every time.
    node->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::Place::create(m_savedPosition),
        eng::FadeIn::create(0.001f),
        eng::DelayTime::create(m_moveDelay),
        eng::MoveBy::create(m_moveTime, m_moveOffset),
        eng::FadeOut::create(0.5f),
        eng::DelayTime::create(m_moveDelay * 0.5f),
    })));
}
