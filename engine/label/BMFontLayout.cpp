/*
 * Places a text in two passes. The first walks the characters with a pen, recording each glyph's x
 * and line and each line's width; a newline starts a new line and puts the pen back at zero. The
 * second runs once the widest line is known, because alignment shifts depend on it, and turns the
 * records into float corners.
 */
#include "engine/label/BMFontLayout.h"

#include <algorithm>
#include <cstdint>

namespace eng {

BMFontLayout layOutBMFontText(const BMFontConfiguration& font, const std::vector<char32_t>& text,
                              TextHAlignment alignment) {
    // The font's numbers are any int a file holds: sums are kept in 64 bits.
    struct Pen {
        const BMFontConfiguration::Glyph* glyph;
        std::int64_t x;
        size_t line;
    };
    std::vector<Pen> pens;
    std::vector<std::int64_t> lineWidths(1, 0);
    std::int64_t penX = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        if (c == '\n') {
            lineWidths.push_back(0);
            penX = 0;
            previous = 0;
            continue;
        }
        auto it = font.glyphs.find(c);
        if (it == font.glyphs.end()) continue;
        // A character without a glyph leaves `previous` alone, so kerning joins the two neighbours
        // that are really placed.
        auto kern = font.kerning.find({previous, c});
        if (kern != font.kerning.end()) penX += kern->second;
        const BMFontConfiguration::Glyph& g = it->second;
        pens.push_back({&g, penX, lineWidths.size() - 1});
        // A last glyph may stick out past its advance: pen 10, advance 8, offset 1 and width 12
        // give 23, not 18.
        lineWidths.back() = std::max<std::int64_t>(penX + g.xAdvance,
                                                   penX + g.xOffset + static_cast<std::int64_t>(g.rect.size.width));
        penX += g.xAdvance;
        previous = c;
    }
    const std::int64_t width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const std::int64_t lineHeight = font.lineHeight;
    const std::int64_t height = lineHeight * static_cast<std::int64_t>(lineWidths.size());

    BMFontLayout layout;
    layout.size = Size(static_cast<float>(width), static_cast<float>(height));
    layout.glyphs.reserve(pens.size());
    for (const Pen& p : pens) {
        std::int64_t shift = 0;
        if (alignment == TextHAlignment::Center) shift = (width - lineWidths[p.line]) / 2;
        else if (alignment == TextHAlignment::Right) shift = width - lineWidths[p.line];
        const std::int64_t left = p.x + p.glyph->xOffset + shift;
        // Lines count down from the top: with two lines of 20, a glyph on the second with yOffset
        // 3 has its top at 40 - 20 - 3 = 17.
        const std::int64_t top = height - static_cast<std::int64_t>(p.line) * lineHeight - p.glyph->yOffset;
        layout.glyphs.push_back({p.glyph, static_cast<float>(left), static_cast<float>(top)});
    }
    return layout;
}

}  // namespace eng
