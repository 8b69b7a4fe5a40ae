#pragma once

#include <string>
#include <vector>

namespace eng {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD, and so does
// each byte of an overlong form, a surrogate or a value past U+10FFFF.
std::vector<char32_t> utf8ToCodePoints(const std::string& text);

}  // namespace eng
