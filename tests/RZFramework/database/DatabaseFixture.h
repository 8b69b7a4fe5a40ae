#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "tests/support/TestSupport.h"

namespace dbtest {

// Cells a test builds, with the vector of pointers the helper takes.
class Row {
public:
    Row(std::initializer_list<rz::CellValue> cells);
    const rz::CellVector& cells() const { return m_pointers; }
    operator const rz::CellVector&() const { return m_pointers; }

private:
    std::vector<rz::CellValue> m_cells;
    rz::CellVector m_pointers;
};

// Cells a query hands back, released when the test ends.
struct ReadCells {
    rz::CellVector cells;
    ReadCells() = default;
    ReadCells(const ReadCells&) = delete;
    ReadCells& operator=(const ReadCells&) = delete;
    ~ReadCells() { rz::RZDatabaseUtils::clearCellValueVector(cells); }
    const rz::CellValue& operator[](size_t i) const { return *cells[i]; }
    size_t size() const { return cells.size(); }
};

// A save database in a file of its own, opened like the game opens it.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void open();
    void close();
    void reopen();
    // Runs SQL that the test itself writes.
    void exec(const std::string& sql);
    // The first column of the first row as text, "<no row>" or "<null>".
    std::string scalar(const std::string& sql);
    std::string path() const { return m_dir.file("save.db"); }

    testsupport::TempDir m_dir;
    sqlite3* db = nullptr;
};

}  // namespace dbtest
