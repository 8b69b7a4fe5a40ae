// The pudding's three stages on the stand-in asset set, each at its busiest
// steady moment: the base with the fire looping, the water rippling, the
// bubbles rising and the egg white, the milk and the gelatin in; the cups
// with six copies on the plate (five filled), the bowl in and the ladle's
// skeleton held over the plate; the freezer stage with the plate in the
// middle and five of its six puddings turned out. Per frame: the update
// (scheduler, actions, skeletons, the ripple, the copies' checks), the
// visit that builds the draw batches (CPU, without the GL draw) and the
// whole frame drawn with llvmpipe, with its draw calls.
#include <string>
#include <vector>

#include "activities/activities3/p011/P011.h"
#include "activities/activities3/p011/P011001.h"
#include "activities/activities3/p011/P011002.h"
#include "activities/activities3/p011/TrayChildLayer.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using benchgraphics::kFrame;
using stagebench::frames;

enum Stage { kBase, kCups, kFreezer };

// Everything the stages need, once: the assets, a guest's wish for the
// pudding as the entry, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p011-activity-bench", [] { stagebench::serveGuest("P011", SceneId::kPudding); });
}

void show(eng::Scene* scene) {
    stagebench::show(scene);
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

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Stage>(id)); },
                           {{"base", kBase}, {"cups", kCups}, {"freezer", kFreezer}});
}
