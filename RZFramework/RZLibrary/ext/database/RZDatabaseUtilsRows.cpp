/*
 * Runs SQL text supplied by the caller and converts a statement's current row into typed cells.
 * Both row converters go through one template that takes a column-choosing function, so they
 * differ only in which column feeds each requested type. Cells are appended to the caller's
 * vector, so rows can pile up across calls, and a row goes in whole or not at all.
 */
#include <memory>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "RZFramework/RZLibrary/ext/database/StatementRunner.h"
#include "engine/base/Log.h"

namespace rz {
namespace {

constexpr const char* kLogTag = "RZDatabaseUtils";

// Appends a cell for each type, reading the column that columnOf(i) names.
// A column of another kind than its type asks for ends the row with -3,
// leaving the vector as it was.
template <class ColumnOf>
int convertRow(sqlite3_stmt* statement, const TypeVector& types, CellVector& cells, ColumnOf columnOf) {
    // Marks where this row begins, so a mismatch drops its cells and keeps the rows before it.
    const size_t rowStart = cells.size();
    const int columnCount = sqlite3_column_count(statement);
    for (size_t i = 0; i < types.size(); ++i) {
        const int column = columnOf(i);
        // SQLite's type codes run from 1 to 5, so 0 matches no branch below and an out-of-range
        // column ends as a mismatch.
        const int kind = column >= 0 && column < columnCount ? sqlite3_column_type(statement, column) : 0;
        auto cell = std::make_unique<CellValue>();
        // NULL fits whatever type was asked for; otherwise the stored kind must match exactly, so
        // an integer read as DB_FLOAT fails.
        if (kind == SQLITE_NULL) {
            cell->isNull = true;
        } else if (kind == SQLITE_INTEGER && types[i] == DB_INTEGER) {
            cell->intValue = sqlite3_column_int(statement, column);
        } else if (kind == SQLITE_FLOAT && types[i] == DB_FLOAT) {
            cell->doubleValue = sqlite3_column_double(statement, column);
        } else if (kind == SQLITE_TEXT && types[i] == DB_TEXT) {
            // The text is fetched before its length, because fetching can convert the value and
            // change its byte count.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cell->setOwnedText({text, static_cast<size_t>(sqlite3_column_bytes(statement, column))});
        } else if (kind == SQLITE_BLOB && types[i] == DB_BLOB) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            cell->setOwnedBlob({bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column))});
        } else {
            releaseCellsFrom(cells, rowStart);
            return DB_TYPE_MISMATCH;
        }
        cells.push_back(cell.release());
    }
    return DB_OK;
}

}  // namespace

int RZDatabaseUtils::executeSimpleSQL(sqlite3* db, const std::string& sql) {
    return sql::runSimple(db, sql::SqlText::raw(sql));
}

int RZDatabaseUtils::executeSelectSQL(sqlite3* db, const std::string& sql, const TypeVector& types, int& rowCount,
                                      CellVector& cells) {
    return sql::runQuery(db, sql::SqlText::raw(sql), nullptr, types, rowCount, cells);
}

int RZDatabaseUtils::executeSelectSQL(sqlite3* db, const std::string& sql, const std::vector<int>& columnIndexes,
                                      const TypeVector& types, int& rowCount, CellVector& cells) {
    return sql::runQuery(db, sql::SqlText::raw(sql), &columnIndexes, types, rowCount, cells);
}

int RZDatabaseUtils::processRowData(sqlite3_stmt* statement, const TypeVector& types, CellVector& cells) {
    return convertRow(statement, types, cells, [](size_t i) { return static_cast<int>(i); });
}

// With indexes {2, 0} and types {DB_TEXT, DB_INTEGER}, the first cell reads column 2 and the
// second column 0. Surplus indexes are ignored, and a size difference is logged without stopping
// the conversion.
int RZDatabaseUtils::processRowData(sqlite3_stmt* statement, const std::vector<int>& columnIndexes,
                                    const TypeVector& types, CellVector& cells) {
    if (columnIndexes.size() != types.size()) {
        eng::logPrint(eng::LogPriority::Error, kLogTag, "%s function:%s line:%d", __FILE__, "processRowData",
                      __LINE__);
    }
    // A type without an index reads no column and so mismatches.
    return convertRow(statement, types, cells,
                      [&](size_t i) { return i < columnIndexes.size() ? columnIndexes[i] : -1; });
}

}  // namespace rz
