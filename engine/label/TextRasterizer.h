#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/label/TextAlignment.h"

namespace eng {

class Image;

// The font file for a name: an existing .ttf/.otf path as it is; a family
// name ("Arial", "Helvetica", "Courier", "Times", with "Bold") mapped to the
// DejaVu face installed with the system; anything else the default face.
std::string resolveFontFile(const std::string& fontName);

// Text drawn into white pixels whose alpha is the glyph coverage
// (premultiplied), top row first.
struct TextBitmap {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

// The most pixels a side of a text's image has (an image's most).
constexpr int kMaxTextSide = 65535;

// Renders text with FreeType. Lines break at '\n' and, with a box width,
// at spaces (or inside a word longer than the box). A box of zero fits the
// text. Each glyph of a face and size is rendered once and kept for later
// texts. Empty for empty text, a font that cannot be opened or an image
// wider or taller than kMaxTextSide (both logged).
TextBitmap renderText(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                      TextHAlignment hAlign, TextVAlignment vAlign);

// Forgets the glyphs kept for later texts (memory back when it runs short);
// the next texts render theirs again.
void clearTextGlyphs();

// The same as an image; null where the text gives no pixels.
Image* newTextImage(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                    TextHAlignment hAlign, TextVAlignment vAlign);

}  // namespace eng
