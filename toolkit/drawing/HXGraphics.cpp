#include "toolkit/drawing/HXGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"

namespace {

bool inside(const eng::Image* image, int x, int y) {
    return image && x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight();
}

uint8_t* pixel(eng::Image* image, int x, int y) { return image->row(y) + static_cast<size_t>(x) * 4; }

int distance(const eng::Color4B& a, const eng::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

struct Fill {
    eng::Image* image;
    eng::Color4B colour;
    const std::vector<eng::Color4B>& borders;
    int tolerance;

    bool isBorder(int x, int y) const {
        const eng::Color4B c = HXGraphics::getImagePointColor(image, x, y);
        return std::any_of(borders.begin(), borders.end(),
                           [&](const eng::Color4B& border) { return distance(c, border) <= tolerance; });
    }
    bool isSeedable(int x, int y) const {
        return HXGraphics::getImagePointColor(image, x, y) != colour && !isBorder(x, y);
    }
    // Paints from x by `step` while `x` stays within [first, last]; the
    // number of pixels painted.
    int run(int x, int y, int step, int first, int last) const {
        int painted = 0;
        for (; x >= first && x <= last && !isBorder(x, y); x += step, ++painted) {
            HXGraphics::setImagePointColor(image, x, y, colour);
        }
        return painted;
    }
};

}  // namespace

eng::Color4B HXGraphics::getImagePointColor(const eng::Image* image, int x, int y) {
    eng::Color4B colour{0, 0, 0, 0};
    getImagePointColor(image, x, y, colour);
    return colour;
}

bool HXGraphics::getImagePointColor(const eng::Image* image, int x, int y, eng::Color4B& colour) {
    if (!inside(image, x, y)) return false;
    const uint8_t* p = image->row(y) + static_cast<size_t>(x) * 4;
    colour = {p[0], p[1], p[2], p[3]};
    return true;
}

void HXGraphics::setImagePointColor(eng::Image* image, int x, int y, const eng::Color4B& colour) {
    if (!inside(image, x, y)) return;
    uint8_t* p = pixel(image, x, y);
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

void HXGraphics::blendAlpha(eng::Image* image) {
    if (!image) return;
    uint8_t* p = image->getData();
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        const float a = p[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(p[i + c] * a);
    }
}

void HXGraphics::unblendAlpha(eng::Image* image) {
    if (!image) return;
    uint8_t* p = image->getData();
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        const float a = p[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            p[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(p[i + c] / a, 255.0f));
        }
    }
}

void HXGraphics::fillColor(eng::Image* image, const eng::Point& start, const eng::Color4B& fill,
                           const std::vector<eng::Color4B>& borders, int tolerance) {
    if (!image || image->getWidth() == 0 || image->getHeight() == 0) return;
    const int width = image->getWidth(), height = image->getHeight();
    const Fill painter{image, fill, borders, tolerance};
    std::vector<eng::Point> seeds{{std::clamp(start.x, 0.0f, width - 1.0f), std::clamp(start.y, 0.0f, height - 1.0f)}};
    while (!seeds.empty()) {
        const eng::Point seed = seeds.back();
        seeds.pop_back();
        const int x = static_cast<int>(seed.x), y = static_cast<int>(seed.y);
        // Column 0 is left to right runs, the last column to none.
        const int left = painter.run(x - 1, y, -1, 1, width - 1);
        const int right = painter.run(x, y, +1, 0, width - 2);
        const int first = std::max(x - left, 0);
        const int last = std::min(x + right - 1, width - 1);
        searchNewSeed(image, seeds, first, last, y - 1, fill, borders, tolerance);
        searchNewSeed(image, seeds, first, last, y + 1, fill, borders, tolerance);
    }
}

void HXGraphics::fillColor(eng::Image* image, const eng::Point& start, const eng::Color4B& fill,
                           const eng::Color4B& border, int tolerance) {
    fillColor(image, start, fill, std::vector<eng::Color4B>{border}, tolerance);
}

void HXGraphics::searchNewSeed(eng::Image* image, std::vector<eng::Point>& seeds, int left, int right, int y,
                               const eng::Color4B& fill, const std::vector<eng::Color4B>& borders, int tolerance) {
    if (!image || y <= 0 || y >= image->getHeight() - 1 || left > right) return;
    const Fill painter{image, fill, borders, tolerance};
    left = std::max(left, 0);
    right = std::min(right, image->getWidth() - 1);
    for (int x = left; x <= right; ++x) {
        // Each maximal run of seedable pixels gives one seed, at its right end.
        if (painter.isSeedable(x, y) && (x == right || !painter.isSeedable(x + 1, y))) {
            seeds.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
}
