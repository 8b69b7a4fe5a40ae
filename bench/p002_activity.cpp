// The drink scene on the stand-in asset set at the busiest steady moment of
// each of its steps, the guest at the table and the finger hint looping:
// the cup plate up; the coffee's mixture plate (twelve choices and three
// shadows) up with the coffee on the dish; the cocoa's ice (nine choices)
// up with the cocoa and its milk in the cup. Per frame: the update
// (scheduler, actions, skeletons), the visit that builds the draw batches
// (CPU, without the GL draw) and the whole frame drawn with llvmpipe, with
// its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities1/p002/CupKinds.h"
#include "activities/activities1/p002/P002.h"
#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using benchgraphics::frame;
using benchgraphics::graphics;
using benchgraphics::kFrame;

enum Step { kCups, kCoffeeMixture, kCocoaIce };

void frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
}

// Everything the scene needs, once: the assets, the save data with a girl
// waiting for the drink as the guest served, the draws on a fixed seed.
bool setUp() {
    static const bool ready = [] {
        benchgraphics::Graphics& g = graphics();
        if (!g.context) return false;
        g.context->makeCurrent();
        benchroom::useGameAssets("p002-activity-bench");
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(g.renderer.get());
        HXUtils::fixRandomSeed(1);
        DataPortal* save = DataPortal::getInstance();
        GuestInfo guest{save->genKeyForNewItem(), 4, 2, "P002", 0};
        save->addGuest(&guest);
        GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kDrink, -1);
        return true;
    }();
    return ready;
}

// The live choice of the tag on the plate that is up.
HXSprite* choiceTagged(P002* drink, eng::Node* plate, int tag) {
    for (eng::Node* child : plate->getChildren()) {
        auto* sprite = dynamic_cast<HXSprite*>(child);
        if (sprite && sprite->getTag() == tag && drink->isLiveChoice(sprite)) return sprite;
    }
    return nullptr;
}

// The scene at the step, built when the step changes (the benchmarks of one
// step run together): null without a GL context.
eng::Scene* running(Step step) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == step) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(P002::scene());
    if (!scene) return nullptr;
    built = step;
    eng::Director* director = eng::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene.get());
    } else {
        director->runWithScene(scene.get());
    }
    frames(1.6f);  // the cup plate up, the wish shown
    auto* drink = static_cast<P002*>(scene->getChildren().front());
    HXLayerJson* layout = drink->getJsonLayer();
    if (step != kCups) {
        // The cup of the step put on the dish (whatever the wish), then the next plate up.
        const int kind = step == kCoffeeMixture ? CupKind::kCoffee : CupKind::kCocoa;
        drink->dealPlaceCupsCorrect(choiceTagged(drink, layout->getSubNodeByKey("plateCups"), kind));
        frames(2.2f);
    }
    if (step == kCocoaIce) {
        // A nozzle's topping, then the ice plate up.
        drink->placeMixture(choiceTagged(drink, layout->getSubNodeByKey("mixture102"), 103));
        frames(4.2f);
    }
    frames(5.5f);  // the finger hint under way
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

// Argument 0: the cups; 1: the coffee's mixtures; 2: the cocoa's ice; each step's three in a row.
BENCHMARK(BM_Update)->Arg(kCups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kCups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kCups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kCoffeeMixture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kCoffeeMixture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kCoffeeMixture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kCocoaIce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kCocoaIce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kCocoaIce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
