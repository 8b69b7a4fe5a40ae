// Readers of the texts that property lists hold: positions "{x,y}",
// colours "r|g|b" and comma-separated integer lists. They never fail: a
// malformed text leaves the outputs unchanged or reads zeros.
#include <string_view>

#include "engine/containers/String.h"
#include "engine/containers/TextValues.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// The part of `text` from `begin` up to `end`, empty when end is not after begin.
std::string_view part(std::string_view text, size_t begin, size_t end) {
    return end > begin && begin < text.size() ? text.substr(begin, end - begin) : std::string_view();
}
}  // namespace

void HXUtils::parsePositionCString(const char* text, float& x, float& y) {
    const std::string_view position = text ? text : "";
    const size_t comma = position.find(',');
    if (comma == std::string_view::npos) return;
    // The braces at either end are skipped without a look.
    x = static_cast<float>(eng::textToDouble(part(position, 1, comma)));
    y = static_cast<float>(eng::textToDouble(part(position, comma + 1, position.size() - 1)));
}

void HXUtils::parsePositionString(const eng::String* text, float& x, float& y) {
    if (text) parsePositionCString(text->getCString(), x, y);
}

eng::Color3B HXUtils::parseColorString(const eng::String* text) {
    const std::string_view colour = text ? std::string_view(text->getString()) : std::string_view();
    const size_t first = colour.find('|');
    const size_t second = first == std::string_view::npos ? first : colour.find('|', first + 1);
    if (second == std::string_view::npos) return eng::Color3B::black();
    const auto byte = [](std::string_view value) { return static_cast<uint8_t>(eng::textToInt(value)); };
    return {byte(part(colour, 0, first)), byte(part(colour, first + 1, second)),
            byte(part(colour, second + 1, colour.size()))};
}

void HXUtils::parseIntString(const char* text, std::vector<int>& out) {
    const std::string_view list = text ? text : "";
    // A field ends at the first comma after its first character, so it is
    // never empty: after an empty field the next one starts with its comma.
    for (size_t start = 0; start < list.size();) {
        const size_t comma = list.find(',', start + 1);
        out.push_back(eng::textToInt(part(list, start, comma == std::string_view::npos ? list.size() : comma)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}
