#pragma once

// What the toolkit's fuzz targets share: the readers take files, so each
// input goes to a scratch file of this process first; log lines are
// dropped (a broken input logs on every run); and what a run left behind
// (autoreleased nodes, their actions) goes before the next.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace fuzzscratch {

// A file of this process under the temporary folder, holding `bytes`.
inline std::string write(const std::string& name, const void* bytes, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("fuzz-" + std::to_string(getpid()) + "-" + name)).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(bytes),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

inline void finishRun() {
    eng::Director::shared()->getActionManager()->removeAllActions();
    eng::AutoreleasePool::shared().drain();
}

}  // namespace fuzzscratch
