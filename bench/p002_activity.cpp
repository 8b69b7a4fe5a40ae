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
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;

enum Step { kCups, kCoffeeMixture, kCocoaIce };

// Everything the scene needs, once: the assets, the save data with a girl
// waiting for the drink as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p002-activity-bench", [] { stagebench::serveGuest("P002", SceneId::kDrink); });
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
    stagebench::show(scene.get());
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

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Step>(id)); },
                           {{"cups", kCups}, {"coffeeMixture", kCoffeeMixture}, {"cocoaIce", kCocoaIce}});
}
