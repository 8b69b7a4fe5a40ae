#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/desktop/SDLMixerBackend.h"
#include "engine/platform/FrameThreadQueue.h"
#include "tests/support/TestSupport.h"

// The audio engine on the real mixer, over SDL's dummy sound driver (set by
// the test main). Effects that must stay audible while a test looks at them
// loop, since the dummy device plays in real time. Each test starts with the
// device open, unless it says otherwise.
namespace {

using eng::AudioEngine;
using eng::EffectState;
using testsupport::dataPath;

class SDLMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<eng::SDLMixerBackend>();
        device = backend.get();
        audio().setBackend(std::move(backend));
        audio().setBackgroundMusicVolume(1);
        audio().setEffectsVolume(1);
        device->waitForDevice();
    }
    void TearDown() override { audio().end(); }
    static AudioEngine& audio() { return AudioEngine::shared(); }

    eng::SDLMixerBackend* device = nullptr;
    const std::string wav = dataPath("engine/audio/tone.wav");
    const std::string mp3 = dataPath("engine/audio/tone.mp3");
};

TEST_F(SDLMixerAudioTest, EveryEffectGetsItsOwnIdAndChannel) {
    // More effects than the mixer starts with channels for.
    std::set<unsigned> ids;
    for (int i = 0; i < 40; ++i) {
        const unsigned id = audio().playEffect(i % 2 ? wav : mp3, true);
        ASSERT_NE(id, AudioEngine::kNoSound) << "effect " << i;
        ASSERT_NE(id, AudioEngine::kInvalidSoundId);
        EXPECT_TRUE(ids.insert(id).second) << id << " handed out twice";
    }
    for (unsigned id : ids) EXPECT_EQ(audio().getEffectState(id), EffectState::Playing) << id;
    EXPECT_GE(Mix_AllocateChannels(-1), 40);
}

TEST_F(SDLMixerAudioTest, PauseAllAndResumeAll) {
    const unsigned a = audio().playEffect(wav, true);
    const unsigned b = audio().playEffect(mp3, true);
    audio().pauseAllEffects();
    EXPECT_EQ(audio().getEffectState(a), EffectState::Paused);
    EXPECT_EQ(audio().getEffectState(b), EffectState::Paused);

    // An effect started while the others are paused plays.
    const unsigned c = audio().playEffect(wav, true);
    EXPECT_EQ(audio().getEffectState(c), EffectState::Playing);

    // A paused effect can be stopped; resuming does not bring it back.
    audio().stopEffect(b);
    audio().resumeAllEffects();
    EXPECT_EQ(audio().getEffectState(a), EffectState::Playing);
    EXPECT_EQ(audio().getEffectState(b), EffectState::None);
    EXPECT_EQ(audio().getEffectState(c), EffectState::Playing);

    // Pausing twice needs one resume.
    audio().pauseAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_EQ(audio().getEffectState(a), EffectState::Playing);

    audio().stopAllEffects();
    EXPECT_EQ(audio().getEffectState(a), EffectState::None);
    EXPECT_EQ(audio().getEffectState(c), EffectState::None);
}

TEST_F(SDLMixerAudioTest, PausingEffectsLeavesTheMusicAlone) {
    audio().playBackgroundMusic(mp3, true);
    audio().pauseAllEffects();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(SDLMixerAudioTest, StoppingAnIdThatIsNotPlayingIsHarmless) {
    const unsigned a = audio().playEffect(wav, true);
    for (unsigned id : {AudioEngine::kInvalidSoundId, AudioEngine::kNoSound, a + 1000}) {
        audio().stopEffect(id);
        EXPECT_EQ(audio().getEffectState(id), EffectState::None);
    }
    EXPECT_EQ(audio().getEffectState(a), EffectState::Playing);
    audio().stopEffect(a);
    audio().stopEffect(a);
    EXPECT_EQ(audio().getEffectState(a), EffectState::None);
}

TEST_F(SDLMixerAudioTest, AStoppedIdDoesNotStopTheEffectThatTookItsChannel) {
    const unsigned first = audio().playEffect(wav, true);
    audio().stopEffect(first);
    // The freed channel is taken by the next effect.
    const unsigned second = audio().playEffect(wav, true);
    audio().stopEffect(first);
    EXPECT_EQ(audio().getEffectState(second), EffectState::Playing);
}

TEST_F(SDLMixerAudioTest, UnloadingStopsTheEffectsOfThatFile) {
    const unsigned a = audio().playEffect(wav, true);
    const unsigned b = audio().playEffect(mp3, true);
    audio().unloadEffect(wav);
    EXPECT_EQ(audio().getEffectState(a), EffectState::None);
    EXPECT_EQ(audio().getEffectState(b), EffectState::Playing);
    // Played again, the file loads again.
    EXPECT_EQ(audio().getEffectState(audio().playEffect(wav, true)), EffectState::Playing);
}

TEST_F(SDLMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic(mp3, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Resuming a stopped music does not start it.
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(SDLMixerAudioTest, StoppedMusicKeepsItsDataUnlessReleased) {
    testsupport::TempDir dir;
    const std::string copy = dir.file("background1.mp3");
    std::filesystem::copy_file(mp3, copy);
    audio().playBackgroundMusic(copy, true);
    audio().stopBackgroundMusic();
    std::filesystem::remove(copy);

    // Kept: it plays again although the file is gone.
    audio().playBackgroundMusic(copy, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // Released: now it has to be read again, and cannot be.
    audio().stopBackgroundMusic(true);
    eng::LogCapture log;
    audio().playBackgroundMusic(copy, true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("background1.mp3"));
}

TEST_F(SDLMixerAudioTest, MissingOrBrokenFilesLogAndPlayNothing) {
    const std::string missing = dataPath("engine/audio/no-such-file.wav");
    const std::string broken = dataPath("engine/audio/broken.mp3");
    for (const std::string& file : {missing, broken}) {
        eng::LogCapture log;
        EXPECT_EQ(audio().playEffect(file), AudioEngine::kNoSound) << file;
        audio().preloadEffect(file);
        audio().preloadBackgroundMusic(file);
        audio().playBackgroundMusic(file);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << file;
        EXPECT_GE(log.count(file), 3u) << file;
        audio().unloadEffect(file);
    }
}

TEST_F(SDLMixerAudioTest, AMusicThatCannotPlayStopsTheOneBefore) {
    audio().playBackgroundMusic(mp3, true);
    audio().playBackgroundMusic(dataPath("engine/audio/broken.mp3"), true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(SDLMixerAudioTest, AnEmptyNamePlaysNothingWithoutALogLine) {
    eng::LogCapture log;
    EXPECT_EQ(audio().playEffect(""), AudioEngine::kNoSound);
    audio().playBackgroundMusic("");
    audio().preloadEffect("");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SDLMixerAudioTest, VolumesReachTheMixerBeforeAndAfterTheDeviceOpens) {
    // Set while the device is still closed.
    audio().end();
    audio().setBackgroundMusicVolume(0.5f);
    audio().setEffectsVolume(0.25f);
    for (int i = 0; i < 20; ++i) audio().playEffect(wav, true);
    audio().playBackgroundMusic(mp3, true);
    device->waitForDevice();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Every channel, also the ones added when the first sixteen were busy.
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_GT(channels, 16);
    for (int c = 0; c < channels; ++c) EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME / 4) << "channel " << c;

    audio().setEffectsVolume(2);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1);
    EXPECT_EQ(Mix_Volume(channels - 1, -1), MIX_MAX_VOLUME);
    audio().setBackgroundMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SDLMixerAudioTest, EndClosesTheDeviceAndTheNextSoundOpensItAgain) {
    const unsigned before = audio().playEffect(wav, true);
    audio().end();
    EXPECT_EQ(audio().getEffectState(before), EffectState::None);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(audio().getEffectState(audio().playEffect(wav, true)), EffectState::Playing);
}

// Stands for a machine whose sound card takes long to look for: the device
// opens only when the test lets it.
class SlowDevice {
public:
    eng::SDLMixerBackend::DeviceOpener opener(bool works) {
        return [this, works] {
            m_released.get_future().wait();
            return works && eng::SDLMixerBackend::openSDLDevice();
        };
    }
    void release() { m_released.set_value(); }

private:
    std::promise<void> m_released;
};

TEST_F(SDLMixerAudioTest, NothingWaitsForTheDeviceAndWhatWasAskedMeanwhilePlaysOnceItIsOpen) {
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works ? "a device" : "no device");
        SlowDevice slow;
        eng::FrameThreadQueue::shared().drain();  // what earlier devices left there
        audio().setBackend(std::make_unique<eng::SDLMixerBackend>(slow.opener(works)));
        // The device is still being looked for: every call answers at once.
        audio().preloadEffect(wav);
        audio().playBackgroundMusic(mp3, true);
        const unsigned looping = audio().playEffect(wav, true);
        const unsigned stopped = audio().playEffect(mp3, true);
        audio().stopEffect(stopped);
        ASSERT_NE(looping, AudioEngine::kNoSound);
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(audio().getEffectState(looping), EffectState::Playing);
        EXPECT_EQ(audio().getEffectState(stopped), EffectState::None);
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "not open yet";

        // Open: the kept calls are carried out, in order, before the next frame.
        slow.release();
        while (eng::FrameThreadQueue::shared().pendingCount() == 0) std::this_thread::yield();
        eng::FrameThreadQueue::shared().drain();
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), works);
        EXPECT_EQ(Mix_PlayingMusic() != 0, works);
        EXPECT_EQ(audio().getEffectState(looping), works ? EffectState::Playing : EffectState::None);
        EXPECT_EQ(audio().getEffectState(stopped), EffectState::None);
        audio().end();
    }
}

}  // namespace
