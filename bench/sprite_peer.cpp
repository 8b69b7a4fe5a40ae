// Our sprite frame against a peer's in the same run: SDL2's own batching
// renderer (SDL_Renderer on its OpenGL ES 2 back end, SDL's off-screen video
// driver, the same Mesa llvmpipe) draws the same frame as the engine. N
// blended 64-pixel sprites of one texture, each moved and turned every frame,
// the frame read back whole (so the rasterising is counted); at 1,000, 5,000
// and 10,000 sprites, ours and the peer's side by side. The wall time is the
// whole frame; the CPU time is the frame thread's (the game's side and the
// driver's work on that thread, not llvmpipe's rasterising threads). After
// the timing each side draws frame 0 once more and keeps its pixels: the
// peer's run reports the share of pixels that differ from ours by more than
// 2 in a channel ("differing"), which shows that both drew the same frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchGraphics.h"
#include "engine/base/Random.h"
#include "engine/node/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

namespace {

using benchgraphics::kHeight;
using benchgraphics::kWidth;

constexpr int kSide = 64;

// A disc with a soft edge over a colour ramp, in straight alpha.
std::vector<uint8_t> spritePixels() {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(y * kSide + x) * 4];
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
            p[0] = static_cast<uint8_t>(60 + 3 * x);
            p[1] = static_cast<uint8_t>(240 - 3 * y);
            p[2] = 150;
            p[3] = static_cast<uint8_t>(std::clamp((32 - d) * 40, 0.0f, 200.0f));
        }
    }
    return rgba;
}

// Where sprite `i` is and how it is turned at frame `frame`, in the engine's
// points (y up), the same for both.
struct Place {
    float x, y, degrees;
};
class Motion {
public:
    explicit Motion(int count) {
        eng::Random::shared().seed(7);
        for (int i = 0; i < count; ++i) {
            m_bases.push_back({eng::Random::shared().nextFloat() * kWidth, eng::Random::shared().nextFloat() * kHeight});
        }
    }
    Place at(int i, int frame) const {
        const float t = static_cast<float>(frame), phase = static_cast<float>(i);
        return {m_bases[i].x + 40 * std::sin(t * 0.05f + phase), m_bases[i].y + 30 * std::cos(t * 0.04f + phase),
                std::fmod(t * 2 + phase * 7, 360.0f)};
    }
    int count() const { return static_cast<int>(m_bases.size()); }

private:
    std::vector<eng::Point> m_bases;
};

// Each side's frame 0, top row first, by sprite count.
std::map<int, std::vector<uint8_t>>& ourFrames() {
    static std::map<int, std::vector<uint8_t>> frames;
    return frames;
}

void perFrameCounters(benchmark::State& state) {
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Ours(benchmark::State& state) {
    const benchgraphics::DirectorDrawing drawing(state);
    if (!drawing) return;
    const Motion motion(static_cast<int>(state.range(0)));
    std::vector<uint8_t> pixels = spritePixels();
    eng::premultiplyRgba(pixels.data(), pixels.size());
    auto texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
    texture->initWithData(pixels.data(), kSide, kSide);
    eng::Scene* scene = eng::Scene::create();
    std::vector<eng::Sprite*> sprites;
    for (int i = 0; i < motion.count(); ++i) {
        sprites.push_back(eng::Sprite::createWithTexture(texture.get()));
        scene->addChild(sprites.back());
    }
    eng::Director::shared()->runWithScene(scene);
    std::vector<uint8_t> frame(static_cast<size_t>(kWidth) * kHeight * 4);
    auto draw = [&](int index) {
        for (int i = 0; i < motion.count(); ++i) {
            const Place p = motion.at(i, index);
            sprites[i]->setPosition(p.x, p.y);
            sprites[i]->setRotation(p.degrees);
        }
        benchgraphics::frame();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    };
    draw(0);
    int index = 0;
    for (auto _ : state) draw(++index);
    state.counters["drawCalls"] = benchgraphics::graphics().renderer->getLastFrameDrawCalls();
    perFrameCounters(state);
    draw(0);
    // GL's rows run bottom up.
    std::vector<uint8_t>& kept = ourFrames()[static_cast<int>(state.range(0))];
    kept.resize(frame.size());
    const size_t row = static_cast<size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y) std::copy_n(&frame[(kHeight - 1 - y) * row], row, &kept[y * row]);
}

// SDL's window, renderer and texture, made once for the process.
struct Peer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Texture* texture = nullptr;
};

Peer* peer() {
    static Peer* made = []() -> Peer* {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        auto* p = new Peer();
        p->window = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (p->window) p->renderer = SDL_CreateRenderer(p->window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!p->renderer || SDL_GetRendererInfo(p->renderer, &info) != 0 || std::string(info.name) != "opengles2")
            return nullptr;
        p->context = SDL_GL_GetCurrentContext();
        p->texture = SDL_CreateTexture(p->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        const std::vector<uint8_t> pixels = spritePixels();
        SDL_UpdateTexture(p->texture, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        return p;
    }();
    return made;
}

void BM_PeerSDL(benchmark::State& state) {
    Peer* p = peer();
    if (!p) {
        state.SkipWithError("SDL's GL ES 2 renderer cannot start here");
        return;
    }
    // The engine's context was made current behind SDL's back: SDL's own
    // record says its context still is, so it is let go and taken again.
    SDL_GL_MakeCurrent(p->window, nullptr);
    SDL_GL_MakeCurrent(p->window, p->context);
    const Motion motion(static_cast<int>(state.range(0)));
    std::vector<uint8_t> frame(static_cast<size_t>(kWidth) * kHeight * 4);
    auto draw = [&](int index) {
        SDL_SetRenderDrawColor(p->renderer, 0, 0, 0, 255);
        SDL_RenderClear(p->renderer);
        for (int i = 0; i < motion.count(); ++i) {
            const Place at = motion.at(i, index);
            const SDL_FRect to{at.x - kSide / 2.0f, kHeight - at.y - kSide / 2.0f, kSide, kSide};
            SDL_RenderCopyExF(p->renderer, p->texture, nullptr, &to, at.degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderReadPixels(p->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.data(), kWidth * 4);
        SDL_RenderPresent(p->renderer);
    };
    draw(0);
    int index = 0;
    for (auto _ : state) draw(++index);
    perFrameCounters(state);
    draw(0);
    auto ours = ourFrames().find(static_cast<int>(state.range(0)));
    if (ours == ourFrames().end()) return;
    size_t differing = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(frame[i + c] - ours->second[i + c]) > 2) {
                ++differing;
                break;
            }
        }
    }
    state.counters["differing"] = static_cast<double>(differing) / static_cast<double>(frame.size() / 4);
}

// Ours then the peer's at each count, so that the two see the same load.
BENCHMARK(BM_Ours)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerSDL)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ours)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerSDL)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ours)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerSDL)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
