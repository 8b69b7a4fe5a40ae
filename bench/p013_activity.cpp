// The juice activity's two stages on the stand-in asset set, each at its
// busiest steady moment: the fruit stage at the sink with two fruits washed
// into the bowl (each with its drops) and a third held over the bowl, the
// others in the basket; the juicer stage with the jug slid in, the juice in
// its clipper and the juicer's body held beside the jug, the lid off. Per
// frame: the update (scheduler, actions, skeletons), the visit that builds
// the draw batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls.
#include <benchmark/benchmark.h>

#include "activities/activities3/p013/P013_001.h"
#include "activities/activities3/p013/P013_002.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using stagebench::frames;

enum Stage { kFruits, kJuicer };

// Everything the stages need, once: the assets, a guest waiting for the
// activity as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p013-activity-bench", [] { stagebench::serveGuest("P013", SceneId::kJuice); });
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

// A finger down at `from`, a few moves to `to`, lifted there unless `lift` is false.
void drag(const eng::Point& from, const eng::Point& to, int id, bool lift = true) {
    finger(Phase::Began, from, id);
    benchgraphics::frame();
    for (int i = 1; i <= 4; ++i) {
        finger(Phase::Moved, from + (to - from) * (static_cast<float>(i) / 4), id);
        benchgraphics::frame();
    }
    if (lift) finger(Phase::Ended, to, id);
}

// The basket's fruit lying furthest to one side.
HXSprite* endFruit(P013_001* stage, bool right) {
    HXSprite* end = nullptr;
    for (eng::Node* child : stage->layoutLayer("smallBasket")->getChildren()) {
        auto* fruit = dynamic_cast<HXSprite*>(child);
        if (!fruit || fruit->getTag() != P013_001::kFruitTag) continue;
        const float x = eng::worldPositionOf(fruit).x;
        if (!end || (right ? x > eng::worldPositionOf(end).x : x < eng::worldPositionOf(end).x)) end = fruit;
    }
    return end;
}

void busiestFruits(P013_001* stage, int id) {
    frames(0.3f);
    const eng::Point basket = eng::worldPositionOf(stage->layoutSprite("smallbasket02"));
    for (int number = 1; number <= P013_001::kFruitsToPick; ++number) {
        drag(eng::worldPositionOf(stage->tableFruit(number)) + eng::Point(55, 55), basket, id);
        frames(0.2f);
    }
    frames(1.2f);
    const eng::Point sink = eng::worldPositionOf(stage->layoutSprite("scullery01"));
    // The two end fruits, taken at their outer edges, washed into the bowl.
    for (const bool right : {false, true}) {
        drag(eng::worldPositionOf(endFruit(stage, right)) + eng::Point(right ? 45 : -45, 0), sink, id);
        frames(3.3f);
    }
    // A third held over the bowl.
    const eng::Point bowl = eng::worldPositionOf(stage->layoutLayer("glassbowl")) + eng::Point(170, 220);
    drag(eng::worldPositionOf(endFruit(stage, false)) + eng::Point(-45, 0), bowl, id, false);
    frames(0.3f);
}

// A bowl of five washed fruits, as the fruit stage hands it over.
HXLayer* washedBowl() {
    HXLayer* bowl = HXLayer::create();
    bowl->setContentSize({340, 200});
    if (HXSprite* picture = HXSprite::create("game/03_minigame/P013/glassbowl.png")) {
        picture->setPosition(170, 100);
        bowl->addChild(picture);
    }
    for (int i = 0; i < P013_002::kFruitsToJuice; ++i) {
        HXSprite* fruit = HXSprite::create(HXUtils::stringAddInt("game/03_minigame/P013/fruit", i + 1, 3) + ".png");
        if (!fruit) continue;
        fruit->setTag(P013_002::kFruitTag);
        fruit->setPosition(50 + 60 * static_cast<float>(i), 120);
        bowl->addChild(fruit, 10);
    }
    return bowl;
}

void busiestJuicer(P013_002* stage, int id) {
    frames(0.3f);
    for (int i = 0; i < P013_002::kFruitsToJuice; ++i) {
        HXSprite* fruit = nullptr;
        for (eng::Node* child : stage->layoutLayer("glassBowl")->getChildren()) {
            if (child->getTag() == P013_002::kFruitTag) fruit = dynamic_cast<HXSprite*>(child);
        }
        if (!fruit) break;
        drag(eng::worldPositionOf(fruit), stage->juicerDropPoint() - eng::Point(0, 80), id);
        frames(0.5f);
    }
    const eng::Point button = eng::worldPositionOf(stage->layoutSprite("juicerButton"));
    finger(Phase::Began, button, id);
    finger(Phase::Ended, button, id);
    frames(6.6f);
    const eng::Point body = eng::worldPositionOf(stage->layoutSprite("juicer01"));
    drag(body, body + eng::Point(0, 120), id, false);
    frames(0.6f);
}

// The stage of the kind running, built when the kind changes (the
// benchmarks of one stage run together): null without a GL context.
eng::Scene* running(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    static int built = -1;
    if (built == kind) return scene.get();
    if (!setUp()) return nullptr;
    scene.reset(kind == kFruits ? P013_001::scene() : P013_002::scene(washedBowl()));
    if (!scene) return nullptr;
    built = kind;
    stagebench::show(scene.get());
    frames(0.05f);
    eng::Node* layer = scene->getChildren().front();
    if (kind == kFruits) {
        busiestFruits(static_cast<P013_001*>(layer), kind + 1);
    } else {
        busiestJuicer(static_cast<P013_002*>(layer), kind + 1);
    }
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return running(static_cast<Stage>(id)); },
                           {{"fruits", kFruits}, {"juicer", kJuicer}});
}
