// The tea activity's three stages on the stand-in asset set, each at its
// busiest moment, held there while it is measured: the boiling with the
// fire, the rippling and reddening water and the bubbles running (the clock
// hand stopped, so the stage does not end); the teapot stage with the pot
// pouring through the funnel while the tea fades in, and the serving with
// the teapot pouring into a cup while its tea fades in (each pouring looped
// and its end unheard, so the stage does not move on). Per frame: the
// update (scheduler, actions, skeletons), the visit that builds the draw
// batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities3/p012/P012_001.h"
#include "activities/activities3/p012/P012_002.h"
#include "activities/activities3/p012/P012_003.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace {

using stagebench::frames;

enum Stage { kBoiling, kTeapot, kServing };

// Everything the stages need, once: the assets, a guest waiting for the
// activity as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p012-activity-bench", [] { stagebench::serveGuest("P012", SceneId::kTea); });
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

// A drag from `from` to `to` in six moves a frame apart, each with a finger of its own.
void drag(const eng::Point& from, const eng::Point& to) {
    static int id = 0;
    ++id;
    finger(Phase::Began, from, id);
    benchgraphics::frame();
    for (int i = 1; i <= 6; ++i) {
        finger(Phase::Moved, from + (to - from) * (static_cast<float>(i) / 6), id);
        benchgraphics::frame();
    }
    finger(Phase::Ended, to, id);
}

eng::Point centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

eng::Node* part(eng::Node* layer, const char* name) {
    return static_cast<PBase*>(layer)->getJsonLayer()->getSubNodeByKey(name);
}

// The pouring skeleton among the node's children looped, its end unheard.
void holdPouring(eng::Node* parent, const char* animation) {
    for (eng::Node* child : parent->getChildren()) {
        if (auto* pouring = dynamic_cast<HXSkeletonAnimation*>(child)) {
            pouring->setOnSkeletonCompleted(nullptr, nullptr);
            pouring->playAnimation(animation, true, 0);
        }
    }
}

void busiest(Stage kind, eng::Scene* scene) {
    eng::Node* layer = scene->getChildren().front();
    if (kind == kBoiling) {
        auto* boiling = static_cast<P012_001*>(layer);
        frames(1.3f);  // the tools slide in
        for (int tag : {P012_001::kTeaBoxTag, P012_001::kKettleTag}) {
            drag(centreOf(boiling->tool(tag)), centreOf(part(layer, "pot01")));
            frames(2.8f);
        }
        const eng::Point onOff = eng::worldPositionOf(part(layer, "onOff"));
        finger(Phase::Began, onOff, 10);
        finger(Phase::Ended, onOff, 10);
        frames(5.0f);  // fire, ripple, bubbles, the hand turning
        part(layer, "pointer")->stopAllActions();
    } else if (kind == kTeapot) {
        auto* teapot = static_cast<P012_002*>(layer);
        frames(1.0f);  // the plate of teapots in
        drag(centreOf(teapot->teapot(3)), centreOf(part(layer, "plate")));
        frames(1.0f);
        drag(centreOf(part(layer, "funnel")), centreOf(teapot->chosenTeapot()));
        frames(0.7f);
        drag(centreOf(part(layer, "pot")), centreOf(teapot->chosenTeapot()));
        frames(0.9f);  // pouring through the funnel, the tea fading in
        holdPouring(teapot->chosenTeapot(), "aniPotwater");
    } else {
        auto* serving = static_cast<P012_003*>(layer);
        frames(0.3f);
        HXLayer* teapot = serving->getShownTeapot();
        const eng::Point from = centreOf(teapot);
        const eng::Point into = serving->cup(1)->convertToWorldSpace({30, 60}) + (from - eng::worldPositionOf(teapot));
        drag(from, into);
        frames(0.9f);  // pouring, the tea fading in
        holdPouring(serving->cup(1), "aniTea");
    }
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(kind == kBoiling ? P012_001::scene() : kind == kTeapot ? P012_002::scene() : P012_003::scene());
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
                           {{"boiling", kBoiling}, {"teapot", kTeapot}, {"serving", kServing}});
}
