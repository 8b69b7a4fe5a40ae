/*
 * Expands brace patterns into lists of texts. expandPattern walks the text from left to right,
 * appending literal stretches to all results so far and multiplying the results by the words of
 * each group; expandGroup cuts a group at its commas and expandItem turns a range into its
 * numbers. Malformed input throws std::invalid_argument quoting the whole pattern, which is why
 * the pattern is passed down to the helpers.
 */
#include "assets/generator/Patterns.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace assetgen {
namespace {

// The whole text has to be consumed, so "3x" is refused, as is a number too large for int. A
// leading minus is accepted, a plus or a space is not.
int parseNumber(std::string_view text, std::string_view pattern) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("\"" + std::string(pattern) + "\": \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

// One item of a group: a word, or a range "a..b".
void expandItem(std::string_view item, std::string_view pattern, std::vector<std::string>& out) {
    const size_t dots = item.find("..");
    if (dots == std::string_view::npos) {
        out.emplace_back(item);
        return;
    }
    const std::string_view first = item.substr(0, dots);
    const std::string_view last = item.substr(dots + 2);
    const int from = parseNumber(first, pattern);
    const int to = parseNumber(last, pattern);
    if (from > to) throw std::invalid_argument("\"" + std::string(pattern) + "\": range " + std::string(item) + " runs backwards");
    // "08..11" gives 08, 09, 10, 11, while "8..11" gives 8, 9, 10, 11, since width 0 adds no
    // zeros.
    const bool padded = (first.size() > 1 && first[0] == '0') || first.size() == last.size();
    const int width = padded ? static_cast<int>(first.size()) : 0;
    for (int n = from; n <= to; ++n) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*d", width, n);
        out.emplace_back(digits);
    }
}

std::vector<std::string> expandGroup(std::string_view group, std::string_view pattern) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t comma = group.find(',', start);
        // An empty item is kept as an empty word, so "{}" stands for one empty text.
        expandItem(group.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start),
                   pattern, words);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return words;
}

}  // namespace

bool hasPattern(std::string_view text) { return text.find('{') != std::string_view::npos; }

std::vector<std::string> expandPattern(std::string_view text) {
    // Starts with one empty text, so that the first literal or group has something to extend; an
    // empty pattern returns just that.
    std::vector<std::string> results{std::string()};
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const std::string_view literal = text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at);
        if (literal.find('}') != std::string_view::npos) {
            throw std::invalid_argument("\"" + std::string(text) + "\": a \"}\" without its \"{\"");
        }
        for (std::string& result : results) result += literal;
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw std::invalid_argument("\"" + std::string(text) + "\": unclosed \"{\"");
        const std::string_view group = text.substr(open + 1, close - open - 1);
        // The group ends at the first "}", so in "{a{b}}" it is "a{b" and the inner brace shows up
        // here.
        if (group.find('{') != std::string_view::npos) {
            throw std::invalid_argument("\"" + std::string(text) + "\": nested \"{\"");
        }
        const std::vector<std::string> words = expandGroup(group, text);
        std::vector<std::string> combined;
        combined.reserve(results.size() * words.size());
        // Going through the results on the outside keeps the order: "x{1,2}{a,b}" gives x1a, x1b,
        // x2a, x2b.
        for (const std::string& result : results) {
            for (const std::string& word : words) combined.push_back(result + word);
        }
        results = std::move(combined);
        at = close + 1;
    }
    return results;
}

}  // namespace assetgen
