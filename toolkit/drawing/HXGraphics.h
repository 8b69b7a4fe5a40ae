#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {
class Image;
}

// The pixels of an engine image in memory (8-bit RGBA, rows without gaps):
// one pixel read and written, colours premultiplied and un-premultiplied by
// alpha, and a scanline flood fill bounded by border colours (a
// colouring-book fill). A pixel outside the image reads as transparent
// black and is never written.
class HXGraphics {
public:
    HXGraphics() = delete;

    static eng::Color4B getImagePointColor(const eng::Image* image, int x, int y);
    // False, leaving `colour` alone, outside the image.
    static bool getImagePointColor(const eng::Image* image, int x, int y, eng::Color4B& colour);
    static void setImagePointColor(eng::Image* image, int x, int y, const eng::Color4B& colour);

    static void blendAlpha(eng::Image* image);
    // A pixel of alpha 0 becomes transparent black; channels stop at 255.
    static void unblendAlpha(eng::Image* image);

    // Paints the 4-connected area of non-border pixels around `start` (moved
    // into the image) with `fill`. A pixel is a border pixel when the sum of
    // its channel differences to a border colour is at most `tolerance`. The
    // last column is never painted, the first and last rows only when the
    // start lies in them, the first column only from a start or seed in it.
    static void fillColor(eng::Image* image, const eng::Point& start, const eng::Color4B& fill,
                          const std::vector<eng::Color4B>& borders, int tolerance);
    static void fillColor(eng::Image* image, const eng::Point& start, const eng::Color4B& fill,
                          const eng::Color4B& border, int tolerance);
    // One step of the fill: pushes a seed at the right end of each run of
    // seedable pixels in row y between the two columns.
    static void searchNewSeed(eng::Image* image, std::vector<eng::Point>& seeds, int left, int right, int y,
                              const eng::Color4B& fill, const std::vector<eng::Color4B>& borders, int tolerance);
};
