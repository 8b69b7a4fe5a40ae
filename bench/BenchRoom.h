#pragma once

// What the room and activity benchmarks share: a frame of the director on the
// benchmark's clock, and a save folder of the run for the save data and
// user defaults, emptied at its start and gone at its end.
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "shell/save/DataPortal.h"

namespace benchroom {

constexpr float kFrame = 1.0f / 60;

inline void frame() {
    eng::Clock::shared().advance(kFrame);
    eng::Director::shared()->mainLoop();
}

// The folder under the system's temporary folder; the first call's name holds.
inline const std::filesystem::path& saveFolder(const char* name) {
    static const struct Folder {
        explicit Folder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            DataPortal::destroyInstance();
            std::filesystem::remove_all(path);
        }
        std::filesystem::path path;
    } folder(name);
    return folder.path;
}

}  // namespace benchroom
