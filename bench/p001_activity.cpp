// The matching activity's two stages on the stand-in asset set, each at its
// busiest steady moment: the matching stage with its eight pieces in and a
// tip pulsing, and the dessert-and-jam stage at the jam step with the guest
// at the table, both desserts on the dish and the jar tips running. Per
// frame: the update (scheduler, actions, skeletons), the visit that builds
// the draw batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities1/p001/P001_001.h"
#include "activities/activities1/p001/P001_002.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;

enum Stage { kMatching, kDessertsAndJam };

// Everything the stages need, once: the assets, the save data with a cat
// waiting for the activity as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p001-activity-bench", [] { stagebench::serveGuest("P001", SceneId::kMatching); });
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(kind == kMatching ? P001_001::scene() : P001_002::scene());
    if (!scene) return nullptr;
    built = kind;
    stagebench::show(scene.get());
    frames(3);  // the pieces or desserts in, the first tip or wish
    if (kind == kDessertsAndJam) {
        // Both wished desserts dropped onto the dish, then the jam request and its tips.
        auto* stage = static_cast<P001_002*>(scene->getChildren().front());
        HXLayerJson* layout = stage->getJsonLayer();
        for (const char* place : {"dessertex_001", "dessertex_002"}) {
            HXSprite* wished = layout->getSubSpriteByKey(stage->getWishedDessert());
            wished->setPosition(wished->getParent()->convertToNodeSpace(eng::worldPositionOf(layout->getSubSpriteByKey(place))));
            stage->onFoodTouchEnded(wished, nullptr);
            frames(1);
        }
        frames(3);
    }
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Stage>(id)); },
                           {{"matching", kMatching}, {"dessertsAndJam", kDessertsAndJam}});
}
