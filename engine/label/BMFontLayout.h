#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/TextAlignment.h"

namespace eng {

// Where the glyphs of a text go in a bitmap-font label: advances, kerning,
// lines at '\n' and their alignment, in the label's points with y up. Pure
// arithmetic on the font's numbers, so it runs without pages or GL.
struct BMFontLayout {
    struct Placed {
        const BMFontConfiguration::Glyph* glyph;
        float left, top;  // the glyph's quad, top-left corner
    };
    Size size;  // the text's box
    std::vector<Placed> glyphs;
};

// Characters the font has no glyph for are left out.
BMFontLayout layOutBMFontText(const BMFontConfiguration& font, const std::vector<char32_t>& text,
                              TextHAlignment alignment);

}  // namespace eng
