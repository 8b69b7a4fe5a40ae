#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "tests/RZFramework/database/DatabaseFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using dbtest::ReadCells;
using dbtest::Row;
using rz::CellValue;
using rz::RZDatabaseUtils;

const rz::TypeVector kRowTypes{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_BLOB};

std::string rowKey(int i) {
    char key[16];
    std::snprintf(key, sizeof key, "row-%05d", i);
    return key;
}

// Bytes that differ from row to row, NULs included.
std::string rowBytes(int i) {
    std::string bytes;
    for (int b = 0; b < 1 + i % 300; ++b) bytes += static_cast<char>((i * 31 + b * 7) % 256);
    return bytes;
}

sqlite3* openDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    return db;
}

// The writer: each row is inserted, then the progress setting moves to it;
// the row's number goes down the pipe once both are committed. It writes
// until it is killed.
[[noreturn]] void writeRows(const std::string& path, int reportFd) {
    sqlite3* db = openDatabase(path);
    for (int i = 0;; ++i) {
        const Row row{CellValue::ofText(rowKey(i)), CellValue::ofInt(i), CellValue::ofBlob(rowBytes(i))};
        if (RZDatabaseUtils::insertRecord(db, "rows", row, kRowTypes) != 0 ||
            RZDatabaseUtils::setIntAttributeValue(db, "misc", "MiscKey", "MiscVal", "progress", i) != 0) {
            _exit(1);
        }
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
}

TEST(CrashSafety, KilledWriterLeavesEveryCommittedRowIntact) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::TempDir dir;
        const std::string path = dir.file("save.db");
        sqlite3* db = openDatabase(path);
        ASSERT_EQ(RZDatabaseUtils::createTable(db, "rows", {"k", "n", "b"}, {"TEXT", "INTEGER", "BLOB"}, "k"), 0);
        ASSERT_EQ(RZDatabaseUtils::createTable(db, "misc", {"MiscKey", "MiscVal"}, {"TEXT", "INTEGER"}, "MiscKey"), 0);
        sqlite3_close(db);

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(pipeFds[0]);
            writeRows(path, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Kill once a random number of rows is in, after a random amount of
        // work, so that the kill lands anywhere in a write.
        const int target = std::uniform_int_distribution<int>(1, 30)(random);
        int committed = 0, reported = 0;
        while (committed < target && read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
            committed = reported + 1;
        }
        for (volatile int spin = std::uniform_int_distribution<int>(0, 300000)(random); spin > 0;) spin = spin - 1;
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        // Rows reported before the kill but not read yet.
        while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported) committed = reported + 1;
        close(pipeFds[0]);
        ASSERT_GE(committed, target);

        db = openDatabase(path);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);

        ReadCells cells;
        int rows = 0;
        ASSERT_EQ(RZDatabaseUtils::getAllRecordsFromTable(db, "rows", kRowTypes, rows, cells.cells), 0);
        // The row being written when the kill came may or may not be in.
        EXPECT_TRUE(rows == committed || rows == committed + 1) << rows << " rows, " << committed << " committed";
        for (int i = 0; i < rows; ++i) {
            ASSERT_STREQ(cells[3 * i].textValue, rowKey(i).c_str());
            ASSERT_EQ(cells[3 * i + 1].intValue, i);
            ASSERT_EQ(cells[3 * i + 2].blobBytes(), rowBytes(i)) << "row " << i;
        }
        int progress = -1;
        EXPECT_EQ(RZDatabaseUtils::getIntAttributeValue(db, "misc", "MiscKey", "MiscVal", "progress", progress), 0);
        EXPECT_TRUE(progress == rows - 1 || progress == rows - 2) << progress;
        EXPECT_GE(progress, committed - 1);
        sqlite3_close(db);
    }
}

}  // namespace
