// The cake-stand scene's three phases on the stand-in asset set, each at its
// busiest steady moment: the placemats' tray up and a placemat's copy
// carried over the table; the placemat laid, the stands' list up with its
// shadows and arrow and a stand's copy carried; stand 1 on the table with
// six of its seven slots filled, the desserts' list up and the seventh
// dessert's copy carried over the stand. Per frame: the update (scheduler,
// actions), the visit that builds the draw batches (CPU, without the GL
// draw) and the whole frame drawn with llvmpipe, with its draw calls.
#include <cstdio>
#include <vector>

#include "activities/activities1/p005/P005.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using benchgraphics::frame;
using stagebench::frames;

// Everything the scene needs, once: the assets, cake rack 1 tapped (play
// mode 0), the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p005-activity-bench", [] {
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kCakeStand, -1);
    });
}

enum class Phase { Began, Moved, Ended };

// A finger at a design point, as the window hands it to the view.
void finger(Phase phase, const eng::Point& at, int id) {
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    const eng::Rect& port = view->getViewPortRect();
    float x = at.x * view->getScaleX() + port.origin.x;
    float y = view->getFrameSize().height - (at.y * view->getScaleY() + port.origin.y);
    if (phase == Phase::Began) view->handleTouchesBegin(1, &id, &x, &y);
    if (phase == Phase::Moved) view->handleTouchesMove(1, &id, &x, &y);
    if (phase == Phase::Ended) view->handleTouchesEnd(1, &id, &x, &y);
}

// The item carried from its place to `to`, and let go there unless `hold`.
void carry(eng::Node* item, const eng::Point& to, int id, bool hold = false) {
    const eng::Point from = eng::worldPositionOf(item);
    finger(Phase::Began, from, id);
    frame();
    for (int i = 1; i <= 4; ++i) {
        finger(Phase::Moved, from + (to - from) * (static_cast<float>(i) / 4), id);
        frame();
    }
    if (!hold) finger(Phase::Ended, to, id);
}

// The item `number` (from 1) of a list of `perPage` items a page.
eng::Node* listItem(HXScrollLayer* list, int number, int perPage) {
    return list->getItem((number - 1) / perPage)->getContentNode()->getChildren().at(
        static_cast<size_t>((number - 1) % perPage));
}

// Whether the scene is in the phase with a copy under the finger; a line
// says what went amiss.
bool atMoment(const P005* stage, int phase) {
    if (stage->getPhase() == phase && stage->getDragCopy()) return true;
    std::fprintf(stderr, "the cake stand is in phase %d with%s copy, not at phase %d's moment\n", stage->getPhase(),
                 stage->getDragCopy() ? " a" : "out a", phase);
    return false;
}

// The scene played on to the phase's moment: each phase with fingers of
// its own, as an earlier phase's held one stays down.
bool playTo(P005* stage, int phase) {
    int id = 10 * phase;
    const eng::Point table = eng::worldPositionOf(stage->layoutSprite("placemat_ex"));
    if (phase == P005::kPhaseTableCloth) {
        carry(stage->layoutSprite("placemat", 2, 3), table + eng::Point(0, -60), id, true);
        return atMoment(stage, phase);
    }
    carry(stage->layoutSprite("placemat", 1, 3), table, ++id);
    frames(1.6f);  // the stands' tray up
    HXSprite* stand = stage->layoutStand(1);
    if (phase == P005::kPhaseCakeRack) {
        carry(listItem(stage->getRackList(), 2, 3), eng::worldPositionOf(stand) + eng::Point(0, -80), ++id, true);
        return atMoment(stage, phase);
    }
    carry(listItem(stage->getRackList(), 1, 3), eng::worldPositionOf(stand), ++id);
    frames(1.1f);  // the desserts' tray up
    // The slots, before the desserts join them among the stand's children.
    const std::vector<eng::Node*> slots(stand->getChildren().begin(), stand->getChildren().end());
    for (size_t i = 0; i + 1 < slots.size(); ++i) {
        carry(listItem(stage->getDessertList(), static_cast<int>(i % 5) + 1, 5), eng::worldPositionOf(slots[i]), ++id);
        frames(0.6f);
    }
    carry(listItem(stage->getDessertList(), 5, 5), eng::worldPositionOf(slots.back()) + eng::Point(0, 60), ++id, true);
    return atMoment(stage, phase) && stage->getPlacedCount() == P005::slotCount(1) - 1;
}

// The scene at the phase's moment, built when the phase changes (the
// benchmarks of one phase run together): null without a GL context or
// when the play did not reach the moment.
eng::Scene* running(int phase) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == phase) return scene.get();
    built = -1;
    if (!setUp()) return nullptr;
    scene.reset(P005::scene());
    if (!scene) return nullptr;
    stagebench::show(scene.get());
    frames(0.6f);  // tray 1 up
    if (!playTo(static_cast<P005*>(scene->getChildren().front()), phase)) return nullptr;
    built = phase;
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, running,
                           {{"placemats", P005::kPhaseTableCloth},
                            {"stands", P005::kPhaseCakeRack},
                            {"desserts", P005::kPhaseDesserts}});
}
