#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "tests/host/GameCommand.h"
#include "tests/support/TestSupport.h"

// The game program played headless by a kept script, and its screenshots
// read at probe points against the stand-in pictures that should show there.
namespace hosttest {

using eng::Color4B;

inline eng::RefPtr<eng::Image> loadImage(const std::string& path) {
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    EXPECT_TRUE(image->initWithImageFile(path)) << path;
    return image;
}

// A pixel of an image, counted from its top left.
inline Color4B pixel(const eng::Image& image, int x, int yFromTop) {
    const uint8_t* p = image.row(yFromTop) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The colour at a design point (y up) of a 1363 x 768 screenshot.
inline Color4B screenAt(const eng::Image& shot, float x, float y) {
    return pixel(shot, static_cast<int>(x), shot.getHeight() - 1 - static_cast<int>(y));
}

// A pixel of a picture of the generated set.
inline Color4B assetAt(const std::string& file, int x, int yFromTop) {
    return pixel(*loadImage(std::string(GAME_ASSET_DIR) + "/" + file), x, yFromTop);
}

// A point a little inside the top edge of a picture of the set `width`
// wide, midway across, where no label is drawn.
inline Color4B topOf(const std::string& file, int width) { return assetAt(file, width / 2, 8); }

inline bool near(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

inline ::testing::AssertionResult shows(const eng::Image& shot, float x, float y, const Color4B& expected) {
    const Color4B got = screenAt(shot, x, y);
    if (near(got, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") (" << int(got.r) << "," << int(got.g) << ","
                                         << int(got.b) << ") is not (" << int(expected.r) << "," << int(expected.g)
                                         << "," << int(expected.b) << ")";
}

// The heart counter's last digit, 0 `before` and 1 `after`, at two points
// inside one digit and not the other, against the counter's ground.
inline void expectOneHeartCounted(const eng::Image& before, const eng::Image& after) {
    const Color4B counter = screenAt(before, 205, 720);
    const Color4B digit = screenAt(before, 158, 721);
    EXPECT_FALSE(near(digit, counter));
    EXPECT_TRUE(shows(before, 163, 714, counter)) << "inside the 0";
    EXPECT_TRUE(shows(after, 163, 714, digit)) << "the stroke of the 1";
    EXPECT_TRUE(shows(after, 158, 721, counter)) << "where the 0's stroke was";
}
// The same, and not counted yet while the heart waits over its place.
inline void expectOneHeartCounted(const eng::Image& before, const eng::Image& waiting, const eng::Image& after) {
    expectOneHeartCounted(before, after);
    EXPECT_TRUE(shows(waiting, 163, 714, screenAt(before, 205, 720))) << "not counted while the heart waits";
}

// The game program with the options, without a display; what it printed.
inline Outcome runGame(const std::string& options) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" GAME_PROGRAM "' " + options + " 2>&1";
    return runCommand(command);
}

// The error lines of what a run printed: a normal run has none.
inline std::string errorLines(const std::string& output) {
    std::string errors;
    for (size_t start = 0; start < output.size();) {
        const size_t end = std::min(output.find('\n', start), output.size());
        if (output.compare(start, 2, "E/") == 0) errors += output.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return errors;
}

// The kept script of tests/data/host played over the writable folder
// "writable" of the test's folder, its screenshots written into the test's
// folder, with any further options.
inline Outcome playScript(const char* script, const testsupport::TempDir& dir, const std::string& options = "") {
    return runGame("--headless --script '" + testsupport::dataPath(std::string("host/") + script) + "' --writable '" +
                   dir.file("writable") + "' --screenshot-dir '" + dir.path() + "' " + options);
}

}  // namespace hosttest
