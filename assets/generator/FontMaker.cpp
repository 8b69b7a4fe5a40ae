/*
 * Rasterises each distinct character once, packs the bitmaps with room for an outline onto one
 * page, and writes the text description and the page picture. The entry is checked first, then
 * masks and cells are collected in step. Pixels and text wait for the packing, because both need
 * the page size and the cell positions. Stamping and describing a glyph share one loop, so the two
 * agree on where it lies.
 */
#include "assets/generator/FontMaker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "assets/generator/Canvas.h"
#include "assets/generator/ManifestError.h"
#include "assets/generator/PagePacker.h"
#include "engine/base/RefPtr.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/Image.h"

namespace assetgen {
namespace {

// Reach of the outline in pixels on each side. The cell size, the shift inside stamp and the
// negative offsets in the description all use it and must stay matched.
constexpr int kOutline = 2;

// The glyph's coverage with an outline around it, in the two colours.
void stamp(std::vector<uint8_t>& page, int pageWidth, const eng::Image& mask, int left, int top, Rgba fill, Rgba outline) {
    const int w = mask.getWidth(), h = mask.getHeight();
    // Alpha of the mask, or 0 outside it, so the loops below may step past the edges without a
    // bounds check of their own.
    const auto coverage = [&](int x, int y) -> int {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : mask.row(y)[x * 4 + 3];
    };
    for (int y = -kOutline; y < h + kOutline; ++y) {
        for (int x = -kOutline; x < w + kOutline; ++x) {
            int near = 0;
            // The strongest alpha in the 5 by 5 square around the pixel spreads the glyph
            // outwards. Two pixels beside a solid edge, near is 255 and inner is 0, which gives
            // opaque outline colour.
            for (int dy = -kOutline; dy <= kOutline; ++dy)
                for (int dx = -kOutline; dx <= kOutline; ++dx) near = std::max(near, coverage(x + dx, y + dy));
            if (near == 0) continue;
            const double inner = coverage(x, y) / 255.0;
            // Adding kOutline puts x = -2 on the cell's left column, so the loops cover exactly
            // the w + 4 by h + 4 pixels of the cell.
            uint8_t* p = &page[(static_cast<size_t>(top + y + kOutline) * pageWidth + left + x + kOutline) * 4];
            // Mixes from outline to fill by the glyph's own coverage: outline 89, fill 255 and
            // coverage 128 give 172.
            p[0] = static_cast<uint8_t>(std::lround(outline.r + (fill.r - outline.r) * inner));
            p[1] = static_cast<uint8_t>(std::lround(outline.g + (fill.g - outline.g) * inner));
            p[2] = static_cast<uint8_t>(std::lround(outline.b + (fill.b - outline.b) * inner));
            p[3] = static_cast<uint8_t>(near);
        }
    }
}

}  // namespace

void makeFont(const cJSON* entry, const std::string& where, AssetSet& set) {
    const std::string file = requireString(entry, "file", where);
    const std::string at = where + " \"" + file + "\"";
    if (!file.ends_with(".fnt")) throw ManifestError(at, "bitmap fonts are .fnt files");
    const std::string chars = requireString(entry, "chars", at);
    const double size = numberOf(entry, "size", at, 32);
    if (size < 8 || size > 200) throw ManifestError(at, "\"size\" must lie between 8 and 200");
    Rgba fill;
    // A colour that cannot be parsed is reported as a manifest error, so the message names the
    // entry.
    try {
        fill = parseColor(stringOf(entry, "color", at, "ffffff"));
    } catch (const std::invalid_argument& error) {
        throw ManifestError(at, error.what());
    }
    const Rgba outline = darker(fill, 0.35);
    const std::string face = eng::resolveFontFile("DejaVu Sans Bold");

    // Each cell is named by its character.
    std::map<char, eng::RefPtr<eng::Image>> glyphs;
    std::vector<PageRegion> cells;
    for (char c : chars) {
        // Bytes above 127 are refused whether char is signed or not: they fall below '!' as
        // negative values or above '~' as positive ones.
        if (c < '!' || c > '~') {
            if (c == ' ') continue;  // a space is only an advance
            throw ManifestError(at, "\"chars\" takes printable ASCII characters");
        }
        eng::RefPtr<eng::Image> mask = eng::RefPtr<eng::Image>::adopt(eng::newTextImage(
            std::string(1, c), face, static_cast<float>(size), eng::Size(0, 0), eng::TextHAlignment::Left, eng::TextVAlignment::Top));
        if (!mask) throw ManifestError(at, "the face has no glyph for a character of \"chars\"");
        // A repeated character keeps its first cell; a second one would put the same id into the
        // description twice.
        if (glyphs.count(c)) continue;
        PageRegion cell;
        cell.name = std::string(1, c);
        cell.width = mask->getWidth() + 2 * kOutline;
        cell.height = mask->getHeight() + 2 * kOutline;
        cells.push_back(cell);
        glyphs[c] = mask;
    }
    if (glyphs.empty()) throw ManifestError(at, "\"chars\" has no character to draw");
    // The cells' positions are read only after this call, and the pixel buffer takes its size from
    // the result.
    const PageSize page = packRegions(cells, 512, 1);
    std::vector<uint8_t> pixels(static_cast<size_t>(page.width) * page.height * 4, 0);
    // The map is sorted by character, so the lowest character code supplies the line height for
    // the whole font.
    const int lineHeight = glyphs.begin()->second->getHeight();
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    // For "fonts/a.fnt" the folder is "fonts/" and the page is "a.png"; the 4 drops the ".fnt"
    // checked above.
    const std::string pageName = file.substr(folder.size(), file.size() - folder.size() - 4) + ".png";

    std::string text = "info face=\"DejaVu Sans Bold\" size=" + std::to_string(static_cast<int>(size)) +
                       " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    // Integer arithmetic: a line height of 40 gives base 32, and a space advance of 13 further
    // down.
    text += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(lineHeight * 4 / 5) +
            " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) + " pages=1 packed=0\n";
    text += "page id=0 file=\"" + pageName + "\"\n";
    const bool space = chars.find(' ') != std::string::npos;
    // The space has no glyph or cell, so it is counted separately to match the number of char
    // lines.
    text += "chars count=" + std::to_string(glyphs.size() + (space ? 1 : 0)) + "\n";
    if (space) text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + std::to_string(lineHeight / 3) + " page=0 chnl=15\n";
    for (const PageRegion& cell : cells) {
        const eng::Image& mask = *glyphs.at(cell.name.front());
        stamp(pixels, page.width, mask, cell.x, cell.y, fill, outline);
        // The advance is the mask's width without the outline, so neighbouring outlines may
        // overlap. A mask 20 wide has a cell of 24, an offset of -2 and an advance of 20.
        text += "char id=" + std::to_string(static_cast<unsigned char>(cell.name.front())) + " x=" + std::to_string(cell.x) +
                " y=" + std::to_string(cell.y) + " width=" + std::to_string(cell.width) + " height=" +
                std::to_string(cell.height) + " xoffset=" + std::to_string(-kOutline) + " yoffset=" +
                std::to_string(-kOutline) + " xadvance=" + std::to_string(mask.getWidth()) +
                " page=0 chnl=15\n";
    }
    set.add(file, text, at);
    // The description names the page without a folder, while the set gets the full path beside the
    // .fnt.
    set.add(folder + pageName, encodePng(pixels, page.width, page.height), at);
}

}  // namespace assetgen
