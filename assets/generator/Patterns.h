#pragma once

#include <string>
#include <string_view>
#include <vector>

// Name patterns of the manifest: each "{...}" group is a comma-separated
// list of words and number ranges ("{01..06}", "{1,3,7..9}", "{,_p}"); a
// text expands to every combination, the leftmost group varying slowest.
// A range keeps the width of its first number when that has leading zeros
// or both ends are written with the same width.
namespace assetgen {

bool hasPattern(std::string_view text);
// The texts a pattern stands for; throws std::invalid_argument for an
// unclosed or nested brace, or a range whose ends are not numbers in order.
std::vector<std::string> expandPattern(std::string_view text);

}  // namespace assetgen
