#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"

namespace eng {
class EGLHeadlessContext;
class Renderer;
}  // namespace eng

namespace rendertest {

// Draws for real: one headless EGL context (llvmpipe) for the process, a
// renderer on the director, a 1363 x 768 frame. Pixel reads use GL's
// convention, (0, 0) at the bottom left.
class GLTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static eng::EGLHeadlessContext* context();
    static eng::Renderer* renderer();

    // Sets the frame and the design size (frame size first).
    static void setView(float frameW, float frameH, float designW, float designH);
    // One frame drawn with the running scene.
    static void drawFrame();
    static eng::Color4B pixelAt(int x, int y);
    // The screen as an image, top row first.
    static eng::RefPtr<eng::Image> screenImage();

    // A PNG in the test's folder, each pixel from `colour(x, y)` (y from the top).
    std::string writePng(const std::string& name, int width, int height,
                         const std::function<eng::Color4B(int, int)>& colour);

    testsupport::TempDir m_dir;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult colorNear(const eng::Color4B& actual, const eng::Color4B& expected, int tolerance = 0);

// Compares against tests/data/engine/render/<name>.png: opaque pixels
// exactly, translucent ones within `blendTolerance`. On a mismatch the
// actual picture and a diff go next to the build's test output; with
// GAME_BLESS_GOLDENS=1 the golden is written instead.
::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int blendTolerance = 2);

}  // namespace rendertest
