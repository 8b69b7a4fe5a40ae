/*
 * Spells out each SQL statement piece by piece into a SqlText. Fixed keywords go in through the
 * stream operator, while table and column names, type names and values pass through methods that
 * check them or turn them into literals or parameters. Because parameters are numbered by
 * position, the order in which a shape writes its values is also the order of its bindings. Lists
 * that do not fit together reject the statement, but writing continues within the shorter length
 * so that no index runs past an end.
 */
#include "RZFramework/RZLibrary/ext/database/SqlStatements.h"

#include <algorithm>

namespace rz::sql {
namespace {

// "column = value" pairs joined by the separator; lists of different
// lengths make the statement unusable.
void assignments(SqlText& sql, const NameVector& columns, const TypeVector& types, const CellVector& values,
                 std::string_view separator) {
    if (columns.size() != types.size() || columns.size() != values.size()) sql.reject();
    const size_t count = std::min({columns.size(), types.size(), values.size()});
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) sql << separator;
        sql.name(columns[i]) << " = ";
        sql.value(values[i], types[i]);
    }
}

void names(SqlText& sql, const NameVector& columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql << ", ";
        sql.name(columns[i]);
    }
}

void insertInto(SqlText& sql, std::string_view verb, const std::string& table, const CellVector& cells,
                const TypeVector& types) {
    // valueTuple only notices too few cells, so this test is what catches surplus ones.
    if (cells.size() != types.size()) sql.reject();
    sql << verb;
    sql.name(table) << " VALUES ";
    valueTuple(sql, cells, 0, types);
    sql << ";";
}

}  // namespace

// Columns id and name of types INTEGER and TEXT with the key id give: CREATE TABLE IF NOT EXISTS t
// ( id INTEGER PRIMARY KEY, name TEXT );
void createTable(SqlText& sql, const std::string& table, const NameVector& columns, const NameVector& typeNames,
                 const std::string& primaryKey) {
    if (columns.size() != typeNames.size()) sql.reject();
    sql << "CREATE TABLE IF NOT EXISTS ";
    sql.name(table) << " ( ";
    const size_t count = std::min(columns.size(), typeNames.size());
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) sql << ", ";
        sql.name(columns[i]) << " ";
        sql.typeName(typeNames[i]);
        // The comparison is case-sensitive although SQLite's column names are not, so ID does not
        // mark a column listed as id.
        if (columns[i] == primaryKey) sql << " PRIMARY KEY";
    }
    sql << " );";
}

void tableNames(SqlText& sql) { sql << "SELECT name FROM sqlite_master " << "WHERE type='table' " << "ORDER BY name; "; }

// SQLite accepts no parameter in place of a name, so the table is written into the text in both
// modes and has to pass the identifier check.
void columnNames(SqlText& sql, const std::string& table) {
    sql << "PRAGMA table_info(";
    sql.name(table) << ");";
}

void removeRecord(SqlText& sql, const std::string& table, const std::string& column, const std::string& value) {
    sql << "DELETE FROM ";
    sql.name(table) << " WHERE ";
    sql.name(column) << " = ";
    sql.quotedText(value) << ";";
}

void clearTable(SqlText& sql, const std::string& table) {
    sql << "DELETE FROM ";
    sql.name(table) << ";";
}

void allRecords(SqlText& sql, const std::string& table) {
    sql << "SELECT * FROM ";
    sql.name(table) << ";";
}

void recordsOnQualification(SqlText& sql, const std::string& table, const std::string& column, db_datatype type,
                            const CellValue& value) {
    sql << "SELECT * FROM ";
    sql.name(table) << " WHERE ";
    sql.name(column) << " = ";
    // Uses condition rather than value, so the cell's isNull flag plays no part in the comparison.
    sql.condition(value, type) << ";";
}

void countOnQualification(SqlText& sql, const std::string& table, const std::string& column, db_datatype type,
                          const CellValue& value) {
    sql << "SELECT COUNT(*) FROM ";
    sql.name(table) << " WHERE ";
    sql.name(column) << " = ";
    sql.condition(value, type) << ";";
}

void valueTuple(SqlText& sql, const CellVector& cells, size_t first, const TypeVector& types) {
    // With first at 3, three types and five cells, 6 exceeds 5: the statement is rejected and only
    // cells 3 and 4 are written.
    if (first + types.size() > cells.size()) sql.reject();
    sql << " ( ";
    for (size_t i = 0; i < types.size() && first + i < cells.size(); ++i) {
        if (i > 0) sql << ", ";
        sql.value(cells[first + i], types[i]);
    }
    sql << " )";
}


void insertRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types) {
    insertInto(sql, "INSERT OR REPLACE INTO ", table, cells, types);
}

void insertNewRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types) {
    insertInto(sql, "INSERT INTO ", table, cells, types);
}

void insertRecordWithColName(SqlText& sql, const std::string& table, const NameVector& columns,
                             const CellVector& cells, const TypeVector& types) {
    // All three lists must agree, because names writes every column while the tuple follows the
    // types.
    if (columns.size() != cells.size() || cells.size() != types.size()) sql.reject();
    sql << "INSERT OR REPLACE INTO ";
    sql.name(table) << " ( ";
    names(sql, columns);
    sql << " ) VALUES ";
    valueTuple(sql, cells, 0, types);
    sql << ";";
}

void bulkInsertRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types) {
    sql << "INSERT OR REPLACE INTO ";
    sql.name(table) << " VALUES ";
    // Testing for empty types first keeps the remainder from dividing by zero. An empty cell list
    // passes this test, but leaves VALUES with no tuple, which SQLite does not parse.
    if (types.empty() || cells.size() % types.size() != 0) sql.reject();
    // The repeated empty test stops a loop whose step would be zero.
    for (size_t first = 0; !types.empty() && first < cells.size(); first += types.size()) {
        if (first > 0) sql << ", ";
        valueTuple(sql, cells, first, types);
    }
    sql << ";";
}

void updateOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                            const TypeVector& conditionTypes, const CellVector& conditionValues,
                            const NameVector& setColumns, const TypeVector& setTypes, const CellVector& setValues) {
    sql << "UPDATE ";
    sql.name(table) << " SET ";
    assignments(sql, setColumns, setTypes, setValues, ", ");
    sql << " WHERE ";
    assignments(sql, conditionColumns, conditionTypes, conditionValues, " AND ");
    sql << ";";
}

// WHERE is written even when there are no conditions, so empty lists give a statement that fails
// instead of one that deletes every row.
void removeOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                            const TypeVector& conditionTypes, const CellVector& conditionValues) {
    sql << "DELETE FROM ";
    sql.name(table) << " WHERE ";
    assignments(sql, conditionColumns, conditionTypes, conditionValues, " AND ");
    sql << ";";
}

void columnValuesOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                                  const TypeVector& conditionTypes, const CellVector& conditionValues,
                                  const NameVector& wantedColumns) {
    sql << "SELECT ";
    if (wantedColumns.empty()) {
        sql << "*";
    } else {
        names(sql, wantedColumns);
    }
    sql << " FROM ";
    sql.name(table);
    // Here a missing condition list is a valid request for all rows, so WHERE is left out
    // entirely.
    if (!conditionColumns.empty()) {
        sql << " WHERE ";
        assignments(sql, conditionColumns, conditionTypes, conditionValues, " AND ");
    }
    sql << ";";
}

void getAttribute(SqlText& sql, const std::string& table, const std::string& keyColumn,
                  const std::string& valueColumn, const std::string& key) {
    sql << "SELECT ";
    sql.name(valueColumn) << " FROM ";
    sql.name(table) << " WHERE ";
    sql.name(keyColumn) << " = ";
    sql.quotedText(key) << ";";
}

// Replacing an earlier value relies on keyColumn being unique in the table; without such a
// constraint each call adds another row.
void setAttribute(SqlText& sql, const std::string& table, const std::string& keyColumn,
                  const std::string& valueColumn, const std::string& key, const CellValue& value) {
    sql << "INSERT OR REPLACE INTO ";
    sql.name(table) << " ( ";
    sql.name(keyColumn) << ", ";
    sql.name(valueColumn) << " )  VALUES ( ";
    sql.quotedText(key) << ", ";
    // A cell that carries nothing leaves a comma before the closing parenthesis, and SQLite
    // refuses the statement.
    sql.carriedValue(value) << " );";
}

}  // namespace rz::sql
