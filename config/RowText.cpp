/*
 * Formats item numbers and splits word lists for the table builders.
 */
#include "config/RowText.h"

#include <algorithm>
#include <cstdio>

namespace config {

std::string threeDigits(int number) {
    char text[16];
    // Three is a minimum width: 1234 would keep all four digits.
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// The results are views into the caller's text, which must outlive them.
std::vector<std::string_view> words(std::string_view list) {
    std::vector<std::string_view> result;
    size_t start = 0;
    while (start < list.size()) {
        // After the last word find returns npos, which min turns into the end of the list.
        const size_t end = std::min(list.find(' ', start), list.size());
        // Equal positions mean a leading or repeated space, which yields no word.
        if (end > start) result.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

}  // namespace config
