/*
 * Declares free functions that each write one complete statement, or in one case a tuple, into a
 * SqlText passed in by reference. Since they share that first parameter, callers can hand any of
 * them, with its arguments, to a common helper that creates the SqlText in the mode it needs. They
 * return nothing; bad names or lists of unequal length are recorded on the SqlText itself.
 */
#pragma once

#include <string>

#include "RZFramework/RZLibrary/ext/database/SqlText.h"

// The shape of every statement the database helper writes, each in one
// place; SqlText decides whether values are literals or bound.
namespace rz::sql {

// The key column is found by name among columns; a name not listed there gives a table without a
// primary key.
void createTable(SqlText& sql, const std::string& table, const NameVector& columns, const NameVector& typeNames,
                 const std::string& primaryKey);
void tableNames(SqlText& sql);
void columnNames(SqlText& sql, const std::string& table);
void removeRecord(SqlText& sql, const std::string& table, const std::string& column, const std::string& value);
void clearTable(SqlText& sql, const std::string& table);
void allRecords(SqlText& sql, const std::string& table);
// The type selects which field of the value is compared.
void recordsOnQualification(SqlText& sql, const std::string& table, const std::string& column, db_datatype type,
                            const CellValue& value);
void countOnQualification(SqlText& sql, const std::string& table, const std::string& column, db_datatype type,
                          const CellValue& value);
// One row's tuple from the cells starting at `first`.
void valueTuple(SqlText& sql, const CellVector& cells, size_t first, const TypeVector& types);
void insertRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types);
// A plain insert: a row whose key is taken makes it fail.
void insertNewRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types);
void insertRecordWithColName(SqlText& sql, const std::string& table, const NameVector& columns,
                             const CellVector& cells, const TypeVector& types);
// Cells are row after row, so their number must be a multiple of the number of types.
void bulkInsertRecord(SqlText& sql, const std::string& table, const CellVector& cells, const TypeVector& types);
void updateOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                            const TypeVector& conditionTypes, const CellVector& conditionValues,
                            const NameVector& setColumns, const TypeVector& setTypes, const CellVector& setValues);
// Needs at least one condition, unlike columnValuesOnQualifications, which selects all rows
// without one.
void removeOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                            const TypeVector& conditionTypes, const CellVector& conditionValues);
void columnValuesOnQualifications(SqlText& sql, const std::string& table, const NameVector& conditionColumns,
                                  const TypeVector& conditionTypes, const CellVector& conditionValues,
                                  const NameVector& wantedColumns);
void getAttribute(SqlText& sql, const std::string& table, const std::string& keyColumn,
                  const std::string& valueColumn, const std::string& key);
// The value has no type argument; the first field found set is written.
void setAttribute(SqlText& sql, const std::string& table, const std::string& keyColumn,
                  const std::string& valueColumn, const std::string& key, const CellValue& value);

}  // namespace rz::sql
