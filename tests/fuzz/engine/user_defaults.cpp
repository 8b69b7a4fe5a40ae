// Fuzz target: the user-defaults file. Whatever is read must survive a
// flush and a reload unchanged: a second flush writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWriteCalls.h"
#include "engine/platform/UserDefaults.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {
// Flushes without waiting for the disk: what is checked is the bytes.
class UnsyncedCalls : public eng::FileWriteCalls {
public:
    int fsync(int) override { return 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static UnsyncedCalls unsynced;
    eng::FileWriteCalls::setCurrent(&unsynced);
    const std::string path = fuzzsupport::writeScratchFile("UserDefault.xml", data, size);
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    defaults.reload(path);
    if (!defaults.flush()) std::abort();
    const std::optional<std::string> once = eng::FileUtils::shared().getFileData(path);
    defaults.reload(path);
    if (!defaults.flush()) std::abort();
    const std::optional<std::string> twice = eng::FileUtils::shared().getFileData(path);
    if (!once || once != twice) {
        std::fprintf(stderr, "user defaults changed across a flush and a reload\n");
        std::abort();
    }
    return 0;
}
