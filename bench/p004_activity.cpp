// The clearing activity's three steps on the stand-in asset set, each at its
// busiest steady moment: the rack in with the arrows and an item pulsing;
// the washing with the bubbles the sponge left and the rag live (its pulse,
// the per-frame sweep over the bubbles); the perfume spraying (the skeleton
// standing in for the bottle and following it) with the hand in. Per frame:
// the update (scheduler, actions, skeletons), the visit that builds the draw
// batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls. The steps are reached through the scene's
// own handlers, as the drops and drags of a player would call them.
#include <benchmark/benchmark.h>

#include <vector>

#include "activities/activities1/p004/P004.h"
#include "bench/BenchGraphics.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;
using benchgraphics::frame;

enum Step { kRack, kWashing, kPerfume };

// Everything the scene needs, once: the assets, a dirty plate tapped, the
// draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p004-activity-bench", [] {
        DataPortal::getInstance()->setPlateValue(1, 2);
        GameManager::sharedGameManager()->intoClickPlate(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(kRoomSceneId, SceneId::kClearing, -1);
    });
}

void moveTo(eng::Node* node, const eng::Point& world) {
    node->setPosition(node->getParent()->convertToNodeSpace(world));
}

// Every item dropped onto its slot, page by page; the rack leaves.
void fillRack(P004* stage) {
    for (int guard = 0; guard < 20 && stage->step == P004::kStepRack; ++guard) {
        HXSprite* item = nullptr;
        eng::Node* target = nullptr;
        for (eng::Node* page : stage->getTablewareRack()->getChildren()) {
            if (!page->isVisible()) continue;
            for (eng::Node* slot : page->getChildren()) {
                if (target || HXBase::convertToHXBase(slot)->getUserTag() == P004::kSlotFilledTag) continue;
                for (eng::Node* candidate : stage->getTablewareSet()->getChildren()) {
                    auto* sprite = dynamic_cast<HXSprite*>(candidate);
                    if (!item && sprite->getTag() == slot->getTag() && sprite->isVisible() && sprite->moveAble) {
                        item = sprite;
                        target = slot;
                    }
                }
            }
        }
        if (item) {
            moveTo(item, eng::worldPositionOf(target));
            stage->onTouchEndedtableware(item, nullptr);
        }
        frames(0.4f);
    }
    frames(P004::kRackLeaveDelay + 0.7f);
}

// The rubbish thrown in, the liquid tapped, the sponge along the stains:
// the rag is live over the bubbles it left.
void washUntilTheRag(P004* stage) {
    HXLayerJson* layout = stage->getJsonLayer();
    const std::vector<eng::Node*> pieces = layout->getSubNodeByKey("rubbish")->getChildren();
    for (eng::Node* piece : pieces) {
        if (!piece->isVisible()) continue;
        moveTo(piece, eng::worldPositionOf(layout->getSubNodeByKey("dustbin")));
        stage->onTouchEndedrubbish(piece, nullptr);
        frames(0.7f);
    }
    frames(0.6f);
    eng::Node* scour = layout->getSubNodeByKey("scour");
    stage->onTouchScour(scour, nullptr);
    frames(2.4f);
    HXSprite* sponge = stage->getFoamSprite();
    for (eng::Node* stain : layout->getSubNodeByKey("dirty")->getChildren()) {
        const eng::Point spot = eng::worldPositionOf(stain);
        for (int i = 0; i < 8 && sponge->moveAble; ++i) {
            moveTo(sponge, spot + eng::Point(static_cast<float>(i * 12 - 42), 0));
            stage->onMovingfoam(sponge, nullptr);
            frame();
        }
    }
    frames(0.7f);
}

// The rag along the bubbles, the perfume in: a spray under way that lasts.
void sprayFromTheStart(P004* stage) {
    HXSprite* rag = stage->getRagSprite();
    for (eng::Node* child : std::vector<eng::Node*>(stage->getJsonLayer()->getChildren())) {
        if (!stage->getRagSprite() || child->getTag() != P004::kBubbleTag) continue;
        moveTo(rag, eng::worldPositionOf(child));
        frames(0.4f);
    }
    frames(1.2f);
    if (TZSkeletonAnimationHelper* queue = stage->skAnimation("perfume")) {
        queue->playAnimation("aniPerfume", 1000, nullptr);
        queue->setSYN(true);
    }
    frames(0.2f);
}

// The scene at the step asked for, built when the step changes (the
// benchmarks of one step run together): null without a GL context.
eng::Scene* running(Step step) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == step) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(P004::scene());
    if (!scene) return nullptr;
    built = step;
    stagebench::show(scene.get());
    auto* stage = static_cast<P004*>(scene->getChildren().front());
    frames(5.2f);  // the rack in, the arrows, the first idle pulse
    if (step == kRack) return scene.get();
    fillRack(stage);
    washUntilTheRag(stage);
    if (step == kPerfume) sprayFromTheStart(stage);
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Step>(id)); },
                           {{"rack", kRack}, {"washing", kWashing}, {"perfume", kPerfume}});
}
