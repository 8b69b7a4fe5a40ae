// The desktop program off screen, as scripted and recorded runs use it: the
// sample scene frame by frame on Mesa's surfaceless EGL. Counts the memory
// the process holds after a long run against after a short one: it stays
// flat when each frame waits for the one before it in the driver.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/DesktopHost.h"
#include "host/sample/SampleApplication.h"

namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void BM_HeadlessFrames(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::HostOptions options;
    options.assets = GAME_SOURCE_DIR "/host/sample/assets";
    options.writable = (std::filesystem::temp_directory_path() / "headless-bench").string();
    options.headless = options.fixedStep = true;
    host::DesktopHost game(options, [] { return std::make_unique<host::SampleApplication>(); });
    if (!game.start()) {
        state.SkipWithError("the program cannot start");
        return;
    }
    const long frames = state.range(0);
    double afterWarmUp = 0;
    for (auto _ : state) {
        for (long frame = 0; frame < frames; ++frame) {
            game.runFrame();
            if (frame == 299) afterWarmUp = residentMiB();
        }
    }
    state.counters["MiB after 300"] = afterWarmUp;
    state.counters["MiB at the end"] = residentMiB();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames * state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames)->Arg(6000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
