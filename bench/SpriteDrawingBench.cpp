// Drawing cost on this machine's software GL (Mesa llvmpipe through
// surfaceless EGL, 8-bit colour) at the game's 1363 x 768 frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "bench/BenchGraphics.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace {
using benchgraphics::Graphics;
using benchgraphics::graphics;
using benchgraphics::kHeight;
using benchgraphics::kWidth;

eng::Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b;
        pixels[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    auto* texture = new eng::Texture2D();
    texture->initWithData(pixels.data(), 32, 32);
    return texture;
}

void scatter(eng::Node* parent, eng::Texture2D* a, eng::Texture2D* b, int count) {
    eng::Random::shared().seed(1);
    for (int i = 0; i < count; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(i % 2 && b ? b : a);
        sprite->setPosition(eng::Random::shared().nextFloat() * kWidth, eng::Random::shared().nextFloat() * kHeight);
        sprite->setRotation(eng::Random::shared().nextFloat() * 360);
        parent->addChild(sprite);
    }
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Whole frames through the director: tree walk, quad building, GL draw,
// and glFinish so that llvmpipe's rasterising is counted. Moving sprites
// each run an endless move and turn. Page faults per frame are counted:
// memory the frame gives back and takes again shows there.
void runFrames(benchmark::State& state, bool alternateTextures, bool moving = false) {
    const benchgraphics::DirectorDrawing drawing(state);
    if (!drawing) return;
    eng::Director* director = eng::Director::shared();
    eng::RefPtr<eng::Texture2D> a = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(200, 80, 80));
    eng::RefPtr<eng::Texture2D> b = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(80, 80, 200));
    eng::Scene* scene = eng::Scene::create();
    scatter(scene, a.get(), alternateTextures ? b.get() : nullptr, static_cast<int>(state.range(0)));
    if (moving) {
        for (eng::Node* sprite : scene->getChildren()) {
            sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::Spawn::create({eng::MoveBy::create(0.5f, {40, 0}), eng::RotateBy::create(0.5f, 90)}),
                 eng::MoveBy::create(0.5f, {-40, 0})})));
        }
    }
    director->runWithScene(scene);
    director->mainLoop();
    director->mainLoop();
    const long faultsBefore = minorFaults();
    benchgraphics::measureFrames(state);
    state.counters["faults/frame"] =
        static_cast<double>(minorFaults() - faultsBefore) / static_cast<double>(state.iterations());
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameOneTexture(benchmark::State& state) { runFrames(state, false); }
void BM_FrameTwoTexturesAlternating(benchmark::State& state) { runFrames(state, true); }
void BM_FrameMovingSprites(benchmark::State& state) { runFrames(state, false, true); }

BENCHMARK(BM_FrameOneTexture)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameTwoTexturesAlternating)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameMovingSprites)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU only: the quads of 5,000 sprites built and moved to world space.
// Through a batch node (one pass over its sprites, no GL involved).
void BM_BuildQuadsBatchNode5000(benchmark::State& state) {
    eng::RefPtr<eng::Texture2D> a = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(200, 80, 80));
    eng::RefPtr<eng::SpriteBatchNode> batch = eng::SpriteBatchNode::createWithTexture(a.get(), 5000);
    scatter(batch.get(), a.get(), nullptr, 5000);
    for (auto _ : state) {
        batch->visit(nullptr, eng::AffineTransform::identity());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    eng::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_BuildQuadsBatchNode5000)->Unit(benchmark::kMicrosecond);

// Through the renderer's batching from a plain node tree; the GL draw that
// follows is left out of the timing.
void BM_BuildQuadsSceneTree5000(benchmark::State& state) {
    Graphics& g = graphics();
    if (!g.context) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    g.context->makeCurrent();
    eng::RefPtr<eng::Texture2D> a = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(200, 80, 80));
    eng::RefPtr<eng::Node> root = eng::Node::create();
    scatter(root.get(), a.get(), nullptr, 5000);
    g.renderer->beginFrame();
    for (auto _ : state) {
        root->visit(g.renderer.get(), eng::AffineTransform::identity());
        state.PauseTiming();
        g.renderer->flush();
        state.ResumeTiming();
    }
    g.renderer->endFrame();
    state.SetItemsProcessed(state.iterations() * 5000);
    eng::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_BuildQuadsSceneTree5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
