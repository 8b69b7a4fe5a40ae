#include "engine/skeleton/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

KeyCurve KeyCurve::stepped() {
    KeyCurve curve;
    curve.m_kind = Kind::Stepped;
    return curve;
}

KeyCurve KeyCurve::bezier(float cx1, float cy1, float cx2, float cy2) {
    KeyCurve curve;
    curve.m_kind = Kind::Bezier;
    // Control x outside [0, 1] would let time run backwards.
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.m_cx = 3 * cx1;
    curve.m_bx = 3 * (cx2 - cx1) - curve.m_cx;
    curve.m_ax = 1 - curve.m_cx - curve.m_bx;
    curve.m_cy = 3 * cy1;
    curve.m_by = 3 * (cy2 - cy1) - curve.m_cy;
    curve.m_ay = 1 - curve.m_cy - curve.m_by;
    curve.m_ss[kSegments] = 1;
    for (int i = 1; i < kSegments; ++i) {
        const float percent = static_cast<float>(i) / kSegments;
        curve.m_ss[i] = curve.solve(percent, std::max(curve.m_ss[i - 1], percent), curve.m_ss[i - 1], 1);
    }
    return curve;
}

float KeyCurve::solve(float percent, float guess, float low, float high) const {
    // Newton's method, kept within [low, high]; halving where the slope is
    // too flat for it to get close. x(s) rises over [0, 1], since the
    // control x lie in [0, 1].
    float s = guess;
    float error = xAt(s) - percent;
    for (int i = 0; i < 4 && std::fabs(error) >= 1e-6f; ++i) {
        const float slope = (3 * m_ax * s + 2 * m_bx) * s + m_cx;
        if (std::fabs(slope) < 1e-6f) break;
        s = std::clamp(s - error / slope, low, high);
        error = xAt(s) - percent;
    }
    if (std::fabs(error) < 1e-6f) return s;
    for (int i = 0; i < 24; ++i) {
        s = (low + high) / 2;
        (xAt(s) < percent ? low : high) = s;
    }
    return s;
}

float KeyCurve::apply(float percent) const {
    switch (m_kind) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    percent = std::clamp(percent, 0.0f, 1.0f);
    const float scaled = percent * kSegments;
    const int segment = std::min(static_cast<int>(scaled), kSegments - 1);
    const float low = m_ss[segment], high = m_ss[segment + 1];
    // Between two solved points the straight guess is close: one Newton
    // step mostly brings x within 1e-5 of the time (a value off by some
    // millionths at most); the careful solve takes what it does not.
    float s = low + (high - low) * (scaled - static_cast<float>(segment));
    const float slope = (3 * m_ax * s + 2 * m_bx) * s + m_cx;
    if (slope > 1e-3f) s = std::clamp(s - (xAt(s) - percent) / slope, low, high);
    if (std::fabs(xAt(s) - percent) >= 1e-5f) s = solve(percent, s, low, high);
    return ((m_ay * s + m_by) * s + m_cy) * s;
}

}  // namespace eng
