// The coffee activity's three stages on the stand-in asset set, each at its
// busiest moment: the grinding half done (the mill and the powder playing,
// the cup bar and the heap's top rising), the kettle a second into its third
// phase (three big flames and the dark steam), and the brewing in full pour
// (the kettle, the coffee pot filling and the coffee dripping, the filter's
// colours fading, the steam). Each moment passes in seconds, so once it is
// reached the scheduler runs at a ten-thousandth of the clock: every frame
// does the same work while the stage stays where it was. Per frame: the
// update (scheduler, actions, skeletons, particles), the visit that builds
// the draw batches (CPU, without the GL draw) and the whole frame drawn
// with llvmpipe, with its draw calls.
#include <cstdio>

#include "activities/activities3/p014/P014_001.h"
#include "activities/activities3/p014/P014_002.h"
#include "activities/activities3/p014/P014_003.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"

namespace {

using benchgraphics::frame;
using stagebench::frames;

enum Stage { kGrinding, kKettle, kBrewing };

constexpr float kHeldTimeScale = 1e-4f;

// Everything the stages need, once: the assets, a guest waiting for the
// activity as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p014-activity-bench", [] { stagebench::serveGuest("P014", SceneId::kCoffee); });
}
enum class Phase { Began, Moved, Ended };

// A finger at a design point, as the window hands it to the view; each
// stage its own.
void finger(Phase phase, const eng::Point& at, int id) {
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    const eng::Rect& port = view->getViewPortRect();
    float x = at.x * view->getScaleX() + port.origin.x;
    float y = view->getFrameSize().height - (at.y * view->getScaleY() + port.origin.y);
    if (phase == Phase::Began) view->handleTouchesBegin(1, &id, &x, &y);
    if (phase == Phase::Moved) view->handleTouchesMove(1, &id, &x, &y);
    if (phase == Phase::Ended) view->handleTouchesEnd(1, &id, &x, &y);
}

// A drag from `from` to `to` in `steps` moves a frame apart.
void drag(const eng::Point& from, const eng::Point& to, int id, int steps = 12) {
    finger(Phase::Began, from, id);
    frame();
    for (int i = 1; i <= steps; ++i) {
        finger(Phase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
        frame();
    }
    finger(Phase::Ended, to, id);
}

void tap(const eng::Point& at, int id) {
    finger(Phase::Began, at, id);
    finger(Phase::Ended, at, id);
}

eng::Point partAt(PBase* stage, const char* name) {
    return eng::worldPositionOf(stage->getJsonLayer()->getSubNodeByKey(name));
}

// The stage played by touch to its busiest moment; whether it got there.
bool busiest(Stage kind, eng::Scene* scene) {
    auto* stage = static_cast<PBase*>(scene->getChildren().front());
    const int id = kind + 1;
    if (kind == kGrinding) {
        drag(partAt(stage, "coffee"), partAt(stage, "funnel") + eng::Point(0, 60), id);
        frames(2.5f);  // the beans in, the lid shut, the switch ready
        tap(partAt(stage, "switch"), id);
        frames(1.5f);
        if (!static_cast<P014_001*>(stage)->getMillSkeleton()) return false;
    } else if (kind == kKettle) {
        tap(partAt(stage, "switch_on"), id);
        frames(7);
        if (!static_cast<P014_002*>(stage)->isHeating()) return false;
    } else {
        auto* brewing = static_cast<P014_003*>(stage);
        for (int spoonful = 0; spoonful < P014_003::kSpoonfuls; ++spoonful) {
            drag(partAt(stage, "spoon"), partAt(stage, "cup_top") + eng::Point(60, 90), id, 30);
            frames(5);  // the scoop, the pour and the spoon home
        }
        frames(1);  // the kettle risen
        drag(partAt(stage, "kettle"), partAt(stage, "funnel_top") + eng::Point(0, 60), id);
        frames(1.8f);
        if (!brewing->getKettleSkeleton()) return false;
    }
    eng::Director::shared()->getScheduler()->setTimeScale(kHeldTimeScale);
    return true;
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    eng::Director::shared()->getScheduler()->setTimeScale(1);
    scene.reset(kind == kGrinding ? P014_001::scene() : kind == kKettle ? P014_002::scene() : P014_003::scene());
    if (!scene) return nullptr;
    built = kind;
    stagebench::show(scene.get());
    frames(0.05f);
    if (!busiest(kind, scene.get())) {
        std::fprintf(stderr, "stage %d did not reach its busiest moment\n", kind);
        return nullptr;
    }
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Stage>(id)); },
                           {{"grinding", kGrinding}, {"kettle", kKettle}, {"brewing", kBrewing}});
}
