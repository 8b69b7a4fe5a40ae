// The macaron activity's three stages on the stand-in asset set, each at its
// busiest steady moment: the shells stage with the turner in and a shell
// riding on it past the others, the piping stage with a shape half piped,
// the animated bag showing and the blobs laid, and the decorating stage with
// the list up, two macarons decorated and the finger hint running. Per
// frame: the update (scheduler, actions, skeletons), the visit that builds
// the draw batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities2/p007/HandleLayer.h"
#include "activities/activities2/p007/P007.h"
#include "activities/activities2/p007/P007001.h"
#include "activities/activities2/p007/P007002.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using stagebench::frames;

enum Stage { kShells, kPiping, kDecorating };

// Everything the stages need, once: the assets, a guest waiting for the
// activity as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p007-activity-bench", [] { stagebench::serveGuest("P007", SceneId::kMacaron); });
}

// The world position of path point `index` of the shape.
eng::Point markerAt(HXLayer* shape, size_t index) {
    return eng::worldPositionOf(P007001::pathLayerOf(shape)->getChildren().at(index));
}

enum class Phase { Began, Moved, Ended };

// A finger at a design point, as the window hands it to the view; each
// stage its own, the earlier stages' still held.
void finger(Phase phase, const eng::Point& at, int id) {
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    const eng::Rect& port = view->getViewPortRect();
    float x = at.x * view->getScaleX() + port.origin.x;
    float y = view->getFrameSize().height - (at.y * view->getScaleY() + port.origin.y);
    if (phase == Phase::Began) view->handleTouchesBegin(1, &id, &x, &y);
    if (phase == Phase::Moved) view->handleTouchesMove(1, &id, &x, &y);
    if (phase == Phase::Ended) view->handleTouchesEnd(1, &id, &x, &y);
}

void busiest(Stage kind, eng::Scene* scene) {
    eng::Node* layer = scene->getChildren().front();
    frames(2.0f);  // the tools in, the first hint running
    if (kind == kShells) {
        HandleLayer* handle = static_cast<P007*>(layer)->getHandleLayer();
        const eng::Point grip = eng::worldPositionOf(handle->getTurner()) + eng::Point(120, 0);
        const eng::Point shell = eng::worldPositionOf(static_cast<P007*>(layer)->getShells()[5].get());
        finger(Phase::Began, grip, kind + 1);
        finger(Phase::Moved, grip + (shell - eng::worldPositionOf(handle->getTurner())), kind + 1);
        frames(0.1f);
    } else if (kind == kPiping) {
        auto* piping = static_cast<P007001*>(layer);
        const eng::Point bag = eng::worldPositionOf(piping->getNozzle());
        finger(Phase::Began, bag, kind + 1);
        frames(0.35f);
        const eng::Point offset = bag - eng::worldPositionOf(piping->getPens());
        HXLayer* shape = piping->getShapes().front();
        for (size_t i = 0; i < 4; ++i) {
            finger(Phase::Moved, markerAt(shape, i) + offset, kind + 1);
            frames(0.07f);
        }
    } else {
        auto* decorating = static_cast<P007002*>(layer);
        for (int n = 1; n <= 2; ++n) {
            const eng::Point at = eng::worldPositionOf(decorating->decoration(n));
            finger(Phase::Began, at, kind + 1);
            finger(Phase::Ended, at, kind + 1);
            frames(0.1f);
        }
        frames(5.1f);  // the next hint
    }
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(kind == kShells ? P007::scene() : kind == kPiping ? P007001::scene() : P007002::scene());
    if (!scene) return nullptr;
    built = kind;
    stagebench::show(scene.get());
    frames(0.05f);
    busiest(kind, scene.get());
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Stage>(id)); },
                           {{"shells", kShells}, {"piping", kPiping}, {"decorating", kDecorating}});
}
