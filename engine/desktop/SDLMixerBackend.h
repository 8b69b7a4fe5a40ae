#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

// Sounds through SDL2_mixer: the music on its music stream, every effect on
// a mixer channel of its own (more channels are allocated when all are
// busy). MP3 and WAV, among the formats the mixer decodes. The device opens
// on a thread of its own from the first call on, so that no frame waits for
// it (looking for a sound card can take a tenth of a second): the calls made
// meanwhile are kept, answered as if they had worked, and carried out in
// order once it is open, before the next frame or at the next call. When it
// cannot be opened every sound is silent, with one log line until shutdown().
class SDLMixerBackend : public AudioBackend {
public:
    // Opens the device; false, with a log line, when there is none. Runs on
    // the opening thread.
    using DeviceOpener = std::function<bool()>;
    static bool openSDLDevice();

    explicit SDLMixerBackend(DeviceOpener opener = openSDLDevice);
    ~SDLMixerBackend() override;

    // Starts opening the device now, ahead of the first sound.
    void openInBackground();
    // Waits until the device is open (or cannot be) and carries out the
    // calls kept meanwhile.
    void waitForDevice();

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
    enum class Device { Closed, Opening, Open, Failed };
    // True when calls reach the mixer now. While the device opens, `later`
    // is kept to be carried out once it is open.
    bool ready(std::function<void()> later = {});
    void finishOpening();
    bool isOpen() const { return m_device == Device::Open; }
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path);
    int channelOf(unsigned id) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    DeviceOpener m_opener;
    Device m_device = Device::Closed;
    std::thread m_opening;
    std::atomic<bool> m_openingDone{false};
    bool m_openingWorked = false;
    // Told to the frame thread's queue when the opening ends; gone with the back end.
    std::shared_ptr<SDLMixerBackend*> m_self;
    // What was asked while the device opened, and what it looks like meanwhile.
    std::vector<std::function<void()>> m_later;
    bool m_laterMusic = false, m_laterMusicPaused = false, m_laterEffectsPaused = false;
    std::set<unsigned> m_laterEffects;
    std::map<std::string, _Mix_Music*> m_music;
    _Mix_Music* m_currentMusic = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;
    // The effect id each mixer channel was last started for.
    std::vector<unsigned> m_channelIds;
    int m_musicVolume = 128;
    int m_effectsVolume = 128;
};

}  // namespace eng
