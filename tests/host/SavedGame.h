#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/platform/UserDefaults.h"
#include "shell/save/GuestInfo.h"

// The save data a run of the game program left in its writable folder, for
// the kept scripts' checks. The database is read as it lies, read-only:
// opening it through the save data would first reset the plates and clear
// the guests, as every launch does.
namespace hosttest {

struct SavedGame {
    std::map<std::string, GuestInfo> guests;
    int hearts = -1;
    // Plates 1 to 6 at 0 to 5; -1 where the file holds none.
    std::array<int, 6> plates{-1, -1, -1, -1, -1, -1};
    // The pots by their key ("teapot", "coffeepot", "juicepot"): 0 empty,
    // 1 filled; a key the file holds none of is missing.
    std::map<std::string, int> pots;
    // A heart earned that has not landed in the room yet.
    bool heartOwed = true;
};

inline std::string columnText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

inline SavedGame readSave(const std::string& writable) {
    SavedGame saved;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((writable + "/data.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT guest, gusetNo, chairNo, tipKey, isCompleted FROM guest_table", -1, &row,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(row) == SQLITE_ROW) {
                const GuestInfo guest{columnText(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                                      columnText(row, 3), sqlite3_column_int(row, 4)};
                saved.guests[guest.guest] = guest;
            }
        }
        sqlite3_finalize(row);
        row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT MiscKey, MiscVal FROM misc WHERE MiscKey LIKE 'plate_'", -1, &row,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(row) == SQLITE_ROW) {
                const int plate = columnText(row, 0).back() - '0';
                if (plate >= 1 && plate <= 6)
                    saved.plates[static_cast<size_t>(plate - 1)] = std::atoi(columnText(row, 1).c_str());
            }
        }
        sqlite3_finalize(row);
        row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT MiscKey, MiscVal FROM misc WHERE MiscKey IN ('teapot', 'coffeepot', 'juicepot')",
                               -1, &row, nullptr) == SQLITE_OK) {
            while (sqlite3_step(row) == SQLITE_ROW) saved.pots[columnText(row, 0)] = std::atoi(columnText(row, 1).c_str());
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);

    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string defaultsBefore = defaults.filePath();
    defaults.reload(writable + "/UserDefault.xml");
    saved.hearts = defaults.getIntegerForKey("heart", -1);
    saved.heartOwed = defaults.hasKey("heartOwed");
    defaults.reload(defaultsBefore);
    return saved;
}

}  // namespace hosttest
