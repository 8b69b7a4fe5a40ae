#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "tests/toolkit/support/HXTouchTest.h"
#include "toolkit/menu/HXWheelLayer.h"
#include "toolkit/touch/HXLayer.h"

namespace hxtest {
namespace {
using eng::Point;
using eng::RefPtr;

// Writes down the wheel's own tap callback.
class WheelListener : public eng::Ref {
public:
    void onTap(eng::Node* node, void*) { taps.push_back(node->getTag()); }
    std::vector<int> taps;
};

// A wheel over the whole screen, centred on it; each item's content is a
// 40 x 40 clickable layer 200 points out along its holder's x axis.
class HXWheelLayerTest : public HXTouchTest {
protected:
    static constexpr float kRadius = 200;
    static constexpr float kOffset = 30;

    void build(int count, float itemAngle) {
        wheel = RefPtr<HXWheelLayer>::adopt(new HXWheelLayer());
        ASSERT_TRUE(wheel->init());
        centre = Point(eng::Director::shared()->getWinSize().width / 2, eng::Director::shared()->getWinSize().height / 2);
        wheel->setPosition(centre);
        std::vector<RefPtr<HXWheelItem>> items;
        for (int i = 0; i < count; ++i) {
            HXLayer* holder = HXLayer::create();
            HXLayer* content = HXLayer::create();
            content->clickAble = true;
            content->setContentSize({40, 40});
            content->setIgnoreAnchorPointForPosition(false);
            content->setPosition(holder->getContentSize().width / 2 + kRadius, holder->getContentSize().height / 2);
            holder->addChild(content);
            items.push_back(HXWheelItem::create(holder, content));
        }
        ASSERT_TRUE(wheel->initWithItems(items, itemAngle, 180, {200, 100, 50}, kOffset));
        listener = RefPtr<WheelListener>::adopt(new WheelListener());
        wheel->setOnClick(listener.get(), ENG_CALLFUNC_ND(WheelListener::onTap));
        scene->addChild(wheel.get());
    }

    // Where an item's content shows on the screen now.
    Point contentOnScreen(int index) const {
        eng::Node* content = wheel->getItem(index)->getContent()->nodeInstance();
        return content->convertToWorldSpace({20, 20});
    }
    // The point on the screen at `degrees` around the wheel (0 up, clockwise).
    Point around(float degrees) const {
        const float r = (90 - degrees) * static_cast<float>(M_PI) / 180;
        return centre + Point(std::cos(r), std::sin(r)) * kRadius;
    }
    void tap(int index) {
        const Point at = contentOnScreen(index);
        touchBegin(1, at);
        touchEnd(1, at);
    }
    // Ends a drag as the mix-in would, after `ms` with a sideways movement.
    void endDrag(int64_t ms, float deltaX) {
        HXMoveEvent event;
        event.elapsed = ms;
        event.deltaX = deltaX;
        wheel->doEventMoveEnded(wheel.get(), &event);
    }
    static void settle() { stepFrames(30); }
    static void expectAt(HXBase* content, const Point& at) {
        EXPECT_NEAR(content->nodeInstance()->getPositionX(), at.x, 1e-3);
        EXPECT_NEAR(content->nodeInstance()->getPositionY(), at.y, 1e-3);
    }

    RefPtr<HXWheelLayer> wheel;
    RefPtr<WheelListener> listener;
    Point centre;
};

TEST_F(HXWheelLayerTest, ADragEndCoastsAndStopsInsideTheRange) {
    build(5, 30);
    EXPECT_FLOAT_EQ(wheel->getRotationRange(), 120);
    struct Case {
        float at;
        int64_t ms;
        float deltaX, ends;
    };
    for (const Case& c : std::vector<Case>{{20, 500, 0, 0},        // past the first item
                                           {-150, 500, 0, -120},   // past the last
                                           {-50.7f, 500, 0, -50},  // whole degrees
                                           {-50, 200, 100, -40},   // a swipe: 100 / 200 ms x 20
                                           {-50, 200, -100, -60},
                                           {-50, 300, 100, -50},   // too slow for a swipe
                                           {-50, 200, 30, -50},    // too short
                                           {-50, 0, 31, 0},        // thrown to the end
                                           {-50, 0, -31, -120}}) {
        wheel->rotateTo(c.at, false, 0);
        endDrag(c.ms, c.deltaX);
        EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), c.ends) << c.at << " " << c.ms << " " << c.deltaX;
        settle();
        EXPECT_NEAR(wheel->getRotation(), HXWheelLayer::normalRotate(c.ends), 1e-3) << c.at;
    }
}

TEST_F(HXWheelLayerTest, ADragOfNoTimeCountsAsOneMillisecond) {
    // A long wheel, so that the throw does not reach its end.
    build(100, 10);
    wheel->rotateTo(-900, false, 0);
    endDrag(0, 40);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -900 + 40 * 20);
}

TEST_F(HXWheelLayerTest, TheFingerTurnsTheWheelAboutItsCentreWithoutMovingIt) {
    build(5, 30);
    // Down on item 0 at the top, round to the left: a quarter turn back.
    touchBegin(1, contentOnScreen(0));
    waitMs(100);
    touchMove(1, around(-45));
    EXPECT_NEAR(wheel->getCurrentRotate(), -45, 0.5);
    waitMs(400);
    touchMove(1, around(-90));
    EXPECT_NEAR(wheel->getRotation(), -90, 0.5);
    EXPECT_EQ(wheel->getPosition(), centre);
    touchEnd(1, around(-90));
    settle();
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -90);
    EXPECT_NEAR(wheel->getRotation(), -90, 1e-3);
    // Item 3 points up now.
    EXPECT_NEAR(contentOnScreen(3).x, centre.x, 0.5);
    EXPECT_GT(contentOnScreen(3).y, centre.y);
    EXPECT_TRUE(listener->taps.empty());

    // Across the direction to the right the logical rotation jumps a turn
    // while the wheel shows the same; the limit at the end applies to it.
    wheel->setCustomizeTouchRect(eng::Rect(0, 0, 1363, 768), false);
    touchBegin(1, around(85));
    waitMs(400);
    touchMove(1, around(95));
    EXPECT_NEAR(wheel->getCurrentRotate(), -90 + 10 - 360, 0.5);
    EXPECT_NEAR(wheel->getRotation(), -90 + 10, 0.5);
    waitMs(400);
    touchEnd(1, around(95));
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -120);
}

TEST_F(HXWheelLayerTest, TappingAnItemTurnsItUpSlidesItOutAndReportsIt) {
    build(5, 40);
    HXBase* third = wheel->getItem(3)->getContent();
    HXBase* first = wheel->getItem(1)->getContent();
    const Point thirdHome = third->getSavedPosition();
    EXPECT_EQ(third->pressOpacity, 180);

    tap(3);
    EXPECT_EQ(wheel->getSelectedItem(), 3);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -120);
    stepFrames(9);  // 0.15 s of the 0.3 s turn
    EXPECT_GT(wheel->getRotation(), -119);
    settle();
    EXPECT_NEAR(wheel->getRotation(), -120, 1e-3);
    expectAt(third, thirdHome + Point(kOffset, 0));
    EXPECT_NEAR(contentOnScreen(3).x, centre.x, 0.5);
    EXPECT_EQ(listener->taps, (std::vector<int>{3}));

    tap(1);
    EXPECT_EQ(wheel->getPrevSelectedItem(), 3);
    stepFrames(13);  // 0.2 s: back home; item 1 is still on its way out
    expectAt(third, thirdHome);
    EXPECT_LT(first->nodeInstance()->getPositionX(), first->getSavedPosition().x + kOffset - 1);
    settle();
    expectAt(first, first->getSavedPosition() + Point(kOffset, 0));
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -40);
    EXPECT_EQ(listener->taps, (std::vector<int>{3, 1}));

    // Out of range: only the selected one slides back.
    wheel->setSelectedItem(7);
    settle();
    expectAt(first, first->getSavedPosition());
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -40);
}

TEST_F(HXWheelLayerTest, OnlyItemsWithinHalfATurnOfTheTopShow) {
    build(7, 60);
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < wheel->getItemCount(); ++i) {
            const bool holder = wheel->getItem(i)->getLayer()->isVisible();
            EXPECT_EQ(holder, wheel->getItem(i)->getContent()->nodeInstance()->isVisible()) << i;
            if (holder) out.push_back(i);
        }
        return out;
    };
    // Item 6 is a full turn from item 0.
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3}));
    wheel->rotateTo(-180, false, 0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    wheel->rotateTo(-300, false, 0);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(HXWheelLayerTest, AnEmptyWheelHasNothingToTurnTo) {
    build(0, 30);
    EXPECT_FLOAT_EQ(wheel->getRotationRange(), 0);
    EXPECT_EQ(wheel->getItem(0), nullptr);
    wheel->setSelectedItem(0);
    endDrag(100, 100);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), 0);
}

}  // namespace
}  // namespace hxtest
