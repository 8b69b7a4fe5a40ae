// The room's characters over the stand-in asset set: making a served guest
// (the character record, the skeleton from the shared cache, the hand
// skeleton), and one frame of a full table (six seated guests in their idle
// chains and the princess with her random animations), without drawing.
#include <benchmark/benchmark.h>

#include "bench/BenchRoom.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "room/models/GuestModel.h"
#include "room/models/PrincessModel.h"
#include "toolkit/touch/HXLayer.h"

namespace {

using benchgraphics::frame;

// A running room layer, made once.
HXLayer* roomLayer() {
    static HXLayer* room = [] {
        eng::Clock::shared().useManual();
        benchroom::useGameAssets("room-characters-bench");
        eng::Director* director = eng::Director::shared();
        director->reset();
        eng::Scene* scene = eng::Scene::create();
        HXLayer* layer = HXLayer::create();
        layer->setContentSize({4096, 768});
        scene->addChild(layer);
        director->runWithScene(scene);
        frame();
        return layer;
    }();
    return room;
}

void BM_ServedGuest(benchmark::State& state) {
    HXLayer* room = roomLayer();
    int model = 2;
    for (auto _ : state) {
        GuestModel* guest = GuestModel::create(model, GuestStateSit);
        room->addChild(guest, 245);
        guest->setMinGameKey("P006");
        guest->setIsCompleted();
        benchmark::DoNotOptimize(guest);
        state.PauseTiming();
        room->removeAllChildren();
        eng::AutoreleasePool::shared().drain();
        model = model == 8 ? 2 : model + 1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServedGuest)->Unit(benchmark::kMicrosecond);

void BM_FullTableFrame(benchmark::State& state) {
    HXLayer* room = roomLayer();
    for (int chair = 1; chair <= 6; ++chair) {
        GuestModel* guest = GuestModel::create(chair + 1, GuestStateSit);
        guest->setPosition(1600.0f + 420 * (chair - 1), 10);
        guest->setPlayIdleVector({1, 2, 3, 4, 5, 6});
        room->addChild(guest, 245);
    }
    PrincessModel* princess = PrincessModel::create();
    princess->setPosition(700, 384);
    room->addChild(princess, 240);
    princess->playNormalSkeletonAniTimer();
    for (int i = 0; i < 600; ++i) frame();  // into the idle chains
    for (auto _ : state) frame();
    room->removeAllChildren();
    frame();
}
BENCHMARK(BM_FullTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
