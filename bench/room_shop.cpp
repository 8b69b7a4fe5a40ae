// The room's decoration shop and tool bar on the stand-in asset set: the
// cell list a show or a tab tap rebuilds (8 and 11 cells), and whole frames
// (update, walk, GL draw, glFinish) with the panel out of sight and slid in,
// beside the tool bar, with their draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "room/store/GameStore.h"
#include "room/toolbar/ToolBar.h"
#include "toolkit/scroll/HXVScrollLayer.h"

namespace {

void useAssets() { benchroom::useGameAssets("room-shop-bench"); }

void BM_ShopListRebuild(benchmark::State& state) {
    useAssets();
    eng::Director::shared()->reset();
    const auto type = static_cast<DecorType>(state.range(0));
    eng::RefPtr<GameStore> store(GameStore::create(nullptr));
    if (!store) {
        state.SkipWithError("no shop layout");
        return;
    }
    for (auto _ : state) {
        store->initScrollbox(type);
        state.PauseTiming();
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["cells"] = store->getItemList()->getItemCount();
}
BENCHMARK(BM_ShopListRebuild)->Arg(kDecorTableCloth)->Arg(kDecorCombin)->Unit(benchmark::kMicrosecond);

void runFrames(benchmark::State& state, bool shown) {
    const benchgraphics::DirectorDrawing drawing(state);
    if (!drawing) return;
    useAssets();
    eng::Director* director = eng::Director::shared();
    eng::Scene* scene = eng::Scene::create();
    GameStore* store = GameStore::create(nullptr);
    ToolBar* bar = ToolBar::create();
    if (!store || !bar) {
        state.SkipWithError("no shop or tool bar");
        return;
    }
    scene->addChild(bar, 10);
    scene->addChild(store, 100);
    director->runWithScene(scene);
    for (int i = 0; i < 90; ++i) {
        if (i == 1 && shown) store->show();
        benchgraphics::frame();
    }
    benchgraphics::measureFrames(state);
}

void BM_FrameShopHidden(benchmark::State& state) { runFrames(state, false); }
void BM_FrameShopShown(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_FrameShopHidden)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameShopShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
