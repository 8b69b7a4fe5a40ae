#pragma once

namespace eng {
class ActionInterval;
}

// The easing a layout keyframe names by its "tweenType" code, wrapped round
// `inner`: 1 to 27 the curves from sine in to bounce in-out (22 elastic in
// is followed by 23 back out), -1 a cubic Bezier of the four coefficients,
// any other code none (`inner` comes back as it is).
eng::ActionInterval* easeForTweenType(eng::ActionInterval* inner, int tweenType, const float* bezier);
