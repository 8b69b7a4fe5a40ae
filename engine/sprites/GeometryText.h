#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

namespace eng {

// Geometry written as text the way sheet and layout files do: "{x,y}",
// "{w,h}" and "{{x,y},{w,h}}". Missing or unreadable numbers read as 0.
Point pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

}  // namespace eng
