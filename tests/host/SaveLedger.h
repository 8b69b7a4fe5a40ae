#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/DecorationIconTemplate.h"
#include "config/MakeupIconTemplate.h"
#include "engine/containers/TextValues.h"
#include "engine/platform/UserDefaults.h"
#include "tests/host/SavedGame.h"

// The heart ledger of the save data a run left, read as it lies, read-only:
// every heart the account ever held is still in it, on the counter, owed,
// or spent on what was bought. A new game holds 10 and every completed
// activity adds one, so that over all runs
//     (completions whose owed heart was written) <= total - 10 <= (completions begun).
namespace hosttest {

constexpr int kStartingHearts = 10;

struct Ledger {
    int hearts = kStartingHearts;  // "heart", 10 while never written
    int owed = 0;                  // "heartOwed"
    int spent = 0;                 // the prices of everything bought
    bool purchaseNote = false;     // "heartPurchase": a purchase not settled yet
    std::vector<std::string> bought;  // the keys of the items bought, decorations first
    std::string integrity;         // "ok" when data.db passes SQLite's integrity check

    int total() const { return hearts + owed + spent; }
};

// The completion lines of a run's output.
struct CompletionLines {
    int begun = 0;    // "completing activity N"
    int written = 0;  // "a heart is owed for activity N"
};

inline CompletionLines completionLines(const std::string& output) {
    CompletionLines lines;
    for (size_t at = 0; (at = output.find("completing activity ", at)) != std::string::npos; ++at) ++lines.begun;
    for (size_t at = 0; (at = output.find("a heart is owed for activity ", at)) != std::string::npos; ++at)
        ++lines.written;
    return lines;
}

// SQLite's own check of the whole file: "ok", or what it found.
inline std::string integrityOf(const std::string& database) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(database, error)) return "no file " + database;
    sqlite3* db = nullptr;
    std::string verdict = "cannot open " + database;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr) != SQLITE_OK) {
            verdict = sqlite3_errmsg(db);
        } else {
            verdict.clear();
            while (sqlite3_step(row) == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + columnText(row, 0);
            if (verdict.empty()) verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return verdict;
}

// The dress-up items whose heart lock is open in the misc table: their key
// ("H003") by lock ("lock_hair_002").
inline std::vector<std::string> openLocks(const std::string& database) {
    static const std::map<std::string, std::string> kLetters = {
        {"lock_acc_", "A"}, {"lock_crown_", "C"}, {"lock_dress_", "D"}, {"lock_gloves_", "G"}, {"lock_hair_", "H"}};
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT MiscKey, MiscVal FROM misc WHERE MiscKey LIKE 'lock_%'", -1, &row,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(row) == SQLITE_ROW) {
                const std::string key = columnText(row, 0);
                if (eng::textToInt(columnText(row, 1)) != 0) continue;
                const size_t digits = key.rfind('_') + 1;
                const auto letter = kLetters.find(key.substr(0, digits));
                if (letter == kLetters.end()) continue;
                char number[16];
                std::snprintf(number, sizeof number, "%03d", eng::textToInt(key.substr(digits)) + 1);
                keys.push_back(letter->second + number);
            }
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return keys;
}

inline Ledger readLedger(const std::string& writable) {
    Ledger ledger;
    DecorationIconTemplate::InitData();
    MakeupIconTemplate::InitData();

    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string defaultsBefore = defaults.filePath();
    defaults.reload(writable + "/UserDefault.xml");
    ledger.hearts = defaults.getIntegerForKey("heart", kStartingHearts);
    ledger.owed = defaults.getIntegerForKey("heartOwed", 0);
    ledger.purchaseNote = defaults.hasKey("heartPurchase");
    for (const auto& [key, decoration] : ConfigDataTemplate<DecorationIconTemplate>::mapdata) {
        if (decoration.heartPrice <= 0 || !defaults.getBoolForKey(key + "unlock", false)) continue;
        ledger.spent += decoration.heartPrice;
        ledger.bought.push_back(key);
    }
    defaults.reload(defaultsBefore);

    const std::string database = writable + "/data.db";
    for (const std::string& key : openLocks(database)) {
        const MakeupIconTemplate* item = ConfigDataTemplate<MakeupIconTemplate>::find(key);
        const int price = item ? eng::textToInt(item->heartPrice) : 0;
        if (price <= 0) continue;
        ledger.spent += price;
        ledger.bought.push_back(key);
    }
    ledger.integrity = integrityOf(database);
    return ledger;
}

}  // namespace hosttest
