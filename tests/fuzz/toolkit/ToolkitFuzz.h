#pragma once

// What the toolkit's fuzz targets share besides the scratch file: log lines
// are dropped (a broken input logs on every run), and what a run left
// behind (autoreleased nodes, their actions) goes before the next.
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "tests/fuzz/FuzzFiles.h"

namespace toolkitfuzz {

inline std::string writeInput(const std::string& name, const void* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    return fuzzsupport::writeScratchFile(name, static_cast<const uint8_t*>(data), size);
}

inline void finishRun() {
    eng::Director::shared()->getActionManager()->removeAllActions();
    eng::AutoreleasePool::shared().drain();
}

}  // namespace toolkitfuzz
