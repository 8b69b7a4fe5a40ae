/*
 * Turns file names into full paths and hands the work to the current back end, which is never
 * null: a silent one stands in from construction on. The volumes are kept here, already clamped,
 * so that a new back end can be given them. Effect ids are chosen here too, but whether an id is
 * in use is asked of the back end.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace eng {

AudioEngine& AudioEngine::shared() {
    // Never destroyed: the device is closed by end(), not by static destruction.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Loaded and playing sounds end with the old back end. The id sequence is not reset.
    m_backend->shutdown();
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

AudioBackend& AudioEngine::backend() { return *m_backend; }

std::string AudioEngine::resolve(const std::string& file) const {
    return FileUtils::shared().fullPathForFilename(file);
}

// ---- background music

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (!file.empty()) m_backend->preloadMusic(resolve(file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // An empty name leaves the music that is already playing untouched.
    if (file.empty()) return;
    m_backend->playMusic(resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { m_backend->stopMusic(releaseData); }

void AudioEngine::pauseBackgroundMusic() { m_backend->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { m_backend->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return m_backend->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what the getter returns: after setting 1.5 it answers 1.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setMusicVolume(m_musicVolume);
}

// ---- sound effects

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    if (file.empty()) return kNoSound;
    // A candidate counts as taken while the back end has it playing or paused, so a long loop does
    // not share its id with a newer sound.
    const unsigned id = m_ids.next([this](unsigned candidate) {
        return m_backend->effectState(candidate) != EffectState::None;
    });
    return m_backend->playEffect(id, resolve(file), loop) ? id : kNoSound;
}

void AudioEngine::stopEffect(unsigned id) {
    // Both reserved ids stop here, so a caller can pass on the result of a failed playEffect
    // without checking it.
    if (id != kNoSound && id != kInvalidSoundId) m_backend->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { m_backend->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { m_backend->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { m_backend->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& file) {
    if (!file.empty()) m_backend->preloadEffect(resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    if (!file.empty()) m_backend->unloadEffect(resolve(file));
}

EffectState AudioEngine::getEffectState(unsigned id) const {
    if (id == kNoSound || id == kInvalidSoundId) return EffectState::None;
    return m_backend->effectState(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setEffectsVolume(m_effectsVolume);
}

// The back end object and the stored volumes stay, so later calls still have somewhere to go.
void AudioEngine::end() { m_backend->shutdown(); }

}  // namespace eng
