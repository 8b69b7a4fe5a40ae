#include "engine/actions/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back curves swing past their ends.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve swings as far in each half as the plain ones do.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Runs an in curve on the first half and its mirror on the second.
template <class In>
float inOut(float t, In in) {
    if (t < 0.5f) return in(2 * t) / 2;
    return 1 - in(2 - 2 * t) / 2;
}

float power(float t, float exponent) { return std::pow(t, exponent); }

float exponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }

float circularIn(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (period <= 0) period = kDefaultElasticPeriod;
    // A sine wave of the period, growing as 2^(10(t-1)) towards the end, that
    // starts a quarter period early so that it meets 1 at t = 1.
    const float shift = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

float backIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

// Four parabolic arcs, each lower than the one before, the last landing at 1.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

// Every out curve is the mirror of its in curve.
template <class In>
float out(float t, In in) {
    return 1 - in(1 - t);
}

}  // namespace

float easeValue(EaseCurve curve, float t, float parameter) {
    // Exactly on the ends, whatever rounding the formulas carry.
    if (t == 0 || t == 1) return t;
    auto powerOf = [](float exponent) { return [exponent](float x) { return power(x, exponent); }; };
    switch (curve) {
        case EaseCurve::SineIn: return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut: return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut: return (1 - std::cos(t * kPi)) / 2;
        case EaseCurve::QuadraticIn: return t * t;
        case EaseCurve::QuadraticOut: return out(t, powerOf(2));
        case EaseCurve::QuadraticInOut: return inOut(t, powerOf(2));
        case EaseCurve::CubicIn: return t * t * t;
        case EaseCurve::CubicOut: return out(t, powerOf(3));
        case EaseCurve::CubicInOut: return inOut(t, powerOf(3));
        case EaseCurve::QuarticIn: return power(t, 4);
        case EaseCurve::QuarticOut: return out(t, powerOf(4));
        case EaseCurve::QuarticInOut: return inOut(t, powerOf(4));
        case EaseCurve::QuinticIn: return power(t, 5);
        case EaseCurve::QuinticOut: return out(t, powerOf(5));
        case EaseCurve::QuinticInOut: return inOut(t, powerOf(5));
        case EaseCurve::ExponentialIn: return exponentialIn(t);
        case EaseCurve::ExponentialOut: return out(t, exponentialIn);
        case EaseCurve::ExponentialInOut: return inOut(t, exponentialIn);
        case EaseCurve::CircularIn: return circularIn(t);
        case EaseCurve::CircularOut: return out(t, circularIn);
        case EaseCurve::CircularInOut: return inOut(t, circularIn);
        case EaseCurve::ElasticIn: return elasticIn(t, parameter);
        case EaseCurve::ElasticOut: return out(t, [parameter](float x) { return elasticIn(x, parameter); });
        case EaseCurve::ElasticInOut: return inOut(t, [parameter](float x) { return elasticIn(x, parameter); });
        case EaseCurve::BackIn: return backIn(t, kBackOvershoot);
        case EaseCurve::BackOut: return out(t, [](float x) { return backIn(x, kBackOvershoot); });
        case EaseCurve::BackInOut: return inOut(t, [](float x) { return backIn(x, kBackInOutOvershoot); });
        case EaseCurve::BounceIn: return bounceIn(t);
        case EaseCurve::BounceOut: return bounceOut(t);
        case EaseCurve::BounceInOut: return inOut(t, bounceIn);
        case EaseCurve::RateIn: return power(t, parameter);
        case EaseCurve::RateOut: return parameter != 0 ? power(t, 1 / parameter) : 1;
        case EaseCurve::RateInOut: return inOut(t, powerOf(parameter));
    }
    return t;
}

float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace eng
