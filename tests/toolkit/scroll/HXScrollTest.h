#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/containers/Array.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/scroll/HXHScrollLayer.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace hxtest {

// Writes down what a scroll list reports, as "page 2 1", "stopped",
// "click 3" (the item's tag), "dragbegan 3" and the like.
class ListRecorder : public eng::Ref {
public:
    static ListRecorder* create() { return eng::autoreleased(new ListRecorder()); }

    void listenTo(HXScrollLayer* list) {
        list->setOnPageChange(this, HX_PAGE_CHANGE_HANDLER(ListRecorder::onPage));
        list->setOnScrollStoped(this, HX_SCROLL_HANDLER(ListRecorder::onStopped));
        list->setOnClick(this, HX_TOUCH_HANDLER(ListRecorder::onClick));
        list->setOnDragBegan(this, HX_TOUCH_CHECK(ListRecorder::onDragBegan));
        list->setOnDragMoving(this, HX_MOVE_HANDLER(ListRecorder::onDragMoving));
        list->setOnDragEnded(this, HX_MOVE_HANDLER(ListRecorder::onDragEnded));
    }
    void onPage(eng::Node*, int now, int before) { note("page " + std::to_string(now) + " " + std::to_string(before)); }
    void onStopped(eng::Node*) { note("stopped"); }
    void onClick(eng::Node* item, eng::Touch*) { note("click", item); }
    void onButton(eng::Node* button, eng::Touch*) { note("button", button); }
    bool onDragBegan(eng::Node* item, eng::Touch*) {
        note("dragbegan", item);
        return allowDrag;
    }
    void onDragMoving(eng::Node* item, HXMoveEvent*) { note("dragmoving", item); }
    void onDragEnded(eng::Node* item, HXMoveEvent*) { note("dragended", item); }

    // The events of one kind, in order.
    std::vector<std::string> only(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            if (e == kind || e.rfind(kind + " ", 0) == 0) out.push_back(e);
        }
        return out;
    }
    size_t count(const std::string& kind) const { return only(kind).size(); }

    std::vector<std::string> events;
    bool allowDrag = true;

private:
    void note(const std::string& text, const eng::Node* node = nullptr) {
        events.push_back(node ? text + " " + std::to_string(node->getTag()) : text);
    }
};

// A running scene with images, a list recorder and builders of lists of
// square cells ("cell.png", 100 x 100, anchored at their centre).
class HXScrollTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("cell.png", 100, 100);
        lists = ListRecorder::create();
        lists->retain();
    }
    void TearDown() override {
        lists->release();
        HXImageTest::TearDown();
    }

    // `count` cells in slots of `slot` square; across the list they sit at 100.
    static eng::Array* cells(int count, float slot, bool lazy = false) {
        return HXScrollItem::itemsSpriteWithFileVector(std::vector<std::string>(count, "cell.png"), lazy, 100, 100,
                                                       1, slot, slot);
    }

    struct ListSetup {
        bool pageMode = true;
        bool lazy = false;
        float spacing = 0;
        bool clickable = false;
        bool selectAble = false;
        bool dragAble = false;
        bool touchRects = false;
    };
    // A list of the items in the window, filled before it enters the scene.
    template <class List>
    List* makeList(eng::Array* items, const eng::Rect& window, const ListSetup& setup) {
        auto* list = eng::autoreleased(new List());
        list->init();
        list->pageMode = setup.pageMode;
        list->selectAble = setup.selectAble;
        list->initWithItems(items, window, nullptr, setup.lazy, nullptr, nullptr, 255, eng::Color3B::white(),
                            setup.clickable, setup.touchRects, true, setup.spacing, setup.dragAble);
        lists->listenTo(list);
        return list;
    }
    template <class List>
    List* addList(eng::Array* items, const eng::Rect& window, const ListSetup& setup) {
        List* list = makeList<List>(items, window, setup);
        scene->addChild(list);
        lists->events.clear();
        return list;
    }

    // A finger down at `from` that, `ms` milliseconds later, moves by
    // `delta` in steps of at most 20 points and lifts.
    static void drag(const eng::Point& from, const eng::Point& delta, double ms) {
        touchBegin(1, from);
        waitMs(ms);
        const int steps = std::max(1, static_cast<int>(std::max(std::fabs(delta.x), std::fabs(delta.y)) / 20));
        for (int i = 1; i <= steps; ++i) touchMove(1, from + delta * (static_cast<float>(i) / steps));
        touchEnd(1, from + delta);
    }
    // Runs `seconds` of frames at 60 per second.
    static void run(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60)), 1.0 / 60); }

    ListRecorder* lists = nullptr;
};

}  // namespace hxtest
