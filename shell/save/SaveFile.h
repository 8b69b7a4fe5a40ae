#pragma once

#include <sqlite3.h>

#include <string>

// The file of the save database, and the copy of it last known whole.
//
// Opening checks the file whole (SQLite's integrity check). A file that is
// no database or fails the check is set aside as "<file>.damaged" (with its
// journal), never played on nor written over, and the last good copy,
// "<file>.good", takes its place: what the player bought and wears is kept.
// A file that is missing or empty while a good copy is there is taken for
// lost, not for a first run, and is restored the same way. Only without a
// whole good copy does the game start afresh. Each of these is logged.
namespace save_file {

constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kGoodCopySuffix = ".good";

// The connection to the whole file at `path` (restored or new when it was
// damaged), or null when no file can be opened there (a folder in its
// place, a folder that cannot be written): then nothing there is touched.
sqlite3* open(const std::string& path);

// Writes the database's content over the good copy of `path`; the database
// is outside any transaction. False (logged) when the copy was not written;
// the copy written before stays whole.
bool keepGoodCopy(sqlite3* db, const std::string& path);

}  // namespace save_file
