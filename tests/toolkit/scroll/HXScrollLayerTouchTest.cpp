/*
 * Drives horizontal and vertical scroll lists with simulated touches and checks where they end up
 * and which events they report. A test builds a list, moves a finger over it, runs frames until
 * the animation is over, then compares the position along the scroll axis and the events noted by
 * the shared recorder `lists`. That recorder keeps gathering events until it is cleared, and
 * `addList` clears it whenever a list enters the scene, so counts start from there or from a later
 * clear. Table-driven tests take their list out of the scene after each case, so one case's list
 * cannot catch the next one's touches. The derived fixtures add dragging items out of a list and
 * page buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/toolkit/scroll/HXScrollTest.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace {

using eng::Point;
using eng::Rect;
using hxtest::HXScrollTest;

class HXScrollLayerTouch : public HXScrollTest {
protected:
    // Ten cells in slots of 200 seen through a window 400 long: positions
    // from 0 (the start) to -1600 horizontally, 0 to 1600 vertically.
    HXScrollLayer* longList(bool horizontal, bool pageMode) {
        // Ten slots of 200 make 2000 of content; less the window of 400 that leaves 1600 to
        // scroll, or pages 0 to 4 at 400 apiece. Expected values throughout the tests rest on
        // these sizes.
        if (horizontal) return addList<HXHScrollLayer>(cells(10, 200), {0, 0, 400, 200}, {.pageMode = pageMode});
        return addList<HXVScrollLayer>(cells(10, 200), {0, 0, 200, 400}, {.pageMode = pageMode});
    }
    // Signed position on the scroll axis. Later pages lie at negative x in a horizontal list but
    // at positive y in a vertical one, so expectations for the two directions differ in sign.
    static float along(const HXScrollLayer* list) {
        return list->isHScrollbox() ? list->getPositionX() : list->getPositionY();
    }
    // Moves the list directly, with no touch or fling, and may put it beyond its ends. The cross
    // axis is reset to 0.
    static void place(HXScrollLayer* list, float position) {
        list->setPosition(list->isHScrollbox() ? Point(position, 0) : Point(0, position));
    }
    // A finger in the middle of the window, moved by `distance` along the axis.
    static void dragAlong(const HXScrollLayer* list, float distance, double ms) {
        // No frames are run after the finger lifts, so a check straight after this call sees the
        // list before its fling or bounce has played.
        drag({100, 100}, list->isHScrollbox() ? Point(distance, 0) : Point(0, distance), ms);
    }
};

TEST_F(HXScrollLayerTouch, PageModeTurnsThePageBeyondOneHundredPoints) {
    struct Case {
        bool horizontal;
        float distance;
        double ms;
        float page;
    };
    // The threshold is exclusive and speed does not lower it: 101 points turn the page, while
    // exactly 100 fall back to page 1 even when covered in 20 ms. Dragging left leads to the next
    // page horizontally, dragging up does so vertically.
    const Case cases[] = {
        {true, -101, 300, 2}, {true, -100, 300, 1}, {true, -100, 20, 1}, {true, 101, 300, 0}, {true, 100, 20, 1},
        {false, 101, 300, 2}, {false, 100, 20, 1},  {false, -101, 300, 0},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = longList(c.horizontal, true);
        // Page 1 has a neighbour on both sides, so either direction can turn. The clear that
        // follows drops whatever this jump reported, leaving the count of "stopped" to the drag
        // alone.
        list->showPage(1, false, false);
        lists->events.clear();
        dragAlong(list, c.distance, c.ms);
        run(0.3);
        EXPECT_EQ(list->getCurrentPage(), c.page) << c.horizontal << " " << c.distance << " in " << c.ms;
        EXPECT_EQ(along(list), c.horizontal ? -400 * c.page : 400 * c.page) << c.distance;
        EXPECT_EQ(lists->count("stopped"), 1u);
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(HXScrollLayerTouch, FreeModeFlingsByWholeMultiplesOfTheDistance) {
    struct Case {
        const char* what;
        float distance;
        double ms;
        float position;  // from -800, after the drag and its fling
    };
    // The expected multiples equal 200 / ms rounded down: 40 ms gives 5, 50 gives 4, 100 gives 2,
    // 101 and 200 give 1, 250 gives 0. The fling is added to the distance already dragged, so 120
    // points in 50 ms end at -800 + 120 + 480 = -200.
    const Case cases[] = {
        {"120 points in 50 ms: four times as far again", 120, 50, -800 + 120 + 480},
        {"120 points in 250 ms: where the finger left it", 120, 250, -800 + 120},
        {"100 ms: twice", -120, 100, -800 - 120 - 240},
        {"101 ms: once", -120, 101, -800 - 120 - 120},
        {"200 ms: once", 120, 200, -800 + 120 + 120},
        {"30 points is no fling", 30, 20, -800 + 30},
        {"vertical, 60 points in 40 ms", 60, 40, 800 + 60 + 300},
    };
    for (const Case& c : cases) {
        // The first letter of the label picks the axis: only a label starting with 'v' gets a
        // vertical list, so a horizontal case must not start with that letter.
        HXScrollLayer* list = longList(c.what[0] != 'v', false);
        place(list, list->isHScrollbox() ? -800 : 800);
        dragAlong(list, c.distance, c.ms);
        run(0.3);
        EXPECT_FLOAT_EQ(along(list), c.position) << c.what;
        EXPECT_EQ(lists->count("stopped"), 1u) << c.what;
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(HXScrollLayerTouch, BeyondAnEndTheListBouncesBack) {
    HXScrollLayer* list = longList(true, false);
    place(list, -1480);
    dragAlong(list, -80, 50);  // aims 4 x 80 past -1560: 280 beyond the end
    // The target of -1880 is never reached: the overshoot is cut to 50 points, and "stopped" has
    // to wait until the list is back at -1600.
    run(0.1);
    EXPECT_NEAR(along(list), -1650, 0.5) << "50 points past the end in 0.1 s";
    EXPECT_EQ(lists->count("stopped"), 0u);
    run(0.3);
    EXPECT_FLOAT_EQ(along(list), -1600) << "and back in 0.3 s";
    EXPECT_EQ(lists->count("stopped"), 1u);

    // With the limit on and no allowance at either end, the same drag must not overshoot at all.
    list->setLimitScroll(true, 0, 0);
    place(list, -1480);
    dragAlong(list, -80, 50);
    float furthest = along(list);
    // Samples each of 24 frames, 0.4 s in all, because a brief overshoot that had already returned
    // would not show in the final position. The minimum is the furthest point, as the end lies at
    // negative x.
    for (int frame = 0; frame < 24; ++frame) {
        run(1.0 / 60);
        furthest = std::min(furthest, along(list));
    }
    EXPECT_FLOAT_EQ(furthest, -1600) << "bounded: straight to the end";
    EXPECT_FLOAT_EQ(along(list), -1600);

    list->setLimitScroll(false, 0, 0);
    // Starts out of bounds, so the way back is tested without a fling: 80 points in 0.2 s puts the
    // list halfway, at -1640, after 0.1 s.
    place(list, -1680);
    lists->events.clear();
    dragAlong(list, 0, 400);  // a press without a fling, 80 points beyond the end
    run(0.1);
    EXPECT_NEAR(along(list), -1640, 0.5) << "back at constant speed";
    run(0.1);
    EXPECT_FLOAT_EQ(along(list), -1600);
    EXPECT_EQ(lists->events, (std::vector<std::string>{"stopped"}));

    place(list, -800);
    lists->events.clear();
    dragAlong(list, 20, 400);
    // Checked before any frame runs: with nothing to animate, "stopped" must come from the lifting
    // of the finger itself. The frames after it show that the list then stays at -780.
    EXPECT_EQ(lists->events, (std::vector<std::string>{"stopped"})) << "within the limits: at once";
    run(0.5);
    EXPECT_FLOAT_EQ(along(list), -780);
}

TEST_F(HXScrollLayerTouch, BeyondAnEndTheListFollowsTheFingerLess) {
    struct Case {
        const char* what;
        bool horizontal;
        float start;  // the list's position
        float step;   // of the finger, along the axis
        float moved;
    };
    // The share of the finger's step that the list follows drops with the distance beyond the end:
    // half at 50 points (10 becomes 5), a quarter at 150 (10 becomes 2.5), all of it inside the
    // limits.
    const Case cases[] = {
        {"50 beyond the start", true, 50, 10, 5},
        {"150 beyond the start", true, 150, 10, 2.5f},
        {"50 beyond the end", true, -1650, -10, -5},
        {"within the limits: all the way", true, -800, 10, 10},
        {"vertical, 50 beyond the end", false, 1650, 10, 5},
        {"vertical, 50 beyond the start", false, -50, -10, -5},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = longList(c.horizontal, false);
        place(list, c.start);
        const Point step = c.horizontal ? Point(c.step, 0) : Point(0, c.step);
        touchBegin(1, {100, 100});
        touchMove(1, Point(100, 100) + step);
        // Measured while the finger is still down, since lifting it would start the way back to
        // the end.
        EXPECT_FLOAT_EQ(along(list) - c.start, c.moved) << c.what;
        touchEnd(1, Point(100, 100) + step);
        list->removeFromParentAndCleanup(true);
    }

    HXScrollLayer* limited = longList(true, false);
    // The first allowance belongs to the start: a finger moving 100 points takes the list to
    // exactly 30. Once released, it returns to 0, so the allowance is room to drag into, not a
    // place to rest.
    limited->setLimitScroll(true, 30, 20);
    touchBegin(1, {100, 100});
    touchMove(1, {200, 100});
    EXPECT_EQ(along(limited), 30) << "bounded 30 beyond the start, no elastic step";
    touchEnd(1, {200, 100});
    run(0.3);
    EXPECT_EQ(along(limited), 0);
}

TEST_F(HXScrollLayerTouch, WithoutPageAnimationDragsDoNothing) {
    HXScrollLayer* list = longList(true, true);
    list->setIsPageScrollAni(false);
    EXPECT_FALSE(list->moveAble);
    // 150 points would be enough to turn a page, so the list staying at 0 shows that the drag was
    // ignored. The direct call to `updateScrollPosition` checks that the block also holds without
    // a touch.
    dragAlong(list, -150, 300);
    list->updateScrollPosition(-150, 50);
    run(0.3);
    EXPECT_EQ(along(list), 0);
    EXPECT_TRUE(lists->events.empty());
}

TEST_F(HXScrollLayerTouch, ANewTouchStopsTheScroll) {
    HXScrollLayer* list = longList(true, false);
    place(list, -800);
    dragAlong(list, 120, 50);
    run(0.1);
    const float caught = along(list);
    // The drag alone ends at -680, so a greater value proves that the fling was under way when the
    // new touch caught it.
    EXPECT_GT(caught, -680);
    touchBegin(1, {100, 100});
    run(0.5);
    EXPECT_EQ(along(list), caught);
    // A caught scroll does not count as finished: no "stopped" is reported while the finger holds
    // the list.
    EXPECT_EQ(lists->count("stopped"), 0u);
    touchEnd(1, {100, 100});
}

TEST_F(HXScrollLayerTouch, PausedListsHoldStillUntilResumed) {
    HXScrollLayer* list = longList(false, false);
    list->pauseScroll();
    EXPECT_TRUE(list->isScrollPaused());
    dragAlong(list, 150, 300);
    EXPECT_EQ(along(list), 0);
    EXPECT_TRUE(lists->events.empty()) << "a finished drag does not settle a paused list";
    list->resumeScroll();
    // Resuming takes effect with a delay: one frame later the list is still paused, and six more
    // frames carry it past 0.1 s.
    run(1.0 / 60);
    EXPECT_TRUE(list->isScrollPaused()) << "for 0.1 s still";
    run(0.1);
    EXPECT_FALSE(list->isScrollPaused());
    // Resuming gives back movement on the list's own axis only; a vertical list must not become
    // movable sideways.
    EXPECT_FALSE(list->moveAbleX);
    EXPECT_TRUE(list->moveAbleY);
    dragAlong(list, 150, 300);
    EXPECT_EQ(along(list), 150);
}

TEST_F(HXScrollLayerTouch, ClicksOnItemsInsideTheWindowSelectThem) {
    // Eight cells, two to a page: a page shows the cells at x 100 and 300.
    HXScrollLayer* list =
        addList<HXHScrollLayer>(cells(8, 200), {0, 0, 400, 200}, {.selectAble = true});
    stroke(1, {500, 100});
    EXPECT_TRUE(lists->events.empty()) << "cell 2 lies outside the window";
    list->showPage(1, false, false);
    lists->events.clear();
    // Page 1 shows cells 2 and 3, page 2 shows cells 4 and 5, so the same point at x 300 hits cell
    // 3 first and cell 5 later.
    stroke(1, {300, 100});
    waitMs(500);
    list->showPage(2, false, false);
    stroke(1, {300, 100});
    EXPECT_EQ(lists->only("click"), (std::vector<std::string>{"click 3", "click 5"}));
    EXPECT_EQ(list->getSelectedItem(), 5);
    EXPECT_EQ(list->getPreSelectedItem(), 3);
    EXPECT_FALSE(list->getItem(3)->getContentHXBase()->getIsSelected());
    EXPECT_TRUE(list->getItem(5)->getContentHXBase()->getIsSelected());

    // Valid indices are 0 to 7. Anything outside is stored as -1, not as given, and the item
    // selected until then is deselected and becomes the previous one.
    list->setSelectedItem(8);
    EXPECT_EQ(list->getSelectedItem(), -1) << "no item 8: none selected";
    EXPECT_EQ(list->getPreSelectedItem(), 5);
    EXPECT_FALSE(list->getItem(5)->getContentHXBase()->getIsSelected());
    list->setSelectedItem(-7);
    EXPECT_EQ(list->getSelectedItem(), -1);

    lists->events.clear();
    drag({300, 100}, {-60, 0}, 300);
    EXPECT_EQ(lists->count("click"), 0u) << "a drag that starts on a cell is no click";
}

TEST_F(HXScrollLayerTouch, ItemTouchRectsCoverTheWholeSlot) {
    // Pages of 200 x 200 placed by their bottom centre, a cell in the middle of each.
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < 4; ++i) {
        HXLayer* page = HXLayer::create();
        page->setContentSize({200, 200});
        // The bottom-centre anchor set next affects placement only if the layer does not ignore
        // its anchor.
        page->setIgnoreAnchorPointForPosition(false);
        page->setAnchorPoint({0.5f, 0});
        HXSprite* cell = HXSprite::create("cell.png");
        cell->setPosition(100, 100);
        page->addChild2(cell);
        items->addObject(HXScrollItem::create(page, 200, 200));
    }
    addList<HXHScrollLayer>(items, {0, 0, 400, 200}, {.clickable = true, .touchRects = true});
    struct Case {
        Point at;
        const char* click;
    };
    // The 100 x 100 cell covers only 50 to 150 of its slot, so (10, 10) and (190, 190) miss the
    // picture and register through the slot's rect. x 210 and 390 fall into the second slot.
    for (const Case& c : {Case{{100, 100}, "click 0"}, Case{{10, 10}, "click 0"}, Case{{190, 190}, "click 0"},
                          Case{{210, 10}, "click 1"}, Case{{390, 100}, "click 1"}}) {
        lists->events.clear();
        stroke(1, c.at);
        waitMs(500);
        EXPECT_EQ(lists->only("click"), (std::vector<std::string>{c.click})) << c.at.x << "," << c.at.y;
    }
}

class HXScrollLayerDragOut : public HXScrollLayerTouch {
protected:
    // Builds a list whose items hand their touches to it: the touch-able, moving and touch-ended
    // handlers of each item's content all point at the list. They are attached before the list
    // enters the scene, which is why this uses `makeList` and repeats the last steps of `addList`.
    HXScrollLayer* draggableList() {
        HXHScrollLayer* list = makeList<HXHScrollLayer>(cells(4, 200), {0, 0, 400, 200},
                                                        {.pageMode = false, .dragAble = true});
        for (int i = 0; i < list->getItemCount(); ++i) {
            HXBase* item = list->getItem(i)->getContentHXBase();
            item->setOnTouchAble(list, HX_TOUCH_HANDLER(HXScrollLayer::onItemTouchAble));
            item->setOnMoving(list, HX_MOVE_HANDLER(HXScrollLayer::onItemMoving));
            item->setOnTouchEnded(list, HX_MOVE_HANDLER(HXScrollLayer::onItemTouchEnded));
            // Limits the item's own movement to the x axis.
            item->moveAbleY = false;
        }
        scene->addChild(list);
        lists->events.clear();
        return list;
    }
};

TEST_F(HXScrollLayerDragOut, HoldingAnItemStartsTheDragOut) {
    struct Case {
        const char* what;
        float firstMove;  // before the hold time is over
        bool allow;       // the drag-began answer
        bool drags;
    };
    // Up to 10 points of movement still count as holding; 11 make it a scroll. The hold time is
    // over within the 300 ms waited below.
    const Case cases[] = {
        {"held still", 0, true, true},
        {"moved 10 first", 10, true, true},
        {"moved 11 first: the list scrolls instead", 11, true, false},
        {"refused by the owner", 0, false, false},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = draggableList();
        lists->allowDrag = c.allow;
        touchBegin(1, {100, 100});
        touchMove(1, {100 + c.firstMove, 100});
        waitMs(300);
        // A refusing owner is still asked once, so the event appears in that case too. Only the
        // case that moved 11 points never gets as far as asking.
        EXPECT_EQ(lists->count("dragbegan"), c.drags || !c.allow ? 1u : 0u) << c.what;
        EXPECT_EQ(list->isItemDragging(), c.drags) << c.what;
        const float before = along(list);
        touchMove(1, {160, 100});
        touchMove(1, {200, 100});
        // Compares two truths: the position must be unchanged exactly when the item is being
        // dragged out, and must change in the other cases.
        EXPECT_EQ(along(list) == before, c.drags) << c.what << ": a dragged-out item freezes the list";
        touchEnd(1, {200, 100});
        // Two, one for each move after the hold; the first move came before the drag-out began and
        // is not reported.
        EXPECT_EQ(lists->count("dragmoving"), c.drags ? 2u : 0u) << c.what;
        EXPECT_EQ(lists->count("dragended"), c.drags ? 1u : 0u) << c.what;
        EXPECT_FALSE(list->isItemDragging());
        // However the touch went, the list must be left movable along x and only along x.
        EXPECT_TRUE(list->moveAbleX) << c.what;
        EXPECT_FALSE(list->moveAbleY);
        run(0.5);
        EXPECT_EQ(lists->count("stopped"), c.drags ? 0u : 1u) << c.what << ": the drag-out is no scroll";
        list->removeFromParentAndCleanup(true);
    }
}

// The handlers are wired just as for a draggable list, so the `dragAble` setting alone makes the
// difference.
TEST_F(HXScrollLayerDragOut, ItemsOfAListWithoutDragOutOnlyScroll) {
    HXScrollLayer* list = makeList<HXHScrollLayer>(cells(4, 200), {0, 0, 400, 200}, {.pageMode = false});
    HXBase* item = list->getItem(0)->getContentHXBase();
    item->setOnTouchAble(list, HX_TOUCH_HANDLER(HXScrollLayer::onItemTouchAble));
    item->setOnMoving(list, HX_MOVE_HANDLER(HXScrollLayer::onItemMoving));
    item->setOnTouchEnded(list, HX_MOVE_HANDLER(HXScrollLayer::onItemTouchEnded));
    scene->addChild(list);
    touchBegin(1, {100, 100});
    waitMs(400);
    // Holding for 400 ms, longer than the wait that starts a drag-out elsewhere, must leave no
    // action running on the item; asking for the drag-out directly is refused as well.
    EXPECT_EQ(list->getItem(0)->getContentNode()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(list->doItemDragBegan(list->getItem(0)->getContentNode(), nullptr));
    touchMove(1, {40, 100});
    touchEnd(1, {40, 100});
    EXPECT_EQ(along(list), -60);
}

class HXScrollButtons : public HXScrollLayerTouch {
protected:
    void SetUp() override {
        HXScrollLayerTouch::SetUp();
        image("arrow.png", 40, 40);
        HXUtils::addEffect("tap", "tap.wav");
    }
    // Without a parent the buttons become siblings of the list; with one they are added to that
    // node and share its fate. "tap" is the effect name registered in `SetUp`.
    static void showButtons(HXScrollLayer* list, eng::Node* parent = nullptr) {
        list->showScrollButton("arrow.png", "arrow.png", 1, "tap", parent, 0, 0, 0, 0, nullptr,
                               HX_TOUCH_HANDLER(hxtest::ListRecorder::onButton));
    }
    // Visibility of the previous and the next button, in that order. Both must exist, as the
    // getters return null once the buttons are removed.
    static std::pair<bool, bool> shown(const HXScrollLayer* list) {
        return {list->getScrollButtonLeft()->isVisible(), list->getScrollButtonRight()->isVisible()};
    }
    hxtest::SoundState sound;
};

TEST_F(HXScrollButtons, ButtonsShowOnlyWhereTheyLead) {
    struct Case {
        bool horizontal, wrap;
        float page;
        bool previous, next;
    };
    // Page 4 is the last of five. Without wrapping, the first page has no previous button and the
    // last no next one; with wrapping, both stay on at either end.
    const Case cases[] = {
        {true, false, 0, false, true},  {true, false, 1, true, true},  {true, false, 4, true, false},
        {false, false, 0, false, true}, {false, false, 4, true, false}, {true, true, 0, true, true},
        {true, true, 4, true, true},
    };
    for (const Case& c : cases) {
        HXScrollLayer* list = longList(c.horizontal, true);
        list->wrapAround = c.wrap;
        showButtons(list);
        list->showPage(c.page, false, false);
        EXPECT_EQ(shown(list), std::make_pair(c.previous, c.next))
            << "horizontal " << c.horizontal << " wrap " << c.wrap << " page " << c.page;
        list->setVisible(false);
        EXPECT_EQ(shown(list), std::make_pair(false, false)) << "a hidden list hides its buttons";
        list->setVisible(true);
        EXPECT_EQ(shown(list), std::make_pair(c.previous, c.next));
        // The buttons are children of the scene, not of the list, so they are taken away
        // separately.
        list->removeScrollButton();
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(HXScrollButtons, ButtonsTurnPagesWithTheirSound) {
    HXScrollLayer* list = longList(true, true);
    showButtons(list);
    HXSprite* next = list->getScrollButtonRight();
    // The 40-point arrow lies fully inside the window with its edge on the border: 400 - 20 = 380,
    // and 20 on the other side.
    EXPECT_EQ(next->getPosition(), Point(380, 100)) << "at the window's right edge";
    EXPECT_EQ(list->getScrollButtonLeft()->getPosition(), Point(20, 100));
    EXPECT_EQ(next->getParent(), scene) << "beside the list";
    EXPECT_EQ(next->getZOrder(), 9999);
    stroke(1, {380, 100});
    run(0.3);
    EXPECT_EQ(list->getCurrentPage(), 1);
    stroke(1, {20, 100});
    run(0.3);
    EXPECT_EQ(list->getCurrentPage(), 0);
    // The order matters: a press reports the page change first, then the button, and "stopped"
    // only after the scroll has run. Tag -10002 is the next button, -10001 the previous one.
    EXPECT_EQ(lists->events, (std::vector<std::string>{"page 1 0", "button -10002", "stopped", "page 0 1",
                                                       "button -10001", "stopped"}));
    const std::vector<std::string> calls = sound.device->callNames();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "playEffect"), 2);

    HXScrollLayer* column = longList(false, true);
    showButtons(column);
    EXPECT_EQ(column->getScrollButtonLeft()->getPosition(), Point(100, 380)) << "vertical: at the top";
    EXPECT_EQ(column->getScrollButtonRight()->getPosition(), Point(100, 20)) << "and at the bottom";
}

TEST_F(HXScrollButtons, ButtonFieldsClearWhenTheButtonsGo) {
    HXScrollLayer* list = longList(true, true);
    showButtons(list);
    HXSprite* first = list->getScrollButtonLeft();
    showButtons(list);
    EXPECT_EQ(first->getParent(), nullptr) << "asked again: one pair";
    list->removeScrollButton();
    EXPECT_EQ(list->getScrollButtonLeft(), nullptr);
    EXPECT_EQ(list->getScrollButtonRight(), nullptr);
    // Only the list is left in the scene. The two calls after this must cope with having no
    // buttons.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    list->setVisible(true);
    list->removeScrollButton();

    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    showButtons(list, holder);
    EXPECT_EQ(list->getScrollButtonLeft()->getParent(), holder);
    holder->removeFromParentAndCleanup(true);
    // The fields are checked after one frame has run since the parent was removed.
    run(1.0 / 60);
    EXPECT_EQ(list->getScrollButtonLeft(), nullptr) << "their parent went, and they with it";
    list->setVisible(true);
    // These calls have no expectations of their own; they go through fading and page turning with
    // the buttons gone, and the test passes if they get through.
    list->runActionFadeIn(0.1f, 0, true);
    list->runActionFadeOut(0.1f, 0);
    list->showNextPage();
    run(0.3);
}

TEST_F(HXScrollButtons, ButtonsFadeWithTheList) {
    HXScrollLayer* list = longList(true, true);
    showButtons(list);
    list->runActionFadeOut(0.2f, 0);
    run(0.2);
    EXPECT_EQ(list->getScrollButtonRight()->getOpacity(), 0);
    EXPECT_FALSE(list->getScrollButtonLeft()->isVisible());
    list->runActionFadeIn(0.2f, 0, true);
    run(0.2);
    EXPECT_EQ(list->getScrollButtonRight()->getOpacity(), 255);
    // Fading in restores opacity but must not override the page rule: the list is on page 0
    // without wrapping, so the previous button stays hidden.
    EXPECT_FALSE(list->getScrollButtonLeft()->isVisible()) << "still nothing before the first page";
}

}  // namespace
