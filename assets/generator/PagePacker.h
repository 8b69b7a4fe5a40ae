#pragma once

#include <string>
#include <vector>

#include "assets/generator/Canvas.h"

// Pictures packed in rows onto one page image: the skeleton atlases and the
// bitmap fonts cut their regions from such a page.
namespace assetgen {

struct PageRegion {
    std::string name;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rect;
    Rgba color;
    std::string label;
    // Set by packRegions: the region's place on the page (from the top-left).
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

// Orders the regions tallest first and places them in rows no wider than
// `maxWidth` (a wider region gets a row of its own), `padding` pixels apart.
PageSize packRegions(std::vector<PageRegion>& regions, int maxWidth, int padding);
// Each region drawn as a labelled flat shape at its place.
std::string drawPage(const std::vector<PageRegion>& regions, const PageSize& size);

}  // namespace assetgen
