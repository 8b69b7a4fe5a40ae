// The mix-in's saved-state restores and action shortcuts.
#include "engine/actions/Actions.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/touch/HXBase.h"

// The saved value is not used up, so the same position can be restored repeatedly. With a duration
// the node is not there yet when this returns.
void HXBase::restoreSavedPosition(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(eng::MoveTo::create(duration, m_savedPosition));
    } else {
        nodeInstance()->setPosition(m_savedPosition);
    }
}

void HXBase::restoreSavedScale(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(eng::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY));
    } else {
        nodeInstance()->setScaleX(m_savedScaleX);
        nodeInstance()->setScaleY(m_savedScaleY);
    }
}

void HXBase::restoreSavedRotate(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(eng::RotateTo::create(duration, m_savedRotate));
    } else {
        nodeInstance()->setRotation(m_savedRotate);
    }
}

void HXBase::runActionRotateForever(float duration) {
    // One full turn takes `duration` seconds; the action repeats until it is stopped.
    nodeInstance()->runAction(eng::RepeatForever::create(eng::RotateBy::create(duration, 360)));
}

void HXBase::runActionScaleTo(float duration, float scale) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, scale));
}

void HXBase::runActionScaleTo(float duration, float scaleX, float scaleY) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, scaleX, scaleY));
}

void HXBase::runActionMoveTo(float duration, const eng::Point& position, float delay) {
    eng::FiniteTimeAction* move = eng::MoveTo::create(duration, position);
    // The same move is either wrapped behind a delay or run bare.
    if (delay > 0) {
        nodeInstance()->runAction(eng::Sequence::create({eng::DelayTime::create(delay), move}));
    } else {
        nodeInstance()->runAction(move);
    }
}

void HXBase::runActionMoveTo(float duration, float x, float y, float delay) {
    runActionMoveTo(duration, eng::Point(x, y), delay);
}

void HXBase::runActionMoveIn(float duration, const eng::Point& offset, float delay) {
    eng::Node* node = nodeInstance();
    // Read before the shift, as it is the destination. From (100, 50) with offset (0, 200) the
    // node waits hidden at (100, 250) and slides back to (100, 50). A second call before the first
    // has finished would take the displaced position as its destination.
    const eng::Point start = node->getPosition();
    node->setPosition(start + offset);
    node->setVisible(false);
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Show::create(), eng::MoveTo::create(duration, start)}));
}

void HXBase::runActionMoveOut(float duration, const eng::Point& offset, float delay) {
    eng::Node* node = nodeInstance();
    const eng::Point start = node->getPosition();
    // From (100, 50) with offset (200, 0) the node slides to (300, 50), hides, then returns to
    // (100, 50) in a zero-length move. Hiding first keeps that jump out of sight, and the node
    // stays hidden afterwards.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveTo::create(duration, start + offset),
                                           eng::Hide::create(), eng::MoveTo::create(0, start)}));
}

void HXBase::runActionDelayRemove(float delay) {
    // Removal comes last in the sequence; a caller needing the node beyond it must hold its own
    // reference.
    nodeInstance()->runAction(eng::Sequence::create({eng::DelayTime::create(delay), HXActionRemove::create()}));
}
