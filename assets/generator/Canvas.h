#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/generator/Colors.h"

// A picture being drawn: flat shapes with a border and text written on them
// (the engine's FreeType rasteriser with the system's DejaVu face), encoded
// as PNG by the engine's image writer. Coordinates run from the top-left.
namespace assetgen {

enum class Shape { Rect, Round, Ellipse, Diamond, Clear };

// "rect", "round", "ellipse", "diamond" or "clear"; throws std::invalid_argument.
Shape parseShape(std::string_view name);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// PNG bytes of RGBA pixels, rows from the top.
std::string encodePng(const std::vector<uint8_t>& rgba, int width, int height);

class Canvas {
public:
    // Fully transparent.
    Canvas(int width, int height);

    // The shape inside the rectangle, with a border of `borderWidth` pixels.
    void fill(Shape shape, const PixelRect& rect, Rgba color, Rgba border, int borderWidth = 2);
    // The text centred in the rectangle, as large as fits (wrapping at spaces);
    // nothing when even the smallest size does not fit.
    void write(const std::string& text, const PixelRect& rect, Rgba color);
    // A stand-in picture: the shape in its colour with a darker border, and
    // the label written inside it in black or white.
    void labelledShape(Shape shape, const PixelRect& rect, Rgba color, const std::string& label);
    std::string png() const;

private:
    void fillRect(const PixelRect& rect, Rgba color, Rgba border, int borderWidth);
    uint8_t* at(int x, int y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }

    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
};

}  // namespace assetgen
