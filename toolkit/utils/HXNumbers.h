#pragma once

#include <cfloat>
#include <limits>

// A double from a file as a float: beyond float's range it becomes an
// infinity of its sign, as the hardware's conversion would round it (the
// plain cast is undefined there).
inline float narrowToFloat(double value) {
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
