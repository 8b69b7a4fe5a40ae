// The dress-up scene on the stand-in asset set: the item list a tab tap
// rebuilds (ten cells, read from the save data), the scene's construction
// as the scene manager asks for it, and whole frames (update, walk, GL draw,
// glFinish) of the scene with the menu open and while a drag copy follows
// the finger, with their draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "room/makeup/MakeupLayer.h"
#include "room/makeup/MakeupMenuLayer.h"
#include "room/makeup/MakeupScrollItem.h"
#include "shell/save/DataPortal.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

void useAssets() {
    benchroom::useGameAssets("dress-up-bench");
    DataPortal::destroyInstance();
}

void BM_MakeupTabRebuild(benchmark::State& state) {
    useAssets();
    eng::Director::shared()->reset();
    eng::RefPtr<MakeupMenuLayer> menu(MakeupMenuLayer::create());
    if (!menu) {
        state.SkipWithError("no menu layout");
        return;
    }
    const auto category = static_cast<int>(state.range(0));
    for (auto _ : state) {
        menu->handleCategorySpriteClick(category, true);
        state.PauseTiming();
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["cells"] = menu->getItemList() ? menu->getItemList()->getItemCount() : 0;
}
BENCHMARK(BM_MakeupTabRebuild)->Arg(makeup_hair)->Arg(makeup_gloves)->Unit(benchmark::kMicrosecond);

void BM_MakeupSceneBuild(benchmark::State& state) {
    useAssets();
    eng::Director::shared()->reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeupLayer::scene());
        state.PauseTiming();
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeupSceneBuild)->Unit(benchmark::kMillisecond);

// Frames of the scene once its menu has slid in; with `dragging` a copy of
// the worn hair's icon moves under the finger every frame.
void runFrames(benchmark::State& state, bool dragging) {
    const benchgraphics::DirectorDrawing drawing(state);
    if (!drawing) return;
    useAssets();
    eng::Director* director = eng::Director::shared();
    eng::Scene* scene = MakeupLayer::scene();
    if (!scene) {
        state.SkipWithError("no dress-up scene");
        return;
    }
    auto* layer = static_cast<MakeupLayer*>(scene->getChildren().front());
    director->runWithScene(scene);
    for (int i = 0; i < 120; ++i) benchgraphics::frame();
    if (dragging) layer->createCopiedItem(layer->getMenuLayer()->getCellByIndex(9));
    HXSprite* copy = layer->getCopiedItem();
    float x = 0;
    benchgraphics::measureFrames(state, [&] {
        if (copy) copy->setPosition(400 + x, 500);
        x = x > 300 ? 0 : x + 3;
    });
}

void BM_FrameMakeupMenuOpen(benchmark::State& state) { runFrames(state, false); }
void BM_FrameMakeupDragging(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_FrameMakeupMenuOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameMakeupDragging)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
