// The dress-up scene on the stand-in asset set: the item list a tab tap
// rebuilds (ten cells, read from the save data), the scene's construction
// as the scene manager asks for it, whole frames (update, walk, GL draw,
// glFinish) while a drag copy follows the finger, and the scene with the
// menu open as the activities' stages are measured: update, visit and whole
// frames, with their draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "bench/StageBench.h"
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

// The scene once its menu has slid in, built once for its update, visit and
// whole frames.
eng::Scene* menuOpen() {
    static eng::Scene* scene = []() -> eng::Scene* {
        benchgraphics::Graphics& g = benchgraphics::graphics();
        if (!g.context) return nullptr;
        g.context->makeCurrent();
        useAssets();
        eng::Director* director = eng::Director::shared();
        director->reset();
        director->setRenderer(g.renderer.get());
        eng::Scene* made = MakeupLayer::scene();
        if (!made) return nullptr;
        made->retain();
        director->runWithScene(made);
        for (int i = 0; i < 120; ++i) benchgraphics::frame();
        return made;
    }();
    return scene;
}

// Frames of the scene with its menu open while a copy of the worn hair's
// icon moves under the finger every frame.
void BM_FrameMakeupDragging(benchmark::State& state) {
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
    layer->createCopiedItem(layer->getMenuLayer()->getCellByIndex(9));
    HXSprite* copy = layer->getCopiedItem();
    float x = 0;
    benchgraphics::measureFrames(state, [&] {
        if (copy) copy->setPosition(400 + x, 500);
        x = x > 300 ? 0 : x + 3;
    });
}
BENCHMARK(BM_FrameMakeupDragging)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// After the benchmarks above (each of which resets the director), the
// scene with its menu open as a stage: "dressUp/update", "/visit", "/frame".
int main(int argc, char** argv) { return stagebench::run(argc, argv, [](int) { return menuOpen(); }, {{"dressUp", 0}}); }
