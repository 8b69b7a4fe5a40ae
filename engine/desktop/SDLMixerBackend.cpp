/*
 * Plays music and effects through SDL_mixer while hiding how long the sound device takes to open.
 * Most calls pass through ready(), which starts the opening thread, finishes the opening once that
 * thread is done, and otherwise keeps the call as a closure. finishOpening() joins the thread and
 * replays the closures, which then go through the same methods with the device open. Until then
 * the m_later flags and ids answer questions about state. Only m_openingDone is atomic: the other
 * members rely on the calls coming from one thread and on the join.
 */
#include "engine/desktop/SDLMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FrameThreadQueue.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Maps 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

bool SDLMixerBackend::openSDLDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: no sound system (%s); sounds are silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: cannot open the sound device (%s); sounds are silent",
                 Mix_GetError());
        // Undoes the two steps that went before, so that another attempt after shutdown() starts
        // from the same point.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

SDLMixerBackend::SDLMixerBackend(DeviceOpener opener)
    : m_opener(std::move(opener)), m_self(std::make_shared<SDLMixerBackend*>(this)) {}

// The opening thread has to be joined before m_opening is destroyed, or std::thread would end the
// process; shutdown() sees to that.
SDLMixerBackend::~SDLMixerBackend() { shutdown(); }

// ---- the device

void SDLMixerBackend::openInBackground() {
    // A failed device also returns here, so it is not tried again with every sound; shutdown()
    // resets it to Closed.
    if (m_device != Device::Closed) return;
    m_device = Device::Opening;
    m_openingDone = false;
    // The posted task may run after the back end is gone. It holds only this weak pointer, whose
    // lock() then gives null.
    std::weak_ptr<SDLMixerBackend*> self = m_self;
    m_opening = std::thread([this, self] {
        // Written before m_openingDone is set and read only after the join, so it needs no atomic
        // of its own.
        m_openingWorked = m_opener();
        // SDL keeps per-thread data (its error text) that only its own threads free.
        SDL_TLSCleanup();
        m_openingDone = true;
        // The kept calls are carried out before the next frame.
        FrameThreadQueue::shared().runOrPost([self] {
            // ready() or waitForDevice() may have finished the opening already, and the thread can
            // be joined only once.
            if (auto backend = self.lock(); backend && (*backend)->m_device == Device::Opening) {
                (*backend)->finishOpening();
            }
        });
    });
}

void SDLMixerBackend::waitForDevice() {
    openInBackground();
    if (m_device == Device::Opening) finishOpening();
}

void SDLMixerBackend::finishOpening() {
    // Blocks until the opener returns, when it is still at work.
    m_opening.join();
    std::vector<std::function<void()>> later = std::move(m_later);
    m_later.clear();
    m_laterEffects.clear();
    m_laterMusic = m_laterMusicPaused = m_laterEffectsPaused = false;
    if (!m_openingWorked) {
        m_device = Device::Failed;
        return;
    }
    m_device = Device::Open;
    // Sized by what the mixer really allocated, since channel numbers index this list.
    m_channelIds.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    // Volumes set before the device was open were only stored; they are applied here, before the
    // replayed calls start any sound.
    Mix_VolumeMusic(m_musicVolume);
    Mix_Volume(-1, m_effectsVolume);
    for (auto& call : later) call();
}

// False means either "kept for later" or "no device", so callers that return a result look at
// m_device to tell them apart. Finishing the opening comes before keeping the call, so that older
// calls are replayed ahead of the current one.
bool SDLMixerBackend::ready(std::function<void()> later) {
    openInBackground();
    if (m_device == Device::Opening && m_openingDone) finishOpening();
    if (m_device == Device::Opening && later) m_later.push_back(std::move(later));
    return isOpen();
}

void SDLMixerBackend::shutdown() {
    // The thread must not outlive the object. This also replays the kept calls, and what they load
    // is released just below.
    if (m_device == Device::Opening) finishOpening();
    if (isOpen()) {
        // Playback stops first, then the sounds are freed, and the device closes last.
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
    // The next call that goes through ready() opens the device afresh, even after a failure.
    m_device = Device::Closed;
}

// ---- music

Mix_Music* SDLMixerBackend::loadMusic(const std::string& path) {
    // Each file is loaded once and shared by path. A failed load is not remembered, so the next
    // request tries the file again.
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

bool SDLMixerBackend::preloadMusic(const std::string& path) {
    // While the device opens, the answer is true without the file having been looked at; a failure
    // shows up only in the log on replay.
    if (!ready([this, path] { preloadMusic(path); })) return m_device == Device::Opening;
    return loadMusic(path) != nullptr;
}

bool SDLMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!ready([this, path, loop] { playMusic(path, loop); })) {
        // The call did not reach the mixer: true if it was kept, false if the device failed.
        m_laterMusic = m_device == Device::Opening;
        m_laterMusicPaused = false;
        return m_laterMusic;
    }
    Mix_Music* music = loadMusic(path);
    if (!music) {
        // The music asked for cannot play; the one before does not play on in its place.
        Mix_HaltMusic();
        return false;
    }
    // Music counts plays, so 1 means once; effects count repeats and use 0 for the same thing. In
    // both, -1 loops without end.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        logPrint(LogPriority::Error, "engine", "audio: cannot play music '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    m_currentMusic = music;
    return true;
}

void SDLMixerBackend::stopMusic(bool releaseData) {
    if (!ready([this, releaseData] { stopMusic(releaseData); })) {
        m_laterMusic = false;
        return;
    }
    Mix_HaltMusic();
    if (releaseData && m_currentMusic) {
        for (auto it = m_music.begin(); it != m_music.end(); ++it) {
            // Only the handle of the current music is remembered, so its entry is searched by
            // value. It must leave the map, or loadMusic() would hand out a freed pointer.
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
    // ready() has already kept the call for replay; the flag only lets isMusicPlaying() answer
    // correctly until then.
    if (ready([this] { pauseMusic(); })) Mix_PauseMusic();
    else m_laterMusicPaused = true;
}

void SDLMixerBackend::resumeMusic() {
    if (ready([this] { resumeMusic(); })) Mix_ResumeMusic();
    else m_laterMusicPaused = false;
}

bool SDLMixerBackend::isMusicPlaying() const {
    if (m_device == Device::Opening) return m_laterMusic && !m_laterMusicPaused;
    // The mixer counts paused music as playing, so both have to be asked.
    return isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SDLMixerBackend::setMusicVolume(float volume) {
    // Stored in any state and without opening the device; finishOpening() applies it later.
    m_musicVolume = mixerVolume(volume);
    if (isOpen()) Mix_VolumeMusic(m_musicVolume);
}

// ---- effects

Mix_Chunk* SDLMixerBackend::loadChunk(const std::string& path) {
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

bool SDLMixerBackend::preloadEffect(const std::string& path) {
    if (!ready([this, path] { preloadEffect(path); })) return m_device == Device::Opening;
    return loadChunk(path) != nullptr;
}

void SDLMixerBackend::unloadEffect(const std::string& path) {
    if (!ready([this, path] { unloadEffect(path); })) return;
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // The mixer halts the channels still playing the chunk before freeing it.
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

// Tries again after each growth: with 16 channels busy it goes to 32, then 64, 128 and 256. It
// gives up with -1 at 256 or when the mixer grants no more.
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
    if (!ready([this, id, path, loop] { playEffect(id, path, loop); })) {
        if (m_device != Device::Opening) return false;
        // Lets effectState() report the effect as playing before it has started.
        m_laterEffects.insert(id);
        return true;
    }
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return false;
    const int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        logPrint(LogPriority::Warn, "engine", "audio: no free channel for '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    // Replaces the id of the effect that used this channel before, so that one can no longer be
    // found here.
    m_channelIds[static_cast<size_t>(channel)] = id;
    return true;
}

// Finds the channel an effect is sounding on, or -1 if it has ended or the device is not open.
// Paused channels still count as playing to the mixer, so paused effects are found too.
int SDLMixerBackend::channelOf(unsigned id) const {
    if (!isOpen()) return -1;
    for (size_t c = 0; c < m_channelIds.size(); ++c) {
        // A channel that went quiet or moved on to another effect no longer holds the id.
        if (m_channelIds[c] == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    }
    return -1;
}

void SDLMixerBackend::stopEffect(unsigned id) {
    if (!ready([this, id] { stopEffect(id); })) {
        // The kept play call stays in the list and is replayed ahead of this stop; removing the id
        // makes effectState() say None right away.
        m_laterEffects.erase(id);
        return;
    }
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SDLMixerBackend::pauseAllEffects() {
    if (ready([this] { pauseAllEffects(); })) Mix_Pause(-1);
    else m_laterEffectsPaused = true;
}

void SDLMixerBackend::resumeAllEffects() {
    if (ready([this] { resumeAllEffects(); })) Mix_Resume(-1);
    else m_laterEffectsPaused = false;
}

void SDLMixerBackend::stopAllEffects() {
    // As with a single stop, the replay keeps the order: effects asked for earlier start and are
    // halted, later ones play on.
    if (ready([this] { stopAllEffects(); })) Mix_HaltChannel(-1);
    else m_laterEffects.clear();
}

EffectState SDLMixerBackend::effectState(unsigned id) const {
    // There are no channels to ask yet. The pause flag covers all waiting effects at once, because
    // pausing is offered only for all of them together.
    if (m_device == Device::Opening) {
        if (!m_laterEffects.count(id)) return EffectState::None;
        return m_laterEffectsPaused ? EffectState::Paused : EffectState::Playing;
    }
    const int channel = channelOf(id);
    if (channel < 0) return EffectState::None;
    return Mix_Paused(channel) ? EffectState::Paused : EffectState::Playing;
}

void SDLMixerBackend::setEffectsVolume(float volume) {
    m_effectsVolume = mixerVolume(volume);
    // Reaches the channels that exist now; playOnFreeChannel() gives the stored volume to those
    // added later.
    if (isOpen()) Mix_Volume(-1, m_effectsVolume);
}

}  // namespace eng
