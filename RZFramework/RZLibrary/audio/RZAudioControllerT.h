#pragma once

#include <string>
#include <vector>

#include "RZFramework/RZLibrary/audio/RZAudioController.h"

// The game's configuration tables; only named here, defined by the code
// that instantiates the controller on one of them.
template <class T>
class ConfigDataTemplate;

// The keyed sound controller over a sound table: a sound key such as
// "Common:0001" names a record that lists the key's files (joined by ":"),
// its play mode ("Order", "NoRepetitionRandom", anything else: at random),
// its duration and delay in seconds and its loop flag.
//
// Record: `key`, `playMode`, `files`, `duration`, `delay`, `loop`.
// Table: `static const Record* find(std::string_view key)` (building the
// table when needed) and `static const std::vector<const Record*>&
// Lis(std::string group)` (the records of "group:", in key order);
// ConfigDataTemplate<Record> supplies both.
//
// The game holds one, as a static object:
//     static inline RZAudioControllerT<SoundTemplate> sound;
template <class Record, class Table = ConfigDataTemplate<Record>>
class RZAudioControllerT : public RZAudioController {
public:
    RZAudioControllerT() = default;

    // Plays the key with the given timing: at once or, with a delay above 0,
    // at the first tick past the delay; with a duration above 0 the tick
    // stops it once the duration has passed from its start. Returns the
    // effect id (a delayed play: the id of the key's previous start), or
    // kNoEffect for a key the table lacks. The first call schedules the tick.
    unsigned play(const std::string& key, float duration, float delay, bool loop) {
        scheduleTick();
        const Record* record = Table::find(key);
        if (!record) return kNoEffect;
        return playFiles(key, record->files, record->playMode, duration, delay, loop);
    }
    // Plays the key with its record's own duration, delay and loop flag.
    unsigned play(const std::string& key) {
        const Record* record = Table::find(key);
        if (!record) return kNoEffect;
        return play(key, record->duration, record->delay, record->loop);
    }

    // Every key of the group ("Common" or "Common:").
    void preload(const std::string& group) {
        for (const std::string& key : keysOf(group)) preloadOne(key);
    }
    void clear(const std::string& group) {
        for (const std::string& key : keysOf(group)) clearOne(key);
    }

    // Creates the key's state and loads its files; nothing for a key the
    // table lacks or one that is loaded already.
    void preloadOne(const std::string& key) {
        if (const Record* record = Table::find(key)) preloadFiles(key, record->files);
    }
    // Stops the key, unloads the files that no other loaded key lists and
    // drops the key's state; "Order" starts again from the first file.
    void clearOne(const std::string& key) { clearKey(key); }

    // One of the key's files, chosen by its play mode; empty for a key the
    // table lacks or one without files.
    std::string getSoundFilePath(const std::string& key) {
        const Record* record = Table::find(key);
        return record ? chooseFile(key, soundFiles(record->files), record->playMode) : std::string();
    }
    static bool hasSoundKey(const std::string& key) { return Table::find(key) != nullptr; }

private:
    // Copied: preloading may list another group through the same table.
    static std::vector<std::string> keysOf(const std::string& group) {
        std::vector<std::string> keys;
        for (const Record* record : Table::Lis(group)) keys.push_back(record->key);
        return keys;
    }
};
