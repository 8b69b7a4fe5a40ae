#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "RZFramework/RZLibrary/ext/database/CellValue.h"
#include "RZFramework/RZLibrary/ext/database/DatabaseTypes.h"

namespace rz {

// Static operations over a SQLite connection the caller has opened. Every
// operation that touches the database returns a DBResult code. Table and
// column names must be plain identifiers (letters, digits, underscores);
// values always reach SQLite as bound parameters. The gen builders give the
// statement texts with the values written as SQL literals, for callers that
// want to see or log a statement.
class RZDatabaseUtils {
public:
    // Cells and types.
    static int checkCellValueType(const CellValue& cell, db_datatype type);
    static int checkDataType(const CellVector& cells, const TypeVector& types);
    static int bulkCheckDataType(const CellVector& cells, const TypeVector& rowTypes);
    // Deletes every cell (and the buffers it owns) and empties the vector.
    static void clearCellValueVector(CellVector& cells);

    // Statement texts, appended to `out`.
    static std::string printCellValue(const CellValue& cell, db_datatype type);
    static void escapeSingleQuote(const std::string& text, std::string& out);
    static void genCreateTableSQL(const std::string& table, const NameVector& columns, const NameVector& typeNames,
                                  const std::string& primaryKey, std::string& out);
    static void genGetTableNamesSql(std::string& out);
    static void genGetColumnNamesSql(const std::string& table, std::string& out);
    static void genRemoveRecordSQL(const std::string& table, const std::string& column, const std::string& value,
                                   std::string& out);
    static void genClearTableSQL(const std::string& table, std::string& out);
    static void genGetAlllRecordsFromTableSQL(const std::string& table, std::string& out);
    static void genGetRecordsOnQualificationSQL(const std::string& table, const std::string& column,
                                                db_datatype type, const CellValue& value, std::string& out);
    static void genGetCountOnQualificationSQL(const std::string& table, const std::string& column, db_datatype type,
                                              const CellValue& value, std::string& out);
    static std::string genValueTuple(const CellVector& cells, const TypeVector& types);
    static void genInsertRecordSQL(const std::string& table, const CellVector& cells, const TypeVector& types,
                                   std::string& out);
    static void genInsertRecordWithColNameSQL(const std::string& table, const NameVector& columns,
                                              const CellVector& cells, const TypeVector& types, std::string& out);
    static void genBulkInsertRecordSQL(const std::string& table, const CellVector& cells, const TypeVector& rowTypes,
                                       std::string& out);
    static void genUpdateRecordOnQualificationsSQL(const std::string& table, const NameVector& conditionColumns,
                                                   const TypeVector& conditionTypes,
                                                   const CellVector& conditionValues, const NameVector& setColumns,
                                                   const TypeVector& setTypes, const CellVector& setValues,
                                                   std::string& out);
    static void genRemoveRecordsOnQualificationsSQL(const std::string& table, const NameVector& conditionColumns,
                                                    const TypeVector& conditionTypes,
                                                    const CellVector& conditionValues, std::string& out);
    static void genGetColValuesOnQualificationsSQL(const std::string& table, const NameVector& conditionColumns,
                                                   const TypeVector& conditionTypes,
                                                   const CellVector& conditionValues,
                                                   const NameVector& wantedColumns, std::string& out);
    static void genGetAttributeSQL(const std::string& table, const std::string& keyColumn,
                                   const std::string& valueColumn, const std::string& key, std::string& out);
    static void genSetAttributeSQL(const std::string& table, const std::string& keyColumn,
                                   const std::string& valueColumn, const std::string& key, const CellValue& value,
                                   std::string& out);

    // The caller's own statements, run as written.
    static int executeSimpleSQL(sqlite3* db, const std::string& sql);
    static int executeSelectSQL(sqlite3* db, const std::string& sql, const TypeVector& types, int& rowCount,
                                CellVector& cells);
    static int executeSelectSQL(sqlite3* db, const std::string& sql, const std::vector<int>& columnIndexes,
                                const TypeVector& types, int& rowCount, CellVector& cells);
    // Appends one cell per type for the statement's current row; on -3 the
    // cells of this row are released and the vector is as it was.
    static int processRowData(sqlite3_stmt* statement, const TypeVector& types, CellVector& cells);
    static int processRowData(sqlite3_stmt* statement, const std::vector<int>& columnIndexes,
                              const TypeVector& types, CellVector& cells);

    // Tables and rows. Queries append their cells after what `cells` holds;
    // the caller releases them with clearCellValueVector. A failed query
    // (-3) leaves the cells the caller had put there in place.
    static int createTable(sqlite3* db, const std::string& table, const NameVector& columns,
                           const NameVector& typeNames, const std::string& primaryKey);
    static int insertRecord(sqlite3* db, const std::string& table, const CellVector& cells, const TypeVector& types);
    // A plain insert, never replacing: -1 when the row's key is taken.
    static int insertNewRecord(sqlite3* db, const std::string& table, const CellVector& cells,
                               const TypeVector& types);
    static int bulkInsertRecord(sqlite3* db, const std::string& table, const CellVector& cells,
                                const TypeVector& rowTypes);
    static int insertRecordWithColName(sqlite3* db, const std::string& table, const NameVector& columns,
                                       const CellVector& cells, const TypeVector& types);
    static int removeRecord(sqlite3* db, const std::string& table, const std::string& column,
                            const std::string& value);
    static int removeRecordsFromTableOnQualifications(sqlite3* db, const std::string& table,
                                                      const NameVector& conditionColumns,
                                                      const TypeVector& conditionTypes,
                                                      const CellVector& conditionValues);
    static int updateRecordInTableOnQualifications(sqlite3* db, const std::string& table,
                                                   const NameVector& conditionColumns,
                                                   const TypeVector& conditionTypes,
                                                   const CellVector& conditionValues, const NameVector& setColumns,
                                                   const TypeVector& setTypes, const CellVector& setValues);
    static int clearTable(sqlite3* db, const std::string& table);
    static int getRecord(sqlite3* db, const std::string& table, const std::string& keyColumn, const std::string& key,
                         const TypeVector& types, CellVector& cells);
    static int getAllRecordsFromTable(sqlite3* db, const std::string& table, const TypeVector& types, int& rowCount,
                                      CellVector& cells);
    static int getRecordsFromTableOnQualification(sqlite3* db, const std::string& table, const std::string& column,
                                                  db_datatype type, const CellValue& value, const TypeVector& types,
                                                  int& rowCount, CellVector& cells);
    static int getColumnValuesFromTableOnQualifications(sqlite3* db, const std::string& table,
                                                        const NameVector& conditionColumns,
                                                        const TypeVector& conditionTypes,
                                                        const CellVector& conditionValues,
                                                        const NameVector& wantedColumns,
                                                        const TypeVector& wantedTypes, int& rowCount,
                                                        CellVector& cells);
    // With `encrypted` set the value is compared in its enciphered form.
    static int getCountFromTableOnQualification(sqlite3* db, const std::string& table, const std::string& column,
                                                db_datatype type, const CellValue& value, bool encrypted,
                                                int& count);
    static int getTableNamesInDatabase(sqlite3* db, NameVector& names);
    static int getColumnNamesFromTable(sqlite3* db, const std::string& table, NameVector& names);

    // Key-value tables: one row per key, the value in its own column.
    static int getAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                 const std::string& valueColumn, const std::string& key, CellValue& cell);
    static int getIntAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                    const std::string& valueColumn, const std::string& key, int& value);
    // Appends the text to `value`.
    static int getTextAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                     const std::string& valueColumn, const std::string& key, std::string& value);
    static int setAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                 const std::string& valueColumn, const std::string& key, const CellValue& cell);
    static int setIntAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                    const std::string& valueColumn, const std::string& key, int value);
    static int setTextAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                     const std::string& valueColumn, const std::string& key,
                                     const std::string& value);

    // A fresh key of eight upper-case hexadecimal digits that no row of the
    // table holds in keyColumn yet. 0, or -1 when the table cannot be read
    // or no free key was found.
    static int generate32BitKey(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                std::string& key);
    // The same kind of key drawn without looking at any table, for when the
    // table cannot be read.
    static std::string generate32BitKey();

    // Enciphered values: AES-128 in CBC mode under the key and vector below,
    // stored as base64 text. A NULL cell is stored as the plain text "NULL".
    static void setEncryptKeyAndIV(const std::string& key, const std::string& iv);
    static std::string encryptKey(const std::string& text);
    // False when the text is not an enciphered form.
    static bool decryptKey(const std::string& text, std::string& plain);
    static std::string encryptValue(const CellValue& cell, db_datatype type);
    // Fills the cell from an enciphered text (the text "NULL" gives a NULL
    // cell); false, with the cell unchanged, when the text is not an
    // enciphered form.
    static bool decryptValue(const std::string& text, CellValue& cell, db_datatype type);

    static int getIntAttributeValueWithEncryption(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                                  const std::string& valueColumn, const std::string& key,
                                                  int& value);
    static int getTextAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                   const std::string& keyColumn, const std::string& valueColumn,
                                                   const std::string& key, std::string& value);
    static int setIntAttributeValueWithEncryption(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                                  const std::string& valueColumn, const std::string& key, int value);
    static int setTextAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                   const std::string& keyColumn, const std::string& valueColumn,
                                                   const std::string& key, const std::string& value);
    // The key of the row whose value column holds `value`, appended to `key`.
    static int getKeyFromColValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                  const std::string& valueColumn, const std::string& value, bool keyEnciphered,
                                  bool valueEnciphered, std::string& key);

    // Rows with enciphered columns. The first column (or the key column)
    // stays plain unless `encryptKeyColumn` is set.
    static int insertRecordWithEncryption(sqlite3* db, const std::string& table, const CellVector& cells,
                                          const TypeVector& types, bool encryptKeyColumn);
    static int bulkInsertRecordWithEncryption(sqlite3* db, const std::string& table, const CellVector& cells,
                                              const TypeVector& rowTypes, bool encryptKeyColumn);
    // Every column is enciphered.
    static int insertRecordWithColNameWithEncryption(sqlite3* db, const std::string& table,
                                                     const NameVector& columns, const CellVector& cells,
                                                     const TypeVector& types);
    static int updateRecordInTableOnQualificationsWithEncryption(
        sqlite3* db, const std::string& table, const NameVector& conditionColumns, const TypeVector& conditionTypes,
        const CellVector& conditionValues, const NameVector& setColumns, const TypeVector& setTypes,
        const CellVector& setValues, const std::string& keyColumn, bool encryptKeyColumn);
    static int removeRecordsFromTableOnQualificationsWithEncryption(sqlite3* db, const std::string& table,
                                                                    const NameVector& conditionColumns,
                                                                    const TypeVector& conditionTypes,
                                                                    const CellVector& conditionValues,
                                                                    const std::string& keyColumn,
                                                                    bool encryptKeyColumn);
    // Reads fail with -1, appending nothing, when a stored value is not an
    // enciphered form.
    static int getRecordWithEncryption(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                       const std::string& key, const TypeVector& types, CellVector& cells,
                                       bool encryptKeyColumn);
    static int getAllRecordsFromTableWithEncryption(sqlite3* db, const std::string& table, const TypeVector& types,
                                                    int& rowCount, CellVector& cells, bool encryptKeyColumn);
    // The condition value is always compared in its enciphered form.
    static int getRecordsFromTableOnQualificationWithEncryption(sqlite3* db, const std::string& table,
                                                                const std::string& column, db_datatype type,
                                                                const CellValue& value, const TypeVector& types,
                                                                int& rowCount, CellVector& cells,
                                                                bool encryptKeyColumn);
    static int getColumnValuesFromTableOnQualificationsWithEncryption(
        sqlite3* db, const std::string& table, const NameVector& conditionColumns, const TypeVector& conditionTypes,
        const CellVector& conditionValues, const NameVector& wantedColumns, const TypeVector& wantedTypes,
        int& rowCount, CellVector& cells, const std::string& keyColumn, bool encryptKeyColumn);

private:
    static std::string _EncryptKey;
    static std::string _EncryptIV;
};

}  // namespace rz
