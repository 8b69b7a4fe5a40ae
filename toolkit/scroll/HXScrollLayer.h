#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/containers/Array.h"
#include "engine/touch/Touch.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class FiniteTimeAction;
class LayerGradient;
}  // namespace eng
class HXScrollItem;
class HXSprite;
class HXTrackBar;

// The list callbacks that the touch family lacks: a page change (list, new
// page, old page) and the end of a scroll (list).
using HXPageChangeHandler = void (eng::Ref::*)(eng::Node*, int, int);
using HXScrollHandler = void (eng::Ref::*)(eng::Node*);
#define HX_PAGE_CHANGE_HANDLER(member) static_cast<HXPageChangeHandler>(&member)
#define HX_SCROLL_HANDLER(member) static_cast<HXScrollHandler>(&member)

// The toolkit's scrolling list: a touchable layer whose items sit in a row
// (HXHScrollLayer) or a column (HXVScrollLayer), seen through a window (the
// scroll rectangle, in the parent's space) and dragged along the one axis.
// In page mode a drag ends on a whole page (one window length); in free mode
// the list keeps where it was flung, bounced back into range. It can load
// its items' images page by page, keep a page indicator in step, show two
// scroll buttons and a coloured background, report page changes, clicks and
// the end of scrolling, and let an item be held and dragged out.
//
// The owner constructs a list, runs init(), sets pageMode, selectAble and
// the touch fields directly, and fills it with initWithItems() or
// initWithSubNodes(). Positions along the axis are the list node's x
// (horizontal) or y (vertical).
class HXScrollLayer : public HXLayer {
public:
    ~HXScrollLayer() override;

    // ---- filling
    // Lays out the items from the window's start along the axis (see the
    // source for the rules). A null touch rect means the scroll rect. False
    // when there are no items to lay out or some element is not an item
    // with a node (such elements are left out, with a log line).
    bool initWithItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect, bool lazyLoad,
                       eng::Ref* target, HXTouchHandler onClick, uint8_t pressOpacity, const eng::Color3B& pressColor,
                       bool itemsClickable, bool itemTouchRects, bool clip, float itemSpacing, bool itemDragAble);
    // Makes the current touchable children the items, in order along the
    // axis, each slot reaching halfway to its neighbours; the window is the
    // list's bounding box. The children keep their places and callbacks.
    void initWithSubNodes(bool clip);

    // ---- pages
    // Moves to the page (brought into range, see the source) and answers it.
    float showPage(float page, bool background, bool animate);
    void showCurrPage(bool animate);
    void showNextPage();
    void showPrevPage();
    void loadFirstPageOnce(bool background, bool animate);
    // Shows the page at once and hides the items of every other page.
    void showPageAndHideOther(float page);
    // Page mode: the last page; free mode: the end of the list, settled.
    void showLast(bool background, bool animate);
    // Page mode: the current page; free mode: the (fractional) page at the position.
    float getCurrentPage();
    float getPageFromPosition(float position);
    float getPageCount() const { return m_pageCount; }
    // The page's first and last item, and the first item's start relative
    // to the origin; -1, -1 and 0 for a list without items.
    virtual void getPageItems(float page, int& first, int& last, float& offset);
    HXScrollItem* getCurrentPageFirstItem();
    float getMinPosition() const;
    float getMaxPosition() const;
    // The position that scrolls items 0 to `index` past the window's start,
    // kept within the limits.
    virtual float getItemScrollPosition(int index) = 0;
    // Loads and shows the items of the page and its neighbours, hides the rest.
    void lazyLoadPage(float page, bool background);

    eng::Array* getItems() const { return m_items.get(); }
    HXScrollItem* getItem(int index) const;
    int getItemCount() const;
    const eng::Rect& getScrollRect() const { return m_scrollRect; }
    // Also the clip area; settles the list.
    void setScrollRect(const eng::Rect& rect);
    const eng::Rect& getTouchRect() const { return m_touchRect; }
    void setTouchRect(const eng::Rect& rect);
    // Sets the content length along the axis; the page count stays.
    void setScrollContentLength(float length);
    // Measures the content again from the items, counts the pages and settles.
    void refreshScrollContent();
    float getContentWidth() const { return m_contentWidth; }
    float getContentHeight() const { return m_contentHeight; }
    const eng::Point& getScrollOrigin() const { return m_scrollOrigin; }

    // Not kept alive by the list; null only clears the link.
    void setPageChangedTrackbar(HXTrackBar* bar);
    HXTrackBar* getPageChangedTrackbar() const;
    // Below the items (z-order -1000); null only removes the old one.
    void setBackground(HXBase* node, float x, float y);
    HXBase* getBackground() const;
    void setBackgroundColor(const eng::Color4B& color);
    // A gradient covering the content and a screen beyond either end.
    void setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end, const eng::Point& vector);
    eng::LayerGradient* getBackgroundColorLayer() const;
    // The press image suffix handed to every item by the next initialisation.
    void setSpriteItemSelectedSuffix(const char* suffix, const char* fileName);
    void setFirstPageLoaded(bool loaded) { m_firstPageLoaded = loaded; }
    bool getFirstPageLoaded() const { return m_firstPageLoaded; }
    bool getIsPageScrollAni() const { return m_pageScrollAni; }
    // Off: drags neither move the list nor turn pages.
    void setIsPageScrollAni(bool animate);
    bool isLazyLoad() const { return m_lazyLoad; }

    // ---- selection: an index outside the items selects none (-1)
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPreSelectedItem() const { return m_preSelectedItem; }

    // ---- fades and visibility, which the scroll buttons follow
    using HXLayer::runActionFadeIn;
    using HXLayer::runActionFadeOut;
    virtual void runActionFadeIn(float duration, float delay, bool show);
    virtual void runActionFadeOut(float duration, float delay);
    void setVisible(bool visible) override;
    void onEnter() override;

    // ---- touch scrolling
    void doEventTouchAble(eng::Node* node, eng::Touch* touch) override;
    bool doEventWillMoveTo(eng::Node* node, HXMoveEvent* event) override;
    void doEventMoveEnded(eng::Node* node, HXMoveEvent* event) override;
    // Ends a drag of `distance` points along the axis that took `ms`
    // milliseconds; (0, 0) settles the list where it is.
    void updateScrollPosition(float distance, int64_t ms);
    virtual void doEventScrollStoped(eng::Node* list);
    // The touch area stays where the window is while the list moves.
    bool containsTouchLocation(eng::Touch* touch) override;
    void pauseScroll();
    // After 0.1 s.
    void resumeScroll();
    bool isScrollPaused() const { return m_scrollPaused; }
    // On: the drag stops `beyondMax` past the maximum and `beyondMin` past
    // the minimum, with no elastic ends and no overshoot on a fling.
    void setLimitScroll(bool limit, float beyondMax, float beyondMin);
    bool isItemDragging() const { return m_itemDragging; }

    // ---- items: clicks and the hold-and-drag-out gesture; the owner makes
    // onItemTouchAble, onItemMoving and onItemTouchEnded the items' callbacks
    void onItemClick(eng::Node* item, eng::Touch* touch);
    void onItemTouchAble(eng::Node* item, eng::Touch* touch);
    void onItemMoving(eng::Node* item, HXMoveEvent* event);
    void onItemTouchEnded(eng::Node* item, HXMoveEvent* event);
    void onItemWaitingDragEnded(eng::Node* item, eng::Touch* touch);
    bool doItemDragBegan(eng::Node* item, eng::Touch* touch);
    void doItemDragEnd(eng::Node* item, HXMoveEvent* event);

    // ---- scroll buttons: left (tag -10001) shows the previous page, right
    // (tag -10002) the next; (0, 0) places a button at the window's edge
    void showScrollButton(const char* leftFile, const char* rightFile, float scale, const char* sound,
                          eng::Node* parent, float leftX, float leftY, float rightX, float rightY, eng::Ref* target,
                          HXTouchHandler fn);
    HXSprite* createScrollButton(const char* file, eng::Node* parent, float x, float y, float scale);
    void removeScrollButton();
    void setScrollButtonVisible(bool visible);
    // Shows the buttons for the position; none at the end it points to
    // while pages are clamped.
    void scrollButtonVisible(float position);
    HXSprite* getScrollButtonLeft() const;
    HXSprite* getScrollButtonRight() const;
    void onScrollButtonClick(eng::Node* button, eng::Touch* touch);

    // ---- list callbacks: one target for all; a null target keeps the earlier one
    void setOnClick(eng::Ref* target, HXTouchHandler fn);
    void setOnPageChange(eng::Ref* target, HXPageChangeHandler fn);
    // Answering false refuses the drag-out.
    void setOnDragBegan(eng::Ref* target, HXTouchCheck fn);
    void setOnDragMoving(eng::Ref* target, HXMoveHandler fn);
    void setOnDragEnded(eng::Ref* target, HXMoveHandler fn);
    void setOnScrollStoped(eng::Ref* target, HXScrollHandler fn);

    virtual bool isHScrollbox() const = 0;

    // ---- set directly by the owner before filling the list
    bool pageMode = true;     // false: free scrolling
    bool selectAble = false;  // a clicked item becomes the selected one
    bool wrapAround = false;  // page requests beyond either end wrap to the other

    static constexpr int kScrollButtonLeftTag = -10001;
    static constexpr int kScrollButtonRightTag = -10002;
    static constexpr int kItemHoldActionTag = 19123;

protected:
    HXScrollLayer();

    // ---- along the axis
    float axisOf(const eng::Point& point) const { return isHScrollbox() ? point.x : point.y; }
    float axisPosition() const { return axisOf(getPosition()); }
    eng::Point pointOnAxis(float position) const;
    float windowLength() const;
    float slotLength(const HXScrollItem* item) const;
    // The sum of slot lengths and spacings of items 0 to `index`.
    float lengthThrough(int index) const;

private:
    // One page for a list without items or a window of no length.
    bool hasPages() const { return windowLength() > 0 && getItemCount() > 0; }
    void countPages();
    float clampPage(float page) const;
    // The list position that shows a page's first item at the window's start.
    float pagePosition(float offset) const;
    void resetPages();
    struct ItemSetup;
    void layOutItem(HXScrollItem* item, HXBase* content, float& running, const ItemSetup& setup);
    template <class Fn>
    void setListCallback(eng::Ref* target, Fn& slot, Fn fn) {
        if (target) m_callbackTarget.reset(target);
        slot = fn;
    }
    // Runs the steps on the list, then reports the end of the scroll.
    void runScroll(std::vector<eng::FiniteTimeAction*> steps);
    void onScrollDone();
    void onResumeScroll(float dt);
    void onItemHoldElapsed(eng::Node* item);
    void restoreAxisMoves();
    void placeScrollButton(HXSprite* button, bool start);

    bool m_lazyLoad = false;
    eng::RefPtr<eng::Array> m_items;
    float m_contentWidth = 0, m_contentHeight = 0;
    float m_pageCount = 0;
    float m_currentPage = 0;
    float m_previousPage = 0;
    eng::Rect m_scrollRect;
    eng::Rect m_touchRect;
    int m_selectedItem = -1;
    int m_preSelectedItem = -2;
    float m_itemSpacing = 0;
    // Weak: the buttons live in another parent, the rest are children that
    // a new initialisation removes.
    eng::WeakRef<HXSprite> m_scrollButtonLeft, m_scrollButtonRight;
    std::string m_scrollButtonSound;
    eng::WeakRef<HXTrackBar> m_pageChangedTrackbar;
    eng::WeakRef<eng::Node> m_background;
    eng::WeakRef<eng::LayerGradient> m_backgroundColorLayer;
    eng::WeakRef<eng::Ref> m_callbackTarget;
    HXTouchHandler m_clickCallback = nullptr;
    HXTouchHandler m_scrollButtonCallback = nullptr;
    HXPageChangeHandler m_pageChangeCallback = nullptr;
    HXTouchCheck m_dragBeganCallback = nullptr;
    HXMoveHandler m_dragMovingCallback = nullptr;
    HXMoveHandler m_dragEndedCallback = nullptr;
    HXScrollHandler m_scrollStopedCallback = nullptr;
    bool m_pageScrollAni = true;
    bool m_firstPageLoaded = false;
    bool m_itemDragging = false;
    bool m_itemDragAble = false;
    std::optional<std::string> m_selectedSuffix;
    std::optional<std::string> m_selectedSuffixFile;
    bool m_scrollPaused = false;
    bool m_limitScroll = false;
    eng::Point m_scrollOrigin;
    eng::Point m_lastTouchLocation;
    // The finger of an item being held, until the hold ends.
    eng::RefPtr<eng::Touch> m_holdTouch;
};
