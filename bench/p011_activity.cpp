// The pudding's three stages on the stand-in asset set, each at its busiest
// steady moment: the base with the fire looping, the water rippling, the
// bubbles rising and the egg white, the milk and the gelatin in; the cups
// with six copies on the plate (five filled), the bowl in and the ladle's
// skeleton held over the plate; the freezer stage with the plate in the
// middle and five of its six puddings turned out. Per frame: the update
// (scheduler, actions, skeletons, the ripple, the copies' checks), the
// visit that builds the draw batches (CPU, without the GL draw) and the
// whole frame drawn with llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "activities/activities3/p011/P011.h"
#include "activities/activities3/p011/P011001.h"
#include "activities/activities3/p011/P011002.h"
#include "activities/activities3/p011/TrayChildLayer.h"
#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using benchgraphics::frame;
using benchgraphics::graphics;
using benchgraphics::kFrame;

enum Stage { kBase, kCups, kFreezer };

void frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) frame();
}

// Everything the stages need, once: the assets, a cake rack tapped, the
// draws on a fixed seed.
bool setUp() {
    static const bool ready = [] {
        benchgraphics::Graphics& g = graphics();
        if (!g.context) return false;
        g.context->makeCurrent();
        benchroom::useGameAssets("p011-activity-bench");
        eng::Director::shared()->reset();
        eng::Director::shared()->setRenderer(g.renderer.get());
        HXUtils::fixRandomSeed(1);
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kPudding, -1);
        return true;
    }();
    return ready;
}

void show(eng::Scene* scene) {
    eng::Director* director = eng::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    frames(0.1f);
}

template <class S>
S* stageOf(eng::Scene* scene) {
    return static_cast<S*>(scene->getChildren().front());
}

// The base with its stove on and the three items poured in.
void readyBase(P011* base) {
    HXLayerJson* layout = base->getJsonLayer();
    base->onMoveToAniPos(base->item("kettle"));
    frames(2);
    base->onSwithcClick(layout->getSubSpriteByKey("onOff"), nullptr);
    frames(7.3f);
    for (const char* name : {"sbowl", "milkBox", "gelatin"}) base->onMoveToAniPos(base->item(name));
    frames(0.8f);
}

// Six copies on the plate, five filled, the bowl in, the ladle held.
std::vector<TrayChildLayer*> readyCups(P011001* cups) {
    frames(1.6f);
    HXLayerJson* layout = cups->getJsonLayer();
    for (int number = 1; number <= 6; ++number) {
        HXLayer* tray = layout->getSubLayerByKey("cup" + std::to_string(number == 6 ? 1 : number));
        cups->onCreateNewTrayChild(tray);
        TrayChildLayer* copy = P011001::copyOf(tray);
        HXLayer* slot = layout->getSubLayerByKey("slot" + std::to_string(number));
        copy->setPosition(copy->getParent()->convertToNodeSpace(eng::worldPositionOf(slot)));
        frames(kFrame);
    }
    frames(1.2f);
    std::vector<TrayChildLayer*> placed = cups->placedCups();
    for (size_t i = 0; i + 1 < placed.size(); ++i) {
        placed[i]->setIsFinishedEx(true);
        placed[i]->getChildByTag(TrayChildLayer::kFillingTag)->setVisible(true);
    }
    cups->onUpdateSoupLadleTier(layout, nullptr, P011001::kHeldLadleZOrder, false);
    frames(0.2f);
    return placed;
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    if (kind == kBase) {
        scene.reset(P011::scene());
        if (!scene) return nullptr;
        show(scene.get());
        readyBase(stageOf<P011>(scene.get()));
    } else if (kind == kCups) {
        scene.reset(P011001::scene());
        if (!scene) return nullptr;
        show(scene.get());
        readyCups(stageOf<P011001>(scene.get()));
    } else {
        eng::RefPtr<eng::Scene> cupsScene(P011001::scene());
        if (!cupsScene) return nullptr;
        show(cupsScene.get());
        const std::vector<TrayChildLayer*> placed = readyCups(stageOf<P011001>(cupsScene.get()));
        scene.reset(P011002::scene(placed));
        if (!scene) return nullptr;
        show(scene.get());
        auto* freezer = stageOf<P011002>(scene.get());
        HXLayerJson* layout = freezer->getJsonLayer();
        frames(1.7f);
        freezer->onUpdatePlateTier(layout->getSubSpriteByKey("freezer"), 1.0f);
        freezer->onMoveToFreezer();
        frames(1.1f);
        freezer->onSwitchClick(nullptr, nullptr);
        frames(7.2f);
        const auto& puddings = freezer->getPuddings();
        for (size_t i = 0; i + 1 < puddings.size(); ++i) freezer->onPlateChildClick(puddings[i].cup.get(), nullptr);
        frames(1.5f);
    }
    built = kind;
    return scene.get();
}

void BM_Update(benchmark::State& state) {
    if (!running(static_cast<Stage>(state.range(0)))) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchroom::measureUpdate(state);
}

void BM_Visit(benchmark::State& state) {
    eng::Scene* scene = running(static_cast<Stage>(state.range(0)));
    if (!scene) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchroom::measureVisit(state, scene);
}

void BM_Frame(benchmark::State& state) {
    if (!running(static_cast<Stage>(state.range(0)))) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    benchgraphics::measureFrames(state);
}

// Argument 0: the base; 1: the cups; 2: the freezer, each stage's three in a row.
BENCHMARK(BM_Update)->Arg(kBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kBase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kCups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kCups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kCups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Update)->Arg(kFreezer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(kFreezer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(kFreezer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
