#pragma once

#include <memory>

namespace eng {

// How the value between two keys moves: straight, held until the next key,
// or along a cubic bezier from (0, 0) to (1, 1) with control points
// (cx1, cy1) and (cx2, cy2).
class KeyCurve {
public:
    static KeyCurve linear() { return KeyCurve(); }
    static KeyCurve stepped();
    static KeyCurve bezier(float cx1, float cy1, float cx2, float cy2);

    // Maps the time fraction between the keys to the value fraction.
    float apply(float percent) const;

private:
    enum class Kind { Linear, Stepped, Bezier };
    // The value and its slope against time at times i / kSegments, found
    // once: between two of them a cubic through both gives the value with
    // no solving. A curve that such cubics would not follow to 1e-5 (one
    // that stands still in time) is solved at every lookup instead.
    static constexpr int kSegments = 32;
    struct Table {
        float values[kSegments + 1];
        float slopes[kSegments + 1];
    };
    KeyCurve() = default;
    float xAt(float s) const { return ((m_ax * s + m_bx) * s + m_cx) * s; }
    float yAt(float s) const { return ((m_ay * s + m_by) * s + m_cy) * s; }
    // s with x(s) = `percent` to within 1e-6, from `guess` in [low, high].
    float solve(float percent, float guess, float low, float high) const;
    // The value between the samples around `percent`.
    static float interpolate(const Table& table, float percent);

    Kind m_kind = Kind::Linear;
    // Polynomial coefficients of x(s) and y(s) = a s^3 + b s^2 + c s.
    float m_ax = 0, m_bx = 0, m_cx = 0;
    float m_ay = 0, m_by = 0, m_cy = 0;
    // Shared by the copies of a curve; null where it is solved.
    std::shared_ptr<const Table> m_table;
};

}  // namespace eng
