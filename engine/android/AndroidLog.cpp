// The engine's log lines go to the Android log from the moment the library
// is loaded, under their own tag and priority (the engine's priorities are
// Android's).
#include <android/log.h>

#include "engine/base/Log.h"

namespace {

const bool g_installed = [] {
    eng::setLogSink([](eng::LogPriority priority, const std::string& tag, const std::string& text) {
        __android_log_write(static_cast<int>(priority), tag.c_str(), text.c_str());
    });
    return true;
}();

}  // namespace
