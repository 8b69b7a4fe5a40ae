/*
 * Turns geometry text into numbers by flattening it: numbers() drops the braces and returns the
 * values in reading order, and the public functions pick theirs by position through numberAt().
 * Nesting is not checked, so "{{2,4},{30,10}}" and "2,4,30,10" give the same Rect.
 */
#include "engine/sprites/GeometryText.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace eng {
namespace {
// The numbers of the text in order, braces and blanks ignored.
std::vector<float> numbers(std::string_view text) {
    std::vector<float> out;
    std::string token;
    auto flush = [&] {
        if (!token.empty()) out.push_back(std::strtof(token.c_str(), nullptr));
        token.clear();
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n') flush();
        else token += c;
    }
    // Text that ends without a closing brace still has its last number in token.
    flush();
    return out;
}

// Short lists are padded with 0, so "{5}" reads as the point 5,0.
float numberAt(const std::vector<float>& values, size_t i) { return i < values.size() ? values[i] : 0; }
}  // namespace

Point pointFromString(std::string_view text) {
    const auto v = numbers(text);
    return {numberAt(v, 0), numberAt(v, 1)};
}

Size sizeFromString(std::string_view text) {
    const auto v = numbers(text);
    return {numberAt(v, 0), numberAt(v, 1)};
}

Rect rectFromString(std::string_view text) {
    const auto v = numbers(text);
    return {numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), numberAt(v, 3)};
}

}  // namespace eng
