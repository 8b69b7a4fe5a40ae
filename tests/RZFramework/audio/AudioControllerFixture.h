#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RZFramework/RZLibrary/audio/RZAudioControllerT.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/EngineTest.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace rztest {

// A sound record and a table of the test's own rows, shaped like the game's.
struct SoundRow {
    std::string key;
    std::string playMode = "NoRepetitionRandom";
    std::string files;
    float duration = 0;
    float delay = 0;
    bool loop = false;
};

struct SoundRows {
    static inline std::map<std::string, SoundRow, std::less<>> rows;
    static inline std::vector<const SoundRow*> arr;

    static void set(std::initializer_list<SoundRow> list) {
        rows.clear();
        for (const SoundRow& row : list) rows[row.key] = row;
    }
    static const SoundRow* find(std::string_view key) {
        const auto it = rows.find(key);
        return it == rows.end() ? nullptr : &it->second;
    }
    static const std::vector<const SoundRow*>& Lis(std::string group) {
        if (group.back() != ':') group += ':';
        arr.clear();
        for (const auto& [key, row] : rows) {
            if ((key + ":").starts_with(group)) arr.push_back(&row);
        }
        return arr;
    }
};

using TestController = RZAudioControllerT<SoundRow, SoundRows>;

// A fresh director on the manual clock, the recording audio back end and an
// empty effect registry. One tick of the controller is six frames of 1/60 s.
class AudioControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_sound = std::make_unique<hxtest::SoundState>();
        SoundRows::rows.clear();
    }
    void TearDown() override {
        m_sound.reset();
        EngineTest::TearDown();
    }

    static void ticks(int count) { stepFrames(6 * count); }
    eng::RecordingAudioBackend& device() { return *m_sound->device; }
    // The calls of one kind, as their files (or ids for the stops).
    std::vector<std::string> paths(const std::string& what) {
        std::vector<std::string> out;
        for (const auto& call : device().calls()) {
            if (call.what == what) out.push_back(call.path);
        }
        return out;
    }
    std::vector<unsigned> stoppedIds() {
        std::vector<unsigned> out;
        for (const auto& call : device().calls()) {
            if (call.what == "stopEffect") out.push_back(call.id);
        }
        return out;
    }
    bool sounds(unsigned id) { return !device().effectPath(id).empty(); }

private:
    std::unique_ptr<hxtest::SoundState> m_sound;
};

}  // namespace rztest
