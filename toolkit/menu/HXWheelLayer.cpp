// The wheel menu: turning by drag, coasting and limits at the drag's end,
// selection by tap, and which items show.
#include "toolkit/menu/HXWheelLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMoves.h"
#include "engine/actions/ActionTransforms.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// A drag of at most this long ...
constexpr int64_t kSwipeMaxMs = 299;
// ... moving more than this far sideways is a swipe, thrown further by
// its speed in points per millisecond times kSwipeDegreesPerSpeed.
constexpr float kSwipeMinDeltaX = 30;
// A drag of 60 points in 100 ms has a speed of 0.6 and is thrown 12 degrees further.
constexpr float kSwipeDegreesPerSpeed = 20;
constexpr float kSwipeSeconds = 0.3f, kSettleSeconds = 0.2f;
constexpr float kSelectSeconds = 0.3f, kDeselectSeconds = 0.2f;

// Turns to an absolute angle, not by an amount, easing out towards the end.
eng::Action* easedTurn(float duration, float angle) {
    return eng::EaseSineOut::create(eng::RotateTo::create(duration, HXWheelLayer::normalRotate(angle)));
}

void slide(HXBase* content, const eng::Point& to, float duration) {
    eng::Node* node = content->nodeInstance();
    // Ends the slide still running under this tag, so two moves never pull the content to
    // different places; the node's other actions go on.
    node->stopActionByTag(HXWheelLayer::kSlideActionTag);
    eng::Action* move = eng::MoveTo::create(duration, to);
    move->setTag(HXWheelLayer::kSlideActionTag);
    node->runAction(move);
}
}  // namespace

HXWheelLayer::HXWheelLayer() = default;

HXWheelLayer::~HXWheelLayer() = default;

bool HXWheelLayer::init() {
    if (!HXLayer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    // Drags are reported but never move the wheel.
    moveAble = true;
    noClickMoveEffect();
    setContentSize(eng::Director::shared()->getWinSize());
    return true;
}

bool HXWheelLayer::initWithItems(const std::vector<eng::RefPtr<HXWheelItem>>& items, float itemAngle,
                                 uint8_t pressOpacity, const eng::Color3B& pressColor, float selectedOffset) {
    // Holders of an earlier set that the new one does not hold leave the wheel.
    for (const auto& old : m_items) {
        // Compared by holder, not by item, so a new item wrapped round a holder already on the
        // wheel keeps that holder in place. This must happen before m_items is overwritten.
        const auto kept = std::find_if(items.begin(), items.end(),
                                       [&](const auto& item) { return item->getLayer() == old->getLayer(); });
        if (kept == items.end() && old->getLayer()->getParent() == this) removeChild(old->getLayer(), true);
    }
    m_items = items;
    m_itemAngle = itemAngle;
    m_selectedOffset = selectedOffset;
    // -1 stands for no selection; getItem answers it with null.
    m_prevSelectedItem = m_selectedItem = -1;
    const eng::Point centre(m_contentSize.width / 2, m_contentSize.height / 2);
    for (size_t i = 0; i < m_items.size(); ++i) {
        HXLayer* holder = m_items[i]->getLayer();
        HXBase* content = m_items[i]->getContent();
        const int tag = static_cast<int>(i);
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setIgnoreAnchorPointForPosition(false);
        holder->setPosition(centre);
        // The first item sits at -90 and the rest follow in steps: with an itemAngle of 30 they
        // stand at -90, -60, -30 and so on. Four such items give a range of 90, so the wheel turns
        // between 0 and -90.
        holder->setRotation(-90 + static_cast<float>(i) * itemAngle);
        holder->setTag(tag);
        // The tag carries the item's index to onItemClick, which reads it back from the clicked
        // node.
        content->nodeInstance()->setTag(tag);
        content->pressOpacity = pressOpacity;
        content->pressColor = pressColor;
        // Content must be in its resting place before this call: selecting slides it out from the
        // saved position and deselecting brings it back there.
        content->saveCurrentPosition();
        content->setOnClick(this, HX_TOUCH_HANDLER(HXWheelLayer::onItemClick));
        if (holder->getParent() != this) addChild(holder);
    }
    // An empty wheel has no range to turn through.
    m_rotationRange = m_items.empty() ? 0 : static_cast<float>(m_items.size() - 1) * itemAngle;
    m_currentRotation = 0;
    resetItemsVisible(0);
    return true;
}

void HXWheelLayer::setOnClick(eng::Ref* target, eng::SelCallFuncND handler) {
    if (target) m_clickTarget.reset(target);
    m_onClick = handler;
}

// Any index outside the list gives null, which setSelectedItem relies on for both the old and the
// new selection.
HXWheelItem* HXWheelLayer::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// The remainder keeps the sign of the angle: -450 becomes -90, not 270.
float HXWheelLayer::normalRotate(float angle) { return std::fmod(angle, 360.0f); }

// The point must be in the parent's coordinates, as it is measured against the wheel's own
// position. Dragging uses only the difference of two results, so the 360 cancels out and the minus
// reverses the sense of the angle.
float HXWheelLayer::getWheelLayerPointDegree(const eng::Point& point) const {
    const eng::Point centre = getPosition();
    return 360 - HXUtils::radianToDegree(HXUtils::twoPointRadianNormal(&point, &centre));
}

void HXWheelLayer::resetItemsVisible(int rotation) {
    const auto r = static_cast<float>(rotation);
    for (const auto& item : m_items) {
        HXLayer* holder = item->getLayer();
        const float at = holder->getRotation();
        // Holder angle plus wheel rotation must lie from -270 to 90. At rotation 0 with steps of
        // 30, item 6 at 90 still shows and item 7 at 120 is hidden; at -30, item 7 comes into
        // view.
        const bool shown = at >= -270 - r && at <= 90 - r;
        holder->setVisible(shown);
        item->getContent()->nodeInstance()->setVisible(shown);
    }
}

void HXWheelLayer::rotateTo(float angle, bool animated, float duration) {
    stopAllActions();
    if (animated) runAction(easedTurn(duration, angle));
    else setRotation(normalRotate(angle));
    // Kept without normalising, because the limits at the end of a drag compare it with a range
    // that may exceed a full turn.
    m_currentRotation = angle;
    // Visibility follows the final angle at once, even when the turn is animated.
    resetItemsVisible(static_cast<int>(angle));
}

// Choosing the selected item again is harmless: its slide back is stopped by the slide out that
// follows. An index outside the list just deselects, and the wheel does not turn.
void HXWheelLayer::setSelectedItem(int index) {
    m_prevSelectedItem = m_selectedItem;
    if (HXWheelItem* previous = getItem(m_prevSelectedItem)) {
        HXBase* content = previous->getContent();
        slide(content, content->getSavedPosition(), kDeselectSeconds);
    }
    m_selectedItem = index;
    HXWheelItem* item = getItem(index);
    if (!item) return;
    HXBase* content = item->getContent();
    slide(content, content->getSavedPosition() + eng::Point(m_selectedOffset, 0), kSelectSeconds);
    // Brings the chosen holder to -90 in total: item 2 at -30 needs a wheel rotation of -60.
    rotateTo(-90 - item->getLayer()->getRotation(), true, kSelectSeconds);
}

void HXWheelLayer::onItemClick(eng::Node* node, eng::Touch* touch) {
    // The selection changes before the handler is called, so the handler already sees the new
    // item.
    setSelectedItem(node->getTag());
    eng::Ref* target = m_clickTarget.get();
    if (target && m_onClick) (target->*m_onClick)(node, touch);
}

// ---- dragging

void HXWheelLayer::doEventTouchAble(eng::Node* node, eng::Touch* touch) {
    HXLayer::doEventTouchAble(node, touch);
    stopAllActions();
    // This rotation and the finger's angle below are the fixed base for every move of the drag, so
    // rounding errors do not add up from move to move.
    m_rotationAtTouch = m_currentRotation;
    m_angleAtTouch = getWheelLayerPointDegree(parentLocation(touch));
}

bool HXWheelLayer::doEventWillMoveTo(eng::Node* node, HXMoveEvent* event) {
    HXLayer::doEventWillMoveTo(node, event);
    // With the wheel at -30 and the finger going from 40 to 55 degrees, the rotation becomes -15.
    // No limit applies here; the wheel may be pulled past its ends until the drag is over.
    const float rotation = m_rotationAtTouch + (getWheelLayerPointDegree(parentLocation(event->touch)) - m_angleAtTouch);
    setRotation(normalRotate(rotation));
    m_currentRotation = rotation;
    return false;
}

void HXWheelLayer::doEventMoveEnded(eng::Node* node, HXMoveEvent* event) {
    HXLayer::doEventMoveEnded(node, event);
    // A drag within the same millisecond counts as one: no division by zero.
    const int64_t elapsed = std::max<int64_t>(event->elapsed, 1);
    float target = m_currentRotation;
    float duration = kSettleSeconds;
    // Both conditions must hold: a quick drag of exactly 30 points, or a longer one lasting 300
    // ms, only settles where it was let go.
    if (elapsed <= kSwipeMaxMs && std::fabs(event->deltaX) > kSwipeMinDeltaX) {
        // The sign of deltaX gives the direction: from -30, a swipe of 60 points in 100 ms aims at
        // -18, and one of -60 points at -42.
        target += event->deltaX / static_cast<float>(elapsed) * kSwipeDegreesPerSpeed;
        duration = kSwipeSeconds;
    }
    // Cuts the fraction off towards zero, so -47.6 settles at -47.
    target = std::trunc(target);
    // Holds the target between the last item and the first: with a range of 90, a throw to 12 ends
    // at 0 and one to -100 at -90.
    if (target > 0) target = 0;
    if (target < -m_rotationRange) target = std::trunc(-m_rotationRange);
    stopAllActions();
    runAction(easedTurn(duration, target));
    m_currentRotation = target;
    resetItemsVisible(static_cast<int>(target));
}
