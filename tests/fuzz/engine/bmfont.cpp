// Fuzz target: a bitmap font (.fnt) and the layout of a text in it, the
// file's own bytes as the text (so its glyph ids and line breaks are used).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/BMFontLayout.h"
#include "engine/label/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFontConfiguration font;
    if (!eng::BMFontConfiguration::parse(text, "/fuzz/", font)) return 0;
    const std::vector<char32_t> codePoints = eng::utf8ToCodePoints(text);
    for (const auto alignment : {eng::TextHAlignment::Left, eng::TextHAlignment::Center, eng::TextHAlignment::Right}) {
        eng::layOutBMFontText(font, codePoints, alignment);
    }
    return 0;
}
