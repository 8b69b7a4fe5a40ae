#pragma once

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
    // s where x(s) = i / kSegments, found once: a lookup starts between two
    // of them, mostly one Newton step from the answer.
    static constexpr int kSegments = 16;
    KeyCurve() = default;
    float xAt(float s) const { return ((m_ax * s + m_bx) * s + m_cx) * s; }
    // s with x(s) = `percent` to within 1e-6, from `guess` in [low, high].
    float solve(float percent, float guess, float low, float high) const;

    Kind m_kind = Kind::Linear;
    // Polynomial coefficients of x(s) and y(s) = a s^3 + b s^2 + c s.
    float m_ax = 0, m_bx = 0, m_cx = 0;
    float m_ay = 0, m_by = 0, m_cy = 0;
    float m_ss[kSegments + 1] = {};
};

}  // namespace eng
