#pragma once

namespace eng {

// Codes as layout files give them.
enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

}  // namespace eng
