/*
 * Creates, fills, queries and empties tables by name. Each operation picks a statement shape, has
 * sql::bound fill it with the arguments, and passes the result to runSimple when no rows are
 * wanted or to runQuery when they are. The inserts first check the cells against their types and
 * return that check's code without touching the database if it fails. Queries that collect cells
 * only for their own use clear them before returning; the others leave the cells to the caller.
 */
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "RZFramework/RZLibrary/ext/database/SqlStatements.h"
#include "RZFramework/RZLibrary/ext/database/StatementRunner.h"

namespace rz {
namespace {

// Runs a one-column text query and appends each row's text to names.
int readNames(sqlite3* db, const sql::SqlText& query, const std::vector<int>* columnIndexes, NameVector& names) {
    CellVector cells;
    int rows = 0;
    const int result = sql::runQuery(db, query, columnIndexes, {DB_TEXT}, rows, cells);
    if (result == DB_OK) {
        // A row whose text is null still adds an entry, an empty string, so names stays in step
        // with the rows.
        for (const CellValue* cell : cells) names.emplace_back(cell->textValue ? cell->textValue : "");
    }
    // Runs on failure as well, since the vector holds raw pointers that nothing else would
    // release.
    RZDatabaseUtils::clearCellValueVector(cells);
    return result;
}

}  // namespace

// The column called primaryKey gets the key clause; if no column has exactly that name, the table
// is created without one. A table that already exists is left as it is.
int RZDatabaseUtils::createTable(sqlite3* db, const std::string& table, const NameVector& columns,
                                 const NameVector& typeNames, const std::string& primaryKey) {
    return sql::runSimple(db, sql::bound(sql::createTable, table, columns, typeNames, primaryKey));
}

// Replaces a row that has the same key; insertNewRecord is the variant that fails instead.
int RZDatabaseUtils::insertRecord(sqlite3* db, const std::string& table, const CellVector& cells,
                                  const TypeVector& types) {
    if (const int check = checkDataType(cells, types); check != DB_OK) return check;
    return sql::runSimple(db, sql::bound(sql::insertRecord, table, cells, types));
}

int RZDatabaseUtils::insertNewRecord(sqlite3* db, const std::string& table, const CellVector& cells,
                                     const TypeVector& types) {
    if (const int check = checkDataType(cells, types); check != DB_OK) return check;
    return sql::runSimple(db, sql::bound(sql::insertNewRecord, table, cells, types));
}

// Takes the rows laid end to end in one flat vector and inserts them one statement at a time. No
// transaction is opened here, so when a row fails, those before it stay written unless the caller
// has wrapped the call in a transaction.
int RZDatabaseUtils::bulkInsertRecord(sqlite3* db, const std::string& table, const CellVector& cells,
                                      const TypeVector& rowTypes) {
    if (const int check = bulkCheckDataType(cells, rowTypes); check != DB_OK) return check;
    // With 6 cells and 3 row types, rows start at 0 and 3. The step is the row width, so an empty
    // rowTypes would never advance and a partial last row would read past the end; the check above
    // must therefore stay ahead of this loop.
    for (size_t first = 0; first < cells.size(); first += rowTypes.size()) {
        // Copies the pointers, not the cells, so ownership does not change.
        const CellVector row(cells.begin() + static_cast<std::ptrdiff_t>(first),
                             cells.begin() + static_cast<std::ptrdiff_t>(first + rowTypes.size()));
        if (const int result = insertRecord(db, table, row, rowTypes); result != DB_OK) return result;
    }
    return DB_OK;
}

int RZDatabaseUtils::insertRecordWithColName(sqlite3* db, const std::string& table, const NameVector& columns,
                                             const CellVector& cells, const TypeVector& types) {
    if (const int check = checkDataType(cells, types); check != DB_OK) return check;
    return sql::runSimple(db, sql::bound(sql::insertRecordWithColName, table, columns, cells, types));
}

// The value is compared as text, whatever the column's declared type.
int RZDatabaseUtils::removeRecord(sqlite3* db, const std::string& table, const std::string& column,
                                  const std::string& value) {
    return sql::runSimple(db, sql::bound(sql::removeRecord, table, column, value));
}

// At least one condition is needed: with empty lists the statement ends after WHERE and SQLite
// refuses it, so the table is not emptied by accident. Use clearTable for that.
int RZDatabaseUtils::removeRecordsFromTableOnQualifications(sqlite3* db, const std::string& table,
                                                            const NameVector& conditionColumns,
                                                            const TypeVector& conditionTypes,
                                                            const CellVector& conditionValues) {
    return sql::runSimple(
        db, sql::bound(sql::removeOnQualifications, table, conditionColumns, conditionTypes, conditionValues));
}

// The conditions come before the new values in the parameter list, although the statement writes
// SET first. Swapping the two groups would still compile, as their types are the same.
int RZDatabaseUtils::updateRecordInTableOnQualifications(sqlite3* db, const std::string& table,
                                                         const NameVector& conditionColumns,
                                                         const TypeVector& conditionTypes,
                                                         const CellVector& conditionValues,
                                                         const NameVector& setColumns, const TypeVector& setTypes,
                                                         const CellVector& setValues) {
    return sql::runSimple(db, sql::bound(sql::updateOnQualifications, table, conditionColumns, conditionTypes,
                                         conditionValues, setColumns, setTypes, setValues));
}

int RZDatabaseUtils::clearTable(sqlite3* db, const std::string& table) {
    return sql::runSimple(db, sql::bound(sql::clearTable, table));
}

// The key is matched as text. The number of rows found is not reported, so a caller must judge
// from the cells whether there was a match.
int RZDatabaseUtils::getRecord(sqlite3* db, const std::string& table, const std::string& keyColumn,
                               const std::string& key, const TypeVector& types, CellVector& cells) {
    int rows = 0;
    const CellValue keyCell = CellValue::ofText(key);
    return sql::runQuery(db, sql::bound(sql::recordsOnQualification, table, keyColumn, DB_TEXT, keyCell), nullptr,
                         types, rows, cells);
}

int RZDatabaseUtils::getAllRecordsFromTable(sqlite3* db, const std::string& table, const TypeVector& types,
                                            int& rowCount, CellVector& cells) {
    return sql::runQuery(db, sql::bound(sql::allRecords, table), nullptr, types, rowCount, cells);
}

int RZDatabaseUtils::getRecordsFromTableOnQualification(sqlite3* db, const std::string& table,
                                                        const std::string& column, db_datatype type,
                                                        const CellValue& value, const TypeVector& types,
                                                        int& rowCount, CellVector& cells) {
    return sql::runQuery(db, sql::bound(sql::recordsOnQualification, table, column, type, value), nullptr, types,
                         rowCount, cells);
}

// Without conditions every row is read, and without wanted columns the statement selects all of
// them, so wantedTypes must then follow the table's own column order.
int RZDatabaseUtils::getColumnValuesFromTableOnQualifications(sqlite3* db, const std::string& table,
                                                              const NameVector& conditionColumns,
                                                              const TypeVector& conditionTypes,
                                                              const CellVector& conditionValues,
                                                              const NameVector& wantedColumns,
                                                              const TypeVector& wantedTypes, int& rowCount,
                                                              CellVector& cells) {
    return sql::runQuery(db,
                         sql::bound(sql::columnValuesOnQualifications, table, conditionColumns, conditionTypes,
                                    conditionValues, wantedColumns),
                         nullptr, wantedTypes, rowCount, cells);
}

// Writes count only on success; on failure the caller's variable keeps its old value.
int RZDatabaseUtils::getCountFromTableOnQualification(sqlite3* db, const std::string& table,
                                                      const std::string& column, db_datatype type,
                                                      const CellValue& value, bool encrypted, int& count) {
    // An encrypted column is compared by its encrypted text, so the value is encrypted first and
    // its type becomes DB_TEXT whatever it was before.
    const sql::SqlText query =
        encrypted ? sql::bound(sql::countOnQualification, table, column, DB_TEXT,
                               CellValue::ofText(encryptValue(value, type)))
                  : sql::bound(sql::countOnQualification, table, column, type, value);
    CellVector cells;
    int rows = 0;
    int result = sql::runQuery(db, query, nullptr, {DB_INTEGER}, rows, cells);
    // The row test guards the access to cells[0], which would be out of range if no row came back.
    if (result == DB_OK && rows == 1) {
        count = cells[0]->intValue;
    } else {
        // Replaces whatever code the query gave, so callers see DB_FAILED for a type mismatch too.
        result = DB_FAILED;
    }
    clearCellValueVector(cells);
    return result;
}

// Appends in name order. Views are left out, but SQLite's internal tables, such as
// sqlite_sequence, can appear.
int RZDatabaseUtils::getTableNamesInDatabase(sqlite3* db, NameVector& names) {
    return readNames(db, sql::bound(sql::tableNames), nullptr, names);
}

int RZDatabaseUtils::getColumnNamesFromTable(sqlite3* db, const std::string& table, NameVector& names) {
    // Each row of the table information holds the column's name second.
    const std::vector<int> nameColumn{1};
    return readNames(db, sql::bound(sql::columnNames, table), &nameColumn, names);
}

}  // namespace rz
