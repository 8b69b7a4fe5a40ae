/*
 * Both functions prepare a fresh statement for the call, stop with DB_FAILED if it isn't ready,
 * and turn SQLite's step codes into DB codes. A query also passes each row to RZDatabaseUtils,
 * which adds to the caller's cells.
 */
#include "RZFramework/RZLibrary/ext/database/StatementRunner.h"

#include "RZFramework/RZLibrary/ext/database/PreparedStatement.h"
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

namespace rz::sql {

int runSimple(sqlite3* db, const SqlText& sql) {
    PreparedStatement statement(db, sql);
    if (!statement.ready()) return DB_FAILED;
    return statement.step() == SQLITE_DONE ? DB_OK : DB_FAILED;
}

int runQuery(sqlite3* db, const SqlText& sql, const std::vector<int>* columnIndexes, const TypeVector& types,
             int& rowCount, CellVector& cells) {
    rowCount = 0;
    PreparedStatement statement(db, sql);
    if (!statement.ready()) return DB_FAILED;
    const size_t callersCells = cells.size();
    for (;;) {
        const int step = statement.step();
        if (step == SQLITE_DONE) return rowCount > 0 ? DB_OK : DB_NO_ROW;
        // Rows read before a failing step stay in cells, counted by rowCount; only a failed row
        // read takes this call's cells back out.
        if (step != SQLITE_ROW) return DB_FAILED;
        const int result = columnIndexes
                               ? RZDatabaseUtils::processRowData(statement.get(), *columnIndexes, types, cells)
                               : RZDatabaseUtils::processRowData(statement.get(), types, cells);
        if (result != DB_OK) {
            releaseCellsFrom(cells, callersCells);
            return result;
        }
        ++rowCount;
    }
}

}  // namespace rz::sql
