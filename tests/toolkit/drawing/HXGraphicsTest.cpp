/*
 * Tests the pixel helpers of HXGraphics on tiny images written as text. picture() builds an image
 * from rows of characters and drawn() turns it back, so a flood fill can be compared as a drawing.
 * The fill spreads from a start point until it meets a border colour, within a tolerance, or its
 * limits near the image edge. Other tests cover access outside the image and the rounding of alpha
 * blending in both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "toolkit/drawing/HXGraphics.h"

namespace {

using eng::Color4B;
using eng::RefPtr;

constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

// An image drawn as text, a character a pixel, the first line on top:
// '.' white, '#' black, '+' a dark grey that is nearly black.
RefPtr<eng::Image> picture(const std::vector<std::string>& rows) {
    std::vector<uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char c : row) {
            const Color4B colour = c == '#' ? kBlack : c == '+' ? Color4B{30, 30, 30, 255} : kWhite;
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    RefPtr<eng::Image> image = RefPtr<eng::Image>::adopt(new eng::Image());
    // The width comes from the first row, so there must be at least one row and all rows need the
    // same length; otherwise the buffer would not match width times height.
    image->initWithRawData(rgba.data(), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    return image;
}

// The image as text again: 'o' for the fill colour.
std::vector<std::string> drawn(const eng::Image* image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image->getHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image->getWidth(); ++x) {
            const Color4B c = HXGraphics::getImagePointColor(image, x, y);
            // '+' stands for any other colour, so a wrongly mixed pixel reads as '+' too, not only
            // the dark grey.
            row += c == kRed ? 'o' : c == kBlack ? '#' : c == kWhite ? '.' : '+';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(HXGraphics, PixelsOutsideTheImageAreNeverTouched) {
    RefPtr<eng::Image> image = picture({"..", ".."});
    HXGraphics::setImagePointColor(image.get(), 1, 0, kRed);
    EXPECT_EQ(HXGraphics::getImagePointColor(image.get(), 1, 0), kRed);
    // Column 2 is the first one outside this 2-wide image. In a row-by-row buffer its offset would
    // be that of pixel (0,1), so the drawing compared after the loop also shows that no neighbour
    // was painted.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {1000, 1000}}) {
        HXGraphics::setImagePointColor(image.get(), x, y, kRed);
        EXPECT_EQ(HXGraphics::getImagePointColor(image.get(), x, y), (Color4B{0, 0, 0, 0})) << x << "," << y;
        Color4B kept = kBlack;
        EXPECT_FALSE(HXGraphics::getImagePointColor(image.get(), x, y, kept));
        // The bool form leaves the caller's colour alone on failure, while the other form returns
        // all zeros.
        EXPECT_EQ(kept, kBlack);
    }
    EXPECT_EQ(drawn(image.get()), (std::vector<std::string>{".o", ".."}));
    EXPECT_EQ(HXGraphics::getImagePointColor(nullptr, 0, 0), (Color4B{0, 0, 0, 0}));
}

TEST(HXGraphics, PremultiplyingAndBack) {
    // Blending is channel * alpha / 255, cut to a whole number: 200 * 128 / 255 gives 100. Going
    // back, 100 * 255 / 128 gives 199, so one step is lost. With alpha 0 the colour is gone and
    // stays 0.
    const struct {
        Color4B in, blended, back;
    } cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},  // opaque: unchanged both ways
        {{200, 100, 50, 128}, {100, 50, 25, 128}, {199, 99, 49, 128}},    // truncation may lose a step
        {{200, 100, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                  // alpha 0: no division by zero
    };
    for (const auto& c : cases) {
        RefPtr<eng::Image> image = picture({"."});
        HXGraphics::setImagePointColor(image.get(), 0, 0, c.in);
        HXGraphics::blendAlpha(image.get());
        EXPECT_EQ(HXGraphics::getImagePointColor(image.get(), 0, 0), c.blended) << int(c.in.a);
        HXGraphics::unblendAlpha(image.get());
        EXPECT_EQ(HXGraphics::getImagePointColor(image.get(), 0, 0), c.back) << int(c.in.a);
    }
    // A channel above its alpha (not a premultiplied colour) stops at 255.
    RefPtr<eng::Image> image = picture({"."});
    HXGraphics::setImagePointColor(image.get(), 0, 0, Color4B{200, 10, 0, 100});
    HXGraphics::unblendAlpha(image.get());
    // 200 * 255 / 100 is 510 and is held at 255; 10 * 255 / 100 is 25.5 and becomes 25.
    EXPECT_EQ(HXGraphics::getImagePointColor(image.get(), 0, 0), (Color4B{255, 25, 0, 100}));
}

TEST(HXGraphics, FloodFillPaintsExactlyTheInsideOfAnOutline) {
    RefPtr<eng::Image> image = picture({
        "..........",
        ".######...",
        ".#....#...",
        ".#.##.##..",
        ".#.##..#..",
        ".#.....#..",
        ".#######..",
        "..........",
    });
    // The inside wraps around a block at columns 3 and 4, so the fill must go round it. Pixel
    // (6,4) lies under the wall at (6,3) and can be reached only sideways or from the row below.
    HXGraphics::fillColor(image.get(), {2, 2}, kRed, kBlack, 0);
    EXPECT_EQ(drawn(image.get()), (std::vector<std::string>{
                                      "..........",
                                      ".######...",
                                      ".#oooo#...",
                                      ".#o##o##..",
                                      ".#o##oo#..",
                                      ".#ooooo#..",
                                      ".#######..",
                                      "..........",
                                  }));
}

TEST(HXGraphics, ToleranceDecidesWhatCountsAsOutline) {
    const std::vector<std::string> rows = {
        ".........", ".........", "..#+#+#..", "..+...+..", "..#...#..", "..#+#+#..", ".........", ".........",
    };
    // Exactly black only: the fill leaks out through the grey pixels.
    RefPtr<eng::Image> strict = picture(rows);
    HXGraphics::fillColor(strict.get(), {4, 3}, kRed, kBlack, 0);
    EXPECT_EQ(drawn(strict.get())[1], ".ooooooo.");
    // Within 90 of black: the grey pixels close the outline.
    RefPtr<eng::Image> tolerant = picture(rows);
    // Each grey channel is 30 away from black, 90 when summed, so a tolerance of 90 covers it.
    HXGraphics::fillColor(tolerant.get(), {4, 3}, kRed, std::vector<Color4B>{kBlack}, 90);
    EXPECT_EQ(drawn(tolerant.get()), (std::vector<std::string>{
                                         ".........", ".........", "..#+#+#..", "..+ooo+..", "..#ooo#..",
                                         "..#+#+#..", ".........", ".........",
                                     }));
}

TEST(HXGraphics, FloodFillEdges) {
    const std::vector<std::string> blank(6, std::string(8, '.'));
    const struct {
        const char* what;
        eng::Point start;
        std::vector<std::string> expected;
    } cases[] = {
        {"no border: all but the edge rows and the last column",
         {5, 3},
         {"........", ".oooooo.", ".oooooo.", ".oooooo.", ".oooooo.", "........"}},
        {"a start in the first row adds that row from column 1",
         {5, 0},
         {".oooooo.", ".oooooo.", ".oooooo.", ".oooooo.", ".oooooo.", "........"}},
        {"a start outside is moved to the nearest edge pixel, whose run alone paints column 0",
         {-30, 2.5f},
         {"........", ".oooooo.", "ooooooo.", ".oooooo.", ".oooooo.", "........"}},
    };
    for (const auto& c : cases) {
        RefPtr<eng::Image> image = picture(blank);
        // With no border colours only the limits stop the fill: rows 1 to 4 and columns 1 to 6 of
        // this 8 by 6 image. The start {-30, 2.5} becomes column 0 of row 2, so that row alone has
        // seven painted pixels.
        HXGraphics::fillColor(image.get(), c.start, kRed, std::vector<Color4B>{}, 0);
        EXPECT_EQ(drawn(image.get()), c.expected) << c.what;
    }
    // A start on a border pixel paints nothing to its right; the left run still goes.
    RefPtr<eng::Image> image = picture({"......", "...#..", "......"});
    HXGraphics::fillColor(image.get(), {3, 1}, kRed, kBlack, 0);
    // The start pixel keeps its border colour. Columns 2 and 1 are painted and column 0 is left,
    // as in the blank image.
    EXPECT_EQ(drawn(image.get())[1], ".oo#..");
}

}  // namespace
