// The cupcake scene's three steps on the stand-in asset set, each at its
// busiest moment: the bowl step while the beater turns over the bowl and
// mixes the batter (the four ingredients in it), the cups step with the
// tray full, the bowl in and the spoon held while a cup's hint pulses, and
// the oven step while the tray bakes (the dial turning, the batter sinking
// and the tops rising). Mixing and baking end, so each benchmark of those
// two steps starts them afresh and runs no more frames than they last. Per
// frame: the update (scheduler, actions, skeletons), the visit that builds
// the draw batches (CPU, without the GL draw) and the whole frame drawn
// with llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities2/p010/P010.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;

enum Step { kBowl, kCups, kOven };
// Frames of mixing (three pictures of 51) and of baking the benchmarks run.
constexpr int kMixingFrames = 150;
constexpr int kBakingFrames = 280;

// Everything the steps need, once: the assets, the save data with a girl
// waiting for cupcakes as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p010-activity-bench", [] { stagebench::serveGuest("P010", SceneId::kCupcake); });
}

eng::Node* part(P010* stage, const char* name) { return stage->getJsonLayer()->getSubNodeByKey(name); }

// The item where the bowl is, as the last drag step leaves it.
void overTheBowl(P010* stage, HXSprite* item) {
    item->setPosition(item->getParent()->convertToNodeSpace(eng::worldPositionOf(part(stage, "bowl01"))));
    stage->onMovingstuff(item, nullptr);
}

// The four ingredients in and gone, the beater come and held over the bowl.
void startMixing(P010* stage) {
    for (int number : {0, 4, 5, 6}) {
        overTheBowl(stage, stage->stuff(number));
        frames(3.6f);
    }
    frames(1);
    stage->onTouchstuff(stage->stuff(7), nullptr);
    overTheBowl(stage, stage->stuff(7));
}

// The tray full of cups, the bowl in, the spoon held.
void holdTheSpoon(P010* stage) {
    stage->toStepTwo();
    frames(1.4f);
    eng::Node* tray = part(stage, "plate");
    eng::Node* shelf = part(stage, "plateLong");
    const std::vector<eng::Node*> places(tray->getChildren().begin(), tray->getChildren().end());
    for (eng::Node* place : places) {
        stage->createCloneCup(static_cast<HXSprite*>(shelf->getChildren().front()));
        HXSprite* copy = stage->getCupClone();
        copy->setPosition(eng::worldPositionOf(place));
        stage->positionCupMaybe(copy);
        stage->destoryCloneCup();
        frames(0.4f);
    }
    frames(0.6f);
    stage->onTouchspoon(stage->getSpoon(), nullptr);
}

// Every cup filled, the tray carried into the oven step and baking.
void startBaking(P010* stage) {
    holdTheSpoon(stage);
    for (eng::Node* cup : part(stage, "plate")->getChildren()) stage->showPuff(cup);
    frames(0.4f);
    stage->toStepThr();
    frames(1.4f);
    stage->onPlateClick(stage->getPlate(), nullptr);
    frames(0.6f);
    stage->onClickoven(part(stage, "oven_button"), nullptr);
    frames(0.1f);
}

// The step at its busy moment in a new scene: null without a GL context.
eng::Scene* busy(Step step) {
    static eng::RefPtr<eng::Scene> scene;
    if (!setUp()) return nullptr;
    scene.reset(P010::scene());
    if (!scene) return nullptr;
    stagebench::show(scene.get());
    frames(0.2f);
    auto* stage = static_cast<P010*>(scene->getChildren().front());
    if (step == kBowl) startMixing(stage);
    if (step == kCups) holdTheSpoon(stage);
    if (step == kOven) startBaking(stage);
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return busy(static_cast<Step>(id)); },
                           {{"bowl", kBowl, kMixingFrames}, {"cups", kCups}, {"oven", kOven, kBakingFrames}});
}
