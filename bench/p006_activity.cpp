// The toast-sandwich scene's three steps on the stand-in asset set, each at
// its busiest steady moment: the toaster with both slices popped up and the
// finger hint sliding; the sandwich with a vegetable, a meat and the middle
// slice on it, the second vegetable plate up and an item's copy carried;
// the cut sandwich in halves and lower quarters with their marks, the tool
// tray in and the sticks' hints pulsing. Per frame: the update (scheduler,
// actions), the visit that builds the draw batches (CPU, without the GL
// draw) and the whole frame drawn with llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities1/p006/P006.h"
#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using benchgraphics::frame;
using benchgraphics::graphics;
using benchgraphics::kFrame;

enum Step { kToaster, kFillings, kCutting };

void frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
}

// Everything the scene needs, once: the assets, a guest waiting for the
// sandwich as the guest served, the draws on a fixed seed.
bool setUp() {
    static const bool ready = [] {
        benchgraphics::Graphics& g = graphics();
        if (!g.context) return false;
        g.context->makeCurrent();
        benchroom::useGameAssets("p006-activity-bench");
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(g.renderer.get());
        HXUtils::fixRandomSeed(1);
        DataPortal* save = DataPortal::getInstance();
        GuestInfo guest{save->genKeyForNewItem(), 4, 2, "P006", 0};
        save->addGuest(&guest);
        GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 6, -1);
        return true;
    }();
    return ready;
}

HXSprite* part(P006* stage, const std::string& name) { return stage->getJsonLayer()->getSubSpriteByKey(name); }

// The first item of the plate on show.
HXSprite* shownItem(P006* stage, const char* stem) {
    for (int i = 0;; ++i) {
        HXSprite* item = part(stage, stem + std::to_string(i));
        if (!item || (HXUtils::isVisibleInParent(item) && item->moveAble)) return item;
    }
}

// An item's copy picked up, and dropped on the sandwich unless `carry`.
void useItem(P006* stage, const char* stem, bool carry) {
    HXSprite* item = shownItem(stage, stem);
    if (!item) return;
    stage->onTouchstuff(item, nullptr);
    if (carry) return;
    if (HXSprite* copy = stage->getDraggedCopy()) copy->setPosition(eng::worldPositionOf(part(stage, "toast")));
    stage->onTouchEndedstuff(item, nullptr);
    frames(1.7f);
}

// The scene at the step's moment, built when the step changes (the
// benchmarks of one step run together): null without a GL context.
eng::Scene* running(Step step) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == step) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(P006::scene());
    if (!scene) return nullptr;
    built = step;
    eng::Director* director = eng::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene.get());
    } else {
        director->runWithScene(scene.get());
    }
    frames(0.3f);
    auto* stage = static_cast<P006*>(scene->getChildren().front());
    stage->onClickSwitch(part(stage, "switch_off"), nullptr);
    frames(1.6f);
    if (step == kToaster) {
        frames(3.3f);  // the finger's first slide
        return scene.get();
    }
    stage->gotoNextGameScene();
    frames(1.7f);
    useItem(stage, "vgtb", false);
    useItem(stage, "meat", false);
    if (step == kFillings) {
        useItem(stage, "vgtb", true);
        return scene.get();
    }
    useItem(stage, "vgtb", false);
    useItem(stage, "meat", false);
    frames(1.0f);  // the sandwich aside, the tray in, the knife ready
    stage->cutSandwichDone(part(stage, "knife"));
    frames(3.6f);  // the split, the sticks and their hints
    return scene.get();
}

void BM_Update(benchmark::State& state) {
    if (!running(static_cast<Step>(state.range(0)))) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchroom::measureUpdate(state);
}

void BM_Visit(benchmark::State& state) {
    eng::Scene* scene = running(static_cast<Step>(state.range(0)));
    if (!scene) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchroom::measureVisit(state, scene);
}

void BM_Frame(benchmark::State& state) {
    if (!running(static_cast<Step>(state.range(0)))) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchgraphics::measureFrames(state);
}

// Argument 0: the toaster; 1: the fillings; 2: the cut and the sticks, each step's three in a row.
BENCHMARK(BM_Update)->Arg(kToaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kToaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kToaster)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kFillings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kFillings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kFillings)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kCutting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kCutting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kCutting)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
