#pragma once

// The drawing benchmarks' GL: one surfaceless EGL context (Mesa llvmpipe) of
// the design size for the process, a renderer on it, the director's view at
// 1363 x 768 and the clock under the benchmark's hand; the director drawing
// through it for one benchmark, and whole frames measured with their draw calls.
// The renderer batches across pictures as on a phone's GPU (the software
// rasterizer's own default is a texture to a batch); GAME_BATCH_TEXTURES=1
// measures the software rasterizer's way.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/desktop/FrameMemory.h"
#include "engine/render/GL.h"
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
        if (made->context) {
            made->renderer = std::make_unique<eng::Renderer>(made->context.get());
            const char* textures = std::getenv("GAME_BATCH_TEXTURES");
            made->renderer->setBatchTextureLimit(textures ? static_cast<unsigned>(std::atoi(textures)) : 8);
        }
        eng::Clock::shared().useManual();
        eng::Director* director = eng::Director::shared();
        director->getOpenGLView()->setFrameSize(kWidth, kHeight);
        director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        return made;
    }();
    return *g;
}

// The director drawing through the benchmarks' renderer for the life of one
// benchmark, reset at its start and at its end; false, and the benchmark
// skipped, where EGL gives no context.
class DirectorDrawing {
public:
    explicit DirectorDrawing(benchmark::State& state) {
        Graphics& g = graphics();
        if (!g.context) {
            state.SkipWithError("no headless EGL context");
            return;
        }
        g.context->makeCurrent();
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(g.renderer.get());
        m_started = true;
    }
    ~DirectorDrawing() {
        if (!m_started) return;
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(nullptr);
        eng::AutoreleasePool::shared().drain();
    }
    DirectorDrawing(const DirectorDrawing&) = delete;
    DirectorDrawing& operator=(const DirectorDrawing&) = delete;
    explicit operator bool() const { return m_started; }

private:
    bool m_started = false;
};

constexpr float kFrame = 1.0f / 60;

// One frame of the director on the benchmark's clock.
inline void frame() {
    eng::Clock::shared().advance(kFrame);
    eng::Director::shared()->mainLoop();
}

// CPU time of every thread of the process (the rasteriser's too), in ms.
inline double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Whole frames as the director runs them, drawn; `move` runs before each.
// The last frame's draw calls are the counter "drawCalls"; "allThreadsMs"
// is the CPU time of a frame on every thread, llvmpipe's rasterising
// included, which a loaded machine sways far less than the wall time.
template <class Move>
void measureFrames(benchmark::State& state, Move move) {
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        move();
        frame();
        glFinish();
    }
    state.counters["allThreadsMs"] = (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = graphics().renderer->getLastFrameDrawCalls();
}
inline void measureFrames(benchmark::State& state) {
    measureFrames(state, [] {});
}

}  // namespace benchgraphics
