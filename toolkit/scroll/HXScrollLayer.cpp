// The scroll list's construction, the layout of its items, its content and
// its decorations (background, gradient, page indicator). Pages are in
// HXScrollLayerPages.cpp, touches in HXScrollLayerTouch.cpp, the scroll
// buttons in HXScrollLayerButtons.cpp.
#include "toolkit/scroll/HXScrollLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXTrackBar.h"
#include "toolkit/touch/HXSprite.h"

namespace {
// The gradient's z-order is far below the background node's, so when a list has both, the
// background node is drawn over the gradient.
constexpr int kBackgroundZ = -1000;
constexpr int kBackgroundColorZ = -999999;

// The anchor as it takes part in placing the node: a node that ignores its
// anchor point for positioning is placed by its lower-left corner.
eng::Point placingAnchor(const eng::Node* node) {
    return node->isIgnoreAnchorPointForPosition() ? eng::Point() : node->getAnchorPoint();
}
}  // namespace

// The list itself can be dragged but not clicked. Clicks come in through the items, to which
// layOutItem gives onItemClick as their handler.
HXScrollLayer::HXScrollLayer() {
    moveAble = true;
    moveEffect = false;
    clickAble = false;
    swallowsTouches = true;
}

// Defined here rather than in the header, which only forward-declares HXSprite, HXTrackBar and
// LayerGradient, the types of some weak references.
HXScrollLayer::~HXScrollLayer() = default;

// ---- filling

struct HXScrollLayer::ItemSetup {
    // The settings that one initWithItems() call works out once and hands to layOutItem() for each
    // item.
    bool clickable;
    bool pressEffect;
    uint8_t pressOpacity;
    eng::Color3B pressColor;
    bool touchRects;
};

// Stores the geometry and the callback, empties the list, then places the items one after another
// with a running position that layOutItem() advances. A false result does not undo anything: the
// valid items are laid out all the same. The owner's selectAble and touchPriority are read during
// this call, so they must be set before it.
bool HXScrollLayer::initWithItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                                  bool lazyLoad, eng::Ref* target, HXTouchHandler onClick, uint8_t pressOpacity,
                                  const eng::Color3B& pressColor, bool itemsClickable, bool itemTouchRects, bool clip,
                                  float itemSpacing, bool itemDragAble) {
    m_scrollRect = scrollRect;
    m_touchRect = touchRect ? *touchRect : scrollRect;
    m_lazyLoad = lazyLoad;
    m_callbackTarget.reset(target);
    m_clickCallback = onClick;
    m_itemDragAble = itemDragAble;
    // The two start out different, so the previous and the current selection never look equal
    // before a first choice.
    m_preSelectedItem = -2;
    m_selectedItem = -1;
    setCustomizeTouchRect(m_touchRect, true);
    // A negative spacing counts as 0. Zero also matters to layOutItem(), which then keeps each
    // node's anchor instead of moving it to the slot's edge.
    m_itemSpacing = itemSpacing > 0 ? itemSpacing : 0;
    // A selectable list needs clicks on its items, so selectAble makes them clickable even if the
    // caller did not ask. The press effect is off only for opacity 255 together with white; 200
    // with white still counts as an effect.
    const ItemSetup setup{itemsClickable || selectAble, !(pressOpacity == 255 && pressColor == eng::Color3B::white()),
                          pressOpacity, pressColor, itemTouchRects};

    m_items = eng::Array::create();
    // The background node and the gradient are children too and go with the rest, so both have to
    // be set again after the list is filled.
    removeAllChildrenWithCleanup(true);
    m_background.reset(nullptr);
    m_backgroundColorLayer.reset(nullptr);
    if (clip) setClipArea(m_scrollRect, true);
    // The leading edge of the next slot. It starts at the window's left edge and grows, or at the
    // window's top edge and shrinks, as y points up. With the window at x = 100, slots of 80 and a
    // spacing of 10, three slots start at 100, 190 and 280, and the content is 270 long, the
    // spacing after the last item included.
    float running;
    if (isHScrollbox()) {
        m_contentHeight = m_scrollRect.size.height;
        m_contentWidth = 0;
        running = m_scrollRect.getMinX();
    } else {
        m_contentWidth = m_scrollRect.size.width;
        m_contentHeight = 0;
        running = m_scrollRect.getMaxY();
    }

    bool complete = items != nullptr;
    if (!items) eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "initWithItems", "no items");
    for (unsigned i = 0; items && i < items->count(); ++i) {
        auto* item = dynamic_cast<HXScrollItem*>(items->objectAtIndex(i));
        HXBase* content = item ? item->getContentHXBase() : nullptr;
        if (!content) {
            eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s %d", "initWithItems", "not an item, left out",
                          static_cast<int>(i));
            complete = false;
            continue;
        }
        // The item joins m_items only after it is laid out, because layOutItem() takes the current
        // count as its index.
        layOutItem(item, content, running, setup);
        m_items->addObject(item);
    }
    // Has to follow the loop, since the page count depends on the content length and the item
    // count built up there.
    resetPages();
    return complete;
}

// Places one node in its slot, moves `running` past it, adds the slot to the content length, sets
// up the item's touch behaviour and makes the node a child of the list.
void HXScrollLayer::layOutItem(HXScrollItem* item, HXBase* content, float& running, const ItemSetup& setup) {
    eng::Node* node = content->nodeInstance();
    // The tag is the index in m_items, not in the caller's array: if the caller's element 1 is
    // left out, its element 2 gets tag 1.
    node->setTag(static_cast<int>(m_items->count()));
    // Converted to the node's own space further down, which must wait until the anchor and
    // position are set, as the transform depends on both.
    eng::Rect slot;  // in the list's own space, which is the parent's at the start
    if (isHScrollbox()) {
        // With a spacing, the node's left edge goes to the slot's start, so the gaps are measured
        // from there whatever the anchor was.
        if (m_itemSpacing > 0) {
            node->setAnchorPoint({0, node->getAnchorPoint().y});
            node->setPositionX(running);
        } else {
            // The anchor sits at the same fraction of the slot as of the node, which centres a
            // node anchored in its middle: a slot from 200 with a width of 100 and anchor 0.5
            // gives x = 250.
            node->setPositionX(running + item->slotWidth * placingAnchor(node).x);
        }
        slot = {running, m_touchRect.getMinY(), item->slotWidth, m_touchRect.size.height};
        running += item->slotWidth + m_itemSpacing;
        m_contentWidth += item->slotWidth + m_itemSpacing;
    } else {
        // The anchor is changed before placingAnchor() reads it below. With anchor y = 1 the node
        // hangs from the slot's top edge; with 0.5, a slot of 100 below 480 puts the node at 430.
        if (m_itemSpacing > 0) node->setAnchorPoint({node->getAnchorPoint().x, 1});
        node->setPositionY(running - item->slotHeight * (1 - placingAnchor(node).y));
        slot = {m_touchRect.getMinX(), running - item->slotHeight, m_touchRect.size.width, item->slotHeight};
        running -= item->slotHeight + m_itemSpacing;
        m_contentHeight += item->slotHeight + m_itemSpacing;
    }

    content->clickAble = setup.clickable;
    // An item that swallowed its touches would keep them from the list, which needs them for
    // dragging even when the finger comes down on an item.
    content->swallowsTouches = false;
    content->touchPriority = touchPriority - 1;
    if (setup.pressEffect) {
        content->pressOpacity = setup.pressOpacity;
        content->pressColor = setup.pressColor;
    } else {
        content->noClickMoveEffect();
    }
    if (m_selectedSuffix)
        content->setSelectedSpriteSuffix(m_selectedSuffix->c_str(),
                                         m_selectedSuffixFile ? m_selectedSuffixFile->c_str() : nullptr, false);
    // The whole slot across the touch area takes the item's touches.
    if (setup.touchRects && content->getHXInstanceType() == kInstanceLayer)
        content->setCustomizeTouchRect(node->parentToNodeTransform().applyToRect(slot), true);
    // Clicks go to the list first; the caller's own handler stays in m_clickCallback.
    if (setup.clickable) content->setOnClick(this, HX_TOUCH_HANDLER(HXScrollLayer::onItemClick));
    addChild2(content);
}

// Builds the items from children already in place: sorts them along the axis, cuts the space
// between them into slots and measures the content from the outermost edge. No node is moved. Lazy
// loading, item spacing and the callbacks keep the values they had.
void HXScrollLayer::initWithSubNodes(bool clip) {
    const bool horizontal = isHScrollbox();
    m_scrollRect = getBoundingBox();
    if (clip) setClipArea(m_scrollRect, true);
    m_touchRect = m_scrollRect;
    setCustomizeTouchRect(m_touchRect, true);
    m_preSelectedItem = -2;
    m_selectedItem = -1;
    m_items = eng::Array::create();

    std::vector<HXBase*> children;
    for (eng::Node* child : getChildren()) {
        if (HXBase* hx = convertToHXBase(child)) children.push_back(hx);
    }
    // Goes left to right, or top to bottom as y points up. It compares positions, not box edges,
    // and the stable sort keeps children at equal positions in their existing order.
    std::stable_sort(children.begin(), children.end(), [horizontal](HXBase* a, HXBase* b) {
        const eng::Point& pa = a->nodeInstance()->getPosition();
        const eng::Point& pb = b->nodeInstance()->getPosition();
        return horizontal ? pa.x < pb.x : pa.y > pb.y;
    });
    // Collected up front because each slot also needs the box of the following child.
    std::vector<eng::Rect> boxes;
    for (HXBase* child : children) boxes.push_back(child->nodeInstance()->getBoundingBox());

    const eng::Size& size = getContentSize();
    float farEdge = 0;  // the right edge (horizontal) or the bottom edge (vertical) furthest out
    for (size_t i = 0; i < children.size(); ++i) {
        const eng::Rect& box = boxes[i];
        const bool last = i + 1 == children.size();
        float slotWidth, slotHeight;
        // Boxes at 10–50, 70–110 and 130–170 in an unscaled list give slots 0–60, 60–120 and
        // 120–170: the first starts at the list's edge and the last ends with its own box. The
        // scale converts lengths from the list's space to the parent's, where the window is
        // measured.
        if (horizontal) {
            const float start = i == 0 ? 0 : (boxes[i - 1].getMaxX() + box.getMinX()) / 2;
            const float end = last ? box.getMaxX() : (box.getMaxX() + boxes[i + 1].getMinX()) / 2;
            slotWidth = (end - start) * getScaleX();
            slotHeight = size.height * getScaleY();
            // The last child in order need not reach furthest, as an earlier, wider one can extend
            // past it, hence the maximum.
            farEdge = i == 0 ? box.getMaxX() : std::max(farEdge, box.getMaxX());
        } else {
            // The same split from the top down: in a list 200 high, boxes at 150–190 and 90–130
            // meet at 140, so the first slot is 60 high.
            const float top = i == 0 ? size.height : (boxes[i - 1].getMinY() + box.getMaxY()) / 2;
            const float bottom = last ? box.getMinY() : (box.getMinY() + boxes[i + 1].getMaxY()) / 2;
            slotHeight = (top - bottom) * getScaleY();
            slotWidth = size.width * getScaleX();
            farEdge = i == 0 ? box.getMinY() : std::min(farEdge, box.getMinY());
        }
        m_items->addObject(HXScrollItem::create(children[i], slotWidth, slotHeight));
        children[i]->nodeInstance()->setTag(static_cast<int>(i));
    }

    // As the children stay where they are, the list's present position is the one that shows the
    // start, and it becomes the scroll origin. In the vertical case a bottom edge at -100 in an
    // unscaled window 200 high gives a content height of 300.
    if (horizontal) {
        m_contentWidth = farEdge * getScaleX();
        m_contentHeight = m_scrollRect.size.height;
        m_scrollOrigin.x = getPositionX();
    } else {
        m_contentWidth = m_scrollRect.size.width;
        m_contentHeight = children.empty() ? 0 : m_scrollRect.size.height - farEdge * getScaleY();
        m_scrollOrigin.y = getPositionY();
    }
    resetPages();
}

// Begins new content at page 0 with the first page marked as not loaded. setScrollRect() and
// refreshScrollContent() call countPages() instead, which leaves the current page alone.
void HXScrollLayer::resetPages() {
    countPages();
    m_firstPageLoaded = false;
    m_currentPage = m_previousPage = 0;
}

void HXScrollLayer::countPages() {
    // Also protects the division below from a window of zero length.
    if (!hasPages()) {
        m_pageCount = 1;
        return;
    }
    const float pages = (isHScrollbox() ? m_contentWidth : m_contentHeight) / windowLength();
    // With a window of 320, a content of 970 is 3.03 pages and counts as 3, while 1000 is 3.125
    // and counts as 4. The tolerance also absorbs a small spacing after the last item. Content of
    // 10 rounds to 0 pages and is raised to 1.
    const float whole = std::floor(pages);
    // A remainder of 5 % of a window or less makes no page of its own.
    m_pageCount = std::max(1.0f, whole + (pages - whole > 0.05f ? 1 : 0));
}

// ---- along the axis

eng::Point HXScrollLayer::pointOnAxis(float position) const {
    // The coordinate across the axis stays as it is, so scrolling never shifts the list sideways.
    return isHScrollbox() ? eng::Point(position, getPositionY()) : eng::Point(getPositionX(), position);
}

float HXScrollLayer::windowLength() const {
    return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height;
}

float HXScrollLayer::slotLength(const HXScrollItem* item) const {
    return isHScrollbox() ? item->slotWidth : item->slotHeight;
}

float HXScrollLayer::lengthThrough(int index) const {
    float length = 0;
    // An index past the end counts as the last item, and a negative one gives length 0. With slots
    // of 80 and a spacing of 10, index 1 gives 180.
    const int last = std::min(index, getItemCount() - 1);
    for (int i = 0; i <= last; ++i) length += slotLength(getItem(i)) + m_itemSpacing;
    return length;
}

float HXScrollLayer::getMinPosition() const {
    // A horizontal list moves left to reveal later items, so its range lies below the origin: from
    // origin 0, content 960 in a window of 320 allows -640 to 0. Content shorter than the window
    // leaves minimum and maximum both at the origin.
    if (isHScrollbox())
        return std::min(m_scrollOrigin.x, m_scrollOrigin.x - (m_contentWidth - m_scrollRect.size.width));
    return m_scrollOrigin.y;
}

float HXScrollLayer::getMaxPosition() const {
    // A vertical list moves up to reveal later items, so here the range lies above the origin:
    // content 900 in a window 480 high allows 0 to 420.
    if (isHScrollbox()) return m_scrollOrigin.x;
    return std::max(m_scrollOrigin.y, m_contentHeight - m_scrollRect.size.height + m_scrollOrigin.y);
}

// ---- content

HXScrollItem* HXScrollLayer::getItem(int index) const {
    // Only a missing array and a negative index are caught here; the upper bound is left to the
    // array, and lengthThrough() limits its index before calling.
    if (!m_items || index < 0) return nullptr;
    return static_cast<HXScrollItem*>(m_items->objectAtIndex(static_cast<unsigned>(index)));
}

int HXScrollLayer::getItemCount() const { return m_items ? static_cast<int>(m_items->count()) : 0; }

// Neither the items nor the touch rectangle follow the new window. The pages are counted before
// the list settles, so that settling works with the new count.
void HXScrollLayer::setScrollRect(const eng::Rect& rect) {
    m_scrollRect = rect;
    setClipArea(rect, true);
    countPages();
    updateScrollPosition(0, 0);
}

void HXScrollLayer::setTouchRect(const eng::Rect& rect) {
    m_touchRect = rect;
    setCustomizeTouchRect(rect, true);
}

void HXScrollLayer::setScrollContentLength(float length) {
    (isHScrollbox() ? m_contentWidth : m_contentHeight) = length;
}

// For use after slot sizes or the items array have changed. It updates lengths and pages only; the
// nodes stay where they were placed.
void HXScrollLayer::refreshScrollContent() {
    setScrollContentLength(lengthThrough(getItemCount() - 1));
    countPages();
    updateScrollPosition(0, 0);
}

void HXScrollLayer::setIsPageScrollAni(bool animate) { m_pageScrollAni = moveAble = animate; }

void HXScrollLayer::setSpriteItemSelectedSuffix(const char* suffix, const char* fileName) {
    // Null is kept apart from an empty string: without a suffix layOutItem() skips the call,
    // whereas an empty one is still passed on.
    m_selectedSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    m_selectedSuffixFile = fileName ? std::optional<std::string>(fileName) : std::nullopt;
}

// ---- decorations

void HXScrollLayer::setPageChangedTrackbar(HXTrackBar* bar) {
    m_pageChangedTrackbar.reset(bar);
    if (!bar) return;
    // Count and selection are copied at this moment, so the list should be filled before the bar
    // is attached. A single page hides the bar.
    bar->setCount(static_cast<int>(m_pageCount));
    bar->setSelectIndex(static_cast<int>(getCurrentPage()));
    bar->setVisible(m_pageCount > 1);
}

HXTrackBar* HXScrollLayer::getPageChangedTrackbar() const { return m_pageChangedTrackbar.get(); }

void HXScrollLayer::setBackground(HXBase* node, float x, float y) {
    if (eng::Node* old = m_background.get()) old->removeFromParentAndCleanup(true);
    m_background.reset(nullptr);
    if (!node) return;
    // This reference is weak; the node lives on as a child of the list. Being a child, it also
    // scrolls along with the items, and x and y are in the list's space.
    m_background.reset(node->nodeInstance());
    node->nodeInstance()->setPosition(x, y);
    addChild2(node, kBackgroundZ);
}

HXBase* HXScrollLayer::getBackground() const { return convertToHXBase(m_background.get()); }

// Two equal end colours make a plain area, so the direction passed has no visible effect.
void HXScrollLayer::setBackgroundColor(const eng::Color4B& color) { setBackgroundGradientColor(color, color, {0, -1}); }

void HXScrollLayer::setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end,
                                               const eng::Point& vector) {
    // An existing gradient is only recoloured and keeps its size and position, even if the content
    // length has changed since. Opacity is set separately because the colour setters take no
    // alpha.
    if (eng::LayerGradient* layer = m_backgroundColorLayer.get()) {
        layer->setStartColor({start.r, start.g, start.b});
        layer->setStartOpacity(start.a);
        layer->setEndColor({end.r, end.g, end.b});
        layer->setEndOpacity(end.a);
        layer->setVector(vector);
        return;
    }
    eng::LayerGradient* layer = eng::LayerGradient::create(start, end, vector);
    if (!layer) return;
    // The size comes from the content length, so the list must be filled first. For a horizontal
    // window at x = 0 with content 960 and a screen 480 wide, the layer runs from -480 to 1440.
    // Vertical content extends downwards, so its length is subtracted to find the lower-left
    // corner.
    const eng::Size screen = eng::Director::shared()->getWinSize();
    const eng::Rect& window = m_scrollRect;
    if (isHScrollbox()) {
        layer->setPosition(window.getMinX() - screen.width, window.getMinY());
        layer->setContentSize({2 * screen.width + m_contentWidth, m_contentHeight});
    } else {
        layer->setPosition(window.getMinX(), window.getMinY() - m_contentHeight - screen.height);
        layer->setContentSize({m_contentWidth, 2 * screen.height + m_contentHeight});
    }
    addChild(layer, kBackgroundColorZ);
    m_backgroundColorLayer.reset(layer);
}

eng::LayerGradient* HXScrollLayer::getBackgroundColorLayer() const { return m_backgroundColorLayer.get(); }

// ---- fades and visibility

void HXScrollLayer::runActionFadeIn(float duration, float delay, bool show) {
    HXLayer::runActionFadeIn(duration, delay, show, 0, false);
    if (!getScrollButtonLeft() && !getScrollButtonRight()) return;
    // The buttons have another parent and do not fade with the list. This call first decides which
    // of them the position allows, and the loop then fades in just those.
    scrollButtonVisible(axisPosition());
    for (HXSprite* button : {getScrollButtonLeft(), getScrollButtonRight()}) {
        if (!button || !button->isVisible()) continue;
        button->stopAllActions();
        // Hidden again so that the button does not show during the delay; the fade is asked to
        // show it.
        button->setVisible(false);
        button->runActionFadeIn(duration, delay, true, 0, false);
    }
}

void HXScrollLayer::runActionFadeOut(float duration, float delay) {
    HXLayer::runActionFadeOut(duration, delay, false, 0, false);
    for (HXSprite* button : {getScrollButtonLeft(), getScrollButtonRight()}) {
        // A button that is already hidden is left out.
        if (!button || !button->isVisible()) continue;
        button->stopAllActions();
        button->runActionFadeOut(duration, delay, false, 0, false);
    }
}

void HXScrollLayer::setVisible(bool visible) {
    // The buttons are not children of the list, so they have to be switched along with it.
    HXLayer::setVisible(visible);
    setScrollButtonVisible(visible);
}

void HXScrollLayer::onEnter() {
    HXLayer::onEnter();
    // Filling the list shows no page by itself; the first one is requested when the list enters
    // the scene.
    loadFirstPageOnce(true, false);
}

// ---- list callbacks

void HXScrollLayer::setOnClick(eng::Ref* target, HXTouchHandler fn) { setListCallback(target, m_clickCallback, fn); }

// The target is shared: passing a new one here also redirects the click, drag and scroll callbacks
// set earlier. Each handler must therefore be a member of the class of the latest target.
void HXScrollLayer::setOnPageChange(eng::Ref* target, HXPageChangeHandler fn) {
    setListCallback(target, m_pageChangeCallback, fn);
}

void HXScrollLayer::setOnDragBegan(eng::Ref* target, HXTouchCheck fn) {
    setListCallback(target, m_dragBeganCallback, fn);
}

void HXScrollLayer::setOnDragMoving(eng::Ref* target, HXMoveHandler fn) {
    setListCallback(target, m_dragMovingCallback, fn);
}

void HXScrollLayer::setOnDragEnded(eng::Ref* target, HXMoveHandler fn) {
    setListCallback(target, m_dragEndedCallback, fn);
}

void HXScrollLayer::setOnScrollStoped(eng::Ref* target, HXScrollHandler fn) {
    setListCallback(target, m_scrollStopedCallback, fn);
}

void HXScrollLayer::doEventScrollStoped(eng::Node* list) {
    // The target is held weakly, so once it has gone the event is dropped without a call.
    if (eng::Ref* target = m_callbackTarget.get(); target && m_scrollStopedCallback)
        (target->*m_scrollStopedCallback)(list);
}
