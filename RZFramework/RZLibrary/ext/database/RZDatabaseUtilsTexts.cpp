/*
 * Writes statements out as text with their values spelled in place, without needing a database
 * connection. The generators call the same shape functions that the executing methods bind values
 * through, so a change to a shape alters both the printed and the executed statement. Each call
 * builds its text in a fresh SqlText in literal mode. Generators with an out parameter append to
 * it and never clear it, so several calls on one string chain their statements.
 */
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "RZFramework/RZLibrary/ext/database/SqlStatements.h"

namespace rz {
namespace {

using sql::SqlText;

// Runs a statement shape in literal form and appends its text.
template <class Shape, class... Args>
void appendLiteral(std::string& out, Shape shape, const Args&... args) {
    // Literal mode makes the shape write values into the text; in the other mode they would show
    // up as question marks.
    SqlText text(SqlText::Values::Literal);
    shape(text, args...);
    out += text.text();
}

}  // namespace

// An integer 5 prints as 5, a double 1.5 as 1.500000, and the text it's as 'it''s' with its outer
// quotes. A null cell prints as NULL whatever its type.
std::string RZDatabaseUtils::printCellValue(const CellValue& cell, db_datatype type) {
    SqlText text(SqlText::Values::Literal);
    text.value(&cell, type);
    return text.text();
}

// Doubles the quotes inside the text but adds none around it, so it's becomes it''s and the caller
// must still enclose it.
void RZDatabaseUtils::escapeSingleQuote(const std::string& text, std::string& out) {
    sql::appendEscapedSingleQuotes(text, out);
}

void RZDatabaseUtils::genCreateTableSQL(const std::string& table, const NameVector& columns,
                                        const NameVector& typeNames, const std::string& primaryKey,
                                        std::string& out) {
    appendLiteral(out, sql::createTable, table, columns, typeNames, primaryKey);
}

void RZDatabaseUtils::genGetTableNamesSql(std::string& out) { appendLiteral(out, sql::tableNames); }

void RZDatabaseUtils::genGetColumnNamesSql(const std::string& table, std::string& out) {
    appendLiteral(out, sql::columnNames, table);
}

// The value is always written as quoted text: table t, column name and value it's give DELETE FROM
// t WHERE name = 'it''s';
void RZDatabaseUtils::genRemoveRecordSQL(const std::string& table, const std::string& column,
                                         const std::string& value, std::string& out) {
    appendLiteral(out, sql::removeRecord, table, column, value);
}

void RZDatabaseUtils::genClearTableSQL(const std::string& table, std::string& out) {
    appendLiteral(out, sql::clearTable, table);
}

void RZDatabaseUtils::genGetAlllRecordsFromTableSQL(const std::string& table, std::string& out) {
    appendLiteral(out, sql::allRecords, table);
}

void RZDatabaseUtils::genGetRecordsOnQualificationSQL(const std::string& table, const std::string& column,
                                                      db_datatype type, const CellValue& value, std::string& out) {
    appendLiteral(out, sql::recordsOnQualification, table, column, type, value);
}

// Takes the value as it is to be compared. Unlike getCountFromTableOnQualification there is no
// encryption step, so a count on an encrypted column needs the encrypted text passed in with
// DB_TEXT.
void RZDatabaseUtils::genGetCountOnQualificationSQL(const std::string& table, const std::string& column,
                                                    db_datatype type, const CellValue& value, std::string& out) {
    appendLiteral(out, sql::countOnQualification, table, column, type, value);
}

// Returns the tuple alone, with a leading blank: the integer 1 and the text a give " ( 1, 'a' )".
// The 0 makes the tuple start at the first cell.
std::string RZDatabaseUtils::genValueTuple(const CellVector& cells, const TypeVector& types) {
    SqlText text(SqlText::Values::Literal);
    sql::valueTuple(text, cells, 0, types);
    return text.text();
}

// Produces the replacing form of the insert, matching insertRecord rather than insertNewRecord.
void RZDatabaseUtils::genInsertRecordSQL(const std::string& table, const CellVector& cells,
                                         const TypeVector& types, std::string& out) {
    appendLiteral(out, sql::insertRecord, table, cells, types);
}

void RZDatabaseUtils::genInsertRecordWithColNameSQL(const std::string& table, const NameVector& columns,
                                                    const CellVector& cells, const TypeVector& types,
                                                    std::string& out) {
    appendLiteral(out, sql::insertRecordWithColName, table, columns, cells, types);
}

// Puts all rows into one statement, while bulkInsertRecord runs a statement per row. Four cells
// with two row types give two tuples separated by a comma.
void RZDatabaseUtils::genBulkInsertRecordSQL(const std::string& table, const CellVector& cells,
                                             const TypeVector& rowTypes, std::string& out) {
    appendLiteral(out, sql::bulkInsertRecord, table, cells, rowTypes);
}

// Keeps the argument order of updateRecordInTableOnQualifications, conditions first, even though
// SET precedes WHERE in the text.
void RZDatabaseUtils::genUpdateRecordOnQualificationsSQL(const std::string& table, const NameVector& conditionColumns,
                                                         const TypeVector& conditionTypes,
                                                         const CellVector& conditionValues,
                                                         const NameVector& setColumns, const TypeVector& setTypes,
                                                         const CellVector& setValues, std::string& out) {
    appendLiteral(out, sql::updateOnQualifications, table, conditionColumns, conditionTypes, conditionValues,
                  setColumns, setTypes, setValues);
}

void RZDatabaseUtils::genRemoveRecordsOnQualificationsSQL(const std::string& table,
                                                          const NameVector& conditionColumns,
                                                          const TypeVector& conditionTypes,
                                                          const CellVector& conditionValues, std::string& out) {
    appendLiteral(out, sql::removeOnQualifications, table, conditionColumns, conditionTypes, conditionValues);
}

// No types are taken for the wanted columns, since they matter only when reading the result and
// not in the statement's text.
void RZDatabaseUtils::genGetColValuesOnQualificationsSQL(const std::string& table, const NameVector& conditionColumns,
                                                         const TypeVector& conditionTypes,
                                                         const CellVector& conditionValues,
                                                         const NameVector& wantedColumns, std::string& out) {
    appendLiteral(out, sql::columnValuesOnQualifications, table, conditionColumns, conditionTypes, conditionValues,
                  wantedColumns);
}

void RZDatabaseUtils::genGetAttributeSQL(const std::string& table, const std::string& keyColumn,
                                         const std::string& valueColumn, const std::string& key, std::string& out) {
    appendLiteral(out, sql::getAttribute, table, keyColumn, valueColumn, key);
}

// The value comes without a type, so the field that the cell actually carries decides how it is
// written.
void RZDatabaseUtils::genSetAttributeSQL(const std::string& table, const std::string& keyColumn,
                                         const std::string& valueColumn, const std::string& key,
                                         const CellValue& value, std::string& out) {
    appendLiteral(out, sql::setAttribute, table, keyColumn, valueColumn, key, value);
}

}  // namespace rz
