// The scroll list's two scroll buttons: previous and next page, placed at
// the window's ends unless told where, shown only where they can lead.
#include "engine/base/Log.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Buttons share a holder with other nodes, so a high z keeps them drawn above siblings with a
// lower one.
constexpr int kScrollButtonZ = 9999;
}

// Stores the click settings, replaces any old pair, then creates, places and finally reveals the
// new one. A missing image costs only its own button; the other still works.
void HXScrollLayer::showScrollButton(const char* leftFile, const char* rightFile, float scale, const char* sound,
                                     eng::Node* parent, float leftX, float leftY, float rightX, float rightY,
                                     eng::Ref* target, HXTouchHandler fn) {
    // The same target also serves the item click, drag and page change callbacks, so one given
    // here replaces theirs. Null keeps the current target.
    if (target) m_callbackTarget.reset(target);
    // Must be set before the buttons are created: createScrollButton reads it to decide whether
    // they get a click handler.
    m_scrollButtonCallback = fn;
    m_scrollButtonSound = sound ? sound : "";
    // Asked again, the list keeps one pair.
    removeScrollButton();

    HXSprite* left = createScrollButton(leftFile, parent, leftX, leftY, scale);
    if (left) {
        left->setTag(kScrollButtonLeftTag);
        // Only (0, 0) means "no place given"; a button asked for at (0, 5) stays there. The scale
        // is already applied, so placement measures the final size.
        if (leftX == 0 && leftY == 0) placeScrollButton(left, true);
    }
    HXSprite* right = createScrollButton(rightFile, parent, rightX, rightY, scale);
    if (right) {
        right->setTag(kScrollButtonRightTag);
        if (rightX == 0 && rightY == 0) placeScrollButton(right, false);
    }
    m_scrollButtonLeft.reset(left);
    m_scrollButtonRight.reset(right);
    scrollButtonVisible(axisPosition());
}

// Half the button's size is taken inwards from the edge, so a centred button lies wholly inside:
// in a window from x 0 to 400, a 40 wide button goes to 20 or 380. In a vertical list the start is
// the top, where y is largest.
void HXScrollLayer::placeScrollButton(HXSprite* button, bool start) {
    const eng::Size size = button->getBoundingBox().size;
    const eng::Rect& window = m_scrollRect;
    if (isHScrollbox()) {
        button->setPosition(start ? window.getMinX() + size.width / 2 : window.getMaxX() - size.width / 2,
                            window.getMidY());
    } else {
        button->setPosition(window.getMidX(),
                            start ? window.getMaxY() - size.height / 2 : window.getMinY() + size.height / 2);
    }
}

HXSprite* HXScrollLayer::createScrollButton(const char* file, eng::Node* parent, float x, float y, float scale) {
    HXSprite* button = file ? HXSprite::create(file) : nullptr;
    if (!button) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "scroll button image missing", file ? file : "");
        return nullptr;
    }
    button->setPosition(x, y);
    button->setScale(scale);
    if (pageMode || m_scrollButtonCallback)
        button->setOnClick(this, HX_TOUCH_HANDLER(HXScrollLayer::onScrollButtonClick));
    // Stays hidden until showScrollButton has placed it and scrollButtonVisible has decided
    // whether it leads anywhere.
    button->setVisible(false);
    button->swallowsTouches = true;
    button->touchPriority = touchPriority - 2;
    // The list itself moves when it scrolls, so the buttons hang on its parent; as its children
    // they would scroll away.
    eng::Node* holder = parent ? parent : getParent();
    if (!holder) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "scroll button", "the list has no parent yet");
        return nullptr;
    }
    holder->addChild(button, kScrollButtonZ);
    return button;
}

void HXScrollLayer::removeScrollButton() {
    for (HXSprite* button : {getScrollButtonLeft(), getScrollButtonRight()}) {
        if (button && button->getParent()) button->removeFromParentAndCleanup(true);
    }
    m_scrollButtonLeft.reset(nullptr);
    m_scrollButtonRight.reset(nullptr);
}

HXSprite* HXScrollLayer::getScrollButtonLeft() const { return m_scrollButtonLeft.get(); }

HXSprite* HXScrollLayer::getScrollButtonRight() const { return m_scrollButtonRight.get(); }

// Showing goes through the usual end check, so a button with nowhere to lead stays hidden. Hiding
// lasts only until scrollButtonVisible runs again, as it does after a drag or a page move.
void HXScrollLayer::setScrollButtonVisible(bool visible) {
    if (visible) {
        scrollButtonVisible(axisPosition());
        return;
    }
    for (HXSprite* button : {getScrollButtonLeft(), getScrollButtonRight()}) {
        if (button) button->setVisible(false);
    }
}

// Callers that start a move pass the position it will end at, so the buttons change at once, not
// after the animation.
void HXScrollLayer::scrollButtonVisible(float position) {
    HXSprite* previous = getScrollButtonLeft();
    HXSprite* next = getScrollButtonRight();
    if (!previous && !next) return;
    bool showPrevious = true, showNext = true;
    // While pages stop at the ends, neither button shows at the end it points to.
    if (m_pageScrollAni && !wrapAround) {
        // A horizontal list starts at its maximum and moves towards its minimum; a vertical one
        // does the reverse. With a horizontal range of -800 to 0, position 0 hides previous and
        // -800 hides next.
        const float low = getMinPosition(), high = getMaxPosition();
        showPrevious = isHScrollbox() ? position < high : position > low;
        showNext = isHScrollbox() ? position > low : position < high;
    }
    if (previous) previous->setVisible(showPrevious);
    if (next) next->setVisible(showNext);
}

// The page turns first, so the callback already finds the new current page. Outside page mode only
// the sound and the callback remain.
void HXScrollLayer::onScrollButtonClick(eng::Node* button, eng::Touch* touch) {
    if (pageMode) {
        if (button->getTag() == kScrollButtonLeftTag) showPrevPage();
        if (button->getTag() == kScrollButtonRightTag) showNextPage();
    }
    if (!m_scrollButtonSound.empty()) HXUtils::playEffect(m_scrollButtonSound.c_str(), false);
    if (eng::Ref* callee = m_callbackTarget.get(); callee && m_scrollButtonCallback)
        (callee->*m_scrollButtonCallback)(button, touch);
}
