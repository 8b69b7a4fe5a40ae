// The scroll list's pages: which items a page holds, moving to a page, and
// loading the images of the pages around the one shown.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/scroll/HXTrackBar.h"

namespace {
constexpr float kPageMoveSeconds = 0.3f;
}

// Walks the items once, adding up their lengths. For a list with items the result satisfies 0 <=
// first <= last < count; an empty list leaves both at -1. The offset is the distance to the page's
// first item, corrected by the scroll origin.
void HXScrollLayer::getPageItems(float page, int& first, int& last, float& offset) {
    first = last = -1;
    offset = 0;
    const int count = getItemCount();
    if (count == 0) return;
    const float window = windowLength();
    if (window <= 0) {
        // A window of no length shows everything on its one page.
        first = 0;
        last = count - 1;
        return;
    }
    // One unit of slack lets an item that ends at the page's edge count as its last. With a window
    // of 300 and items of 100 without gaps, page 0 ends at 299, and item 2 reaches 300.
    const float end = window * (page + 1) - 1;
    float withGaps = 0, slotsOnly = 0, start = 0;
    for (int i = 0; i < count; ++i) {
        const float slot = slotLength(getItem(i));
        withGaps += slot + m_itemSpacing;
        slotsOnly += slot;
        // The first item more than half inside the page.
        if (first < 0 && slotsOnly - window * page > slot / 2) {
            first = i;
            // The first item is chosen by lengths without gaps, but its start includes them: with
            // a window of 300, items of 100 and gaps of 10, page 1 starts with item 3 at 330.
            start = withGaps - slot - m_itemSpacing;
        }
        if (last < 0 && withGaps >= end) last = i;
        if (first >= 0 && last >= 0) break;
    }
    if (last < 0) last = count - 1;
    // Past the content: the last item stands for the page.
    if (first < 0) {
        first = count - 1;
        start = lengthThrough(count - 2);
    }
    // Wide gaps can let the last item be found before the first: a window of 100, items of 10 and
    // gaps of 40 give page 1 last 3 but first 10.
    last = std::max(last, first);
    offset = isHScrollbox() ? start - m_scrollOrigin.x : start + m_scrollOrigin.y;
}

float HXScrollLayer::pagePosition(float offset) const { return isHScrollbox() ? -offset : offset; }

// With 5 pages, page 5 becomes 4 when the list stops at its ends and 0 when it wraps; page -1
// becomes 0 or 4. Fractions inside the range pass unchanged.
float HXScrollLayer::clampPage(float page) const {
    const bool stopAtEnds = m_pageScrollAni && !wrapAround;
    if (page >= m_pageCount) return stopAtEnds ? m_pageCount - 1 : 0;
    if (page < 0) return stopAtEnds ? 0 : m_pageCount - 1;
    return page;
}

// The other page moves all come through here. Returns the page really shown, which may differ from
// the one asked for.
float HXScrollLayer::showPage(float page, bool background, bool animate) {
    m_currentPage = clampPage(page);
    int first, last;
    float offset;
    getPageItems(m_currentPage, first, last, offset);
    if (m_lazyLoad) lazyLoadPage(m_currentPage, background);

    // A list without pages of its own stays where it is.
    const float target = hasPages() ? pagePosition(offset) : axisPosition();
    if (animate && m_pageScrollAni) {
        runScroll({eng::MoveTo::create(kPageMoveSeconds, pointOnAxis(target))});
    } else {
        // An unanimated move reports its stop here; an animated one does so through runScroll,
        // when its last step ends.
        setPosition(pointOnAxis(target));
        doEventScrollStoped(this);
    }
    if (isVisible()) scrollButtonVisible(target);

    // Showing the same page again, as after a drag too short to turn it, tells neither the track
    // bar nor the callback.
    if (m_currentPage != m_previousPage) {
        const int shown = static_cast<int>(m_currentPage), before = static_cast<int>(m_previousPage);
        if (HXTrackBar* bar = m_pageChangedTrackbar.get()) bar->setSelectIndex(shown);
        if (eng::Ref* callee = m_callbackTarget.get(); callee && m_pageChangeCallback)
            (callee->*m_pageChangeCallback)(this, shown, before);
    }
    m_firstPageLoaded = true;
    m_previousPage = m_currentPage;
    return m_currentPage;
}

void HXScrollLayer::showCurrPage(bool animate) { showPage(m_currentPage, true, animate); }

void HXScrollLayer::showNextPage() { showPage(m_currentPage + 1, true, true); }

void HXScrollLayer::showPrevPage() { showPage(m_currentPage - 1, true, true); }

void HXScrollLayer::loadFirstPageOnce(bool background, bool animate) {
    if (!m_firstPageLoaded) showPage(m_currentPage, background, animate);
}

// Runs after showPage, whose lazy loading makes the neighbouring pages visible too; this pass then
// hides them.
void HXScrollLayer::showPageAndHideOther(float page) {
    const float shown = showPage(page, m_lazyLoad, false);
    int first, last;
    float offset;
    getPageItems(shown, first, last, offset);
    for (int i = 0; i < getItemCount(); ++i) {
        if (eng::Node* node = getItem(i)->getContentNode()) node->setVisible(i >= first && i <= last);
    }
}

void HXScrollLayer::showLast(bool background, bool animate) {
    if (pageMode) {
        showPage(m_pageCount - 1, background, animate);
        return;
    }
    setPosition(pointOnAxis(isHScrollbox() ? getMinPosition() : getMaxPosition()));
    // A drag of zero length: it settles the list, loads the images there and updates the buttons.
    updateScrollPosition(0, 0);
}

float HXScrollLayer::getCurrentPage() { return pageMode ? m_currentPage : getPageFromPosition(axisPosition()); }

// Gives fractions: with origin 0 and a window of 300, a horizontal position of -450 is page 1.5.
// Only the far end is capped, so a list pulled beyond its start gives a negative page.
float HXScrollLayer::getPageFromPosition(float position) {
    const float window = windowLength();
    if (window <= 0) return 0;
    const float page =
        isHScrollbox() ? (m_scrollOrigin.x - position) / window : (position - m_scrollOrigin.y) / window;
    return page >= m_pageCount ? m_pageCount - 1 : page;
}

HXScrollItem* HXScrollLayer::getCurrentPageFirstItem() {
    int first, last;
    float offset;
    getPageItems(getCurrentPage(), first, last, offset);
    return getItem(first);
}

void HXScrollLayer::lazyLoadPage(float page, bool background) {
    if (getItemCount() == 0) return;
    // From the page before (none before page 0) to the page after (none after the last).
    const float low = std::max(page - 1, 0.0f);
    // Of 5 pages, page 0 covers 0 to 1, page 2 covers 1 to 3 and page 4 covers 3 to 4. The outer
    // max keeps the range from turning round.
    const float high = std::max(std::min(page + 1, m_pageCount - 1), low);
    int first, last, unused;
    float offset;
    getPageItems(low, first, unused, offset);
    getPageItems(high, unused, last, offset);
    for (int i = 0; i < getItemCount(); ++i) {
        HXBase* content = getItem(i)->getContentHXBase();
        if (!content) continue;
        // Items outside the range are only hidden here, their textures are not released; items
        // without HXBase content keep their visibility.
        const bool inside = i >= first && i <= last;
        if (inside) content->loadSpriteTexture(background);
        content->nodeInstance()->setVisible(inside);
    }
}
