#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// The value a share `t` of the way from `from` to `to`, past either end for
// eased shares outside 0 to 1. At the end it is exactly `to`: the sum
// from + (to - from) can miss it by a rounding, and screens compare end
// values exactly.
inline float interpolate(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

inline Point interpolate(const Point& from, const Point& to, float t) {
    return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
}

}  // namespace eng
