#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// A bitmap font as an AngelCode .fnt text file describes it: glyph regions
// on page images, their offsets and advances, the line height and kerning.
struct BMFontConfiguration {
    struct Glyph {
        Rect rect;  // on the page, pixels from the top-left
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };
    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pageFiles;  // full paths
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    // Parsed once per file and kept; null, with a log line, for a file that
    // cannot be read or has no glyphs or pages.
    static const BMFontConfiguration* load(const std::string& fntFile);
    // Parses the text; `folder` is where page files are looked up.
    static bool parse(const std::string& text, const std::string& folder, BMFontConfiguration& out);
};

}  // namespace eng
