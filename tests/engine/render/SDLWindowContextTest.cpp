/*
 * Opens a 64 x 48 window through SDL, draws a scene whose left half is blue with a renderer made
 * for that window, and reads one pixel from each half. The renderer is lent to the director for
 * the length of the inner block.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/desktop/SDLWindowContext.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"

namespace {

using SDLWindowContextTest = testsupport::EngineTest;

// The desktop host's window, here on SDL's off-screen video driver (no display needed).
TEST_F(SDLWindowContextTest, AWindowContextDrawsFramesIntoItsOwnFramebuffer) {
    // Has to come before the window is created, since SDL chooses its video driver when its video
    // part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto context = eng::SDLWindowContext::create("test", 64, 48);
    if (!context) GTEST_SKIP() << "no SDL GL ES 2 window here";
    EXPECT_EQ(context->screenFramebuffer(), 0u);
    EXPECT_EQ(context->pixelSize(), eng::Size(64, 48));
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    view->setFrameSize(64, 48);
    view->setDesignResolutionSize(64, 48, eng::ResolutionPolicy::ShowAll);
    {
        // The inner block destroys the renderer before the context whose pointer it holds.
        eng::Renderer renderer(context.get());
        eng::Director::shared()->setRenderer(&renderer);
        eng::Scene* scene = runScene();
        eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}, 32, 48);
        scene->addChild(layer);
        renderer.beginFrame();
        scene->visit(&renderer, eng::AffineTransform::identity());
        renderer.flush();
        uint8_t left[4] = {}, right[4] = {};
        // Read after the flush, which sends out the batched quads, and before the frame ends,
        // since a window's back buffer need not keep its content once it has been presented.
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
        glReadPixels(50, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
        EXPECT_EQ(left[2], 255);
        EXPECT_EQ(right[2], 0);
        renderer.endFrame();
        EXPECT_EQ(renderer.getLastFrameDrawCalls(), 1u);
        // The director must let go of the renderer before the block ends and destroys it.
        eng::Director::shared()->setRenderer(nullptr);
    }
}

}  // namespace
