#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs an interval action along an easing curve: the inner action is handed
// the eased progress in place of the plain one, over the same duration.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    explicit ActionEase(ActionInterval* inner);
    // Null (with a log line) refuses to build an easing.
    static bool acceptsInner(const ActionInterval* inner);
    // A parameter out of its range falls back, with a log line, to a sound
    // one: the default period, or a rate of 1 (no easing).
    static float checkedParameter(EaseParameter kind, float parameter);

    RefPtr<ActionInterval> m_inner;
};

// An easing along one of the named curves (see EaseCurve); the aliases below
// name each one.
template <EaseCurve Curve>
class EaseAction final : public ActionEase {
public:
    static constexpr EaseParameter kParameter = easeParameterOf(Curve);

    static EaseAction* create(ActionInterval* inner)
        requires(kParameter != EaseParameter::Rate)
    {
        return make(inner, kParameter == EaseParameter::Period ? kDefaultElasticPeriod : 0);
    }
    // The period of an elastic curve, or the rate of a rate curve.
    static EaseAction* create(ActionInterval* inner, float parameter)
        requires(kParameter != EaseParameter::None)
    {
        return make(inner, parameter);
    }

    float getParameter() const { return m_parameter; }

    void update(float t) override { m_inner->update(easeValue(Curve, t, m_parameter)); }

    EaseAction* copy() const override { return make(m_inner->copy(), m_parameter); }
    ActionEase* reverse() const override {
        return EaseAction<mirroredEaseCurve(Curve)>::make(m_inner->reverse(), m_parameter);
    }

private:
    template <EaseCurve>
    friend class EaseAction;

    EaseAction(ActionInterval* inner, float parameter) : ActionEase(inner), m_parameter(parameter) {}

    static EaseAction* make(ActionInterval* inner, float parameter) {
        if (!acceptsInner(inner)) return nullptr;
        return autoreleased(new EaseAction(inner, checkedParameter(kParameter, parameter)));
    }

    float m_parameter;
};

using EaseSineIn = EaseAction<EaseCurve::SineIn>;
using EaseSineOut = EaseAction<EaseCurve::SineOut>;
using EaseSineInOut = EaseAction<EaseCurve::SineInOut>;
using EaseQuadraticIn = EaseAction<EaseCurve::QuadraticIn>;
using EaseQuadraticOut = EaseAction<EaseCurve::QuadraticOut>;
using EaseQuadraticInOut = EaseAction<EaseCurve::QuadraticInOut>;
using EaseCubicIn = EaseAction<EaseCurve::CubicIn>;
using EaseCubicOut = EaseAction<EaseCurve::CubicOut>;
using EaseCubicInOut = EaseAction<EaseCurve::CubicInOut>;
using EaseQuarticIn = EaseAction<EaseCurve::QuarticIn>;
using EaseQuarticOut = EaseAction<EaseCurve::QuarticOut>;
using EaseQuarticInOut = EaseAction<EaseCurve::QuarticInOut>;
using EaseQuinticIn = EaseAction<EaseCurve::QuinticIn>;
using EaseQuinticOut = EaseAction<EaseCurve::QuinticOut>;
using EaseQuinticInOut = EaseAction<EaseCurve::QuinticInOut>;
using EaseExponentialIn = EaseAction<EaseCurve::ExponentialIn>;
using EaseExponentialOut = EaseAction<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = EaseAction<EaseCurve::ExponentialInOut>;
using EaseCircularIn = EaseAction<EaseCurve::CircularIn>;
using EaseCircularOut = EaseAction<EaseCurve::CircularOut>;
using EaseCircularInOut = EaseAction<EaseCurve::CircularInOut>;
using EaseElasticIn = EaseAction<EaseCurve::ElasticIn>;
using EaseElasticOut = EaseAction<EaseCurve::ElasticOut>;
using EaseElasticInOut = EaseAction<EaseCurve::ElasticInOut>;
using EaseBackIn = EaseAction<EaseCurve::BackIn>;
using EaseBackOut = EaseAction<EaseCurve::BackOut>;
using EaseBackInOut = EaseAction<EaseCurve::BackInOut>;
using EaseBounceIn = EaseAction<EaseCurve::BounceIn>;
using EaseBounceOut = EaseAction<EaseCurve::BounceOut>;
using EaseBounceInOut = EaseAction<EaseCurve::BounceInOut>;
// t^rate, t^(1/rate), and the two halves joined.
using EaseIn = EaseAction<EaseCurve::RateIn>;
using EaseOut = EaseAction<EaseCurve::RateOut>;
using EaseInOut = EaseAction<EaseCurve::RateInOut>;

// An easing along a cubic Bezier polynomial of four coefficients:
// eased(t) = (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d.
class EaseCubicBezier final : public ActionEase {
public:
    static EaseCubicBezier* create(ActionInterval* inner, float a, float b, float c, float d);

    void update(float t) override;
    EaseCubicBezier* copy() const override;
    // The mirrored curve: coefficients 1-d, 1-c, 1-b, 1-a.
    EaseCubicBezier* reverse() const override;

private:
    EaseCubicBezier(ActionInterval* inner, float a, float b, float c, float d);

    float m_a, m_b, m_c, m_d;
};

}  // namespace eng
