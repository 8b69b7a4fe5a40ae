// Memory across scene changes: the game in the desktop program, headless on
// the stand-in set with the seed on which the first guest wishes for the
// matching activity, played into that activity and back to the room (the
// back key, the answer that keeps the guest waiting) ten times. Before the
// first round and at the end of each, back in the room, it reads the
// process's resident memory, the heap the program holds (glibc's count,
// which the resident figure hides: freed blocks stay with the process) and
// the textures cached, and prints them. Flat memory is the tenth round where
// the first one left it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/TextureCache.h"
#include "host/DesktopHost.h"
#include "shell/launch/AppDelegate.h"

namespace {

constexpr int kRounds = 10;
constexpr long kSeed = 4;
// Frames of the script below: until the guest sits, and of one round.
constexpr long kFirstRoundAt = (8 + 21) * 60 + 1;
constexpr long kRoundFrames = 1 + 6 * 60 + 60 + 1 + 7 * 60;

std::string roundsScript() {
    std::string script = "wait 8\ntap 845 300\nwait 21\n";
    // The guest at chair 1; the back key and the back dialog's answer that keeps it waiting.
    for (int round = 0; round < kRounds; ++round) {
        script += "tap 760 280\nwait 6\nkey back\nwait 1\ntap 681 434\nwait 7\n";
    }
    // A frame more, in which the last round is read.
    return script + "wait 0.1\n";
}

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double heapInUseMiB() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

struct Reading {
    double resident = 0, heap = 0;
    size_t textures = 0;
};

void BM_TenRoundsIntoTheFirstActivity(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scene-rounds-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "rounds.txt") << roundsScript();

    host::HostOptions options;
    options.assets = GAME_ASSET_DIR;
    options.writable = (folder / "writable").string();
    options.script = (folder / "rounds.txt").string();
    options.headless = options.fixedStep = true;
    options.seed = kSeed;
    Reading before, first, last;
    for (auto _ : state) {
        host::DesktopHost game(options, [] { return std::make_unique<AppDelegate>(); });
        if (!game.start()) {
            state.SkipWithError("the program cannot start");
            return;
        }
        while (game.runFrame()) {
            const long frame = game.frame() - kFirstRoundAt;
            if (frame < 0 || frame % kRoundFrames != 0) continue;
            const Reading now{residentMiB(), heapInUseMiB(), eng::TextureCache::shared()->count()};
            std::fprintf(stderr, "round %ld: %.1f MiB resident, %.1f MiB heap, %zu textures\n", frame / kRoundFrames,
                         now.resident, now.heap, now.textures);
            if (frame == 0) before = now;
            if (frame / kRoundFrames == 1) first = now;
            last = now;
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["MiB resident before"] = before.resident;
    state.counters["MiB heap before"] = before.heap;
    state.counters["MiB resident after 1"] = first.resident;
    state.counters["MiB resident after 10"] = last.resident;
    state.counters["MiB heap after 1"] = first.heap;
    state.counters["MiB heap after 10"] = last.heap;
    state.counters["textures after 1"] = static_cast<double>(first.textures);
    state.counters["textures after 10"] = static_cast<double>(last.textures);
}
BENCHMARK(BM_TenRoundsIntoTheFirstActivity)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
