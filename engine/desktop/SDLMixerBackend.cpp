#include "engine/desktop/SDLMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

SDLMixerBackend::~SDLMixerBackend() { shutdown(); }

bool SDLMixerBackend::ensureOpen() {
    if (m_open) return true;
    if (m_openFailed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: no sound system (%s); sounds are silent", SDL_GetError());
        m_openFailed = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: cannot open the sound device (%s); sounds are silent",
                 Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_openFailed = true;
        return false;
    }
    m_channelIds.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    Mix_VolumeMusic(m_musicVolume);
    Mix_Volume(-1, m_effectsVolume);
    m_open = true;
    return true;
}

void SDLMixerBackend::shutdown() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
        for (auto& [path, music] : m_music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_chunks.clear();
    m_music.clear();
    m_currentMusic = nullptr;
    m_channelIds.clear();
    m_open = false;
    m_openFailed = false;
}

// ---- music

Mix_Music* SDLMixerBackend::loadMusic(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    auto it = m_music.find(path);
    if (it != m_music.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logPrint(LogPriority::Error, "engine", "audio: cannot load music '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_music[path] = music;
    return music;
}

bool SDLMixerBackend::preloadMusic(const std::string& path) { return loadMusic(path) != nullptr; }

bool SDLMixerBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) {
        // The music asked for cannot play; the one before does not play on in its place.
        if (m_open) Mix_HaltMusic();
        return false;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: cannot play music '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    m_currentMusic = music;
    return true;
}

void SDLMixerBackend::stopMusic(bool releaseData) {
    if (!m_open) return;
    Mix_HaltMusic();
    if (releaseData && m_currentMusic) {
        for (auto it = m_music.begin(); it != m_music.end(); ++it) {
            if (it->second == m_currentMusic) {
                Mix_FreeMusic(it->second);
                m_music.erase(it);
                break;
            }
        }
        m_currentMusic = nullptr;
    }
}

void SDLMixerBackend::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}

void SDLMixerBackend::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}

bool SDLMixerBackend::isMusicPlaying() const { return m_open && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SDLMixerBackend::setMusicVolume(float volume) {
    m_musicVolume = mixerVolume(volume);
    if (m_open) Mix_VolumeMusic(m_musicVolume);
}

// ---- effects

Mix_Chunk* SDLMixerBackend::loadChunk(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logPrint(LogPriority::Error, "engine", "audio: cannot load effect '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[path] = chunk;
    return chunk;
}

bool SDLMixerBackend::preloadEffect(const std::string& path) { return loadChunk(path) != nullptr; }

void SDLMixerBackend::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // The mixer halts the channels still playing the chunk before freeing it.
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

int SDLMixerBackend::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    for (;;) {
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0) return channel;
        const int channels = static_cast<int>(m_channelIds.size());
        if (channels >= kMaxChannels) return -1;
        // Every channel is busy: grow, and give the new ones the effects volume.
        const int grown = Mix_AllocateChannels(std::min(channels * 2, kMaxChannels));
        if (grown <= channels) return -1;
        m_channelIds.resize(static_cast<size_t>(grown), 0);
        for (int c = channels; c < grown; ++c) Mix_Volume(c, m_effectsVolume);
    }
}

bool SDLMixerBackend::playEffect(unsigned id, const std::string& path, bool loop) {
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return false;
    const int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        logPrint(LogPriority::Warn, "engine", "audio: no free channel for '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    m_channelIds[static_cast<size_t>(channel)] = id;
    return true;
}

int SDLMixerBackend::channelOf(unsigned id) const {
    if (!m_open) return -1;
    for (size_t c = 0; c < m_channelIds.size(); ++c) {
        // A channel that went quiet or moved on to another effect no longer holds the id.
        if (m_channelIds[c] == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    }
    return -1;
}

void SDLMixerBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SDLMixerBackend::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}

void SDLMixerBackend::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}

void SDLMixerBackend::stopAllEffects() {
    if (m_open) Mix_HaltChannel(-1);
}

EffectState SDLMixerBackend::effectState(unsigned id) const {
    const int channel = channelOf(id);
    if (channel < 0) return EffectState::None;
    return Mix_Paused(channel) ? EffectState::Paused : EffectState::Playing;
}

void SDLMixerBackend::setEffectsVolume(float volume) {
    m_effectsVolume = mixerVolume(volume);
    if (m_open) Mix_Volume(-1, m_effectsVolume);
}

}  // namespace eng
