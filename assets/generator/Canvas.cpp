/*
 * Draws simple shapes with a centred text label into an RGBA pixel buffer and encodes the result
 * as PNG. A labelled shape is filled first and its text blended over it, because filling replaces
 * pixels while writing mixes with what is there. Drawing is clipped to the canvas, so rectangles
 * may reach beyond it. Rows run from the top down.
 */
#include "assets/generator/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/RefPtr.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/Image.h"

namespace assetgen {
namespace {

// How far the shape that fills the box reaches left and right of the box's
// centre line at height py; negative where the row misses it.
double halfWidth(Shape shape, double py, double x0, double y0, double x1, double y1) {
    // Callers compare a distance of zero or more with the result, so -1 matches no sample. The
    // test also catches an inner box that a thick border has used up, and keeps ry from being zero
    // in the divisions below.
    if (py < y0 || py > y1 || x1 <= x0 || y1 <= y0) return -1;
    const double rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    const double dy = std::fabs(py - (y0 + y1) / 2);
    switch (shape) {
        case Shape::Rect: return rx;
        // In a box 40 wide and 20 high, a row 6 from the centre reaches 16 to each side for the
        // ellipse, 8 for the diamond and about 19.9 for the rounded box.
        case Shape::Ellipse: return rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry)));
        case Shape::Diamond: return rx * (1 - dy / ry);
        case Shape::Round: {
            // The corner radius is a quarter of the box's shorter side; `over` is how far the row
            // lies inside the corner zone, 0 along the straight sides.
            const double r = std::min(rx, ry) / 2;
            const double over = std::max(0.0, dy - (ry - r));
            return rx - r + std::sqrt(std::max(0.0, r * r - over * over));
        }
        case Shape::Clear: return -1;
    }
    return -1;
}

// `amount` must lie between 0 and 1 for the result to fit a byte. The difference is taken as int,
// so it may be negative: from 200 to 100 by 0.25 gives 175.
uint8_t mix(uint8_t from, uint8_t to, double amount) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * amount));
}

}  // namespace

Shape parseShape(std::string_view name) {
    if (name == "rect") return Shape::Rect;
    if (name == "round") return Shape::Round;
    if (name == "ellipse") return Shape::Ellipse;
    if (name == "diamond") return Shape::Diamond;
    if (name == "clear") return Shape::Clear;
    throw std::invalid_argument("unknown shape \"" + std::string(name) + "\" (rect, round, ellipse, diamond, clear)");
}

// All zero bytes make the canvas fully transparent. The width is widened before multiplying, so
// the product is not computed in int.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::fill(Shape shape, const PixelRect& rect, Rgba color, Rgba border, int borderWidth) {
    if (shape == Shape::Clear) return;
    // Edges on whole pixels need no smoothing, so rectangles skip the sampling.
    if (shape == Shape::Rect) {
        fillRect(rect, color, border, borderWidth);
        return;
    }
    const double x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const double b = borderWidth, cx = (x0 + x1) / 2;
    // Two by two samples a pixel smooth the curved edges; each sample row
    // needs the shape's reach only once.
    static constexpr double kOffsets[2] = {0.25, 0.75};
    for (int y = std::max(0, rect.y); y < std::min(m_height, rect.y + rect.height); ++y) {
        double outer[2], inner[2];
        for (int s = 0; s < 2; ++s) {
            outer[s] = halfWidth(shape, y + kOffsets[s], x0, y0, x1, y1);
            // The same shape in a box smaller by the border on each side; what lies between the
            // two is the border.
            inner[s] = halfWidth(shape, y + kOffsets[s], x0 + b, y0 + b, x1 - b, y1 - b);
        }
        for (int x = std::max(0, rect.x); x < std::min(m_width, rect.x + rect.width); ++x) {
            int outerCount = 0, innerCount = 0;
            for (double sx : kOffsets) {
                const double dx = std::fabs(x + sx - cx);
                for (int s = 0; s < 2; ++s) {
                    outerCount += dx <= outer[s];
                    innerCount += dx <= inner[s];
                }
            }
            if (outerCount == 0) continue;
            // The colour is shared out among the covered samples only: with 4 in the shape and 1
            // in the inner shape, the pixel is a quarter fill and three quarters border. The
            // division needs the check above.
            const double innerShare = static_cast<double>(innerCount) / outerCount;
            uint8_t* p = at(x, y);
            p[0] = mix(border.r, color.r, innerShare);
            p[1] = mix(border.g, color.g, innerShare);
            p[2] = mix(border.b, color.b, innerShare);
            // Partial cover goes into alpha, not into the colour: 3 of 4 samples at alpha 255 give
            // 191. The border takes the fill's alpha as well.
            p[3] = static_cast<uint8_t>(std::lround(outerCount / 4.0 * color.a));
        }
    }
}

void Canvas::fillRect(const PixelRect& rect, Rgba color, Rgba border, int borderWidth) {
    for (int y = std::max(0, rect.y); y < std::min(m_height, rect.y + rect.height); ++y) {
        // The border lies inside the rectangle, so one at least half as thick as the shorter side
        // leaves no fill.
        const bool edgeRow = y < rect.y + borderWidth || y >= rect.y + rect.height - borderWidth;
        for (int x = std::max(0, rect.x); x < std::min(m_width, rect.x + rect.width); ++x) {
            const bool edge = edgeRow || x < rect.x + borderWidth || x >= rect.x + rect.width - borderWidth;
            const Rgba& c = edge ? border : color;
            uint8_t* p = at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = color.a;
        }
    }
}

void Canvas::write(const std::string& text, const PixelRect& rect, Rgba color) {
    if (text.empty() || rect.width < 8 || rect.height < 7) return;
    static const std::string font = eng::resolveFontFile("DejaVu Sans Bold");
    const auto render = [](const std::string& line, double size, float boxWidth) {
        return eng::RefPtr<eng::Image>::adopt(eng::newTextImage(line, font, static_cast<float>(std::floor(size)),
                                                                eng::Size(boxWidth, 0), eng::TextHAlignment::Center,
                                                                eng::TextVAlignment::Center));
    };
    // Words are broken only at spaces: the size is capped so that the
    // widest word fits (text width grows with the size).
    constexpr double kProbe = 20;
    double size = std::min(28.0, rect.height * 0.45);
    size_t start = 0;
    while (start < text.size()) {
        // After the last word find() returns npos, which becomes the text's length; `start` then
        // passes the end and the loop stops.
        const size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) {
            const eng::RefPtr<eng::Image> word = render(text.substr(start, space - start), kProbe, 0);
            // A word 100 pixels wide at the probe size of 20, in a rectangle 80 wide, caps the
            // size at 15.52; the factor 0.97 leaves a small margin.
            if (word) size = std::min(size, kProbe * rect.width / word->getWidth() * 0.97);
        }
        start = space + 1;
    }
    eng::RefPtr<eng::Image> image;
    // Shrinks by 15 percent until the wrapped text is low enough: from 18 the tries are 18, 15.3,
    // 13, 11.1, 9.4, 8 and 6.8, before rounding down. If none fits, `image` is null and the label
    // is left out.
    for (; size >= 6; size *= 0.85) {
        image = render(text, size, static_cast<float>(rect.width));
        if (image && image->getHeight() <= rect.height) break;
        image = nullptr;
    }
    if (!image) return;
    const int left = rect.x + (rect.width - image->getWidth()) / 2;
    const int top = rect.y + (rect.height - image->getHeight()) / 2;
    for (int y = 0; y < image->getHeight(); ++y) {
        const uint8_t* row = image->row(y);
        for (int x = 0; x < image->getWidth(); ++x) {
            const int tx = left + x, ty = top + y;
            // Only the alpha of the rendered text is used, as a mask for `color`.
            const uint8_t coverage = row[x * 4 + 3];
            if (coverage == 0 || tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) continue;
            uint8_t* p = at(tx, ty);
            const double amount = coverage / 255.0;
            p[0] = mix(p[0], color.r, amount);
            p[1] = mix(p[1], color.g, amount);
            p[2] = mix(p[2], color.b, amount);
            // Keeps an opaque background opaque under the soft edges of letters, while text on
            // transparent ground gets its own coverage.
            p[3] = std::max(p[3], coverage);
        }
    }
}

void Canvas::labelledShape(Shape shape, const PixelRect& rect, Rgba color, const std::string& label) {
    if (shape == Shape::Clear) return;
    fill(shape, rect, color, darker(color, 0.6));
    // Curved shapes leave less room at the corners.
    const double inset = shape == Shape::Rect || shape == Shape::Round ? 0.06 : 0.18;
    // A rectangle 100 wide leaves 84 for the text, an ellipse of that width 60. In a very small
    // shape the rest falls under the minimum of write(), which then draws no label.
    const int dx = static_cast<int>(rect.width * inset) + 2, dy = static_cast<int>(rect.height * inset) + 2;
    write(label, {rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy}, textColorOn(color));
}

// `rgba` must hold width * height * 4 bytes, row by row. The string returned is binary and may
// contain zero bytes, so its size counts, not a terminator.
std::string encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    image->initWithRawData(rgba.data(), width, height);
    const std::vector<uint8_t> bytes = image->encode(eng::Image::Format::Png);
    if (bytes.empty()) throw std::runtime_error("cannot encode a picture of " + std::to_string(width) + " x " +
                                                std::to_string(height));
    return std::string(bytes.begin(), bytes.end());
}

std::string Canvas::png() const { return encodePng(m_pixels, m_width, m_height); }

}  // namespace assetgen
