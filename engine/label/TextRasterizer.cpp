#include "engine/label/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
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
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Faces stay open for the life of the process; labels are drawn on the GL thread only.
FT_Face openFace(const std::string& file) {
    static FT_Library library = nullptr;
    static auto* faces = new std::map<std::string, FT_Face>();
    if (!library && FT_Init_FreeType(&library) != 0) {
        logPrint(LogPriority::Error, kTag, "FreeType cannot start");
        return nullptr;
    }
    auto it = faces->find(file);
    if (it != faces->end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        logPrint(LogPriority::Error, kTag, "font %s cannot be opened", file.c_str());
        face = nullptr;
    }
    (*faces)[file] = face;
    return face;
}

struct Line {
    std::vector<char32_t> text;
    int width = 0;
};

// Advances of one face at its current size, each glyph loaded once.
class Advances {
public:
    explicit Advances(FT_Face face) : m_face(face) {}
    int operator()(char32_t c) {
        auto [it, added] = m_advances.try_emplace(c, 0);
        if (added && FT_Load_Char(m_face, c, FT_LOAD_DEFAULT) == 0) {
            it->second = static_cast<int>(m_face->glyph->advance.x >> 6);
        }
        return it->second;
    }

private:
    FT_Face m_face;
    std::unordered_map<char32_t, int> m_advances;
};

// Lines keep a running width: a character costs its own advance, and a
// break moves the advances of the characters it carries over.
std::vector<Line> layOut(FT_Face face, const std::vector<char32_t>& text, int boxWidth) {
    Advances advance(face);
    std::vector<Line> lines(1);
    for (const char32_t c : text) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        line.text.push_back(c);
        line.width += advance(c);
        if (boxWidth <= 0 || line.width <= boxWidth || line.text.size() == 1) continue;
        // Too wide: break at the last space, or before this character.
        auto space = std::find(line.text.rbegin(), line.text.rend(), U' ');
        Line next;
        if (space != line.text.rend() && space != line.text.rbegin()) {
            const auto cut = space.base();  // just after the space
            next.text.assign(cut, line.text.end());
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
        const std::string path = FileUtils::shared().fullPathForFilename(fontName);
        if (FileUtils::shared().isFileExist(path)) return path;
        logPrint(LogPriority::Warn, kTag, "font file %s not found; the default face is used", fontName.c_str());
    }
    const bool bold = name.find("bold") != std::string::npos;
    std::string face = kDefaultFace;
    if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos) {
        face = bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf";
    } else if (name.find("times") != std::string::npos || name.find("serif") == 0) {
        face = bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf";
    } else if (bold) {
        face = "DejaVuSans-Bold.ttf";
    }
    return kFontFolder + face;
}

Image* newTextImage(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                    TextHAlignment hAlign, TextVAlignment vAlign) {
    if (text.empty() || fontSize <= 0) return nullptr;
    FT_Face face = openFace(fontFile);
    if (!face) return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(fontSize)));
    const int boxWidth = static_cast<int>(box.width);
    const std::vector<Line> lines = layOut(face, utf8ToCodePoints(text), boxWidth);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int textWidth = 0;
    for (const Line& line : lines) textWidth = std::max(textWidth, line.width);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const int width = std::max(1, boxWidth > 0 ? boxWidth : textWidth);
    const int height = std::max(1, box.height > 0 ? static_cast<int>(box.height) : textHeight);
    int top = 0;
    if (vAlign == TextVAlignment::Center) top = (height - textHeight) / 2;
    else if (vAlign == TextVAlignment::Bottom) top = height - textHeight;

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int penX = 0;
        if (hAlign == TextHAlignment::Center) penX = (width - line.width) / 2;
        else if (hAlign == TextHAlignment::Right) penX = width - line.width;
        const int baseline = top + static_cast<int>(l) * lineHeight + ascender;
        for (char32_t c : line.text) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bitmap = g->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = baseline - g->bitmap_top + static_cast<int>(row);
                if (y < 0 || y >= height) continue;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int x = penX + g->bitmap_left + static_cast<int>(col);
                    if (x < 0 || x >= width) continue;
                    const uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
                    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                    const uint8_t v = std::max(p[3], coverage);
                    p[0] = p[1] = p[2] = p[3] = v;
                }
            }
            penX += static_cast<int>(g->advance.x >> 6);
        }
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), width, height, true);
    return image;
}

}  // namespace eng
