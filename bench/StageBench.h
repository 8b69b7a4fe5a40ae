#pragma once

// An activity's stages, each benchmarked at its busiest moment, as one
// program: per stage the scheduler's update, the visit that fills the draw
// batches (CPU, without the GL draw) and the whole frame drawn with its draw
// calls, named "<stage>/update", "<stage>/visit" and "<stage>/frame" and run
// stage by stage, since a stage's scene is built once for its three.
// scripts/bench-table.sh gathers every activity's figures into one table.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

namespace stagebench {

// The director's frames for `seconds` of game time.
inline void frames(float seconds) {
    for (float t = 0; t < seconds; t += benchgraphics::kFrame) benchgraphics::frame();
}

// Once per program: the stand-in set with the saved data in the run's
// folder `folder`, the director drawing through the benchmarks' renderer,
// the draws on seed 1, then `enter` (the save data and game state the
// activity's entry gives); false without a GL context.
template <class Enter>
bool setUpOnce(const char* folder, Enter enter) {
    static const bool ready = [&] {
        benchgraphics::Graphics& g = benchgraphics::graphics();
        if (!g.context) return false;
        g.context->makeCurrent();
        benchroom::useGameAssets(folder);
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(g.renderer.get());
        HXUtils::fixRandomSeed(1);
        enter();
        return true;
    }();
    return ready;
}

// A guest's wish as the entry: a guest of model 4 at chair 2 wishing for
// `wish`, the guest served, the scene manager in scene `sceneId`.
inline void serveGuest(const char* wish, int sceneId) {
    DataPortal* save = DataPortal::getInstance();
    GuestInfo guest{save->genKeyForNewItem(), 4, 2, wish, 0};
    save->addGuest(&guest);
    GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, sceneId, -1);
}

// `scene` running in place of the running scene, or as the first.
inline void show(eng::Scene* scene) {
    eng::Director* director = eng::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

// The scene of stage `id` at its busiest moment, built when the stage
// changes; null without a GL context.
using BusyScene = eng::Scene* (*)(int id);

struct Stage {
    const char* name;
    int id;
    // A moment that lasts a bounded number of frames (a timed stir, a
    // bake) is measured over that many; 0 lets the library choose.
    benchmark::IterationCount frames = 0;
};

inline void registerStages(BusyScene busy, std::initializer_list<Stage> stages) {
    for (const Stage& stage : stages) {
        const int id = stage.id;
        const std::string name = stage.name;
        benchmark::internal::Benchmark* runs[] = {
            benchmark::RegisterBenchmark((name + "/update").c_str(),
                                         [busy, id](benchmark::State& state) {
                                             if (!busy(id)) return state.SkipWithError("no headless EGL context");
                                             benchroom::measureUpdate(state);
                                         })
                ->Unit(benchmark::kMicrosecond),
            benchmark::RegisterBenchmark((name + "/visit").c_str(),
                                         [busy, id](benchmark::State& state) {
                                             eng::Scene* scene = busy(id);
                                             if (!scene) return state.SkipWithError("no headless EGL context");
                                             benchroom::measureVisit(state, scene);
                                         })
                ->Unit(benchmark::kMicrosecond),
            benchmark::RegisterBenchmark((name + "/frame").c_str(),
                                         [busy, id](benchmark::State& state) {
                                             if (!busy(id)) return state.SkipWithError("no headless EGL context");
                                             benchgraphics::measureFrames(state);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime(),
        };
        if (stage.frames > 0) {
            for (benchmark::internal::Benchmark* run : runs) run->Iterations(stage.frames);
        }
    }
}

// The program's main: the stages registered, then the library's own.
inline int run(int argc, char** argv, BusyScene busy, std::initializer_list<Stage> stages) {
    registerStages(busy, stages);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace stagebench
