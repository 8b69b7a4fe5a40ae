#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// The record-independent part of the keyed sound controller: the play state
// of each key, the use counts of the loaded files, the choice of a file by
// play mode and the 0.1 s tick that runs delays and durations. Files are
// registered, played, stopped and unloaded through the effect registry of
// HXUtils. RZAudioControllerT adds the lookups in a sound table.
//
// The destructor touches nothing outside the controller, so that a static
// controller can end with the process: the engine's scheduler drops the tick
// of a destroyed target by itself, and an owner that wants the files unloaded
// calls clearAll() first.
//
// Every stop of all effects, through stopAll() or straight through HXUtils
// (stopAllEffect, going to the background), ends every key's timing and
// forgets its effect id, so that no key reads as playing and no later tick or
// play stops an id that is over.
class RZAudioController : public eng::Ref {
public:
    // The id of "nothing was played" (HXUtils::kNoEffect).
    static constexpr unsigned kNoEffect = 0xFFFFFFFFu;
    static constexpr float kTickInterval = 0.1f;

    enum State : int {
        kPreloaded = 0,  // loaded, never started
        kDelayed = 1,    // waiting for its delay
        kTimed = 2,      // playing with a duration
        kDone = 3,       // started without a duration, finished or stopped
    };

    // The play state of one key.
    struct ConParam {
        unsigned effectId = kNoEffect;  // of the key's most recent start
        float duration = 0;             // seconds left before the tick stops it
        float delay = 0;                // seconds left before the tick starts it
        std::string effectName = "none";
        bool paused = false;  // the tick leaves it alone and isPlaying() is false
        bool loop = true;
        int state = kPreloaded;
        // The key's files as they were counted when it was preloaded.
        std::vector<std::string> files;
    };

    // Stops the key's most recent effect and ends its timing (a pending
    // delayed start is cancelled); nothing for a key without state.
    void stop(const std::string& key);
    // True only between a start with a duration and the tick that ends it.
    bool isPlaying(const std::string& key) const;
    // Stops every effect; delayed starts still to come are cancelled. The
    // keys and their files stay loaded.
    void stopAll();
    // Stops every effect, unloads every registered file, forgets every key.
    // The tick stays scheduled.
    void clearAll();

    // The key's state, created with the initial values when missing.
    ConParam& getFreeConParam(const std::string& key);
    // Null when the key has no state.
    const ConParam* findConParam(const std::string& key) const;
    // How many preloaded keys list the file (0 when it is not loaded).
    int getFileUseCount(const std::string& file) const;
    bool isTickScheduled() const;

    // The scheduled step, given the seconds since the previous one.
    void tick(float elapsed);

    // The file's name without folder and extension.
    static std::string convertToKey(const std::string& path);
    // Appends the pieces of the text between separators; empty pieces stay.
    static void split(const std::string& text, char separator, std::vector<std::string>& list);
    // The files of a ":"-joined list, without the empty items.
    static std::vector<std::string> soundFiles(const std::string& files);

protected:
    RZAudioController();
    ~RZAudioController() override;

    // Schedules the tick unless the director's scheduler runs it already.
    void scheduleTick();
    // Plays a key whose record has the files and play mode.
    unsigned playFiles(const std::string& key, const std::string& files, const std::string& playMode, float duration,
                       float delay, bool loop);
    // Creates the key's state and loads its files, counted per use; nothing
    // when the key has state already.
    void preloadFiles(const std::string& key, const std::string& files);
    // Stops the key, unloads the files no longer used, drops its state and
    // its place in the file order.
    void clearKey(const std::string& key);
    // One of the files by the play mode: "Order" in turn from the first,
    // "NoRepetitionRandom" never the same twice running, else at random.
    // Empty when there are none.
    std::string chooseFile(const std::string& key, const std::vector<std::string>& files,
                           const std::string& playMode);

private:
    unsigned startEffect(const ConParam& param);
    // Brings the keys up to date with the stops of all effects made since
    // the last look; each reader and writer looks first.
    void catchUpWithStoppedEffects() const;
    // Any of 0 .. n - 1, from the controller's own random source.
    int randomIndex(int n);

    // Mutable: a stop of every effect made outside the controller is taken
    // in at the next look, also a const one.
    mutable std::map<std::string, ConParam> m_conParams;
    mutable unsigned m_effectsStoppedSeen;
    std::map<std::string, int> m_fileUseCounts;
    std::map<std::string, int> m_fileIndexes;
    std::mt19937 m_random;
};
