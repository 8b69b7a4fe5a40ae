/*
 * Turns texts into numbers and truth values in two ways. The lenient readers skip leading blanks,
 * take the number the text starts with and ignore what follows; the strict ones accept a text only
 * if the number fills it. Integers go through from_chars, while strtod_l supplies the lenient
 * reals and the saturated value of a strict real that is out of range.
 */
#include "engine/containers/TextValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <limits>
#include <string>

namespace eng {
namespace {

// from_chars takes no '+'.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::string_view numberStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return withoutPlus(text.substr(i));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

}  // namespace

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::int64_t textToInteger(std::string_view text) {
    text = numberStart(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // from_chars leaves value alone when the number does not fit, so the sign in the text picks
    // the limit.
    if (error == std::errc::result_out_of_range) {
        return !text.empty() && text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                                    : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? value : 0;
}

int textToInt(std::string_view text) {
    // Clamped before narrowing: "3000000000" gives 2147483647 and does not wrap.
    return static_cast<int>(std::clamp<std::int64_t>(textToInteger(text), INT_MIN, INT_MAX));
}

double textToDouble(std::string_view text) {
    // strtod in the "C" locale: the decimal point is always '.', whatever
    // locale the host has set, and out-of-range values saturate.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod needs a terminated text, which a string_view does not promise.
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

bool parseWholeInteger(std::string_view text, std::int64_t& value) {
    text = withoutPlus(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" stops short of the end and is refused, though value then already holds 12.
    return error == std::errc() && end == text.data() + text.size();
}

bool parseWholeReal(std::string_view text, double& value) {
    text = withoutPlus(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size()) return false;
    if (error == std::errc::result_out_of_range) value = textToDouble(text);
    return error == std::errc() || error == std::errc::result_out_of_range;
}

bool textToBool(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty() || equalsIgnoringCase(text, "false")) return false;
    double number = 0;
    // "0.0" is a number from end to end and equals zero, so it is false; "0x" is not one in full
    // and counts as true.
    return !parseWholeReal(text, number) || number != 0;
}

}  // namespace eng
