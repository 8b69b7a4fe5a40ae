#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "shell/save/DataPortal.h"
#include "tests/support/TestSupport.h"

namespace savetest {

// A connection of the test's own to a save file, to read and write what the
// game's connection cannot show.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) { sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    }
    // The first column of the first row as text; "<no row>", "<null>" or
    // "<error>" otherwise.
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "<error>";
        std::string result = "<no row>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }
    // Every row of `misc`.
    std::map<std::string, std::string> misc() {
        std::map<std::string, std::string> values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT MiscKey, MiscVal FROM misc", -1, &statement, nullptr) != SQLITE_OK) {
            return values;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(statement, 1);
            values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                value ? reinterpret_cast<const char*>(value) : "<null>";
        }
        sqlite3_finalize(statement);
        return values;
    }
    std::string integrity() { return scalar("PRAGMA integrity_check"); }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Every test has a writable folder and a user-defaults file of its own, and
// launches the save data itself.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataPortal::destroyInstance();
        eng::FileUtils::shared().setWritablePath(m_dir.path());
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
    }
    void TearDown() override {
        DataPortal::destroyInstance();
        eng::FileUtils::shared().setWritablePath("");
    }

    // A launch of the game: the save data opened afresh.
    DataPortal* launch() {
        DataPortal::destroyInstance();
        return DataPortal::getInstance();
    }
    std::string savePath() const { return m_dir.file("data.db"); }

    testsupport::TempDir m_dir;
};

}  // namespace savetest
