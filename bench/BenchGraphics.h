#pragma once

// The drawing benchmarks' GL: one surfaceless EGL context (Mesa llvmpipe) of
// the design size for the process, a renderer on it, the director's view at
// 1363 x 768 and the clock under the benchmark's hand.
#include <cstdlib>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/desktop/FrameMemory.h"
#include "engine/render/Renderer.h"

namespace benchgraphics {

constexpr int kWidth = 1363, kHeight = 768;

struct Graphics {
    std::unique_ptr<eng::EGLHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
};

// Made on the first call; the context is null where EGL cannot give one.
inline Graphics& graphics() {
    static Graphics* g = [] {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        // As the desktop program does (GAME_RETURN_FRAME_MEMORY=1 measures without).
        if (!std::getenv("GAME_RETURN_FRAME_MEMORY")) eng::keepFrameMemory();
        auto* made = new Graphics();
        made->context = eng::EGLHeadlessContext::create(kWidth, kHeight);
        if (made->context) made->renderer = std::make_unique<eng::Renderer>(made->context.get());
        eng::Clock::shared().useManual();
        eng::Director* director = eng::Director::shared();
        director->getOpenGLView()->setFrameSize(kWidth, kHeight);
        director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        return made;
    }();
    return *g;
}

}  // namespace benchgraphics
