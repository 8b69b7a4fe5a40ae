// The waffles' nearness test: a's point at fractions of its world
// rectangle against b's, within a quarter of b's width plus height.
#include <gtest/gtest.h>

#include "activities/activities2/p009/P009_001.h"
#include "engine/node/Scene.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

class NearnessTest : public ActivityTest {
protected:
    // A sprite of that size with its lower-left corner at `corner`, scaled.
    static HXSprite* box(const eng::Point& corner, const eng::Size& size, float scale = 1) {
        HXSprite* sprite = HXSprite::create();
        sprite->setContentSize(size);
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(scale);
        sprite->setPosition(corner);
        eng::Director::shared()->getRunningScene()->addChild(sprite);
        return sprite;
    }
};

TEST_F(NearnessTest, APointIsNearWhenCloserThanAQuarterOfTheSecondRectanglesWidthPlusHeight) {
    // b is 100 x 60 at (500, 300): its centre (550, 330), a radius of 40.
    HXSprite* b = box({500, 300}, {100, 60});
    const eng::Point centre(0.5f, 0.5f);
    const struct {
        const char* what;
        eng::Point aCorner;
        eng::Size aSize;
        eng::Point p;
        eng::Point q;
        bool near;
    } cases[] = {
        {"on the centre", {540, 320}, {20, 20}, centre, centre, true},
        {"39 to the right", {579, 320}, {20, 20}, centre, centre, true},
        {"exactly 40 to the right", {580, 320}, {20, 20}, centre, centre, false},
        {"exactly 40 below", {540, 280}, {20, 20}, centre, centre, false},
        {"40 away on the diagonal (24, 32)", {564, 352}, {20, 20}, centre, centre, false},
        {"a large item judged by its one point", {100, 100}, {600, 600}, {0.75f, 230.0f / 600}, centre, true},
        {"a large item whose point is 45 away", {100, 100}, {600, 600}, {0.75f + 45.0f / 600, 230.0f / 600}, centre, false},
        {"a's lower-left corner on b's upper-right", {600, 360}, {300, 300}, {0, 0}, {1, 1}, true},
        {"a's upper-right part on b's centre", {480, 270}, {100, 100}, {0.7f, 0.6f}, centre, true},
    };
    for (const auto& c : cases) {
        HXSprite* a = box(c.aCorner, c.aSize);
        EXPECT_EQ(P009_001::isSpriteNearEnough(a, b, c.p, c.q), c.near) << c.what;
        a->removeFromParent();
    }
}

TEST_F(NearnessTest, OnlyTheSecondRectangleInTheWorldSetsTheRadius) {
    HXSprite* small = box({500, 300}, {20, 20});
    HXSprite* wide = box({300, 100}, {400, 400});
    // 100 from the small box's centre: far for it, near for the wide one.
    HXSprite* a = box({600, 300}, {20, 20});
    EXPECT_FALSE(P009_001::isSpriteNearEnough(a, small, {0.5f, 0.5f}, {0.5f, 0.5f}));
    EXPECT_TRUE(P009_001::isSpriteNearEnough(small, wide, {0.5f, 0.5f}, {0.5f, 0.5f}));
    EXPECT_FALSE(P009_001::isSpriteNearEnough(wide, small, {0.5f, 0.5f}, {0.5f, 0.5f}))
        << "the same two the other way round";
    // Scaled by 3 in the world, the small box reaches 30 points.
    HXSprite* scaled = box({500, 300}, {20, 20}, 3);
    HXSprite* beside = box({545, 320}, {20, 20});
    EXPECT_TRUE(P009_001::isSpriteNearEnough(beside, scaled, {0.5f, 0.5f}, {0.5f, 0.5f}));
    EXPECT_FALSE(P009_001::isSpriteNearEnough(a, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}));
    EXPECT_FALSE(P009_001::isSpriteNearEnough(nullptr, a, {0.5f, 0.5f}, {0.5f, 0.5f}));
}

}  // namespace
}  // namespace activitytest
