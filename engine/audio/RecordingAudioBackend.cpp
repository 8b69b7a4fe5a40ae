/*
 * Each operation is written to the call list first and then applied to plain sets, maps and flags
 * that mimic a device. Failed operations are therefore listed too, while the queries
 * isMusicPlaying and effectState leave no entry. Playing a file also marks it as loaded, as
 * preloading does.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/base/Log.h"

namespace eng {

void RecordingAudioBackend::record(const char* what, const std::string& path, unsigned id, bool flag,
                                   float volume) {
    m_calls.push_back({what, path, id, flag, volume});
}

std::vector<std::string> RecordingAudioBackend::callNames() const {
    std::vector<std::string> names;
    for (const Call& call : m_calls) names.push_back(call.what);
    return names;
}

// No file is opened: a path fails only if it was named with failOnFile.
bool RecordingAudioBackend::loads(const std::string& path) const {
    if (!m_failing.count(path)) return true;
    logPrint(LogPriority::Error, "engine", "audio: cannot load '%s'", path.c_str());
    return false;
}

std::string RecordingAudioBackend::effectPath(unsigned id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? std::string() : it->second.path;
}

// ---- music

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    if (!loads(path)) return false;
    m_loadedMusic.insert(path);
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, 0, loop);
    if (!loads(path)) {
        // A failed play also ends the music before it, though musicPath() goes on naming that
        // earlier file.
        m_musicPlaying = false;
        return false;
    }
    m_loadedMusic.insert(path);
    m_musicPath = path;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_musicLoop = loop;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    // The recorded path is that of the last music that played, or empty if there was none. It is
    // kept after the stop, so a second stop with releaseData can still drop the loaded data.
    record("stopMusic", m_musicPath, 0, releaseData);
    m_musicPlaying = false;
    m_musicPaused = false;
    if (releaseData) m_loadedMusic.erase(m_musicPath);
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    // Without this check, stopped music would report itself as paused.
    if (m_musicPlaying) m_musicPaused = true;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    // Only the pause is lifted; music that was stopped or has finished does not start again.
    m_musicPaused = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", "", 0, false, volume);
    m_musicVolume = volume;
}

// ---- effects

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    if (!loads(path)) return false;
    m_loadedEffects.insert(path);
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    m_loadedEffects.erase(path);
    // Effects still using the file end with it. If ids 1 and 3 play the unloaded path and id 2
    // another, only 2 remains.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.path == path; });
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop) {
    record("playEffect", path, id, loop);
    if (!loads(path)) return false;
    m_loadedEffects.insert(path);
    // A new effect starts unpaused, even after pauseAllEffects, which touches only the effects
    // present at that moment. The loop flag is kept in the call list alone.
    m_effects[id] = {path, false};
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stopEffect", "", id);
    m_effects.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, effect] : m_effects) effect.paused = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : m_effects) effect.paused = false;
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    m_effects.clear();
}

EffectState RecordingAudioBackend::effectState(unsigned id) const {
    auto it = m_effects.find(id);
    // A finished, stopped or never used id all answer None, which is what lets AudioEngine treat
    // the id as free.
    if (it == m_effects.end()) return EffectState::None;
    return it->second.paused ? EffectState::Paused : EffectState::Playing;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", 0, false, volume);
    m_effectsVolume = volume;
}

// The call list, the failing paths, the volumes and the last music path survive, so they can still
// be examined afterwards.
void RecordingAudioBackend::shutdown() {
    record("shutdown");
    m_effects.clear();
    m_loadedEffects.clear();
    m_loadedMusic.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
}

}  // namespace eng
