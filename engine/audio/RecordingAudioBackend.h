#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// A back end without a device, for tests: every call is written down, and the
// state a device would be in is kept so that it can be asked. Sounds never
// end by themselves; finishEffect() and finishMusic() end them. Files named
// with failOnFile() behave as missing.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  // the operation: "playEffect", "stopMusic", ...
        std::string path;  // the file, when the call names one
        unsigned id = 0;   // the effect id, when the call names one
        bool flag = false; // loop, or release for stopMusic
        float volume = 0;  // for the volume calls
    };

    // ---- what happened
    const std::vector<Call>& calls() const { return m_calls; }
    // The operations only, in order: {"preloadEffect", "playEffect", ...}.
    std::vector<std::string> callNames() const;
    void clearCalls() { m_calls.clear(); }

    // ---- the state a device would be in
    const std::string& musicPath() const { return m_musicPath; }
    bool isMusicPaused() const { return m_musicPaused; }
    bool isMusicLooping() const { return m_musicLoop; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    bool isMusicLoaded(const std::string& path) const { return m_loadedMusic.count(path) > 0; }
    bool isEffectLoaded(const std::string& path) const { return m_loadedEffects.count(path) > 0; }
    // The file an effect id plays, or empty.
    std::string effectPath(unsigned id) const;
    size_t activeEffectCount() const { return m_effects.size(); }

    // ---- what a device would do by itself
    void finishEffect(unsigned id) { m_effects.erase(id); }
    void finishMusic() { m_musicPlaying = false; }
    void failOnFile(const std::string& path) { m_failing.insert(path); }

    // ---- the back end
    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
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
    struct Effect {
        std::string path;
        bool paused;
    };
    void record(const char* what, const std::string& path = "", unsigned id = 0, bool flag = false,
                float volume = 0);
    bool loads(const std::string& path) const;

    std::vector<Call> m_calls;
    std::set<std::string> m_failing;
    std::set<std::string> m_loadedMusic;
    std::set<std::string> m_loadedEffects;
    std::string m_musicPath;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    std::map<unsigned, Effect> m_effects;
};

}  // namespace eng
