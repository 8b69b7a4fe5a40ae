#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/UserDefaults.h"
#include "toolkit/utils/HXUtils.h"

namespace hxtest {

// Puts a recording back end under the audio engine and the toolkit's sound
// state back to how a fresh process starts, with nothing stored.
class SoundState {
public:
    SoundState() {
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        device = backend.get();
        eng::AudioEngine::shared().setBackend(std::move(backend));
        eng::AudioEngine::shared().setBackgroundMusicVolume(1);
        eng::AudioEngine::shared().setEffectsVolume(1);
        device->clearCalls();
        eng::UserDefaults::shared().removeKey("isBGMusicMute");
        eng::UserDefaults::shared().removeKey("isEffectMute");
        HXUtils::s_bgMusicMute = -1;
        HXUtils::s_effectMute = -1;
        HXUtils::s_volume0Mute = true;
        HXUtils::s_bgMusicVolume = 1.0f;
        HXUtils::s_bgMusicIsPlaying = false;
        HXUtils::s_bgMusicChanged = true;
        HXUtils::s_currentBGMusic.clear();
        HXUtils::s_effectKeyVector.clear();
        HXUtils::s_effectVector.clear();
    }
    ~SoundState() { eng::AudioEngine::shared().setBackend(nullptr); }
    SoundState(const SoundState&) = delete;
    SoundState& operator=(const SoundState&) = delete;

    eng::RecordingAudioBackend* device = nullptr;
};

}  // namespace hxtest
