// What loading costs the frame thread: a cached picture asked for again, a
// big page loaded in the background, the first sound of a game on a machine
// without a sound card (SDL's real drivers, none of them finding a device).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/desktop/SDLMixerBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the run, removed at exit.
const fs::path& folder() {
    static const fs::path* path = [] {
        auto* made = new fs::path(fs::temp_directory_path() / ("loading-bench-" + std::to_string(::getpid())));
        fs::create_directories(*made);
        std::atexit([] { fs::remove_all(folder()); });
        return made;
    }();
    return *path;
}

std::string writePicture(const std::string& name, int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(i >> 4), rgba[i + 1] = 90, rgba[i + 2] = 200;
        rgba[i + 3] = static_cast<uint8_t>(i >> 10);
    }
    eng::Image image;
    image.initWithRawData(rgba.data(), side, side);
    const fs::path path = folder() / name;
    fs::create_directories(path.parent_path());
    image.saveToFile(path.string());
    return path.string();
}

// The game looks a name up through several search paths; the picture is in the last.
void BM_AddImageAlreadyCached(benchmark::State& state) {
    eng::FileUtils& files = eng::FileUtils::shared();
    files.setResourceRoot(folder().string());
    files.setSearchPaths({"hd/scenes", "hd/ui", "hd", "sd/scenes", "sd/ui", "sd", "common", "pictures"});
    writePicture("pictures/cake.png", 8);
    eng::TextureCache* cache = eng::TextureCache::shared();
    if (!cache->addImage("cake.png")) state.SkipWithError("no picture");
    for (auto _ : state) benchmark::DoNotOptimize(cache->addImage("cake.png"));
    cache->removeAllTextures();
}
BENCHMARK(BM_AddImageAlreadyCached);

// A 2048 x 2048 page decoded on the worker; timed: what the frame that
// completes the load does with it.
void BM_BackgroundPageCompletesOnTheFrameThread(benchmark::State& state) {
    eng::Clock::shared().useManual();
    const std::string page = writePicture("page.png", 2048);
    eng::TextureCache* cache = eng::TextureCache::shared();
    for (auto _ : state) {
        state.PauseTiming();
        cache->removeAllTextures();
        eng::Texture2D* done = nullptr;
        cache->addImageAsync(page, [&done](eng::Texture2D* texture) { done = texture; });
        cache->waitForAsyncDecodes();
        state.ResumeTiming();
        cache->update(0);
        benchmark::DoNotOptimize(done);
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_BackgroundPageCompletesOnTheFrameThread)->Unit(benchmark::kMillisecond)->Iterations(10);

// Timed: the first sound call of a fresh game, as the launch makes it.
void BM_FirstSoundCall(benchmark::State& state) {
    unsetenv("SDL_AUDIODRIVER");
    const std::string sound = writePicture("not-a-sound.png", 1);
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    for (auto _ : state) {
        state.PauseTiming();
        audio.setBackend(std::make_unique<eng::SDLMixerBackend>());
        state.ResumeTiming();
        audio.preloadEffect(sound);
        state.PauseTiming();
        audio.end();
        state.ResumeTiming();
    }
    audio.setBackend(nullptr);
}
BENCHMARK(BM_FirstSoundCall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
