// Fuzz target: a host input script, parsed and read for its first events
// (a long drag or pinch makes its moves only as they are read).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<host::InputScript> script =
        host::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), 1.0 / 60, error);
    if (!script) return 0;
    long previous = 0;
    for (int read = 0; script->peek() && read < 10000; ++read, script->pop()) {
        const long frame = script->peek()->frame;
        if (frame < previous || frame > host::InputScript::kNever) {
            std::fprintf(stderr, "event frames out of order: %ld after %ld\n", frame, previous);
            std::abort();
        }
        previous = frame;
    }
    script->screenshotsAhead();
    return 0;
}
