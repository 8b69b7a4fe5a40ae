/*
 * Plays one background music and a set of keyed effects through the audio engine, under two mute
 * switches kept in the user defaults. The state is static and so shared by all callers. Muting
 * works in one of two modes: at volume 0 the sound runs on silently, otherwise it is paused or not
 * started. Effects are registered first; playing one goes from key to list index to the engine's
 * id, and the forced variants skip the mute check.
 */
#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefaults.h"
#include "toolkit/utils/HXUtils.h"

// -1 means not yet read from the user defaults; readSwitch fills in the value on first use.
int HXUtils::s_bgMusicMute = -1;
int HXUtils::s_effectMute = -1;
bool HXUtils::s_volume0Mute = true;
float HXUtils::s_bgMusicVolume = 1.0f;
// Also true while a muted music waits to be started, so it tells that a music is wanted, not that
// it can be heard.
bool HXUtils::s_bgMusicIsPlaying = false;
// Tells unmuting outside volume-0 mode what to do: true starts the current file from its
// beginning, false resumes the one that muting paused.
bool HXUtils::s_bgMusicChanged = true;
std::string HXUtils::s_currentBGMusic;
// Runs parallel to s_effectVector: a key and its file share one index, so both lists must change
// together.
std::vector<std::string> HXUtils::s_effectKeyVector;
std::vector<std::string> HXUtils::s_effectVector;
unsigned HXUtils::s_allEffectsStoppedCount = 0;

namespace {
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

eng::AudioEngine& audio() { return eng::AudioEngine::shared(); }

// Only a stored 1 counts as muted; a missing entry reads as 0.
bool readSwitch(int& cached, const char* key) {
    if (cached == -1) cached = eng::UserDefaults::shared().getIntegerForKey(key, 0);
    return cached == 1;
}

// False when the switch already holds the value; else stores and writes it.
bool writeSwitch(int& cached, const char* key, bool mute) {
    const int value = mute ? 1 : 0;
    // While the cache still holds -1 this test fails, so the first call writes the value even if
    // the same one is already stored.
    if (cached == value) return false;
    cached = value;
    eng::UserDefaults::shared().setIntegerForKey(key, value);
    eng::UserDefaults::shared().flush();
    return true;
}

}  // namespace

// ---- switches

void HXUtils::setVolume0ToMute(bool on) { s_volume0Mute = on; }

bool HXUtils::getIsBGMusicMute() { return readSwitch(s_bgMusicMute, kMusicMuteKey); }

void HXUtils::setIsBGMusicMute(bool mute) {
    if (!writeSwitch(s_bgMusicMute, kMusicMuteKey, mute)) return;
    // Without a music the switch takes effect at the next playBackgroundMusic.
    if (!s_bgMusicIsPlaying) return;
    if (mute) {
        if (s_volume0Mute) {
            // Bypasses setBackgroundMusicVolume so that s_bgMusicVolume keeps the level that
            // unmuting has to bring back.
            audio().setBackgroundMusicVolume(0);
        } else {
            audio().pauseBackgroundMusic();
        }
        // The paused music can be resumed. Choosing another file while muted sets the flag again,
        // and unmuting then starts that file instead.
        s_bgMusicChanged = false;
    } else if (s_volume0Mute) {
        audio().setBackgroundMusicVolume(s_bgMusicVolume);
    } else if (s_bgMusicChanged) {
        audio().playBackgroundMusic(s_currentBGMusic, true);
    } else {
        audio().resumeBackgroundMusic();
    }
}

bool HXUtils::getIsEffectMute() { return readSwitch(s_effectMute, kEffectMuteKey); }

void HXUtils::setIsEffectMute(bool mute) {
    if (!writeSwitch(s_effectMute, kEffectMuteKey, mute)) return;
    if (mute) {
        if (s_volume0Mute) {
            audio().setEffectsVolume(0);
        } else {
            audio().pauseAllEffects();
        }
    } else if (s_volume0Mute) {
        // Effects have no remembered volume, so unmuting returns them to full volume.
        audio().setEffectsVolume(1.0f);
    } else {
        audio().resumeAllEffects();
    }
}

// ---- music

void HXUtils::playBackgroundMusic(const char* file) {
    if (!file) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "playBackgroundMusic", "no file");
        return;
    }
    // File and flags are set before the mute check, because setIsBGMusicMute needs them to start a
    // music chosen while muted.
    s_currentBGMusic = file;
    s_bgMusicChanged = true;
    s_bgMusicIsPlaying = true;
    if (getIsBGMusicMute()) {
        // Outside volume-0 mode the music waits until it is unmuted.
        if (!s_volume0Mute) return;
        audio().setBackgroundMusicVolume(0);
    }
    audio().playBackgroundMusic(s_currentBGMusic, true);
}

// The file name is kept, but with the flag cleared neither resumeMusic nor unmuting starts it
// again.
void HXUtils::stopBackgroundMusic() {
    if (s_bgMusicIsPlaying) audio().stopBackgroundMusic();
    s_bgMusicIsPlaying = false;
}

// The level is remembered even while muted at volume 0 and reaches the engine on unmuting.
void HXUtils::setBackgroundMusicVolume(float volume) {
    s_bgMusicVolume = volume;
    if (!(s_volume0Mute && getIsBGMusicMute())) audio().setBackgroundMusicVolume(volume);
}

float HXUtils::getBackgroundMusicVolume() { return s_bgMusicVolume; }

// Stops the music rather than pausing it. s_bgMusicIsPlaying stays set, so resumeMusic knows to
// start the file again from its beginning.
void HXUtils::pauseMusic() {
    s_bgMusicChanged = true;
    // Effects stop whatever the music switch says: none plays on in the background.
    if (!getIsBGMusicMute() && s_bgMusicIsPlaying) audio().stopBackgroundMusic();
    stopAllEffect();
}

// While muted nothing is started; since pauseMusic set s_bgMusicChanged, a later unmute outside
// volume-0 mode plays the file.
void HXUtils::resumeMusic() {
    if (getIsBGMusicMute()) return;
    if (s_bgMusicIsPlaying) audio().playBackgroundMusic(s_currentBGMusic, true);
}

void HXUtils::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void HXUtils::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

// Acts on the engine alone and leaves the switches and flags as they are.
void HXUtils::pauseAllAudio() {
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
}

void HXUtils::resumeAllAudio() {
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
}

// In volume-0 mode the sounds were silenced, not paused, so only the volumes are put back, and
// only for what is not muted.
void HXUtils::restoreAudioVolumes() {
    if (!s_volume0Mute) {
        resumeAllAudio();
        return;
    }
    if (!getIsBGMusicMute()) audio().setBackgroundMusicVolume(s_bgMusicVolume);
    if (!getIsEffectMute()) audio().setEffectsVolume(1.0f);
}

// ---- effects

void HXUtils::addEffect(const char* key, const char* file) {
    if (!key || !file) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "addEffect", "no key or file");
        return;
    }
    // Repeated keys are not refused: the lookup finds the first entry, so the file added earlier
    // keeps playing for that key.
    s_effectKeyVector.emplace_back(key);
    s_effectVector.emplace_back(file);
    audio().preloadEffect(file);
}

// The key is the file name without folder and extension: "sfx/hit.wav" gives "hit".
std::string HXUtils::getEffectKey(const char* file) {
    if (!file) return {};
    const std::string path = file;
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t end = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.b/hit" still gives "hit".
    if (end == std::string::npos || (slash != std::string::npos && end < slash)) end = path.size();
    return end > start ? path.substr(start, end - start) : std::string();
}

void HXUtils::addEffect(const char* file) {
    if (!file) return;
    addEffect(getEffectKey(file).c_str(), file);
}

// Compares keys, not paths: after "a/hit.wav", "b/hit.wav" is skipped because both have the key
// "hit".
void HXUtils::addEffectOnce(const char* file) {
    if (!file) return;
    const std::string key = getEffectKey(file);
    if (getEffectIndexByKey(key.c_str()) == -1) addEffect(key.c_str(), file);
}

int HXUtils::getEffectIndexByKey(const char* key) {
    if (!key) return -1;
    const auto it = std::find(s_effectKeyVector.begin(), s_effectKeyVector.end(), key);
    return it == s_effectKeyVector.end() ? -1 : static_cast<int>(it - s_effectKeyVector.begin());
}

unsigned HXUtils::playEffect(const char* key, bool loop) { return playEffectByIndex(getEffectIndexByKey(key), loop); }

unsigned HXUtils::playEffectForce(const char* key, bool loop) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop);
}

// In volume-0 mode a muted effect is still started, so the caller gets an id to stop it by, and a
// loop can be heard after unmuting.
unsigned HXUtils::playEffectByIndex(int index, bool loop) {
    if (getIsEffectMute()) {
        if (!s_volume0Mute) return kNoEffect;
        audio().setEffectsVolume(0);
    }
    return playEffectForceByIndex(index, loop);
}

unsigned HXUtils::playEffectForceByIndex(int index, bool loop) {
    // Also catches the -1 of an unknown key, so the play functions can pass the lookup result on
    // unchecked.
    if (index < 0 || index >= static_cast<int>(s_effectVector.size())) return kNoEffect;
    const unsigned id = audio().playEffect(s_effectVector[index], loop);
    // A file the engine could not play counts as nothing played.
    return id == eng::AudioEngine::kNoSound ? kNoEffect : id;
}

void HXUtils::stopEffect(unsigned id) {
    if (id != kNoEffect) audio().stopEffect(id);
}

void HXUtils::stopAllEffect() {
    ++s_allEffectsStoppedCount;
    audio().stopAllEffects();
}

// Unloads the sound only; its key and file stay listed, so the indexes of the other effects do not
// shift.
void HXUtils::releaseEffect(const char* file) {
    if (file) audio().unloadEffect(file);
}

// The files are unloaded while their names are still listed. Indexes obtained earlier are no
// longer valid afterwards.
void HXUtils::clearEffect() {
    for (const std::string& file : s_effectVector) audio().unloadEffect(file);
    s_effectKeyVector.clear();
    s_effectVector.clear();
}
