#pragma once

#include <string>

namespace eng {

// What an effect id stands for right now.
enum class EffectState { None, Playing, Paused };

// The sound device under the audio engine. The engine resolves file names and
// hands out effect ids; a back end only loads, plays and mixes. Every call is
// made on the frame loop's thread. A file that cannot be loaded makes the call
// answer false; the back end logs why.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // ---- background music (one at a time)
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with `releaseData` its loaded data goes too.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not paused, not stopped and not played to its end.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // ---- effects (any number at a time, each under the engine's id)
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual bool playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual EffectState effectState(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and frees every sound and the device.
    virtual void shutdown() = 0;
};

}  // namespace eng
