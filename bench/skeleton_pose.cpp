// Cost per bone of posing skeletons and of building their draw lists: nine
// skeletons of 60 bones (a tree, one region attachment per bone, every bone
// keyed for rotation, translation and scale with bezier curves), as a room
// full of guests would have them. No GL: the page texture is never uploaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonQuadList.h"

namespace {

constexpr int kBones = 60;
constexpr int kSkeletons = 9;

// Regions sit on a grid of 64-pixel cells, 16 to a row: part 59 is at x = 11 * 64 = 704, y = 3 *
// 64 = 192. A 32 by 48 region fits its cell even when turned, so none overlap. The 1024-pixel page
// holds 16 rows, which limits kBones to 256.
std::string atlasText() {
    std::string text = "bench.png\nsize: 1024,1024\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    char line[160];
    for (int i = 0; i < kBones; ++i) {
        std::snprintf(line, sizeof line,
                      "part%d\n  rotate: %s\n  xy: %d, %d\n  size: 32, 48\n  orig: 40, 50\n"
                      "  offset: 4, 1\n  index: -1\n",
                      i, i % 3 == 0 ? "true" : "false", (i % 16) * 64, (i / 16) * 64);
        text += line;
    }
    return text;
}

std::string skeletonJson() {
    std::string bones, slots, skin, timelines;
    char text[512];
    for (int i = 0; i < kBones; ++i) {
        if (i == 0) {
            bones += "{ \"name\": \"b0\" }";
        } else {
            // Halving the index makes a binary tree: bone 59 hangs on 29, then 14, 6, 2 and 0. A
            // parent's index is lower than its child's, so it is listed before the bones that name
            // it.
            std::snprintf(text, sizeof text,
                          ", { \"name\": \"b%d\", \"parent\": \"b%d\", \"length\": 20, \"x\": 18, \"y\": %d, "
                          "\"rotation\": %d }",
                          i, (i - 1) / 2, i % 5 - 2, (i * 37) % 90 - 45);
            bones += text;
        }
        std::snprintf(text, sizeof text, "%s{ \"name\": \"s%d\", \"bone\": \"b%d\", \"attachment\": \"part%d\" }",
                      i ? ", " : "", i, i, i);
        slots += text;
        // The part name must match both the slot's attachment and an atlas region; 40 by 50 is
        // that region's untrimmed size (orig).
        std::snprintf(text, sizeof text,
                      "%s\"s%d\": { \"part%d\": { \"x\": 10, \"y\": 2, \"rotation\": %d, \"width\": 40, "
                      "\"height\": 50 } }",
                      i ? ", " : "", i, i, (i * 13) % 30);
        skin += text;
        // The middle angle lies between -20 and 19 degrees: bone 3 gets 21 - 20 = 1. Rotation and
        // translation are back at their first values at 1 s, so they loop without a jump. snprintf
        // cuts silently at 512 bytes, so longer timelines need a larger buffer.
        std::snprintf(text, sizeof text,
                      "%s\"b%d\": { "
                      "\"rotate\": [ { \"time\": 0, \"angle\": 0, \"curve\": [0.25, 0, 0.75, 1] }, "
                      "{ \"time\": 0.5, \"angle\": %d }, { \"time\": 1, \"angle\": 0 } ], "
                      "\"translate\": [ { \"time\": 0, \"x\": 0, \"y\": 0 }, { \"time\": 0.5, \"x\": 3, \"y\": -2, "
                      "\"curve\": [0.5, 0, 0.5, 1] }, { \"time\": 1, \"x\": 0, \"y\": 0 } ], "
                      "\"scale\": [ { \"time\": 0, \"x\": 1, \"y\": 1 }, { \"time\": 1, \"x\": 1.1, \"y\": 0.9 } ] }",
                      i ? ", " : "", i, (i * 7) % 40 - 20);
        timelines += text;
    }
    return "{ \"bones\": [ " + bones + " ], \"slots\": [ " + slots + " ], \"skins\": { \"default\": { " + skin +
           " } }, \"animations\": { \"run\": { \"bones\": { " + timelines + " } } } }";
}

// Nine instances over one read skeleton, each at its own place in the loop.
class Room {
public:
    Room() {
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        m_texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
        m_texture->initWithData(white.data(), 4, 4);
        eng::Texture2D* texture = m_texture.get();
        // The hook gives the page this texture whatever path is asked for, so no bench.png has to
        // exist.
        eng::setAtlasPageHooks(
            {[texture](eng::AtlasPage& page, const std::string&) { page.texture = texture; }, nullptr});
        const std::string text = atlasText();
        m_atlas = eng::SkeletonAtlas::createFromText(text.data(), text.size(), "");
        // The hook holds a bare pointer to this room's texture, so it must not stay installed for
        // atlases made later.
        eng::resetAtlasPageHooks();
        eng::SkeletonJsonReader reader(*m_atlas);
        const std::string json = skeletonJson();
        m_data = reader.readSkeletonData(json.data(), json.size());
        m_mixes = std::make_unique<eng::AnimationStateData>(*m_data);
        for (int i = 0; i < kSkeletons; ++i) {
            m_skeletons.push_back(std::make_unique<eng::Skeleton>(*m_data));
            m_states.push_back(std::make_unique<eng::AnimationState>(*m_mixes));
            m_states.back()->setAnimation(0, "run", true);
            // The last instance starts at 8 * 0.11 = 0.88 s, still short of the final key at 1 s,
            // so no two share a phase.
            m_states.back()->update(i * 0.11f);
        }
    }

    bool ready() const { return m_data && m_data->getBones().size() == kBones; }

    // World transforms derive from the local values apply() sets, and those from the time update()
    // has reached; another order would leave the transforms a step behind.
    void pose(float dt) {
        for (int i = 0; i < kSkeletons; ++i) {
            m_states[i]->update(dt);
            m_states[i]->apply(*m_skeletons[i]);
            m_skeletons[i]->updateWorldTransform();
        }
    }

    size_t buildDrawLists() {
        size_t quads = 0;
        for (const auto& skeleton : m_skeletons) {
            m_list.build(*skeleton, eng::Color4F{1, 1, 1, 0.8f}, eng::BlendFunc::premultiplied());
            quads += m_list.getQuads().size();
        }
        return quads;
    }

private:
    // Members are destroyed in reverse order, so states and skeletons go before the mixes, data,
    // atlas and texture they were built on. Keep users declared after what they use.
    eng::RefPtr<eng::Texture2D> m_texture;
    std::unique_ptr<eng::SkeletonAtlas> m_atlas;
    std::unique_ptr<eng::SkeletonData> m_data;
    std::unique_ptr<eng::AnimationStateData> m_mixes;
    std::vector<std::unique_ptr<eng::Skeleton>> m_skeletons;
    std::vector<std::unique_ptr<eng::AnimationState>> m_states;
    eng::SkeletonQuadList m_list;
};

// The rate counts 9 * 60 = 540 bones per iteration and kInvert turns it into time per bone: an
// iteration of 54 us reports 100 ns.
void reportPerBone(benchmark::State& state) {
    state.counters["per_bone"] = benchmark::Counter(
        kSkeletons * kBones, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of animation for the room: advance, apply, world transforms.
void BM_Pose(benchmark::State& state) {
    Room room;
    if (!room.ready()) {
        state.SkipWithError("the bench skeleton did not read");
        return;
    }
    for (auto _ : state) room.pose(1.0f / 60);
    reportPerBone(state);
}
BENCHMARK(BM_Pose);

// The quads the renderer gets for the room, from posed skeletons.
void BM_DrawList(benchmark::State& state) {
    Room room;
    if (!room.ready()) {
        state.SkipWithError("the bench skeleton did not read");
        return;
    }
    // Poses the room once, outside the timing, so that each iteration builds its lists from the
    // same world transforms.
    room.pose(0.3f);
    for (auto _ : state) benchmark::DoNotOptimize(room.buildDrawLists());
    reportPerBone(state);
}
BENCHMARK(BM_DrawList);

// Times both halves in frame order, so each build reads transforms that have just changed.
void BM_PoseAndDrawList(benchmark::State& state) {
    Room room;
    if (!room.ready()) {
        state.SkipWithError("the bench skeleton did not read");
        return;
    }
    for (auto _ : state) {
        room.pose(1.0f / 60);
        benchmark::DoNotOptimize(room.buildDrawLists());
    }
    reportPerBone(state);
}
BENCHMARK(BM_PoseAndDrawList);

}  // namespace

BENCHMARK_MAIN();
