// Fuzz target: the desktop settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/DesktopSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::DesktopSettings settings("/fuzz/writable");
    settings.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.conf");
    // The values that come back are dropped: what is exercised is that each of the four lookups
    // returns, whatever text was loaded. The settings object is built anew per input.
    for (const char* key : {host::DesktopSettings::kVersion, host::DesktopSettings::kTemporaryFolder,
                            host::DesktopSettings::kAdSize, host::DesktopSettings::kNetwork}) {
        settings.get(key);
    }
    return 0;
}
