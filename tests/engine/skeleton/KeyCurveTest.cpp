#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/KeyCurve.h"

namespace {

struct Controls {
    float cx1, cy1, cx2, cy2;
};

// The bezier's y where its x is `percent`, solved by halving in double
// precision: what the curve must give, however it gets there.
double reference(const Controls& c, double percent) {
    const auto at = [](double p1, double p2, double s) {
        const double t = 1 - s;
        return 3 * t * t * s * p1 + 3 * t * s * s * p2 + s * s * s;
    };
    double low = 0, high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (at(c.cx1, c.cx2, mid) < percent ? low : high) = mid;
    }
    return at(c.cy1, c.cy2, (low + high) / 2);
}

TEST(KeyCurve, ABezierGivesItsValueAtEveryTimeOfTheSpan) {
    const Controls cases[] = {
        {0.25f, 0, 0.75f, 1},  // ease in and out
        {0.5f, 0, 0.5f, 1},
        {0, 0, 1, 1},          // flat at both ends: no slope to follow there
        {1, 0, 0, 1},          // steep in the middle
        {0, 1, 1, 0},          // overshoots its keys in value
        {0.9f, -0.5f, 0.1f, 1.5f},
        {0.01f, 0.2f, 0.02f, 0.9f},  // nearly all its time in the first segment
    };
    for (const Controls& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx1 << " " << c.cy1 << " " << c.cx2 << " " << c.cy2);
        const eng::KeyCurve curve = eng::KeyCurve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
        EXPECT_NEAR(curve.apply(0), 0, 1e-6);
        EXPECT_NEAR(curve.apply(1), 1, 1e-5);
        for (int i = 1; i < 200; ++i) {
            const double percent = i / 200.0;
            EXPECT_NEAR(curve.apply(static_cast<float>(percent)), reference(c, percent), 2e-4) << percent;
        }
    }
}

TEST(KeyCurve, LinearFollowsTimeSteppedHoldsAndTimeOutsideTheSpanIsClamped) {
    EXPECT_FLOAT_EQ(eng::KeyCurve::linear().apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(eng::KeyCurve::stepped().apply(0.7f), 0);
    const eng::KeyCurve curve = eng::KeyCurve::bezier(0.25f, 0, 0.75f, 1);
    EXPECT_NEAR(curve.apply(-0.5f), 0, 1e-6);
    EXPECT_NEAR(curve.apply(1.5f), 1, 1e-5);
    // Control x outside [0, 1] is clamped, so time never runs backwards.
    const eng::KeyCurve wild = eng::KeyCurve::bezier(-2, 0, 3, 1);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const float y = wild.apply(static_cast<float>(i) / 100);
        EXPECT_GE(y, last - 1e-5f) << i;
        last = y;
    }
}

}  // namespace
