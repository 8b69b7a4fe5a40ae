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
    // Sampled where x is each i / kSegments, with dy/dx = y'(s) / x'(s).
    auto table = std::make_shared<Table>();
    float s = 0;
    for (int i = 0; i <= kSegments; ++i) {
        const float percent = static_cast<float>(i) / kSegments;
        s = i == 0 ? 0 : i == kSegments ? 1 : curve.solve(percent, std::max(s, percent), s, 1);
        const float dx = (3 * curve.m_ax * s + 2 * curve.m_bx) * s + curve.m_cx;
        const float dy = (3 * curve.m_ay * s + 2 * curve.m_by) * s + curve.m_cy;
        if (dx < 1e-3f) return curve;
        table->values[i] = curve.yAt(s);
        table->slopes[i] = dy / dx;
    }
    // Checked between the samples against the solved value.
    for (int i = 0; i < kSegments * 2; ++i) {
        const float percent = (static_cast<float>(i) + 0.5f) / (kSegments * 2);
        if (std::fabs(interpolate(*table, percent) - curve.yAt(curve.solve(percent, percent, 0, 1))) >= 1e-5f)
            return curve;
    }
    curve.m_table = std::move(table);
    return curve;
}

float KeyCurve::interpolate(const Table& table, float percent) {
    const float scaled = percent * kSegments;
    const int i = std::min(static_cast<int>(scaled), kSegments - 1);
    const float t = scaled - static_cast<float>(i), h = 1.0f / kSegments;
    // Cubic Hermite between samples i and i + 1.
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * table.values[i] + (t3 - 2 * t2 + t) * h * table.slopes[i] +
           (-2 * t3 + 3 * t2) * table.values[i + 1] + (t3 - t2) * h * table.slopes[i + 1];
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
    if (m_table) return interpolate(*m_table, percent);
    const float s = solve(percent, percent, 0, 1);
    return yAt(s);
}

}  // namespace eng
