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
    return curve;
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
    const auto xAt = [this](float s) { return ((m_ax * s + m_bx) * s + m_cx) * s; };
    // Find s with x(s) = percent: Newton's method, and halving where the
    // slope is too flat for it.
    float s = percent;
    bool solved = false;
    for (int i = 0; i < 8; ++i) {
        const float error = xAt(s) - percent;
        if (std::fabs(error) < 1e-6f) {
            solved = true;
            break;
        }
        const float slope = (3 * m_ax * s + 2 * m_bx) * s + m_cx;
        if (std::fabs(slope) < 1e-6f) break;
        s -= error / slope;
        if (s < 0 || s > 1) break;
    }
    if (!solved) {
        float low = 0, high = 1;
        s = percent;
        for (int i = 0; i < 32; ++i) {
            s = (low + high) / 2;
            if (xAt(s) < percent) {
                low = s;
            } else {
                high = s;
            }
        }
    }
    return ((m_ay * s + m_by) * s + m_cy) * s;
}

}  // namespace eng
