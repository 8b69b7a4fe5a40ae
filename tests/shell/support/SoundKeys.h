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

// The recording audio back end under the game's keyed sound controller, both
// fresh for the test; counts what the sound keys played.
class SoundKeys {
public:
    SoundKeys() : m_state(std::make_unique<hxtest::SoundState>()) { Common::sound.clearAll(); }
    ~SoundKeys() { Common::sound.clearAll(); }

    eng::RecordingAudioBackend& device() const { return *m_state->device; }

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
};

}  // namespace shelltest
