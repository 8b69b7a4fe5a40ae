// Cost of the keyed sound controller over the game's sound table: the 0.1 s
// tick with every key of the game known (a few of them timed), playing one
// key, and loading and unloading the room's two groups. The audio device is
// the recording back end, so the figures are the controller's own.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "RZFramework/RZLibrary/audio/RZAudioControllerT.h"
#include "config/ConfigDataTemplate.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace {

using GameSound = RZAudioControllerT<SoundTemplate>;

// A fresh recording device, so that its call list does not grow without end.
void freshDevice() { eng::AudioEngine::shared().setBackend(std::make_unique<eng::RecordingAudioBackend>()); }

std::set<std::string> groups() {
    SoundTemplate::InitData();
    std::set<std::string> out;
    for (const auto& [key, record] : ConfigDataTemplate<SoundTemplate>::mapdata) out.insert(key.substr(0, key.find(':')));
    return out;
}

void BM_TickOverEveryKey(benchmark::State& state) {
    freshDevice();
    GameSound sound;
    for (const std::string& group : groups()) sound.preload(group);
    for (const char* key : {"P007:0003", "P008:0005", "Brewlynn:0078"}) sound.play(key, 1e9f, 0, false);
    for (auto _ : state) sound.tick(0.1f);
    sound.clearAll();
}

void BM_PlayAKey(benchmark::State& state) {
    GameSound sound;
    sound.preload("Common");
    int64_t plays = 0;
    for (auto _ : state) {
        if (plays % 4096 == 0) {
            state.PauseTiming();
            freshDevice();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(sound.play("Common:0045"));
        ++plays;
    }
    sound.clearAll();
}

void BM_PreloadAndClearTheRoomsGroups(benchmark::State& state) {
    GameSound sound;
    int64_t rounds = 0;
    for (auto _ : state) {
        if (rounds++ % 256 == 0) {
            state.PauseTiming();
            freshDevice();
            state.ResumeTiming();
        }
        sound.preload("Brewlynn");
        sound.preload("Homepage");
        sound.clear("Brewlynn");
        sound.clear("Homepage");
    }
    sound.clearAll();
}

}  // namespace

BENCHMARK(BM_TickOverEveryKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayAKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreloadAndClearTheRoomsGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
