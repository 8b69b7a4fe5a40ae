/*
 * Keeps a play state for each sound key and moves it forward in two places: playFiles() loads the
 * key's files on first use, chooses one and starts it or leaves it waiting, and tick() later
 * starts waiting sounds and stops timed ones. Keys share loaded files through use counts, raised
 * by preloadFiles() and lowered by clearKey() from the same stored list. Because HXUtils can also
 * stop all effects directly, its stop counter is compared with the last value seen before a key's
 * state is used.
 */
#include "RZFramework/RZLibrary/audio/RZAudioController.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Delays and durations are counted down by tick intervals in floats; a
// remainder this close to 0 counts as 0, so that a delay of five ticks ends
// at the fifth tick however the subtractions round.
constexpr float kTimeEpsilon = 1e-3f;

const eng::SelSchedule kTick = ENG_SCHEDULE(RZAudioController::tick);

eng::Scheduler* scheduler() { return eng::Director::shared()->getScheduler(); }

// Registers the file, or loads it again when it is registered already (its
// group was cleared and is preloaded anew): the registry grows only for
// files it has never seen.
void loadFile(const std::string& file) {
    // The lookup key lacks folder and extension, so two files can share one; only an equal full
    // path shows that this very file is registered.
    const int index = HXUtils::getEffectIndexByKey(HXUtils::getEffectKey(file.c_str()).c_str());
    if (index >= 0 && HXUtils::s_effectVector[index] == file) {
        eng::AudioEngine::shared().preloadEffect(file);
    } else {
        HXUtils::addEffect(file.c_str());
    }
}

}  // namespace

RZAudioController::RZAudioController()
    : m_effectsStoppedSeen(HXUtils::getAllEffectsStoppedCount()), m_random(std::random_device{}()) {}

RZAudioController::~RZAudioController() = default;

// ---- the tick

bool RZAudioController::isTickScheduled() const {
    const eng::Director* director = eng::Director::sharedIfAlive();
    return director && director->getScheduler()->isScheduled(kTick, this);
}

void RZAudioController::scheduleTick() {
    if (!isTickScheduled()) scheduler()->scheduleSelector(kTick, this, kTickInterval, false);
}

void RZAudioController::tick(float elapsed) {
    catchUpWithStoppedEffects();
    for (auto& [key, param] : m_conParams) {
        if (param.paused) continue;
        if (param.state == kDelayed) {
            param.delay -= elapsed;
            if (param.delay <= kTimeEpsilon) {
                param.effectId = startEffect(param);
                // The duration counts from the next tick on.
                param.state = param.duration > 0 ? kTimed : kDone;
            }
        } else if (param.state == kTimed) {
            param.duration -= elapsed;
            // Unlike the delay, a duration must fall clearly below 0: with ticks of 0.1 s, 0.5 s
            // stands at about 0 after five ticks and the sixth stops the sound. A start between
            // two ticks is thus not cut short.
            if (param.duration < -kTimeEpsilon) {
                HXUtils::stopEffect(param.effectId);
                param.state = kDone;
            }
        }
    }
}

// ---- playing

unsigned RZAudioController::startEffect(const ConParam& param) {
    if (param.effectName.empty()) return kNoEffect;
    // Name and loop flag come from the stored state because tick() makes delayed starts after
    // playFiles() has returned.
    return HXUtils::playEffect(param.effectName.c_str(), param.loop);
}

unsigned RZAudioController::playFiles(const std::string& key, const std::string& files, const std::string& playMode,
                                      float duration, float delay, bool loop) {
    catchUpWithStoppedEffects();
    // Must come before getFreeConParam(): preloadFiles() returns at once for a key that has state,
    // so creating the state first would leave the files unloaded and the list empty.
    preloadFiles(key, files);
    const std::string path = chooseFile(key, getFreeConParam(key).files, playMode);
    ConParam& param = getFreeConParam(key);
    // Only the newest effect of a key can be stopped: an earlier loop would
    // sound for ever.
    if (param.loop && param.effectId != kNoEffect && (param.state == kTimed || param.state == kDone)) {
        // A waiting key is left out of the test: its id belongs to an earlier start, which the
        // previous play already stopped if it looped.
        HXUtils::stopEffect(param.effectId);
    }
    // The delay goes first: delay 0.5 with duration 2 gives kDelayed, and the tick moves on to
    // kTimed. With neither above 0, kPreloaded only holds until the start below turns it into
    // kDone.
    param.state = delay > 0 ? kDelayed : duration > 0 ? kTimed : kPreloaded;
    param.effectName = convertToKey(path);
    param.paused = false;
    param.loop = loop;
    param.duration = duration;
    param.delay = delay;
    if (param.state == kDelayed) return param.effectId;
    param.effectId = startEffect(param);
    if (param.state == kPreloaded) param.state = kDone;
    return param.effectId;
}

void RZAudioController::stop(const std::string& key) {
    catchUpWithStoppedEffects();
    const auto it = m_conParams.find(key);
    if (it == m_conParams.end()) return;
    ConParam& param = it->second;
    param.paused = false;
    // The tick has no branch for kDone, so this cancels a pending delay or a running duration.
    param.state = kDone;
    HXUtils::stopEffect(param.effectId);
}

bool RZAudioController::isPlaying(const std::string& key) const {
    const ConParam* param = findConParam(key);
    return param && param->state == kTimed && !param->paused;
}

void RZAudioController::stopAll() {
    HXUtils::stopAllEffect();
    catchUpWithStoppedEffects();
}

void RZAudioController::catchUpWithStoppedEffects() const {
    const unsigned stopped = HXUtils::getAllEffectsStoppedCount();
    if (stopped == m_effectsStoppedSeen) return;
    m_effectsStoppedSeen = stopped;
    for (auto& [key, param] : m_conParams) {
        if (param.state == kPreloaded) continue;
        param.state = kDone;
        param.paused = false;
        param.effectId = kNoEffect;
        param.delay = 0;
        param.duration = 0;
    }
}

// ---- loading and unloading

void RZAudioController::preloadFiles(const std::string& key, const std::string& files) {
    if (m_conParams.count(key)) return;
    ConParam& param = getFreeConParam(key);
    param.files = soundFiles(files);
    for (const std::string& file : param.files) {
        // Only the first use loads the file: two keys that list it load it once and bring its
        // count to 2. A file named twice in one list counts twice, which clearKey() undoes by
        // walking the same list.
        const auto [count, added] = m_fileUseCounts.try_emplace(file, 0);
        if (added) loadFile(file);
        ++count->second;
    }
}

void RZAudioController::clearKey(const std::string& key) {
    if (const auto it = m_conParams.find(key); it != m_conParams.end()) {
        stop(key);
        for (const std::string& file : it->second.files) {
            const auto count = m_fileUseCounts.find(file);
            // A count of 2 falls to 1 and the file stays loaded; a count of 1 falls to 0 and its
            // entry goes, so that the next preload loads the file again.
            if (count != m_fileUseCounts.end() && --count->second > 0) continue;
            if (count != m_fileUseCounts.end()) m_fileUseCounts.erase(count);
            HXUtils::releaseEffect(file.c_str());
        }
        m_conParams.erase(it);
    }
    // Outside the test above because chooseFile() can record a position for a key that has no
    // state.
    m_fileIndexes.erase(key);
}

void RZAudioController::clearAll() {
    stopAll();
    m_conParams.clear();
    HXUtils::clearEffect();
    // The counts go together with the registry: a leftover count would make preloadFiles() take an
    // unloaded file for a loaded one.
    m_fileUseCounts.clear();
    m_fileIndexes.clear();
}

// ---- state

RZAudioController::ConParam& RZAudioController::getFreeConParam(const std::string& key) {
    catchUpWithStoppedEffects();
    return m_conParams[key];
}

const RZAudioController::ConParam* RZAudioController::findConParam(const std::string& key) const {
    catchUpWithStoppedEffects();
    const auto it = m_conParams.find(key);
    return it == m_conParams.end() ? nullptr : &it->second;
}

int RZAudioController::getFileUseCount(const std::string& file) const {
    const auto it = m_fileUseCounts.find(file);
    return it == m_fileUseCounts.end() ? 0 : it->second;
}

// ---- choosing a file

int RZAudioController::randomIndex(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

std::string RZAudioController::chooseFile(const std::string& key, const std::vector<std::string>& files,
                                          const std::string& playMode) {
    const int n = static_cast<int>(files.size());
    if (n == 0) return {};
    const auto last = m_fileIndexes.find(key);
    if (playMode == "Order") {
        int& index = m_fileIndexes[key];
        // The lookup above ran before the entry was made, so it tells a first call, which keeps
        // index 0, from later ones. Three files give 0, 1, 2, 0.
        if (last != m_fileIndexes.end() && ++index >= n) index = 0;
        return files[index];
    }
    if (playMode == "NoRepetitionRandom") {
        if (last == m_fileIndexes.end()) {
            const int index = randomIndex(n);
            m_fileIndexes[key] = index;
            return files[index];
        }
        if (n < 2) return files[0];
        // Any index but the last one, each as likely.
        int index = randomIndex(n - 1);
        // Steps over the last index: with 4 files and last index 1, the draws 0, 1, 2 become 0, 2,
        // 3.
        if (index >= last->second) ++index;
        last->second = index;
        return files[index];
    }
    return files[randomIndex(n)];
}

// ---- texts

std::string RZAudioController::convertToKey(const std::string& path) { return HXUtils::getEffectKey(path.c_str()); }

// The rest after the last separator is appended too: "a::b" gives "a", "" and "b", and an empty
// text gives one empty piece.
void RZAudioController::split(const std::string& text, char separator, std::vector<std::string>& list) {
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        list.push_back(text.substr(start, at - start));
    }
    list.push_back(text.substr(start));
}

std::vector<std::string> RZAudioController::soundFiles(const std::string& files) {
    std::vector<std::string> pieces;
    split(files, ':', pieces);
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}
