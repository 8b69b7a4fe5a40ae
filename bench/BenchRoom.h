#pragma once

// What the room, dress-up and activity benchmarks share besides the GL: the
// stand-in asset set with a save folder of the run for the save data and
// user defaults (emptied at its start, gone at its end), and the measures of
// a running scene's update and visit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchGraphics.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/save/DataPortal.h"

namespace benchroom {

// The folder under the system's temporary folder; the first call's name holds.
inline const std::filesystem::path& saveFolder(const char* name) {
    static const struct Folder {
        explicit Folder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            DataPortal::destroyInstance();
            std::filesystem::remove_all(path);
        }
        std::filesystem::path path;
    } folder(name);
    return folder.path;
}

// Files from the stand-in set; saved data in the run's folder `name`.
inline void useGameAssets(const char* name) {
    const std::filesystem::path& folder = saveFolder(name);
    eng::FileUtils::shared().setSearchPaths({GAME_ASSET_DIR});
    eng::FileUtils::shared().setWritablePath(folder.string());
    eng::UserDefaults::shared().reload((folder / "UserDefault.xml").string());
}

// The scheduler's update (timers, actions, skeletons) of one frame.
inline void measureUpdate(benchmark::State& state) {
    eng::Scheduler* scheduler = eng::Director::shared()->getScheduler();
    for (auto _ : state) {
        eng::Clock::shared().advance(benchgraphics::kFrame);
        scheduler->update(benchgraphics::kFrame);
    }
}

// The visit that walks `scene` and fills the batches, with the draw calls
// its texture changes send on the way; a one-pixel scissor leaves the
// software rasteriser next to nothing to fill, and the last batch's draw is
// left out of the timing, so what is timed is the game's side and the
// driver's submission.
inline void measureVisit(benchmark::State& state, eng::Node* scene) {
    eng::Renderer* renderer = benchgraphics::graphics().renderer.get();
    eng::Scheduler* scheduler = eng::Director::shared()->getScheduler();
    renderer->beginFrame();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Clock::shared().advance(benchgraphics::kFrame);
        scheduler->update(benchgraphics::kFrame);
        state.ResumeTiming();
        scene->visit(renderer, eng::AffineTransform::identity());
        state.PauseTiming();
        renderer->flush();
        state.ResumeTiming();
    }
    // The driver's queued work done here, so that it does not fall into
    // the next benchmark's first frame.
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    renderer->endFrame();
}

}  // namespace benchroom
