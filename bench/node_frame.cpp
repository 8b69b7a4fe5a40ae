// One frame of a busy scene: 10,000 nodes, a third of them running an endless
// move-and-turn. Measures the frame's update (scheduler and actions), the
// transform walk (a scene visit without a renderer) and the whole frame.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace eng;

constexpr int kGroups = 100;
constexpr int kLeavesPerGroup = 99;  // 100 groups + 9,900 leaves = 10,000 nodes
constexpr float kFrame = 1.0f / 60;

// Builds the scene once and keeps it running for every benchmark.
Scene* busyScene() {
    static Scene* scene = [] {
        Clock::shared().useManual();
        Director* director = Director::shared();
        director->reset();
        Scene* s = Scene::create();
        int count = 0;
        auto busy = [&count](Node* n) {
            if (count++ % 3 != 0) return;
            n->runAction(RepeatForever::create(
                Sequence::create({Spawn::create({MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 90)}),
                                  MoveBy::create(0.5f, {-10, 0})})));
        };
        for (int g = 0; g < kGroups; ++g) {
            Node* group = Node::create();
            group->setPosition(g * 10.0f, 0);
            group->setScale(0.9f);
            s->addChild(group);
            busy(group);
            for (int l = 0; l < kLeavesPerGroup; ++l) {
                Node* leaf = Node::create();
                leaf->setContentSize({20, 20});
                leaf->setAnchorPoint({0.5f, 0.5f});
                leaf->setPosition(static_cast<float>(l), static_cast<float>(l % 7));
                group->addChild(leaf, l % 3);
                busy(leaf);
            }
        }
        director->runWithScene(s);
        Clock::shared().advance(kFrame);
        director->mainLoop();  // enters the scene and drains the pool
        return s;
    }();
    return scene;
}

void BM_FrameUpdate(benchmark::State& state) {
    busyScene();
    Scheduler* scheduler = Director::shared()->getScheduler();
    for (auto _ : state) scheduler->update(kFrame);
    state.counters["nodes"] = kGroups * (kLeavesPerGroup + 1);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

// After an update, as in a frame: a third of the transforms are dirty.
void BM_TransformWalk(benchmark::State& state) {
    Scene* scene = busyScene();
    Scheduler* scheduler = Director::shared()->getScheduler();
    for (auto _ : state) {
        state.PauseTiming();
        scheduler->update(kFrame);
        state.ResumeTiming();
        scene->visit(nullptr, AffineTransform::identity());
    }
}
BENCHMARK(BM_TransformWalk)->Unit(benchmark::kMicrosecond);

// Nothing moved since the last walk: every transform is cached.
void BM_TransformWalkUnchanged(benchmark::State& state) {
    Scene* scene = busyScene();
    for (auto _ : state) scene->visit(nullptr, AffineTransform::identity());
}
BENCHMARK(BM_TransformWalkUnchanged)->Unit(benchmark::kMicrosecond);

// The director's whole frame with no renderer: update, walk, pool.
void BM_WholeFrame(benchmark::State& state) {
    busyScene();
    Director* director = Director::shared();
    for (auto _ : state) {
        Clock::shared().advance(kFrame);
        director->mainLoop();
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
