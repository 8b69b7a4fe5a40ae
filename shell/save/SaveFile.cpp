// Opening the save file checked whole, setting a damaged one aside and
// keeping the last good copy (see SaveFile.h). SQLite's own integrity check
// and online backup do the work.
#include "shell/save/SaveFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "shell/save/SaveSchema.h"

namespace save_file {
namespace {

enum class Health { Whole, Damaged, Unreadable };

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

template <class... Texts>
void logError(const char* format, const Texts&... texts) {
    eng::logPrint(eng::LogPriority::Error, save_schema::kLogTag, format, texts.c_str()...);
}

// -1 when there is no file at `path`.
long long fileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Null with `why` set when the file cannot be opened.
sqlite3* openFile(const std::string& path, int flags, std::string& why) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (result == SQLITE_OK) return db;
    why = sqlite3_errstr(result);
    sqlite3_close(db);
    return nullptr;
}

// Whether the file behind `db` is whole; `why` says what is wrong. A file
// that cannot be read at all (a folder, an I/O error) is unreadable, not
// damaged: it may be whole once it can be read again.
Health check(sqlite3* db, std::string& why) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        why = text ? text : "no answer";
        std::replace(why.begin(), why.end(), '\n', ' ');
    } else {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    if (result == SQLITE_ROW) return why == "ok" ? Health::Whole : Health::Damaged;
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Health::Damaged : Health::Unreadable;
}

// Copies the whole of `from` over `to`.
bool copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return false;
    const bool copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    return sqlite3_backup_finish(backup) == SQLITE_OK && copied;
}

// The file and its journal moved out of the way, kept as they were.
void setAside(const std::string& path) {
    const std::string aside = path + kDamagedSuffix;
    std::rename(path.c_str(), aside.c_str());
    // A journal left beside the new file would be played back into it.
    std::rename((path + "-journal").c_str(), (aside + "-journal").c_str());
}

// A new file at `path` with the good copy's content, when it is whole; an
// empty one otherwise. `lost` says what became of the file that was there.
sqlite3* restore(const std::string& path, const std::string& lost) {
    std::string why;
    sqlite3* db = openFile(path, kOpenFlags, why);
    if (!db) {
        logError("the save data %s %s; no new file can be made there (%s)", path, lost, why);
        return nullptr;
    }
    const std::string goodPath = path + kGoodCopySuffix;
    why = "there is none";
    // Opened for writing, so that a copy cut short by a kill is first rolled back.
    if (sqlite3* good = fileSize(goodPath) > 0 ? openFile(goodPath, SQLITE_OPEN_READWRITE, why) : nullptr) {
        const bool restored = check(good, why) == Health::Whole && copyDatabase(good, db);
        if (!restored && why == "ok") why = sqlite3_errmsg(db);
        sqlite3_close(good);
        if (restored) {
            logError("the save data %s %s; restored from its last good copy", path, lost);
            return db;
        }
    }
    logError("the save data %s %s; no whole good copy (%s): the game starts afresh", path, lost, why);
    return db;
}

}  // namespace

sqlite3* open(const std::string& path) {
    if (fileSize(path) <= 0 && fileSize(path + kGoodCopySuffix) > 0) {
        return restore(path, fileSize(path) == 0 ? "is empty" : "is missing");
    }
    std::string why;
    sqlite3* db = openFile(path, kOpenFlags, why);
    if (!db) {
        logError("cannot open the save data %s (%s)", path, why);
        return nullptr;
    }
    switch (check(db, why)) {
        case Health::Whole: return db;
        case Health::Unreadable:
            logError("cannot open the save data %s (%s)", path, why);
            sqlite3_close(db);
            return nullptr;
        case Health::Damaged: break;
    }
    sqlite3_close(db);
    setAside(path);
    return restore(path, "is damaged (" + why + "): kept as " + path + kDamagedSuffix);
}

bool keepGoodCopy(sqlite3* db, const std::string& path) {
    const std::string goodPath = path + kGoodCopySuffix;
    std::string why = "cannot open it";
    // A copy that is itself damaged cannot be written over: it goes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* good = openFile(goodPath, kOpenFlags, why);
        const bool kept = good && copyDatabase(db, good);
        if (good) why = sqlite3_errmsg(good);
        const int primary = good ? sqlite3_errcode(good) & 0xff : SQLITE_CANTOPEN;
        sqlite3_close(good);
        if (kept) return true;
        if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) break;
        std::remove(goodPath.c_str());
        std::remove((goodPath + "-journal").c_str());
    }
    logError("the good copy %s of the save data was not written (%s)", goodPath, why);
    return false;
}

}  // namespace save_file
