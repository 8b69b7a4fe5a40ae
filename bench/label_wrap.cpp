// A TrueType label's text rendered into its image: 320 characters of prose
// in one line and wrapped in a 1000-point box. The difference is the cost
// of finding the line breaks. The glyphs are kept between texts, as in the
// game; "Cold" forgets them before each text, as for the first text of a
// face and size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/Image.h"

namespace {

using namespace eng;

std::string prose() {
    const std::string sentence = "The princess sets out cupcakes and tea for every guest who arrives. ";
    std::string text;
    while (text.size() < 320) text += sentence;
    return text.substr(0, 320);
}

void render(benchmark::State& state, float boxWidth, bool cold = false) {
    const std::string text = prose();
    const std::string font = resolveFontFile("Arial");
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            clearTextGlyphs();
            state.ResumeTiming();
        }
        RefPtr<Image> image =
            RefPtr<Image>::adopt(newTextImage(text, font, 24, Size(boxWidth, 0), TextHAlignment::Left, TextVAlignment::Top));
        benchmark::DoNotOptimize(image.get());
    }
}

void BM_TextOneLine(benchmark::State& state) { render(state, 0); }
void BM_TextWrappedIn1000Points(benchmark::State& state) { render(state, 1000); }
void BM_TextWrappedIn1000PointsCold(benchmark::State& state) { render(state, 1000, true); }

BENCHMARK(BM_TextOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextWrappedIn1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextWrappedIn1000PointsCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
