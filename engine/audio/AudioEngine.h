#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundIdSequence.h"

namespace eng {

// Background music and sound effects. File names are looked up through the
// file utilities. A missing or broken file gives a log line and no sound.
// The platform installs its device's back end (the desktop's is SDL2_mixer);
// until it does, every sound is silent. The device opens on first use;
// end() closes it and the next call opens it again.
// Frame loop's thread only.
class AudioEngine {
public:
    // The id the toolkit keeps for "nothing played"; never handed out.
    static constexpr unsigned kInvalidSoundId = 0xFFFFFFFFu;
    // The answer of playEffect when nothing could be played; stopping it is harmless.
    static constexpr unsigned kNoSound = 0;

    static AudioEngine& shared();

    // Replaces the back end (null: a silent one). The old one is shut down;
    // the volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    // ---- background music
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; its data stays loaded unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0 to 1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // ---- sound effects
    // A new id for every sound started (kNoSound when none could be).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    EffectState getEffectState(unsigned id) const;
    // 0 to 1, for every effect, playing or to come; values outside are clamped.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    // Stops every sound, frees them and closes the device.
    void end();

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> m_backend;
    SoundIdSequence m_ids;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
};

}  // namespace eng
