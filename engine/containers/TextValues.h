#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// How the engine reads numbers and truth values out of texts (property-list
// values arrive as text, game code converts them). Each reads the number at
// the start of the text after any blanks, like C's conversions, but never
// fails: a text without a number reads 0, and out-of-range values saturate.
std::int64_t textToInteger(std::string_view text);
int textToInt(std::string_view text);
double textToDouble(std::string_view text);
// False for an empty or blank text, "false" in any case, and a text whose
// number is zero ("0", "0.0"); true for anything else ("true", "1", "yes").
bool textToBool(std::string_view text);

// Strict reads of a whole text as one number (an optional sign, no blanks):
// false when anything else is in it. A real beyond double's range saturates.
bool parseWholeInteger(std::string_view text, std::int64_t& value);
bool parseWholeReal(std::string_view text, double& value);

// Spaces, tabs and line breaks.
bool isBlank(char c);
// The text without blanks (spaces, tabs, line breaks) at either end.
std::string_view trimBlanks(std::string_view text);

}  // namespace eng
