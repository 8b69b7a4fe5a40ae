/*
 * Pins down the edge rules of rectangles and the order in which joined transforms act on a point.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::Point;
using eng::Rect;

TEST(Rect, ContainmentIncludesEdges) {
    // Origin plus size puts the far corner at (110, 70), which still counts as inside.
    const Rect r(10, 20, 100, 50);
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{110, 70}, true}, {{60, 45}, true}, {{9.99f, 45}, false}, {{60, 70.01f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, UnionAndIntersection) {
    const Rect a(0, 0, 10, 10);
    const Rect b(5, -5, 10, 10);
    EXPECT_EQ(a.unionWithRect(b), Rect(0, -5, 15, 15));
    EXPECT_EQ(a.intersection(b), Rect(5, 0, 5, 5));
    EXPECT_TRUE(a.intersectsRect(b));
    // Rectangles that do not meet give the default rectangle, not one with a negative size.
    EXPECT_EQ(a.intersection(Rect(20, 20, 1, 1)), Rect());
    EXPECT_FALSE(a.intersectsRect(Rect(20, 20, 1, 1)));
}

TEST(AffineTransform, ConcatAppliesLeftFirstAndInvertsBack) {
    const AffineTransform scale = AffineTransform::scaling(2, 3);
    const AffineTransform move = AffineTransform::translation(5, 7);
    // Scaling first gives (2, 3) and the move then gives (7, 10); the other order would give (12,
    // 24).
    const Point p = scale.concat(move).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 10);
    const AffineTransform t = AffineTransform::rotation(0.7f).concat(scale).concat(move);
    const Point back = t.inverted().apply(t.apply({3, -4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, -4, 1e-4);
}

}  // namespace
