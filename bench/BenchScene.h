#pragma once

// What the scene benchmarks share: a frame of the director on the manual
// clock, and a folder of the run for the save data and user defaults, made
// empty and gone at the end of the run.
#include <filesystem>
#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "shell/save/DataPortal.h"

namespace benchscene {

constexpr float kFrame = 1.0f / 60;

inline void frame() {
    eng::Clock::shared().advance(kFrame);
    eng::Director::shared()->mainLoop();
}

// The writable path and user defaults of the run, in a temporary folder
// named `name`; the save data is closed before the folder goes.
class SaveFolder {
public:
    explicit SaveFolder(const std::string& name) : m_path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        eng::FileUtils::shared().setWritablePath(m_path.string());
        eng::UserDefaults::shared().reload((m_path / "UserDefault.xml").string());
    }
    ~SaveFolder() {
        DataPortal::destroyInstance();
        std::filesystem::remove_all(m_path);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

private:
    std::filesystem::path m_path;
};

}  // namespace benchscene
