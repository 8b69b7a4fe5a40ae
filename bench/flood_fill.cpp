// Cost of the colouring-book fill on a page of the design size (1363 x 768):
// the inside of a ring outline, and a page with no outline at all, per pixel
// painted. No GL: the image lives in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "toolkit/drawing/HXGraphics.h"

namespace {

constexpr int kWidth = 1363, kHeight = 768;
constexpr eng::Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

// A white page, with a black ring 6 pixels wide around its centre when asked.
std::vector<uint8_t> page(bool ring) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 255);
    if (!ring) return rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::hypot(x - kWidth / 2.0f, y - kHeight / 2.0f);
            if (d < 300 || d > 306) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    }
    return rgba;
}

void fill(benchmark::State& state, bool ring) {
    const std::vector<uint8_t> pixels = page(ring);
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    int64_t painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        image->initWithRawData(pixels.data(), kWidth, kHeight);
        state.ResumeTiming();
        HXGraphics::fillColor(image.get(), {kWidth / 2.0f, kHeight / 2.0f}, kRed, kBlack, 60);
        state.PauseTiming();
        const uint8_t* p = image->getData();
        for (size_t i = 0; i < image->getDataLen(); i += 4) painted += p[i] == 255 && p[i + 1] == 0;
        state.ResumeTiming();
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kIsRate);
}

void BM_FillInsideARing(benchmark::State& state) { fill(state, true); }
void BM_FillAWholePage(benchmark::State& state) { fill(state, false); }

}  // namespace

BENCHMARK(BM_FillInsideARing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
