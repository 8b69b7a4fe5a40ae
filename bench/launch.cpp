// The game's launch, from the first surface call of the native entry points
// to the first frame of the room, on the stand-in asset set, drawn with
// Mesa's llvmpipe. The splash's 3000 ms hold is left out: the clock is the
// manual one, and the hold's frames run with the timing paused (their time
// is the counter hold_ms: the Common sounds decode in one of them). The room
// is the game's own, in its first-entry form, as the splash builds it.
//
// Each run starts from a cold engine (textures, sprite frames, skeleton data,
// the sound groups and the save connection gone; the save file of the first
// run kept, as on every launch but the first after install). The compiled-in
// tables are built in the first run only, as once per process. The phases
// are reported as counters, in milliseconds per launch: launch (the
// delegate, the splash and its first frame), skeletons (the frame after:
// the save data opened and the ten characters' and the carriage's
// skeletons into the cache), room (building the room), show (the last
// frames of the splash, the one the room enters and is drawn in); and
// total_ms, their sum.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGraphics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "shell/common/Common.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Splash.h"
#include "shell/save/DataPortal.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace {

using Clock = std::chrono::steady_clock;
double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Clock::duration g_roomBuild{};
SceneManager::SceneFactory g_room = nullptr;
// The room the splash built last.
eng::Scene* g_builtRoom = nullptr;

// The room's own entry, timed.
eng::Scene* timedRoom() {
    const auto start = Clock::now();
    g_builtRoom = g_room ? g_room() : nullptr;
    g_roomBuild += Clock::now() - start;
    return g_builtRoom;
}

// The writable folder of the runs, removed when the program ends.
struct BenchFolder {
    BenchFolder() {
        path = std::filesystem::temp_directory_path().string() + "/launch-bench-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

void setUp(const std::string& writable) {
    benchgraphics::graphics();
    eng::FileUtils& files = eng::FileUtils::shared();
    files.setSearchPaths({GAME_ASSET_DIR});
    files.setWritablePath(writable);
    eng::UserDefaults::shared().reload(writable + "/UserDefault.xml");
    eng::NativeEntry::setApplicationFactory([] { return std::make_unique<AppDelegate>(); });
    if (!g_room) g_room = Splash::firstEntryRoom();
    Splash::registerFirstEntryRoom(timedRoom);
}

// What a new process would not have.
void coldEngine() {
    eng::NativeEntry::shutdown();
    eng::Director::shared()->reset();
    eng::AutoreleasePool::shared().drain();
    DataPortal::destroyInstance();
    Common::sound.clearAll();
    HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    eng::SpriteFrameCache::shared().removeSpriteFrames();
    eng::TextureCache::shared()->removeAllTextures();
}

bool roomIsRunning() {
    const eng::Scene* scene = eng::Director::shared()->getRunningScene();
    return scene && scene == g_builtRoom;
}

void BM_LaunchToRoom(benchmark::State& state) {
    static const BenchFolder folder;
    setUp(folder.path);
    if (!benchgraphics::graphics().context) {
        state.SkipWithError("no EGL context");
        return;
    }
    if (!g_room) {
        state.SkipWithError("the room has no entry");
        return;
    }
    Clock::duration launch{}, skeletons{}, show{}, hold{};
    g_roomBuild = {};
    for (auto _ : state) {
        state.PauseTiming();
        coldEngine();
        g_builtRoom = nullptr;
        state.ResumeTiming();

        const int64_t startMs = eng::Clock::shared().milliseconds();
        auto mark = Clock::now();
        eng::NativeEntry::surfaceCreated(benchgraphics::kWidth, benchgraphics::kHeight);
        eng::NativeEntry::frame();  // the splash enters
        launch += Clock::now() - mark;

        mark = Clock::now();
        const Clock::duration roomBefore = g_roomBuild;
        eng::Clock::shared().advance(1.0 / 60);
        eng::NativeEntry::frame();  // skeletons and the room
        skeletons += Clock::now() - mark - (g_roomBuild - roomBefore);

        // The hold, left out: its frames up to the last one before it ends.
        state.PauseTiming();
        mark = Clock::now();
        while (eng::Clock::shared().milliseconds() - startMs < Splash::kMinimumShowMs - 20) {
            eng::Clock::shared().advance(1.0 / 60);
            eng::NativeEntry::frame();
        }
        hold += Clock::now() - mark;
        state.ResumeTiming();

        mark = Clock::now();
        for (int frame = 0; frame < 10 && !roomIsRunning(); ++frame) {
            eng::Clock::shared().advance(1.0 / 60);
            eng::NativeEntry::frame();
        }
        show += Clock::now() - mark;
        if (!roomIsRunning()) state.SkipWithError("the room did not come");
    }
    const auto perLaunch = [&](Clock::duration d) {
        return benchmark::Counter(milliseconds(d), benchmark::Counter::kAvgIterations);
    };
    state.counters["launch_ms"] = perLaunch(launch);
    state.counters["skeletons_ms"] = perLaunch(skeletons);
    state.counters["room_ms"] = perLaunch(g_roomBuild);
    state.counters["show_ms"] = perLaunch(show);
    state.counters["total_ms"] = perLaunch(launch + skeletons + g_roomBuild + show);
    state.counters["hold_ms"] = perLaunch(hold);
    coldEngine();
}

// The first launch of the process: the compiled-in tables are built too.
BENCHMARK(BM_LaunchToRoom)->Name("LaunchToRoom/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToRoom)->Name("LaunchToRoom/later")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
