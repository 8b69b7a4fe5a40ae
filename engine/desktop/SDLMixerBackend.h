#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

// Sounds through SDL2_mixer: the music on its music stream, every effect on
// a mixer channel of its own (more channels are allocated when all are
// busy). MP3 and WAV, among the formats the mixer decodes. The device opens
// on first use; when it cannot be opened every sound is silent, with one log
// line until shutdown().
class SDLMixerBackend : public AudioBackend {
public:
    SDLMixerBackend() = default;
    ~SDLMixerBackend() override;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    EffectState effectState(unsigned id) const override;
    void setEffectsVolume(float volume) override;

    void shutdown() override;

private:
    bool ensureOpen();
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path);
    int channelOf(unsigned id) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool m_open = false;
    bool m_openFailed = false;
    std::map<std::string, _Mix_Music*> m_music;
    _Mix_Music* m_currentMusic = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;
    // The effect id each mixer channel was last started for.
    std::vector<unsigned> m_channelIds;
    int m_musicVolume = 128;
    int m_effectsVolume = 128;
};

}  // namespace eng
