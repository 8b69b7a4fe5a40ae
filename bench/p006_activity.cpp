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
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using stagebench::frames;

enum Step { kToaster, kFillings, kCutting };

// Everything the scene needs, once: the assets, a guest waiting for the
// sandwich as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p006-activity-bench", [] { stagebench::serveGuest("P006", 6); });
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
    stagebench::show(scene.get());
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

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Step>(id)); },
                           {{"toaster", kToaster}, {"fillings", kFillings}, {"cutting", kCutting}});
}
