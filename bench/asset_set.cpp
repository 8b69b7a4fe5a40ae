// The stand-in asset generator: the whole set from the repository's
// manifest in memory (no files written), and its two costliest kinds of file.
#include <benchmark/benchmark.h>

#include "assets/generator/Canvas.h"
#include "assets/generator/Generator.h"
#include "assets/generator/ImageMaker.h"
#include "assets/generator/Manifest.h"
#include "assets/generator/ToneMaker.h"

namespace {

void BM_WholeSet(benchmark::State& state) {
    // Loaded before the loop, so reading the manifest is not in the measured time.
    const assetgen::Manifest manifest = assetgen::Manifest::load(GAME_ASSET_MANIFEST);
    size_t bytes = 0, files = 0;
    for (auto _ : state) {
        const assetgen::AssetSet set = assetgen::buildAssetSet(manifest);
        // Assigned, not added up: the counters describe one set, however many iterations run.
        bytes = set.totalBytes();
        files = set.size();
    }
    state.counters["files"] = static_cast<double>(files);
    // Decimal megabytes: 2,500,000 bytes show as 2.5.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WholeSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RoomWallPicture(benchmark::State& state) {
    assetgen::ImageSpec spec;
    spec.file = "game/02_main/room/wall01.png";
    spec.width = 1024;
    spec.height = 768;
    // The colour is derived from the path, so changing the file name above may change the picture
    // drawn.
    spec.color = assetgen::colorFor(spec.file);
    spec.label = "room 01";
    // Both the drawing and the PNG encoding are timed; the spec is filled in beforehand.
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::drawImage(spec).png());
}
BENCHMARK(BM_RoomWallPicture)->Unit(benchmark::kMillisecond);

void BM_EffectTone(benchmark::State& state) {
    for (auto _ : state) {
        // Synthesis and MP3 encoding are timed together, from the same tone on each pass.
        benchmark::DoNotOptimize(assetgen::encodeMp3(assetgen::synthesizeTone(assetgen::toneFor(17)), 32));
    }
}
BENCHMARK(BM_EffectTone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
