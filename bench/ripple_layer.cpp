// The water ripple's cost per frame on this machine's software GL (Mesa
// llvmpipe, surfaceless EGL) at the game's 1363 x 768 frame: a kettle's
// water sprite drawn through a playing ripple layer (its children rendered
// into the texture, then one quad through the ripple program) against the
// same sprite drawn plainly, whole frames with glFinish.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGraphics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/node/Scene.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "shell/effects/RippleLayer.h"

namespace {

eng::Texture2D* waterTexture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const auto x = static_cast<uint8_t>((i / 4) % static_cast<size_t>(width));
        pixels[i] = x, pixels[i + 1] = 120, pixels[i + 2] = 220, pixels[i + 3] = 255;
    }
    auto* texture = new eng::Texture2D();
    texture->initWithData(pixels.data(), width, height);
    return texture;
}

void runFrames(benchmark::State& state, bool ripple) {
    const benchgraphics::DirectorDrawing drawing(state);
    if (!drawing) return;
    eng::Director* director = eng::Director::shared();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    eng::RefPtr<eng::Texture2D> texture = eng::RefPtr<eng::Texture2D>::adopt(waterTexture(w, h));
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* water = eng::Sprite::createWithTexture(texture.get());
    if (ripple) {
        RippleLayer* layer = RippleLayer::create(w, h);
        layer->setPosition(400, 200);
        water->setPosition(w / 2.0f, h / 2.0f);
        layer->addChild(water);
        scene->addChild(layer);
        layer->play();
    } else {
        water->setPosition(400 + w / 2.0f, 200 + h / 2.0f);
        scene->addChild(water);
    }
    director->runWithScene(scene);
    director->mainLoop();
    director->mainLoop();
    benchgraphics::measureFrames(state);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameWaterPlain(benchmark::State& state) { runFrames(state, false); }
void BM_FrameWaterRipple(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_FrameWaterPlain)->Args({300, 200})->Args({600, 400})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWaterRipple)->Args({300, 200})->Args({600, 400})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
