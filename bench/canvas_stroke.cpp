// Cost of finger painting on this machine's software GL (Mesa llvmpipe
// through surfaceless EGL) on a canvas of the design size (1363 x 768): one
// finger step of 40 points with a 24-pixel brush 2 apart, a whole smoothed
// stroke from touch-down to touch-up, and an undo snapshot taken and put
// back. glFinish makes llvmpipe's rasterising count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchGraphics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "toolkit/drawing/paint/HXCanvas.h"
#include "toolkit/drawing/paint/HXPen.h"

namespace {
using benchgraphics::Graphics;
using benchgraphics::graphics;
using benchgraphics::kHeight;
using benchgraphics::kWidth;

// A round soft brush of 24 pixels, as a painting screen would use.
eng::Texture2D* brushTexture() {
    constexpr int kSize = 24;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            const auto a = static_cast<uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = a;
            p[3] = a;
        }
    }
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    image->initWithRawData(rgba.data(), kSize, kSize, true);
    return eng::TextureCache::shared()->addImage(image.get(), "bench-brush");
}

// A canvas of the design size with the brush, or null without GL.
eng::RefPtr<HXCanvas> makeCanvas(benchmark::State& state) {
    Graphics& g = graphics();
    if (!g.context) {
        state.SkipWithError("no headless EGL context");
        return nullptr;
    }
    g.context->makeCurrent();
    eng::Director::shared()->setRenderer(g.renderer.get());
    // The canvas logs each undo step; writing them out is not what is measured.
    eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
    brushTexture();
    eng::RefPtr<HXCanvas> canvas = eng::RefPtr<HXCanvas>::adopt(new HXCanvas());
    canvas->init();
    canvas->setCanvasSize(kWidth, kHeight);
    HXPen* pen = HXPen::create("bench-brush");
    pen->setDrawStep(2);
    pen->setPenColor({200, 60, 120});
    canvas->setPen(pen);
    return canvas;
}

// A wavy path across the page, one point per `spacing` along x.
std::vector<eng::Point> wave(float spacing) {
    std::vector<eng::Point> points;
    for (float x = 40; x < kWidth - 40; x += spacing) points.emplace_back(x, kHeight / 2.0f + 200 * std::sin(x / 90));
    return points;
}

void BM_FingerStep(benchmark::State& state) {
    eng::RefPtr<HXCanvas> canvas = makeCanvas(state);
    if (!canvas) return;
    const std::vector<eng::Point> path = wave(40);
    size_t i = 0;
    canvas->beginContinuousLine(true);
    for (auto _ : state) {
        const eng::Point& from = path[i % (path.size() - 1)];
        const eng::Point& to = path[i % (path.size() - 1) + 1];
        canvas->beginDraw();
        canvas->drawLine(from, to);
        canvas->endDraw();
        glFinish();
        ++i;
    }
    canvas->endContinuousLine(true);
    eng::AutoreleasePool::shared().drain();
}

void BM_SmoothedStroke(benchmark::State& state) {
    eng::RefPtr<HXCanvas> canvas = makeCanvas(state);
    if (!canvas) return;
    canvas->setTouchDrawEnabled(true, false, true, false);
    const std::vector<eng::Point> path = wave(8);
    for (auto _ : state) {
        // What the touch callbacks do, without the dispatcher.
        canvas->beginContinuousLine(true);
        canvas->beginDraw();
        for (size_t k = 1; k < path.size(); ++k) canvas->drawLine(path[k - 1], path[k]);
        canvas->endDraw();
        std::vector<eng::Point> keys;
        HXCanvas::computeBezierCurveKeyPoint(path, keys);
        canvas->beginDraw();
        canvas->drawSmoothLine(keys, 0);
        canvas->endDraw();
        canvas->endContinuousLine(false);
        glFinish();
    }
    state.counters["points"] = static_cast<double>(path.size());
    eng::AutoreleasePool::shared().drain();
}

void BM_UndoSnapshotAndRestore(benchmark::State& state) {
    eng::RefPtr<HXCanvas> canvas = makeCanvas(state);
    if (!canvas) return;
    canvas->enableUndo(true, 10);
    for (auto _ : state) {
        canvas->pushUndo();
        canvas->undo();
        glFinish();
    }
    eng::AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(BM_FingerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothedStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshotAndRestore)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
