#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/SoundTemplate.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "shell/common/Common.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/utils/HXUtils.h"

namespace shelltest {

// Counts what the game's sound keys played on the recording audio back end:
// its own (fresh, with the keyed sound controller cleared, for the test's
// life) or one a fixture set up.
class SoundKeys {
public:
    SoundKeys() : m_state(std::make_unique<hxtest::SoundState>()), m_device(m_state->device) {
        Common::sound.clearAll();
    }
    explicit SoundKeys(eng::RecordingAudioBackend* device) : m_device(device) {}
    ~SoundKeys() {
        if (m_state) Common::sound.clearAll();
    }
    SoundKeys(const SoundKeys&) = delete;
    SoundKeys& operator=(const SoundKeys&) = delete;

    eng::RecordingAudioBackend& device() const { return *m_device; }

    // The files of a key of the sound table.
    static std::vector<std::string> filesOf(const std::string& key) {
        std::vector<std::string> files;
        if (const SoundTemplate* record = ConfigDataTemplate<SoundTemplate>::find(key)) {
            HXUtils::split(record->files, ":", files);
        }
        return files;
    }
    // How often an effect of the key started.
    int timesPlayed(const std::string& key) const { return count("playEffect", key); }
    // How often an effect of the key was stopped by its id.
    int timesStopped(const std::string& key) const { return count("stopEffect", key); }
    // Every effect started, as "<file name>".
    std::vector<std::string> playedFiles() const {
        std::vector<std::string> out;
        for (const auto& call : device().calls()) {
            if (call.what == "playEffect") out.push_back(HXUtils::getFileName(call.path.c_str()));
        }
        return out;
    }

private:
    int count(const std::string& what, const std::string& key) const {
        const std::vector<std::string> files = filesOf(key);
        int n = 0;
        for (const auto& call : device().calls()) {
            if (call.what != what) continue;
            const std::string path = what == "stopEffect" ? startedPath(call.id) : call.path;
            for (const std::string& file : files) {
                if (!file.empty() && HXUtils::endWith(path, file.c_str())) ++n;
            }
        }
        return n;
    }

    // The file the effect of that id started with.
    std::string startedPath(unsigned id) const {
        for (const auto& call : device().calls()) {
            if (call.what == "playEffect" && call.id == id) return call.path;
        }
        return {};
    }

    std::unique_ptr<hxtest::SoundState> m_state;
    eng::RecordingAudioBackend* m_device;
};

}  // namespace shelltest
