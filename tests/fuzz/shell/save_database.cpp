// Fuzz target: the save database opened from the file's bytes through the
// game's own code, as a launch opens it: the check, setting a damaged file
// aside, the first-run defaults and the launch's resets, then the reads and
// writes of a run. Whatever the bytes, the file the game leaves passes
// SQLite's integrity check.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "shell/save/DataPortal.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

std::string integrity(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        answer = "no answer";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
        eng::FileUtils::shared().setWritablePath(fuzzsupport::scratchFolder());
        return true;
    }();
    (void)quiet;
    // Only these bytes: no good copy of an earlier run to restore.
    const std::string path = fuzzsupport::scratchFolder() + "/data.db";
    for (const char* suffix : {".good", ".damaged", "-journal", ".damaged-journal"}) {
        std::filesystem::remove(path + suffix);
    }
    fuzzsupport::writeScratchFile("data.db", data, size);

    DataPortal::destroyInstance();
    DataPortal* save = DataPortal::getInstance();
    std::map<std::string, GuestInfo> guests;
    save->getAllGuest(guests);
    int value = 0;
    for (int plate = 1; plate <= 6; ++plate) save->getPlateValue(plate, &value);
    save->getMakeupLockStatus(makeup_dress, 1, &value);
    save->getPrincessHair(&value);
    std::vector<int> snacks;
    save->getSnacksFromShelf(1, snacks);
    GuestInfo guest{save->genKeyForNewItem(), 3, 2, "P001", 0};
    save->addGuest(&guest);
    save->setPrincessHair(4);
    const bool onFile = save->isKeptOnFile();
    DataPortal::destroyInstance();

    if (onFile && integrity(path) != "ok") {
        std::fprintf(stderr, "the save data was left damaged: %s\n", integrity(path).c_str());
        std::abort();
    }
    return 0;
}
