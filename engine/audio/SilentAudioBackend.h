#pragma once

#include "engine/audio/AudioBackend.h"

namespace eng {

// The back end until the platform installs its device's: nothing loads and
// nothing plays, as with a device that cannot be opened.
class SilentAudioBackend : public AudioBackend {
public:
    bool preloadMusic(const std::string&) override { return false; }
    bool playMusic(const std::string&, bool) override { return false; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}

    bool preloadEffect(const std::string&) override { return false; }
    void unloadEffect(const std::string&) override {}
    bool playEffect(unsigned, const std::string&, bool) override { return false; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    EffectState effectState(unsigned) const override { return EffectState::None; }
    void setEffectsVolume(float) override {}

    void shutdown() override {}
};

}  // namespace eng
