/*
 * Checks easing curves as plain functions of t first, then as actions that move a real node. For
 * the curves no frames are run: an eased action is started on the fixture's node and updated at a
 * chosen t, and the Probe inside it tells which value came through. The other tests reverse eased
 * moves, let one play frame by frame, and hand bad parameters or a null inner action to the create
 * functions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "tests/engine/actions/ActionTestKit.h"

namespace {

using namespace eng;
using actiontest::Probe;

class Easing : public actiontest::ActionsTest {
protected:
    // What the eased action hands its inner action at t.
    float easedAt(ActionInterval* ease, Probe* inner, float t) {
        // Starting afresh before each update lets one eased action be sampled at several points in
        // a row; no frame time takes part.
        ease->startWithTarget(node);
        ease->update(t);
        return inner->last();
    }
};

using EaseMaker = std::function<ActionInterval*(ActionInterval*)>;

// Wraps a curve class in a function from inner action to eased action, so that different classes
// fit one column of the table. Nothing is created until the row is run.
template <class E>
EaseMaker plain() {
    return [](ActionInterval* inner) { return E::create(inner); };
}

template <class E>
EaseMaker with(float parameter) {
    // The parameter is captured by value, because the returned function is called after with() has
    // ended.
    return [parameter](ActionInterval* inner) { return E::create(inner, parameter); };
}

// Values worked out from each curve's formula at t = 0, 0.25, 0.5 and 1.
TEST_F(Easing, EveryCurveAtItsQuarterPoints) {
    struct Case {
        const char* name;
        EaseMaker make;
        float at0, at25, at50, at1;
    };
    // Many values follow from one another. An out curve is the in curve mirrored, 1 - in(1 - t):
    // cubic out at 0.25 is 1 - 0.75^3 = 0.578125. An in-out curve begins as the in curve at double
    // speed and half height: cubic in-out at 0.25 is 0.5^3 / 2 = 0.0625. Rate out, being
    // t^(1/rate), and back in-out, with its larger s, do not fit this.
    const Case cases[] = {
        {"sine in", plain<EaseSineIn>(), 0, 0.0761205f, 0.2928932f, 1},       // 1 - cos(t pi/2)
        {"sine out", plain<EaseSineOut>(), 0, 0.3826834f, 0.7071068f, 1},     // sin(t pi/2)
        {"sine in-out", plain<EaseSineInOut>(), 0, 0.1464466f, 0.5f, 1},      // (1 - cos(t pi)) / 2
        {"quadratic in", plain<EaseQuadraticIn>(), 0, 0.0625f, 0.25f, 1},
        {"quadratic out", plain<EaseQuadraticOut>(), 0, 0.4375f, 0.75f, 1},   // 1 - (1-t)^2
        {"quadratic in-out", plain<EaseQuadraticInOut>(), 0, 0.125f, 0.5f, 1},  // (2t)^2 / 2
        {"cubic in", plain<EaseCubicIn>(), 0, 0.015625f, 0.125f, 1},
        {"cubic out", plain<EaseCubicOut>(), 0, 0.578125f, 0.875f, 1},
        {"cubic in-out", plain<EaseCubicInOut>(), 0, 0.0625f, 0.5f, 1},
        {"quartic in", plain<EaseQuarticIn>(), 0, 0.00390625f, 0.0625f, 1},
        {"quartic out", plain<EaseQuarticOut>(), 0, 0.68359375f, 0.9375f, 1},
        {"quartic in-out", plain<EaseQuarticInOut>(), 0, 0.03125f, 0.5f, 1},
        {"quintic in", plain<EaseQuinticIn>(), 0, 0.0009765625f, 0.03125f, 1},
        {"quintic out", plain<EaseQuinticOut>(), 0, 0.7626953f, 0.96875f, 1},
        {"quintic in-out", plain<EaseQuinticInOut>(), 0, 0.015625f, 0.5f, 1},
        {"exponential in", plain<EaseExponentialIn>(), 0, 0.0055243f, 0.03125f, 1},   // 2^(10(t-1))
        {"exponential out", plain<EaseExponentialOut>(), 0, 0.8232233f, 0.96875f, 1},  // 1 - 2^(-10t)
        {"exponential in-out", plain<EaseExponentialInOut>(), 0, 0.015625f, 0.5f, 1},
        {"circular in", plain<EaseCircularIn>(), 0, 0.0317542f, 0.1339746f, 1},  // 1 - sqrt(1 - t^2)
        {"circular out", plain<EaseCircularOut>(), 0, 0.6614378f, 0.8660254f, 1},
        {"circular in-out", plain<EaseCircularInOut>(), 0, 0.0669873f, 0.5f, 1},
        // -2^(10(t-1)) sin((t-1-p/4) 2pi/p), period 0.3: the sine is 1 at 0.25 and 1/2 at 0.5.
        {"elastic in", plain<EaseElasticIn>(), 0, -0.0055243f, -0.015625f, 1},
        {"elastic out", plain<EaseElasticOut>(), 0, 0.9116117f, 1.015625f, 1},
        {"elastic in-out", plain<EaseElasticInOut>(), 0, -0.0078125f, 0.5f, 1},
        {"elastic in, period 0.5", with<EaseElasticIn>(0.5f), 0, -0.0055243f, 0.03125f, 1},
        // t^2 ((s+1)t - s), s = 1.70158; in-out with s x 1.525.
        {"back in", plain<EaseBackIn>(), 0, -0.0641366f, -0.0876975f, 1},
        {"back out", plain<EaseBackOut>(), 0, 0.8174097f, 1.0876975f, 1},
        {"back in-out", plain<EaseBackInOut>(), 0, -0.0996818f, 0.5f, 1},
        // 7.5625 t^2 on the first arc; 7.5625 (t - 1.5/2.75)^2 + 0.75 on the second.
        {"bounce in", plain<EaseBounceIn>(), 0, 0.0273438f, 0.234375f, 1},
        {"bounce out", plain<EaseBounceOut>(), 0, 0.4726563f, 0.765625f, 1},
        {"bounce in-out", plain<EaseBounceInOut>(), 0, 0.1171875f, 0.5f, 1},
        {"rate in 2", with<EaseIn>(2), 0, 0.0625f, 0.25f, 1},    // t^rate
        {"rate out 2", with<EaseOut>(2), 0, 0.5f, 0.7071068f, 1},  // t^(1/rate)
        {"rate in-out 3", with<EaseInOut>(3), 0, 0.0625f, 0.5f, 1},
        // (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d with 0, 0.1, 1.2, 1.
        {"cubic bezier", [](ActionInterval* inner) { return EaseCubicBezier::create(inner, 0, 0.1f, 1.2f, 1); },
         0, 0.2265625f, 0.6125f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* inner = newProbe(2);
        ActionInterval* ease = c.make(inner);
        // A null ends the whole test, later rows included, since the lines below use the pointer.
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 2);
        EXPECT_NEAR(easedAt(ease, inner, 0), c.at0, 1e-6);
        EXPECT_NEAR(easedAt(ease, inner, 0.25f), c.at25, 2e-6);
        EXPECT_NEAR(easedAt(ease, inner, 0.5f), c.at50, 2e-6);
        // Exactly on the end, so an eased move lands on its point.
        EXPECT_EQ(easedAt(ease, inner, 1), c.at1);
    }
}

TEST_F(Easing, ReverseRunsTheMirroredCurveOverTheReversedAction) {
    // f'(t) = 1 - f(1 - t): a back-in eased move-by reversed is a back-out
    // eased move-by the other way.
    ActionInterval* forward = EaseBackIn::create(MoveBy::create(1, {100, 0}));
    // The cast gives null unless reversing the in curve yields the matching out curve.
    auto* back = dynamic_cast<EaseBackOut*>(forward->reverse());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(dynamic_cast<MoveBy*>(back->getInnerAction()), nullptr);
    // The node is put where the forward move would have ended, before the reversed one starts.
    // Back-out is 1.0876975 at 0.5, so the reversed offset of -100 takes x from 100 to about
    // -8.77, past its goal of 0.
    node->setPosition(100, 0);
    back->startWithTarget(node);
    back->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100 - 108.76975f, 1e-3);

    // The Bezier curve mirrors into coefficients 1-d, 1-c, 1-b, 1-a:
    // 1 - f(0.75) for 0, 0.1, 1.2, 1 is 0.0578125.
    auto* curve = EaseCubicBezier::create(MoveBy::create(1, {1000, 0}), 0, 0.1f, 1.2f, 1)->reverse();
    // The mirrored coefficients are 0, -0.2, 0.9 and 1. At 0.25 they give -0.084375 + 0.1265625 +
    // 0.015625 = 0.0578125, times the reversed offset of -1000.
    node->setPosition(0, 0);
    curve->startWithTarget(node);
    curve->update(0.25f);
    EXPECT_NEAR(node->getPositionX(), -57.8125f, 1e-3);
}

TEST_F(Easing, EasedActionRunsOverItsInnerDurationAndEndsOnTheTarget) {
    node->setPosition(0, 0);
    node->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {200, 0})));
    // Fifteen frames are half of the 0.5 s. Elastic-out is 1.015625 there, which puts x near 203.
    stepFrames(15);
    EXPECT_GT(node->getPositionX(), 200);  // overshoots on the way
    stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 200);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Easing, ParametersOutOfRangeFallBackAndMissingActionsGiveNull) {
    LogCapture log;
    EXPECT_FLOAT_EQ(EaseElasticIn::create(newProbe(1), 0)->getParameter(), kDefaultElasticPeriod);
    // At rate 1 the curve t^rate is t itself, so a rate out of range leaves the motion linear.
    EXPECT_FLOAT_EQ(EaseIn::create(newProbe(1), -2)->getParameter(), 1);
    EXPECT_TRUE(log.contains("not above 0"));
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseCubicBezier::create(nullptr, 0, 0, 1, 1), nullptr);
}

}  // namespace
