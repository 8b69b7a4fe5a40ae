/*
 * Draws text into an RGBA bitmap in two steps that share one glyph cache: layOut breaks the
 * characters into lines using cached advances, then renderText copies cached coverage to each
 * line's place. Faces are opened once per file path and numbered, and the number is part of the
 * cache key. A face's pixel size is state on the shared FreeType object, so it must be set before
 * glyphs or metrics are read. The statics have no locks, so calls must stay on one thread.
 */
#include "engine/label/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace eng {
namespace {
const char* kTag = "LabelTTF";
const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* kDefaultFace = "DejaVuSans.ttf";

std::string lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text may be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An open face and the number it goes by in the glyph cache.
struct Face {
    FT_Face face = nullptr;
    uint64_t number = 0;
};

// Faces stay open for the life of the process; labels are drawn on the GL thread only.
Face openFace(const std::string& file) {
    static FT_Library library = nullptr;
    static auto* faces = new std::map<std::string, Face>();
    if (!library && FT_Init_FreeType(&library) != 0) {
        logPrint(LogPriority::Error, kTag, "FreeType cannot start");
        return {};
    }
    auto it = faces->find(file);
    if (it != faces->end()) return it->second;
    // Numbers start at 1 and stay unique because no entry is ever removed. A face that fails to
    // open is stored as well, with a null pointer, so the same path is neither tried nor logged
    // again.
    Face face{nullptr, faces->size() + 1};
    if (FT_New_Face(library, file.c_str(), 0, &face.face) != 0) {
        logPrint(LogPriority::Error, kTag, "font %s cannot be opened", file.c_str());
        face.face = nullptr;
    }
    (*faces)[file] = face;
    return face;
}

// A glyph as FreeType renders it: its advance and its coverage bitmap,
// placed from the pen on the baseline.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0;
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

// Glyphs of every face and size drawn so far, each loaded and rendered once
// and kept between labels: a label's layout and its pixels both read them.
// Forgotten all at once past kMaxGlyphs, so that a stream of new texts
// cannot grow it without end.
class GlyphCache {
public:
    static GlyphCache& shared() {
        static auto* cache = new GlyphCache();
        return *cache;
    }

    // The glyph of `c` in `face` at the size set on it, `pixelSize`.
    const Glyph& get(const Face& face, unsigned pixelSize, char32_t c) {
        // The code point fills the low 21 bits, enough for U+10FFFF, the size the next 19, and the
        // face number sits from bit 40 up. Face 1 at size 20 with 'A' gives 0x10002800041.
        const uint64_t key = face.number << 40 | static_cast<uint64_t>(pixelSize & 0x7ffff) << 21 | (c & 0x1fffff);
        auto it = m_glyphs.find(key);
        if (it != m_glyphs.end()) return it->second;
        // Clearing ends the life of references returned before, so a caller may use a glyph only
        // until its next call to get.
        if (m_glyphs.size() >= kMaxGlyphs) m_glyphs.clear();
        Glyph& glyph = m_glyphs[key];
        // The entry exists before loading, so a character that fails stays cached as a blank glyph
        // with zero advance and is not tried again.
        if (FT_Load_Char(face.face, c, FT_LOAD_RENDER) != 0) return glyph;
        const FT_GlyphSlot g = face.face->glyph;
        // FreeType gives advances in 1/64 pixel: 640 >> 6 is 10 pixels.
        glyph.advance = static_cast<int>(g->advance.x >> 6);
        glyph.left = g->bitmap_left;
        glyph.top = g->bitmap_top;
        glyph.width = static_cast<int>(g->bitmap.width);
        glyph.rows = static_cast<int>(g->bitmap.rows);
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
        for (int row = 0; row < glyph.rows; ++row) {
            // Source rows lie `pitch` bytes apart, which can differ from the width; the copy is
            // packed, so readers step by width alone.
            std::copy_n(g->bitmap.buffer + static_cast<ptrdiff_t>(row) * g->bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
        }
        return glyph;
    }

    void clear() { m_glyphs.clear(); }

private:
    // Counts glyphs over all faces and sizes together, not per font.
    static constexpr size_t kMaxGlyphs = 4096;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
};

struct Line {
    std::vector<char32_t> text;
    int width = 0;
};

// Lines keep a running width: a character costs its own advance, and a
// break moves the advances of the characters it carries over.
std::vector<Line> layOut(const std::vector<char32_t>& text, int boxWidth,
                         const std::function<int(char32_t)>& advance) {
    // Starts with one line, so lines.back() is valid from the first character on.
    std::vector<Line> lines(1);
    for (const char32_t c : text) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        line.text.push_back(c);
        line.width += advance(c);
        // A single character wider than the box stays on its line; moving it on would only leave
        // an empty line behind.
        if (boxWidth <= 0 || line.width <= boxWidth || line.text.size() == 1) continue;
        // Too wide: break at the last space, or before this character.
        auto space = std::find(line.text.rbegin(), line.text.rend(), U' ');
        Line next;
        // A space that is itself the character just added does not count as a break point; it
        // moves to the next line like any other character.
        if (space != line.text.rend() && space != line.text.rbegin()) {
            const auto cut = space.base();  // just after the space
            next.text.assign(cut, line.text.end());
            // The space at the break goes to neither line. With a box of 50 and advances of 10,
            // "ab cde" reaches 60: "cde" moves on with 30 and "ab" keeps 60 - 10 - 30 = 20.
            line.text.erase(cut - 1, line.text.end());
            line.width -= advance(U' ');
        } else {
            next.text.push_back(c);
            line.text.pop_back();
        }
        for (const char32_t moved : next.text) next.width += advance(moved);
        line.width -= next.width;
        lines.push_back(std::move(next));
    }
    return lines;
}
}  // namespace

std::string resolveFontFile(const std::string& fontName) {
    const std::string name = lower(fontName);
    const bool isFile = name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".otf"));
    if (isFile) {
        // The lookup uses the name as given, not the lowered copy, because file names can be
        // case-sensitive.
        const std::string path = FileUtils::shared().fullPathForFilename(fontName);
        if (FileUtils::shared().isFileExist(path)) return path;
        logPrint(LogPriority::Warn, kTag, "font file %s not found; the default face is used", fontName.c_str());
    }
    // A font file that was not found also gets here, so its name still picks a face: a missing
    // "Courier.ttf" gives the mono one.
    const bool bold = name.find("bold") != std::string::npos;
    std::string face = kDefaultFace;
    if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos) {
        face = bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf";
    } else if (name.find("times") != std::string::npos || name.find("serif") == 0) {
        // "serif" counts only at the start of the name, so "sans-serif" keeps the sans face.
        face = bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf";
    } else if (bold) {
        face = "DejaVuSans-Bold.ttf";
    }
    return kFontFolder + face;
}

TextBitmap renderText(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                      TextHAlignment hAlign, TextVAlignment vAlign) {
    if (text.empty() || fontSize <= 0) return {};
    const Face face = openFace(fontFile);
    if (!face.face) return {};
    const auto pixelSize = static_cast<unsigned>(std::lround(fontSize));
    // A width of 0 means the same as the height. The size has to be set again for each text, since
    // another label may have left this face at a different one.
    FT_Set_Pixel_Sizes(face.face, 0, pixelSize);
    GlyphCache& glyphs = GlyphCache::shared();
    const int boxWidth = static_cast<int>(box.width);
    const std::vector<Line> lines = layOut(utf8ToCodePoints(text), boxWidth,
                                           [&](char32_t c) { return glyphs.get(face, pixelSize, c).advance; });
    // Metrics are in 1/64 pixel too. The height is the distance from one baseline to the next, the
    // ascender the drop from a line's top to its baseline.
    const int lineHeight = static_cast<int>(face.face->size->metrics.height >> 6);
    const int ascender = static_cast<int>(face.face->size->metrics.ascender >> 6);
    int textWidth = 0;
    for (const Line& line : lines) textWidth = std::max(textWidth, line.width);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // At least 1 pixel a side, so text without any width, such as a lone newline, still gives a
    // bitmap that is not empty.
    const int width = std::max(1, boxWidth > 0 ? boxWidth : textWidth);
    const int height = std::max(1, box.height > 0 ? static_cast<int>(box.height) : textHeight);
    // Checked before the pixel buffer is allocated, so an oversized text costs no memory for its
    // image.
    if (width > kMaxTextSide || height > kMaxTextSide) {
        logPrint(LogPriority::Error, kTag, "text of %d x %d pixels is too large to draw", width, height);
        return {};
    }
    int top = 0;
    // Goes negative when the text is taller than the box: 50 in 30 gives -10, and the clipping
    // below cuts both ends evenly.
    if (vAlign == TextVAlignment::Center) top = (height - textHeight) / 2;
    else if (vAlign == TextVAlignment::Bottom) top = height - textHeight;

    TextBitmap out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int penX = 0;
        if (hAlign == TextHAlignment::Center) penX = (width - line.width) / 2;
        else if (hAlign == TextHAlignment::Right) penX = width - line.width;
        // With top 0, line height 24 and ascender 19, the second line's baseline is at row 43.
        const int baseline = top + static_cast<int>(l) * lineHeight + ascender;
        for (char32_t c : line.text) {
            const Glyph& g = glyphs.get(face, pixelSize, c);
            // The rows and columns of the glyph inside the image.
            const int y0 = baseline - g.top, x0 = penX + g.left;
            // Only the part inside the image is visited: a glyph starting at row -3 begins with
            // its own row 3, and one wholly outside gives an empty range.
            const int rowFrom = std::max(0, -y0), rowTo = std::min(g.rows, height - y0);
            const int colFrom = std::max(0, -x0), colTo = std::min(g.width, width - x0);
            for (int row = rowFrom; row < rowTo; ++row) {
                const uint8_t* coverage = &g.coverage[static_cast<size_t>(row) * g.width];
                uint8_t* p = &out.rgba[(static_cast<size_t>(y0 + row) * width + x0) * 4];
                for (int col = colFrom; col < colTo; ++col) {
                    uint8_t* px = p + static_cast<ptrdiff_t>(col) * 4;
                    // Neighbouring glyphs can overlap, so the larger coverage wins: 90 over 200
                    // leaves 200. Four equal channels are white already multiplied by its alpha.
                    const uint8_t v = std::max(px[3], coverage[col]);
                    px[0] = px[1] = px[2] = px[3] = v;
                }
            }
            penX += g.advance;
        }
    }
    return out;
}

// Open faces and their numbers stay, so later texts only render their glyphs again.
void clearTextGlyphs() { GlyphCache::shared().clear(); }

Image* newTextImage(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                    TextHAlignment hAlign, TextVAlignment vAlign) {
    TextBitmap bitmap = renderText(text, fontFile, fontSize, box, hAlign, vAlign);
    // Covers each case in which renderText returns early, so no Image is created without pixels.
    if (bitmap.rgba.empty()) return nullptr;
    auto* image = new Image();
    image->initWithPixels(std::move(bitmap.rgba), bitmap.width, bitmap.height, true);
    return image;
}

}  // namespace eng
