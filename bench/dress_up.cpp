// The dress-up scene on the stand-in asset set: the item list a tab tap
// rebuilds (ten cells, read from the save data), and whole frames (update,
// walk, GL draw, glFinish) of the scene with the menu open and while a drag
// copy follows the finger, with their draw calls.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchGraphics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "room/makeup/MakeupMenuLayer.h"
#include "shell/save/DataPortal.h"
#include "toolkit/scroll/HXVScrollLayer.h"

namespace {
using benchgraphics::Graphics;
using benchgraphics::graphics;

constexpr double kFrame = 1.0 / 60;

void useAssets() {
    const std::string folder = "/tmp/dress_up_bench/";
    std::filesystem::create_directories(folder);
    eng::FileUtils::shared().setSearchPaths({GAME_ASSET_DIR});
    eng::FileUtils::shared().setWritablePath(folder);
    eng::UserDefaults::shared().reload(folder + "UserDefault.xml");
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

}  // namespace

BENCHMARK_MAIN();
