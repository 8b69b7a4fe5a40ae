#pragma once

namespace eng {

// The easing curves: each maps progress t in [0, 1] onto eased progress,
// 0 at 0 and 1 at 1. Elastic and back curves leave [0, 1] on the way.
enum class EaseCurve {
    SineIn, SineOut, SineInOut,
    QuadraticIn, QuadraticOut, QuadraticInOut,
    CubicIn, CubicOut, CubicInOut,
    QuarticIn, QuarticOut, QuarticInOut,
    QuinticIn, QuinticOut, QuinticInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    CircularIn, CircularOut, CircularInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    RateIn, RateOut, RateInOut,
};

// What the curve's one parameter means: elastic curves take a period (with
// a default); rate curves take the power of t (t^rate in, t^(1/rate) out),
// which must be given.
enum class EaseParameter { None, Period, Rate };

constexpr EaseParameter easeParameterOf(EaseCurve curve) {
    if (curve >= EaseCurve::RateIn) return EaseParameter::Rate;
    if (curve >= EaseCurve::ElasticIn && curve <= EaseCurve::ElasticInOut) return EaseParameter::Period;
    return EaseParameter::None;
}

constexpr float kDefaultElasticPeriod = 0.3f;

// The curve that runs this one backwards in time, f'(t) = 1 - f(1 - t): in
// and out curves swap, in-out curves mirror onto themselves. (Rate curves
// only come close: their out curve is t^(1/rate), not 1 - (1-t)^rate.)
constexpr EaseCurve mirroredEaseCurve(EaseCurve curve) {
    // Each family lists in, out, in-out.
    const int index = static_cast<int>(curve);
    switch (index % 3) {
        case 0: return static_cast<EaseCurve>(index + 1);
        case 1: return static_cast<EaseCurve>(index - 1);
        default: return curve;
    }
}

float easeValue(EaseCurve curve, float t, float parameter);

// The cubic Bezier polynomial with coefficients a, b, c, d at t:
// (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d.
float cubicBezier(float a, float b, float c, float d, float t);

}  // namespace eng
