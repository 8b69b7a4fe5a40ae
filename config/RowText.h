#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers for the table builders of this folder.
namespace config {

// 7 -> "007": the item numbers of item keys and image names.
std::string threeDigits(int number);

// The words of a space-separated list ("a b  c" -> a, b, c).
std::vector<std::string_view> words(std::string_view list);

}  // namespace config
