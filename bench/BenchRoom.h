#pragma once

// What the room, dress-up and activity benchmarks share: the stand-in asset
// set with a save folder of the run for the save data and user defaults
// (emptied at its start, gone at its end), a frame of the director on the
// benchmark's clock, and the three measures of a running scene: its update,
// its visit and its whole frames with their draw calls.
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

constexpr float kFrame = 1.0f / 60;

inline void frame() {
    eng::Clock::shared().advance(kFrame);
    eng::Director::shared()->mainLoop();
}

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
        eng::Clock::shared().advance(kFrame);
        scheduler->update(kFrame);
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
        eng::Clock::shared().advance(kFrame);
        scheduler->update(kFrame);
        state.ResumeTiming();
        scene->visit(renderer, eng::AffineTransform::identity());
        state.PauseTiming();
        renderer->flush();
        state.ResumeTiming();
    }
    glDisable(GL_SCISSOR_TEST);
    renderer->endFrame();
}

// Whole frames as the director runs them, drawn; `move` runs before each.
// The last frame's draw calls are the counter "drawCalls".
template <class Move>
void measureFrames(benchmark::State& state, Move move) {
    for (auto _ : state) {
        move();
        frame();
        glFinish();
    }
    state.counters["drawCalls"] = benchgraphics::graphics().renderer->getLastFrameDrawCalls();
}
inline void measureFrames(benchmark::State& state) {
    measureFrames(state, [] {});
}

}  // namespace benchroom
