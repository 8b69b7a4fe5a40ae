// Fuzz target: a bitmap font (.fnt) and the layout of a text in it, the
// file's own bytes as the text (so its glyph ids and line breaks are used).
// The text's code points must be text: no surrogates, nothing past U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/BMFontLayout.h"
#include "engine/label/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFontConfiguration font;
    if (!eng::BMFontConfiguration::parse(text, "/fuzz/", font)) return 0;
    const std::vector<char32_t> codePoints = eng::utf8ToCodePoints(text);
    for (const char32_t c : codePoints) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            std::fprintf(stderr, "UTF-8 decoded to U+%X, which is not text\n", static_cast<unsigned>(c));
            std::abort();
        }
    }
    for (const auto alignment : {eng::TextHAlignment::Left, eng::TextHAlignment::Center, eng::TextHAlignment::Right}) {
        eng::layOutBMFontText(font, codePoints, alignment);
    }
    return 0;
}
