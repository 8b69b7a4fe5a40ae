#pragma once

#include "engine/base/Geometry.h"
#include "toolkit/utils/HXUtils.h"

// Direction of travel from `from` to `to`, in degrees counter-clockwise
// from +x, in [0, 360): how the pens turn their stamps and the canvas finds
// a stroke's corners.
inline float hxDirectionDegrees(const eng::Point& from, const eng::Point& to) {
    return HXUtils::radianToDegree(HXUtils::twoPointRadianNormal(&to, &from));
}
