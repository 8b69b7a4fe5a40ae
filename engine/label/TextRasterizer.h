#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/label/TextAlignment.h"

namespace eng {

class Image;

// The font file for a name: an existing .ttf/.otf path as it is; a family
// name ("Arial", "Helvetica", "Courier", "Times", with "Bold") mapped to the
// DejaVu face installed with the system; anything else the default face.
std::string resolveFontFile(const std::string& fontName);

// Renders text with FreeType into a white image whose alpha is the glyph
// coverage (premultiplied). Lines break at '\n' and, with a box width, at
// spaces (or inside a word longer than the box). A box of zero fits the
// text. Null for empty text or a font that cannot be opened (logged).
Image* newTextImage(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                    TextHAlignment hAlign, TextVAlignment vAlign);

}  // namespace eng
