/*
 * Checks the arithmetic of scrolling lists: how slots add up to a content length, how that length
 * divides into pages, and which position, items and indicator state belong to a page. Most tests
 * build a list from equal cells or from slots of chosen lengths, ask for a page and read the
 * position back. Horizontal lists scroll towards negative x and vertical ones towards positive y,
 * so many cases run in both directions. The recorder behind lists notes page changes and stops,
 * and run lets time pass for moves that are animated. A list shows its first page on entering the
 * scene, which is why some tests add it themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/node/Layer.h"
#include "tests/toolkit/scroll/HXScrollTest.h"
#include "toolkit/scroll/HXTrackBar.h"

namespace {

using eng::Point;
using eng::Rect;
using hxtest::HXScrollTest;

class HXScrollLayerPages : public HXScrollTest {
protected:
    // Items in slots of the given lengths along the axis (and 100 across).
    static eng::Array* slots(const std::vector<float>& lengths, bool horizontal) {
        // The length goes to the width of the slot in a horizontal list and to the height in a
        // vertical one.
        eng::Array* items = eng::Array::create();
        for (float length : lengths) {
            HXSprite* cell = HXSprite::create("cell.png");
            items->addObject(HXScrollItem::create(cell, horizontal ? length : 100, horizontal ? 100 : length));
        }
        return items;
    }
    std::vector<bool> visibleItems(HXScrollLayer* list) {
        std::vector<bool> shown;
        // Visibility is read from the content nodes, since the items themselves are not what is
        // drawn.
        for (int i = 0; i < list->getItemCount(); ++i) shown.push_back(list->getItem(i)->getContentNode()->isVisible());
        return shown;
    }
};

TEST_F(HXScrollLayerPages, PageCountIgnoresARemainderOfFivePercentOrLess) {
    struct Case {
        const char* what;
        std::vector<float> lengths;
        float window;
        float pages;
    };
    // Four slots of 204 make 816, or 2.04 windows of 400, and the 0.04 is dropped; four of 206
    // make 824, or 2.06, and the rest becomes a third page. A window of no length cannot be
    // divided by and counts as one page.
    const Case cases[] = {
        {"2.04 windows", {204, 204, 204, 204}, 400, 2},
        {"2.06 windows", {206, 206, 206, 206}, 400, 3},
        {"exactly 2", {200, 200, 200, 200}, 400, 2},
        {"less than one window", {100}, 400, 1},
        {"no items: one page", {}, 400, 1},
        {"a window of no length: one page", {200, 200}, 0, 1},
    };
    for (const Case& c : cases) {
        for (bool horizontal : {true, false}) {
            // Only the side along the scrolling axis takes the case's window length; the other
            // stays 100.
            const Rect window = horizontal ? Rect(0, 0, c.window, 100) : Rect(0, 0, 100, c.window);
            // The cast gives both branches of the conditional the same type, as the two list
            // classes have only their base in common.
            HXScrollLayer* list = horizontal ? static_cast<HXScrollLayer*>(
                                                   makeList<HXHScrollLayer>(slots(c.lengths, true), window, {}))
                                             : makeList<HXVScrollLayer>(slots(c.lengths, false), window, {});
            EXPECT_EQ(list->getPageCount(), c.pages) << c.what << (horizontal ? " horizontal" : " vertical");
        }
    }
}

TEST_F(HXScrollLayerPages, ItemsFillSlotsFromTheWindowStart) {
    struct Case {
        const char* what;
        bool horizontal;
        float spacing;
        // A function and not a node, because each of the three items needs a content node of its
        // own.
        std::function<HXBase*()> content;
        std::vector<float> positions;  // along the axis
        float contentLength;
        Point anchor;
    };
    auto cell = [] { return static_cast<HXBase*>(HXSprite::create("cell.png")); };
    auto pinnedLayer = [] {  // placed by its lower-left corner, whatever its anchor
        HXLayer* layer = HXLayer::create();
        layer->setContentSize({200, 200});
        return static_cast<HXBase*>(layer);
    };
    // The window starts at x 50 and its top is at y 400. With a spacing of 10 the slot starts are
    // 210 apart: 50, 260, 470 across and 400, 190, -20 downwards. The spacing is counted after the
    // last slot too, so the content is 3 x 210 = 630. Without spacing a centred anchor sits half a
    // slot in, at 50 + 100 = 150 or 400 - 100 = 300.
    const Case cases[] = {
        {"horizontal, spacing: anchor x 0, at each slot start", true, 10, cell, {50, 260, 470}, 630, {0, 0.5f}},
        {"horizontal, no spacing: the anchor keeps its place in the slot", true, 0, cell, {150, 350, 550}, 600,
         {0.5f, 0.5f}},
        {"vertical, spacing: anchor y 1, at each slot top", false, 10, cell, {400, 190, -20}, 630, {0.5f, 1}},
        {"vertical, no spacing", false, 0, cell, {300, 100, -100}, 600, {0.5f, 0.5f}},
        {"horizontal layer placed by its corner: at the slot start", true, 0, pinnedLayer, {50, 250, 450}, 600,
         {0.5f, 0.5f}},
        {"vertical layer placed by its corner: its bottom at the slot bottom", false, 0, pinnedLayer,
         {200, 0, -200}, 600, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        eng::Array* items = eng::Array::create();
        for (int i = 0; i < 3; ++i) items->addObject(HXScrollItem::create(c.content(), 200, 200));
        const Rect window(50, 0, 400, 400);
        HXScrollLayer* list = c.horizontal ? static_cast<HXScrollLayer*>(makeList<HXHScrollLayer>(
                                                 items, window, {.spacing = c.spacing}))
                                           : makeList<HXVScrollLayer>(items, window, {.spacing = c.spacing});
        for (int i = 0; i < 3; ++i) {
            const eng::Node* node = list->getItem(i)->getContentNode();
            EXPECT_EQ(c.horizontal ? node->getPositionX() : node->getPositionY(), c.positions[i]) << c.what << " " << i;
            // The tag of a content node is its index in the list.
            EXPECT_EQ(node->getTag(), i);
            EXPECT_EQ(node->getAnchorPoint(), c.anchor) << c.what;
        }
        EXPECT_EQ(c.horizontal ? list->getContentWidth() : list->getContentHeight(), c.contentLength) << c.what;
        // Across the scrolling axis the content takes the window's size and not that of the slots,
        // which are 200.
        EXPECT_EQ(c.horizontal ? list->getContentHeight() : list->getContentWidth(), 400) << "across: the window";
    }
}

TEST_F(HXScrollLayerPages, PagesStartAtTheirFirstItem) {
    // Five slots of 200 with gaps of 10 in a window 400 wide: content 1050, 2.625 windows.
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(5, 200), {0, 0, 400, 200}, {.spacing = 10});
    EXPECT_EQ(list->getContentWidth(), 1050);
    EXPECT_EQ(list->getPageCount(), 3);
    struct Case {
        float page;
        int first, last;
        float position;
    };
    // Pages begin at an item and not at a multiple of the window: page 1 starts with item 2 at 2 x
    // 210 = 420, page 2 with item 4 at 840. The last page holds only the item left over.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{1, 2, 3, -420}, Case{2, 4, 4, -840}}) {
        int first, last;
        float offset;
        list->getPageItems(c.page, first, last, offset);
        EXPECT_EQ(first, c.first) << c.page;
        EXPECT_EQ(last, c.last) << c.page;
        list->showPage(c.page, false, false);
        EXPECT_EQ(list->getPositionX(), c.position) << c.page;
        EXPECT_EQ(list->getCurrentPageFirstItem(), list->getItem(c.first));
    }
    // The minimum is 400 - 1050 = -650, yet page 2 above stands at -840: a page's start is not
    // held to this limit, while item positions are.
    EXPECT_EQ(list->getMinPosition(), -650);
    EXPECT_EQ(list->getMaxPosition(), 0);
    EXPECT_EQ(list->getPageFromPosition(-10000), 2) << "beyond the end: the last page";
    // Going from a position to a page divides by the window alone, 200 / 400 = 0.5, and gives a
    // fraction between two pages.
    EXPECT_FLOAT_EQ(list->getPageFromPosition(-200), 0.5f);
    // The value is the far edge of the item, gap included: (1 + 1) x 210 = 420. Item 4 would give
    // -1050 and is stopped at -650.
    EXPECT_EQ(list->getItemScrollPosition(1), -420);
    EXPECT_EQ(list->getItemScrollPosition(4), -650) << "no lower than the minimum";
}

TEST_F(HXScrollLayerPages, VerticalPagesRunDownwards) {
    HXVScrollLayer* list = addList<HXVScrollLayer>(cells(6, 200), {0, 0, 200, 400}, {});
    EXPECT_EQ(list->getPageCount(), 3);
    EXPECT_EQ(list->getMinPosition(), 0);
    // The signs are turned round in a vertical list: it starts at 0 and ends at 1200 - 400 = 800.
    EXPECT_EQ(list->getMaxPosition(), 800);
    list->showPage(2, false, false);
    EXPECT_EQ(list->getPositionY(), 800);
    EXPECT_EQ(list->getItemScrollPosition(0), 200);
    // There is no item 9 among the six; its calculated position of 2000 is cut to the maximum like
    // that of any item near the end.
    EXPECT_EQ(list->getItemScrollPosition(9), 800) << "no higher than the maximum";
    // With pages off, the current page is worked out from the position instead of taken from the
    // last request: 500 / 400 = 1.25.
    list->pageMode = false;
    list->setPositionY(500);
    EXPECT_FLOAT_EQ(list->getCurrentPage(), 1.25f) << "free mode: the page at the position";
}

TEST_F(HXScrollLayerPages, PageRequestsBeyondTheEndsClampOrWrap) {
    struct Case {
        bool wrap;
        bool animated;
        float asked, shown;
    };
    // The fields are wrap, animated, asked and shown, for pages 0 to 2. A request past the end
    // stops at the end only if page scrolling is animated and wrapping is off. Without that
    // animation it goes round to the other end, even with wrapping off.
    const Case cases[] = {
        {false, true, 3, 2}, {false, true, -1, 0}, {true, true, 3, 0},  {true, true, -1, 2},
        {false, false, 3, 0}, {false, false, -1, 2}, {false, true, 1, 1},
    };
    for (const Case& c : cases) {
        HXHScrollLayer* list = addList<HXHScrollLayer>(cells(6, 200), {0, 0, 400, 200}, {});
        list->wrapAround = c.wrap;
        list->setIsPageScrollAni(c.animated);
        // Starting in the middle makes both ends a real change of page.
        list->showPage(1, false, false);
        // The result is the page actually reached, not the one asked for.
        EXPECT_EQ(list->showPage(c.asked, false, false), c.shown) << c.asked << " wrap " << c.wrap;
        EXPECT_EQ(list->getCurrentPage(), c.shown);
    }
}

TEST_F(HXScrollLayerPages, PageChangesReachTheCallbackAndTheIndicator) {
    image("dot.png", 20, 20);
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(6, 200), {0, 0, 400, 200}, {});
    auto* bar = eng::autoreleased(new HXTrackBar());
    bar->init();
    bar->setSpriteFile("dot.png", "dot.png", 1, 0);
    scene->addChild(bar);
    list->setPageChangedTrackbar(bar);
    // Linking fills the indicator at once, before any page has changed.
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getSelectedIndex(), 0);
    EXPECT_TRUE(bar->isVisible());

    list->showNextPage();
    run(0.3);
    EXPECT_EQ(list->getPositionX(), -400);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    list->showNextPage();
    run(0.3);
    // The numbers are the new page and the one before it.
    EXPECT_EQ(lists->events, (std::vector<std::string>{"page 1 0", "stopped", "page 2 1", "stopped"}))
        << "the page is reported at once, the stop once the move is over";
    // Clearing the record makes the next check count only what the last request causes.
    lists->events.clear();
    list->showNextPage();
    run(0.3);
    EXPECT_EQ(list->getCurrentPage(), 2);
    EXPECT_EQ(lists->count("page"), 0u) << "on the last page of a list that does not wrap";

    list->setPageChangedTrackbar(nullptr);
    EXPECT_EQ(list->getPageChangedTrackbar(), nullptr);
    list->showPage(0, false, false);
    // The list went to page 0, but the indicator keeps the 2 it showed when it was unlinked.
    EXPECT_EQ(bar->getSelectedIndex(), 2) << "unlinked";
    HXHScrollLayer* single = addList<HXHScrollLayer>(cells(1, 200), {0, 0, 400, 200}, {});
    // Linking also decides whether the indicator shows, so a bar that was visible for three pages
    // disappears for one.
    single->setPageChangedTrackbar(bar);
    EXPECT_FALSE(bar->isVisible()) << "one page: no indicator";
}

TEST_F(HXScrollLayerPages, ListsWithoutPagesStayOnPageZero) {
    struct Case {
        const char* what;
        // The list is made when its case is reached, and the functions capture the fixture because
        // addList belongs to it.
        std::function<HXScrollLayer*()> list;
    };
    const Case cases[] = {
        {"no items", [this] { return addList<HXHScrollLayer>(eng::Array::create(), {0, 0, 400, 200}, {}); }},
        {"null items", [this] { return addList<HXVScrollLayer>(nullptr, {0, 0, 200, 400}, {}); }},
        {"a window of no length", [this] { return addList<HXHScrollLayer>(cells(3, 200), {0, 0, 0, 200}, {}); }},
        {"a window of no height", [this] { return addList<HXVScrollLayer>(cells(3, 200), {0, 0, 200, 0}, {}); }},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = c.list();
        // A position away from the origin lets any unwanted move show up.
        list->setPosition(30, 40);
        for (float page : {0.0f, 1.0f, -1.0f, 5.0f}) {
            EXPECT_EQ(list->showPage(page, false, false), 0) << c.what;
            EXPECT_EQ(list->getPosition(), Point(30, 40)) << c.what << ": no move";
        }
        list->showNextPage();
        run(0.3);
        EXPECT_EQ(list->getPosition(), Point(30, 40)) << c.what;
        // The count is 1 even though there is nothing to show, so a count of 1 does not mean that
        // the list has an item.
        EXPECT_EQ(list->getPageCount(), 1) << c.what;
        EXPECT_EQ(list->getCurrentPage(), 0) << c.what;
        EXPECT_EQ(lists->count("page"), 0u) << c.what;
        // Nothing is compared here: both calls only have to return when there is no item or the
        // page does not exist.
        list->getCurrentPageFirstItem();
        list->lazyLoadPage(3, false);
    }
}

TEST_F(HXScrollLayerPages, InitialisationReportsElementsThatAreNotItems) {
    // The list is built by hand because the test needs the result of initWithItems.
    auto* list = eng::autoreleased(new HXHScrollLayer());
    list->init();
    eng::Array* items = cells(2, 200);
    // The plain node goes between the two items, where it would leave a gap if it were given a
    // slot.
    items->insertObject(eng::Node::create(), 1);
    // False does not mean that nothing was done: the stray element is skipped and the rest is laid
    // out all the same.
    EXPECT_FALSE(list->initWithItems(items, {0, 0, 400, 200}, nullptr, false, nullptr, nullptr, 255,
                                     eng::Color3B::white(), false, false, false, 0, false));
    EXPECT_EQ(list->getItemCount(), 2) << "the two items are laid out";
    // The second item follows the first directly, with its centre at 200 + 100 = 300.
    EXPECT_EQ(list->getItem(1)->getContentNode()->getPositionX(), 300);
    EXPECT_TRUE(list->initWithItems(cells(2, 200), {0, 0, 400, 200}, nullptr, false, nullptr, nullptr, 255,
                                    eng::Color3B::white(), false, false, false, 0, false));
    // Two children, not four: those of the first initialisation are gone.
    EXPECT_EQ(list->getChildrenCount(), 2u) << "a new initialisation replaces the children";
}

TEST_F(HXScrollLayerPages, LazyLoadingShowsThePageAndItsNeighbours) {
    // Fourteen slots of 200 in a window of 400: seven pages of two items.
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(14, 200, true), {0, 0, 400, 200}, {.lazy = true});
    finishBackgroundLoads();
    struct Case {
        float page;
        int first, last;  // the items shown
    };
    // Page p holds items 2p and 2p + 1, so with its neighbours it covers 2p - 2 to 2p + 3, cut to
    // 0 and 13. Page 3 gives 4 to 9, page 0 gives 0 to 3, page 6 gives 10 to 13. The order jumps
    // about so that items have to be hidden as well as shown.
    for (const Case& c : {Case{3, 4, 9}, Case{0, 0, 3}, Case{6, 10, 13}, Case{1, 0, 5}}) {
        list->showPage(c.page, false, false);
        for (int i = 0; i < 14; ++i) {
            auto* sprite = static_cast<HXSprite*>(list->getItem(i)->getContentNode());
            const bool inside = i >= c.first && i <= c.last;
            EXPECT_EQ(sprite->isVisible(), inside) << "page " << c.page << " item " << i;
            if (inside) {
                // There is no wait for background loads inside the loop, so the picture has to be
                // in place when showPage returns.
                EXPECT_TRUE(shows(sprite, "cell.png")) << "page " << c.page << " item " << i;
            }
        }
    }
    // Item 12 was in range for page 6 and is out of range for page 1, the last one asked for.
    auto* passed = static_cast<HXSprite*>(list->getItem(12)->getContentNode());
    EXPECT_TRUE(passed->isSpriteLoaded() && !passed->isVisible()) << "images out of range stay loaded, hidden";
}

TEST_F(HXScrollLayerPages, EnteringTheSceneShowsTheFirstPageOnce) {
    HXHScrollLayer* list = makeList<HXHScrollLayer>(cells(8, 200, true), {0, 0, 400, 200}, {.lazy = true});
    // Building the list loads no page yet; that waits until it enters a scene.
    EXPECT_FALSE(list->getFirstPageLoaded());
    scene->addChild(list);
    finishBackgroundLoads();
    EXPECT_TRUE(list->getFirstPageLoaded());
    // Item 3 is the last of page 1, the neighbour of the page shown, and item 4 below is the first
    // of page 2.
    EXPECT_TRUE(static_cast<HXSprite*>(list->getItem(3)->getContentNode())->isSpriteLoaded()) << "page 1 too";
    EXPECT_FALSE(list->getItem(4)->getContentNode()->isVisible());
    list->showPage(2, false, false);
    // This reference keeps the list alive while it has no parent.
    const eng::RefPtr<HXHScrollLayer> keep(list);
    list->removeFromParentAndCleanup(false);
    scene->addChild(list);
    EXPECT_EQ(list->getCurrentPage(), 2) << "entering again keeps the page";

    HXHScrollLayer* marked = makeList<HXHScrollLayer>(cells(8, 200), {0, 0, 400, 200}, {});
    // The flag has to be set before the list enters the scene, as that is when the first page
    // would be shown. Position -600 lies between the page starts -400 and -800, so any paging
    // would change it.
    marked->setFirstPageLoaded(true);
    marked->setPositionX(-600);
    scene->addChild(marked);
    EXPECT_EQ(marked->getPositionX(), -600) << "marked as loaded: left where it was put";
}

TEST_F(HXScrollLayerPages, ShowPageAndHideOtherShowsOnlyThatPage) {
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(6, 200), {0, 0, 400, 200}, {});
    list->showPageAndHideOther(1);
    EXPECT_EQ(visibleItems(list), (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_EQ(list->getPositionX(), -400) << "at once";
    // The second call has to bring back items 4 and 5, which the first one hid, besides hiding 2
    // and 3.
    list->showPageAndHideOther(2);
    EXPECT_EQ(visibleItems(list), (std::vector<bool>{false, false, false, false, true, true}));
}

TEST_F(HXScrollLayerPages, ShowLastGoesToTheEndInBothModes) {
    struct Case {
        bool horizontal, pageMode;
        float position;
    };
    for (const Case& c : {Case{true, true, -800}, Case{true, false, -700}, Case{false, true, 800},
                          Case{false, false, 700}}) {
        // Eleven cells of 100 make 2.75 windows, so the two modes end in different places. By
        // pages the last one starts at 2 x 400 = 800; in free mode the list stops with its content
        // flush to the window, at 1100 - 400 = 700.
        eng::Array* items = cells(11, 100);
        HXScrollLayer* list = c.horizontal ? static_cast<HXScrollLayer*>(addList<HXHScrollLayer>(
                                                 items, {0, 0, 400, 200}, {.pageMode = c.pageMode}))
                                           : addList<HXVScrollLayer>(items, {0, 0, 200, 400}, {.pageMode = c.pageMode});
        list->showLast(false, false);
        EXPECT_EQ(c.horizontal ? list->getPositionX() : list->getPositionY(), c.position)
            << "horizontal " << c.horizontal << " pages " << c.pageMode;
        // The stop is reported for a jump as well, without any time passing.
        EXPECT_EQ(lists->count("stopped"), 1u);
    }
}

TEST_F(HXScrollLayerPages, SubNodesBecomeItemsWithSlotsHalfwayToTheirNeighbours) {
    struct Case {
        const char* what;
        bool horizontal;
        std::vector<Rect> children;  // in the list's space, in any order
        std::vector<float> slots;    // in list order
        float contentLength;
    };
    // Each slot reaches halfway into the gap on either side, and the outer ends get nothing extra.
    // Vertically that is 100 + 10, 10 + 100 + 10 and 10 + 100. Horizontally the children sort to x
    // 0, 140 and 250, giving 100 + 20, 20 + 100 + 5 and 5 + 50. The slots add up to the content
    // length.
    const Case cases[] = {
        {"vertical: three of 100 with gaps of 20, the first at the top", false,
         {{0, 180, 50, 100}, {0, 300, 50, 100}, {0, 60, 50, 100}}, {110, 120, 110}, 340},
        {"horizontal: gaps of 40 and 10", true, {{140, 0, 100, 50}, {0, 0, 100, 50}, {250, 0, 50, 50}},
         {120, 125, 55}, 300},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = c.horizontal ? static_cast<HXScrollLayer*>(eng::autoreleased(new HXHScrollLayer()))
                                           : eng::autoreleased(new HXVScrollLayer());
        list->init();
        list->setContentSize({400, 400});
        // The position must be set before the items are collected, because it becomes the origin
        // of the scroll window.
        list->setPosition(30, 20);
        std::vector<HXLayer*> children;
        for (const Rect& r : c.children) {
            HXLayer* child = HXLayer::create();
            child->setContentSize(r.size);
            child->setPosition(r.origin);
            child->clickAble = true;
            list->addChild2(child);
            children.push_back(child);
        }
        list->addChild(eng::Node::create());  // not touchable: no item
        list->initWithSubNodes(true);
        ASSERT_EQ(list->getItemCount(), 3) << c.what;
        for (int i = 0; i < 3; ++i) {
            const HXScrollItem* item = list->getItem(i);
            EXPECT_EQ(c.horizontal ? item->slotWidth : item->slotHeight, c.slots[i]) << c.what << " " << i;
            EXPECT_EQ(c.horizontal ? item->slotHeight : item->slotWidth, 400) << c.what;
            // Tags follow the place in the list: the child added first is the middle one in both
            // cases and ends up with tag 1.
            EXPECT_EQ(item->getContentNode()->getTag(), i);
        }
        // The window comes from the list's own position and content size, as no rectangle is
        // passed in.
        EXPECT_EQ(list->getScrollRect(), Rect(30, 20, 400, 400));
        EXPECT_EQ(c.horizontal ? list->getContentWidth() : list->getContentHeight(), c.contentLength) << c.what;
        EXPECT_EQ(c.horizontal ? list->getMaxPosition() : list->getMinPosition(), c.horizontal ? 30 : 20)
            << "the origin is where the list stood";
        EXPECT_EQ(children[0]->getPosition(), c.children[0].origin) << "children keep their places";
        EXPECT_TRUE(list->isClipAreaEnabled());
    }
}

TEST_F(HXScrollLayerPages, ContentLengthAndWindowCanChangeLater) {
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(4, 200), {0, 0, 400, 200}, {});
    // Setting the length by hand moves the limit, 400 - 2000 = -1600, but does not count the pages
    // again.
    list->setScrollContentLength(2000);
    EXPECT_EQ(list->getMinPosition(), -1600);
    EXPECT_EQ(list->getPageCount(), 2) << "the page count stays";
    // The length set by hand is lost here: four slots of 200 give 800 again.
    list->refreshScrollContent();
    EXPECT_EQ(list->getContentWidth(), 800) << "measured from the items again";
    // A new window does count the pages again: 800 / 200 = 4, with the minimum at 200 - 800 =
    // -600.
    list->setScrollRect({0, 0, 200, 200});
    EXPECT_EQ(list->getPageCount(), 4);
    EXPECT_EQ(list->getMinPosition(), -600);
    // The area that takes touches can be smaller than the window and is kept apart from it.
    list->setTouchRect({0, 0, 50, 50});
    EXPECT_EQ(list->getTouchRect(), Rect(0, 0, 50, 50));
}

TEST_F(HXScrollLayerPages, BackgroundsSitBelowTheItems) {
    HXHScrollLayer* list = addList<HXHScrollLayer>(cells(4, 200), {10, 20, 400, 200}, {});
    HXSprite* first = HXSprite::create("cell.png");
    list->setBackground(first, 5, 6);
    EXPECT_EQ(first->getParent(), list);
    EXPECT_EQ(first->getZOrder(), -1000);
    EXPECT_EQ(first->getPosition(), Point(5, 6));
    HXSprite* second = HXSprite::create("cell.png");
    list->setBackground(second, 0, 0);
    EXPECT_EQ(first->getParent(), nullptr) << "the old background goes";
    EXPECT_EQ(list->getBackground(), second);
    // Null removes the background without putting another in its place.
    list->setBackground(nullptr, 0, 0);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(list->getBackground(), nullptr);

    list->setBackgroundColor({1, 2, 3, 4});
    eng::LayerGradient* color = list->getBackgroundColorLayer();
    ASSERT_NE(color, nullptr);
    // The colour lies far below the background sprite at -1000, so the sprite is drawn over it.
    EXPECT_EQ(color->getZOrder(), -999999);
    EXPECT_EQ(color->getPosition(), Point(10 - 1363, 20)) << "a screen before the window";
    // One screen of 1363 before the content, the 800 of the four slots and one screen after it;
    // the height is that of the window.
    EXPECT_EQ(color->getContentSize(), eng::Size(2 * 1363 + 800, 200));
    list->setBackgroundGradientColor({9, 9, 9, 9}, {7, 7, 7, 70}, {1, 0});
    // Plain colour and gradient share one layer, so a later call changes it in place.
    EXPECT_EQ(list->getBackgroundColorLayer(), color) << "made once";
    EXPECT_EQ(color->getEndOpacity(), 70);
    EXPECT_EQ(color->getVector(), Point(1, 0));

    // The pointer color must not be used after this call, since the list drops its colour layer.
    list->initWithItems(cells(1, 200), {0, 0, 400, 200}, nullptr, false, nullptr, nullptr, 255, eng::Color3B::white(),
                        false, false, false, 0, false);
    EXPECT_EQ(list->getBackgroundColorLayer(), nullptr) << "a new initialisation removed it";
    // Asking for a colour again makes a new layer.
    list->setBackgroundColor({1, 2, 3, 4});
    EXPECT_NE(list->getBackgroundColorLayer(), nullptr);
}

}  // namespace
