// What touches do to a scroll list: the drag with elastic ends, the end of
// a drag (page turn, fling, bounce), pausing and bounding the drag, item
// clicks and selection, and the hold-and-drag-out gesture for items.
#include <cmath>

#include "engine/actions/Actions.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"

namespace {
// The action tag of the list's own scroll moves.
constexpr int kScrollActionTag = 19124;
// How far a page-mode drag must go to turn the page.
constexpr float kPageTurnDistance = 100;
// A fling is a drag this long or longer, this fast or faster.
constexpr float kFlingDistance = 30;
constexpr int64_t kFlingMaxMs = 299;
constexpr float kOvershoot = 50;
// How far an item moves before the hold gives way to scrolling.
constexpr float kHoldSlack = 10;
constexpr float kHoldSeconds = 0.3f;
constexpr float kResumeDelay = 0.1f;
}  // namespace

// ---- the drag

void HXScrollLayer::doEventTouchAble(eng::Node* node, eng::Touch* touch) {
    HXBase::doEventTouchAble(node, touch);
    m_itemDragging = false;
    // A scroll or bounce in progress stops where it is.
    stopAllActions();
    m_lastTouchLocation = parentLocation(touch);
}

bool HXScrollLayer::doEventWillMoveTo(eng::Node* node, HXMoveEvent* event) {
    if (!m_limitScroll && event->touch) {
        const eng::Point at = parentLocation(event->touch);
        const float step = axisOf(at) - axisOf(m_lastTouchLocation);
        m_lastTouchLocation = at;
        // The further beyond an end, the less the list follows the finger.
        const float p = axisPosition(), low = getMinPosition(), high = getMaxPosition();
        float& proposed = isHScrollbox() ? event->x : event->y;
        if (p < low) {
            proposed = p + step * kOvershoot / (std::fabs(p - low) + kOvershoot);
        } else if (p > high) {
            proposed = p + step * kOvershoot / (std::fabs(p - high) + kOvershoot);
        }
    }
    return HXBase::doEventWillMoveTo(node, event);
}

void HXScrollLayer::doEventMoveEnded(eng::Node* node, HXMoveEvent* event) {
    HXBase::doEventMoveEnded(node, event);
    if (m_enabled && !m_itemDragging && !m_scrollPaused)
        updateScrollPosition(isHScrollbox() ? event->worldDeltaX : event->worldDeltaY, event->elapsed);
    m_itemDragging = false;
}

// ---- the end of a drag

void HXScrollLayer::updateScrollPosition(float distance, int64_t ms) {
    if (!m_pageScrollAni) return;
    if (pageMode) {
        // Dragging left (horizontal) or up (vertical) moves on.
        const float forward = isHScrollbox() ? -distance : distance;
        if (forward > kPageTurnDistance) {
            showNextPage();
        } else if (forward < -kPageTurnDistance) {
            showPrevPage();
        } else {
            showCurrPage(true);
        }
        return;
    }

    const float p = axisPosition(), low = getMinPosition(), high = getMaxPosition();
    float final = p;
    if (ms <= kFlingMaxMs && std::fabs(distance) > kFlingDistance) {
        // Whole multiples only: 200 / ms in integers, 0 for 0 ms.
        const int64_t factor = ms > 0 ? 200 / ms : 0;
        const float aim = p + distance * static_cast<float>(factor);
        if (aim < low || aim > high) {
            final = aim < low ? low : high;
            const float beyond = aim < low ? low - kOvershoot : high + kOvershoot;
            eng::FiniteTimeAction* overshoot =
                m_limitScroll ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0))
                              : eng::EaseSineIn::create(eng::MoveTo::create(0.1f, pointOnAxis(beyond)));
            runScroll({overshoot, eng::EaseSineOut::create(eng::MoveTo::create(0.3f, pointOnAxis(final)))});
        } else {
            final = aim;
            runScroll({eng::EaseSineOut::create(eng::MoveTo::create(0.3f, pointOnAxis(final)))});
        }
    } else if (p < low || p > high) {
        final = p < low ? low : high;
        runScroll({eng::MoveTo::create(0.2f, pointOnAxis(final))});
    } else {
        doEventScrollStoped(this);
    }
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(final), true);
    scrollButtonVisible(final);
}

void HXScrollLayer::runScroll(std::vector<eng::FiniteTimeAction*> steps) {
    // One scroll at a time: a new one takes over from where the last one got.
    stopActionByTag(kScrollActionTag);
    steps.push_back(eng::CallFunc::create(this, ENG_CALLFUNC(HXScrollLayer::onScrollDone)));
    eng::Action* scroll = eng::Sequence::create(steps);
    scroll->setTag(kScrollActionTag);
    runAction(scroll);
}

void HXScrollLayer::onScrollDone() { doEventScrollStoped(this); }

bool HXScrollLayer::containsTouchLocation(eng::Touch* touch) {
    // The rectangle is kept in the parent's space, where the window stays.
    if (m_hasCustomizeTouchRect && m_customizeTouchRectInNode)
        return m_customizeTouchRect.containsPoint(parentLocation(touch));
    return HXBase::containsTouchLocation(touch);
}

// ---- pausing and bounds

void HXScrollLayer::pauseScroll() {
    moveAbleX = moveAbleY = false;
    m_scrollPaused = true;
}

void HXScrollLayer::resumeScroll() { scheduleOnce(ENG_SCHEDULE(HXScrollLayer::onResumeScroll), kResumeDelay); }

void HXScrollLayer::onResumeScroll(float) {
    m_scrollPaused = false;
    restoreAxisMoves();
}

void HXScrollLayer::restoreAxisMoves() {
    moveAbleX = isHScrollbox();
    moveAbleY = !isHScrollbox();
}

void HXScrollLayer::setLimitScroll(bool limit, float beyondMax, float beyondMin) {
    m_limitScroll = limit;
    if (!limit) {
        setCustomizeMoveAbleRect(eng::Rect());
        return;
    }
    const float low = getMinPosition() - beyondMin, high = getMaxPosition() + beyondMax;
    constexpr float kFar = 10000;
    setCustomizeMoveAbleRect(isHScrollbox() ? eng::Rect(low, -kFar, high - low, 2 * kFar)
                                            : eng::Rect(-kFar, low, 2 * kFar, high - low));
}

// ---- item clicks and selection

void HXScrollLayer::onItemClick(eng::Node* item, eng::Touch* touch) {
    // Items scrolled out of the window cannot be clicked.
    if (!m_touchRect.containsPoint(parentLocation(touch))) return;
    if (selectAble) setSelectedItem(item->getTag());
    if (eng::Ref* callee = m_callbackTarget.get(); callee && m_clickCallback) (callee->*m_clickCallback)(item, touch);
}

void HXScrollLayer::setSelectedItem(int index) {
    m_preSelectedItem = m_selectedItem;
    if (HXScrollItem* old = getItem(m_selectedItem)) {
        if (HXBase* content = old->getContentHXBase()) content->setIsSelected(false);
    }
    HXScrollItem* chosen = getItem(index);
    m_selectedItem = chosen ? index : -1;
    if (HXBase* content = chosen ? chosen->getContentHXBase() : nullptr) content->setIsSelected(true);
}

// ---- dragging an item out

void HXScrollLayer::onItemTouchAble(eng::Node* item, eng::Touch* touch) {
    if (!m_itemDragAble) return;
    m_holdTouch = touch;
    eng::Action* hold =
        eng::Sequence::create({eng::DelayTime::create(kHoldSeconds),
                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(HXScrollLayer::onItemHoldElapsed))});
    hold->setTag(kItemHoldActionTag);
    item->runAction(hold);
}

void HXScrollLayer::onItemHoldElapsed(eng::Node* item) { onItemWaitingDragEnded(item, m_holdTouch.get()); }

void HXScrollLayer::onItemMoving(eng::Node* item, HXMoveEvent* event) {
    if (!m_itemDragAble) return;
    if (m_itemDragging) {
        if (eng::Ref* callee = m_callbackTarget.get(); callee && m_dragMovingCallback)
            (callee->*m_dragMovingCallback)(item, event);
        return;
    }
    // Moved along the list before the hold completed: the touch scrolls instead.
    if (std::fabs(isHScrollbox() ? event->worldDeltaX : event->worldDeltaY) > kHoldSlack) {
        item->stopActionByTag(kItemHoldActionTag);
        m_holdTouch.reset();
    }
}

void HXScrollLayer::onItemTouchEnded(eng::Node* item, HXMoveEvent* event) {
    if (!m_itemDragAble) return;
    item->stopActionByTag(kItemHoldActionTag);
    m_holdTouch.reset();
    doItemDragEnd(item, event);
}

void HXScrollLayer::onItemWaitingDragEnded(eng::Node* item, eng::Touch* touch) {
    if (m_itemDragAble) doItemDragBegan(item, touch);
}

bool HXScrollLayer::doItemDragBegan(eng::Node* item, eng::Touch* touch) {
    if (!m_itemDragAble) return false;
    eng::Ref* callee = m_callbackTarget.get();
    if (callee && m_dragBeganCallback && !(callee->*m_dragBeganCallback)(item, touch)) return false;
    // The list stops following the finger.
    moveAbleX = moveAbleY = false;
    m_itemDragging = true;
    return true;
}

void HXScrollLayer::doItemDragEnd(eng::Node* item, HXMoveEvent* event) {
    if (!m_itemDragAble || !m_itemDragging) return;
    if (!m_scrollPaused) restoreAxisMoves();
    if (eng::Ref* callee = m_callbackTarget.get(); callee && m_dragEndedCallback)
        (callee->*m_dragEndedCallback)(item, event);
}
