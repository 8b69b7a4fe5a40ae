// The tea table on the stand-in asset set at its busiest steady moment: the
// placemats and plates laid (their outlines revealed), the cups being laid
// with one in place and its sparkles on, the cup panel in, a copy held over
// the table and checked against the outlines every frame, and the finger
// hint running. Per frame: the update (scheduler, actions, the copy's check
// and the scene's), the visit that builds the draw batches (CPU, without
// the GL draw) and the whole frame drawn with llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities1/p003/P003.h"
#include "activities/activities1/p003/TeaWareBase.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;

// A copy of a panel item of the outline's picture, made as a touch makes it.
TeaWareBase* pickUpFor(P003* table, const HXSprite* outline) {
    for (HXSprite* item : P003::itemsOf(table->getCurrentPanel())) {
        if (!item->isVisible() || !item->moveAble || item->getSpriteFileName() != outline->getSpriteFileName()) continue;
        table->onToolTouchAble(item, nullptr);
        return table->getCurrentClone();
    }
    return nullptr;
}

// The copy carried onto the outline, and its snap.
void place(P003* table, const HXSprite* outline) {
    TeaWareBase* clone = pickUpFor(table, outline);
    if (!clone) return;
    clone->setPosition(clone->getParent()->convertToNodeSpace(eng::worldPositionOf(outline)));
    frames(TeaWareBase::kSnapSeconds + 0.1f);
}

// The scene at that moment, built once: null without a GL context.
eng::Scene* running() {
    static eng::RefPtr<eng::Scene> scene;
    static const bool ready = [] {
        const bool entered = stagebench::setUpOnce("p003-activity-bench", [] {
            GameManager::sharedGameManager()->intoClickPlate(2);
            SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kTeaTable, -1);
        });
        if (!entered) return false;
        scene.reset(P003::scene());
        if (!scene) return false;
        eng::Director::shared()->runWithScene(scene.get());
        auto* table = static_cast<P003*>(scene->getChildren().front());
        const float kindIn = P003::kTableSeconds + P003::kTargetDelay + P003::kPanelSeconds + 0.1f;
        frames(kindIn);
        for (int kind = kMoveCutleryPlacemat; kind <= kMoveCutleryPlate; ++kind) {
            for (HXSprite* outline : P003::outlinesOf(table->getCurrentTarget())) {
                if (!TeaWareBase::isFilled(outline)) place(table, outline);
            }
            frames(P003::kTableSeconds + kindIn);
        }
        const auto cups = P003::outlinesOf(table->getCurrentTarget());
        place(table, cups.front());
        // Held over the middle of the table, short of every outline.
        if (TeaWareBase* held = pickUpFor(table, cups.back())) held->setPosition(770, 380);
        table->onMoveInChildTeawareDone();
        table->doRunTip();
        frames(0.2f);
        return true;
    }();
    return ready ? scene.get() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int) { return running(); }, {{"teaTable", 0}});
}
