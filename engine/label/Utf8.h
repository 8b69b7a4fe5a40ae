#pragma once

#include <string>
#include <vector>

namespace eng {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> utf8ToCodePoints(const std::string& text);

}  // namespace eng
