/*
 * Wraps the plain record operations so that values are stored as enciphered text and come back in
 * the caller's types. Writes build a second set of cells with encipher and pass that on with
 * matching types. Reads ask for text in the enciphered columns, run decipherRows over the result
 * and append the cells to the caller's vector only when all of them succeeded. An IsPlain
 * predicate decides which positions skip the cipher, and writer and reader must agree on it
 * through the same encryptKeyColumn value. OwnedCells holds the temporary cells in both
 * directions.
 */
#include <functional>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

namespace rz {
namespace {

// Cells made for one call, released on every path unless handed over.
struct OwnedCells {
    // Raw pointers owned by this struct until handOver passes them on.
    CellVector cells;
    TypeVector types;

    OwnedCells() = default;
    // A copy would hold the same pointers, and both destructors would release them.
    OwnedCells(const OwnedCells&) = delete;
    OwnedCells& operator=(const OwnedCells&) = delete;
    ~OwnedCells() { RZDatabaseUtils::clearCellValueVector(cells); }

    // Moves the cells to the end of `out`.
    void handOver(CellVector& out) {
        out.insert(out.end(), cells.begin(), cells.end());
        // Without this the destructor would release cells that `out` now holds.
        cells.clear();
    }
};

using IsPlain = std::function<bool(size_t position)>;

// The cells to write: a plain position keeps a copy of the caller's cell and
// type, every other one becomes the enciphered text of its value.
void encipher(const CellVector& cells, const TypeVector& types, const IsPlain& isPlain, OwnedCells& written) {
    // Stops at the shorter vector, so neither is indexed past its end. The update, remove and
    // column queries get here without a length check of their own.
    for (size_t i = 0; i < cells.size() && i < types.size(); ++i) {
        const bool plain = isPlain(i);
        if (!cells[i]) {
            // Left for the statement builder to refuse.
            written.cells.push_back(nullptr);
        } else if (plain) {
            // A copy, because `written` releases its cells and the original belongs to the caller.
            written.cells.push_back(new CellValue(*cells[i]));
        } else {
            // encryptValue turns a null cell into the text NULL, so in an enciphered column a null
            // is written as text and not as an SQL NULL.
            written.cells.push_back(new CellValue(CellValue::ofText(RZDatabaseUtils::encryptValue(*cells[i], types[i]))));
        }
        // Pushed for a missing cell too, so that cells and types keep the same positions.
        written.types.push_back(plain ? types[i] : DB_TEXT);
    }
}

// Conditions and set columns on the key column stay plain unless the key
// column is enciphered too.
IsPlain keyColumnIsPlain(const NameVector& columns, const std::string& keyColumn, bool encryptKeyColumn) {
    // Captures both names by reference, so the predicate must not outlive the column list and key
    // column it was made from. A position past the end of the list counts as enciphered.
    return [&columns, &keyColumn, encryptKeyColumn](size_t i) {
        return !encryptKeyColumn && i < columns.size() && columns[i] == keyColumn;
    };
}

// Works on positions in a flat run of rows: with three columns, positions 0, 3 and 6 are plain.
// The test for zero columns comes before the remainder, which would otherwise divide by zero.
IsPlain firstColumnIsPlain(size_t columns, bool encryptKeyColumn) {
    return [columns, encryptKeyColumn](size_t i) { return !encryptKeyColumn && columns > 0 && i % columns == 0; };
}

// The types to read with: the caller's for plain columns, text for the others.
TypeVector readingTypes(const TypeVector& types, const IsPlain& isPlain) {
    TypeVector reading;
    for (size_t i = 0; i < types.size(); ++i) reading.push_back(isPlain(i) ? types[i] : DB_TEXT);
    return reading;
}

// The caller's cells from the cells read: plain columns are copied, the
// others deciphered with the caller's type of their column. -1 when the read
// does not fill whole rows or a stored text is not an enciphered form.
int decipherRows(const CellVector& read, const TypeVector& types, const IsPlain& isPlain, OwnedCells& result) {
    // Without types there is no row length to divide by, so only an empty read passes. Otherwise
    // seven cells for three types are refused, while six make two rows.
    if (types.empty() ? !read.empty() : read.size() % types.size() != 0) return DB_FAILED;
    for (size_t i = 0; i < read.size(); ++i) {
        // The predicate gets the column and not the flat position. With three types, cell 4 is
        // column 1; keyColumnIsPlain knows only positions within one row and would treat any later
        // row as fully enciphered.
        const size_t column = i % types.size();
        auto* cell = new CellValue();
        // Stored in `result` before it is filled, so a failure below still gets it released.
        result.cells.push_back(cell);
        if (isPlain(column) || read[i]->isNull) {
            *cell = *read[i];
        } else if (!read[i]->textValue || !RZDatabaseUtils::decryptValue(read[i]->textValue, *cell, types[column])) {
            return DB_FAILED;
        }
    }
    return DB_OK;
}

}  // namespace

int RZDatabaseUtils::insertRecordWithEncryption(sqlite3* db, const std::string& table, const CellVector& cells,
                                                const TypeVector& types, bool encryptKeyColumn) {
    // Must run on the caller's cells: once enciphered, the values are all text and a wrong type no
    // longer shows.
    if (const int check = checkDataType(cells, types); check != DB_OK) return check;
    OwnedCells written;
    // The whole vector is one row here, so at most position 0 stays plain.
    encipher(cells, types, firstColumnIsPlain(cells.size(), encryptKeyColumn), written);
    return insertRecord(db, table, written.cells, written.types);
}

int RZDatabaseUtils::bulkInsertRecordWithEncryption(sqlite3* db, const std::string& table, const CellVector& cells,
                                                    const TypeVector& rowTypes, bool encryptKeyColumn) {
    if (const int check = bulkCheckDataType(cells, rowTypes); check != DB_OK) return check;
    OwnedCells written;
    TypeVector allTypes;
    // encipher wants one type per cell, so the row's types are repeated: six cells with types A,
    // B, C give A, B, C, A, B, C. If `rowTypes` is empty the check above has let through only an
    // empty `cells`, and the remainder is never taken.
    for (size_t i = 0; i < cells.size(); ++i) allTypes.push_back(rowTypes[i % rowTypes.size()]);
    encipher(cells, allTypes, firstColumnIsPlain(rowTypes.size(), encryptKeyColumn), written);
    // Every row has the same plain and enciphered columns: the first row's
    // types are those of all.
    written.types.resize(rowTypes.size());
    return bulkInsertRecord(db, table, written.cells, written.types);
}

int RZDatabaseUtils::insertRecordWithColNameWithEncryption(sqlite3* db, const std::string& table,
                                                           const NameVector& columns, const CellVector& cells,
                                                           const TypeVector& types) {
    if (const int check = checkDataType(cells, types); check != DB_OK) return check;
    OwnedCells written;
    // No column is exempt, not even the key column, so there is no encryptKeyColumn flag. Rows
    // written here correspond to encryptKeyColumn being true in the other methods.
    encipher(cells, types, [](size_t) { return false; }, written);
    return insertRecordWithColName(db, table, columns, written.cells, written.types);
}

int RZDatabaseUtils::updateRecordInTableOnQualificationsWithEncryption(
    sqlite3* db, const std::string& table, const NameVector& conditionColumns, const TypeVector& conditionTypes,
    const CellVector& conditionValues, const NameVector& setColumns, const TypeVector& setTypes,
    const CellVector& setValues, const std::string& keyColumn, bool encryptKeyColumn) {
    // Conditions are compared in their stored form, so they go through the same cipher as the
    // values. Each list has its own predicate because the key column may stand at a different
    // place in each, or be absent.
    OwnedCells conditions, values;
    encipher(conditionValues, conditionTypes, keyColumnIsPlain(conditionColumns, keyColumn, encryptKeyColumn),
             conditions);
    encipher(setValues, setTypes, keyColumnIsPlain(setColumns, keyColumn, encryptKeyColumn), values);
    return updateRecordInTableOnQualifications(db, table, conditionColumns, conditions.types, conditions.cells,
                                               setColumns, values.types, values.cells);
}

int RZDatabaseUtils::removeRecordsFromTableOnQualificationsWithEncryption(sqlite3* db, const std::string& table,
                                                                          const NameVector& conditionColumns,
                                                                          const TypeVector& conditionTypes,
                                                                          const CellVector& conditionValues,
                                                                          const std::string& keyColumn,
                                                                          bool encryptKeyColumn) {
    OwnedCells conditions;
    encipher(conditionValues, conditionTypes, keyColumnIsPlain(conditionColumns, keyColumn, encryptKeyColumn),
             conditions);
    return removeRecordsFromTableOnQualifications(db, table, conditionColumns, conditions.types, conditions.cells);
}

// Looks the row up by the stored form of the key, then returns the caller's own `key` as text in
// the first column, whatever types[0] says. New cells are added after those already in `cells`.
int RZDatabaseUtils::getRecordWithEncryption(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                             const std::string& key, const TypeVector& types, CellVector& cells,
                                             bool encryptKeyColumn) {
    OwnedCells read, found;
    const int result = getRecord(db, table, keyColumn, encryptKeyColumn ? encryptKey(key) : key,
                                 readingTypes(types, firstColumnIsPlain(types.size(), encryptKeyColumn)), read.cells);
    if (result != DB_OK) return result;
    if (read.cells.empty()) return DB_NO_ROW;
    // The key column is handed back as the plain key, enciphered or not.
    const IsPlain keyColumnCopied = firstColumnIsPlain(types.size(), false);
    // The first column is copied undeciphered even when it is stored enciphered, since the loop
    // below replaces it anyway.
    if (decipherRows(read.cells, types, keyColumnCopied, found) != DB_OK) return DB_FAILED;
    // Steps from row to row, to cells 0 and 3 for two rows of three. The step cannot be zero: with
    // empty `types`, decipherRows has already refused the non-empty read.
    for (size_t first = 0; first < found.cells.size(); first += types.size()) {
        *found.cells[first] = CellValue::ofText(key);
    }
    found.handOver(cells);
    return DB_OK;
}

int RZDatabaseUtils::getAllRecordsFromTableWithEncryption(sqlite3* db, const std::string& table,
                                                          const TypeVector& types, int& rowCount, CellVector& cells,
                                                          bool encryptKeyColumn) {
    const IsPlain isPlain = firstColumnIsPlain(types.size(), encryptKeyColumn);
    OwnedCells read, deciphered;
    const int result = getAllRecordsFromTable(db, table, readingTypes(types, isPlain), rowCount, read.cells);
    if (result != DB_OK) return result;
    // `rowCount` comes from the read above, so a failure here can leave it set although no cells
    // are added.
    if (decipherRows(read.cells, types, isPlain, deciphered) != DB_OK) return DB_FAILED;
    deciphered.handOver(cells);
    return DB_OK;
}

int RZDatabaseUtils::getRecordsFromTableOnQualificationWithEncryption(sqlite3* db, const std::string& table,
                                                                      const std::string& column, db_datatype type,
                                                                      const CellValue& value,
                                                                      const TypeVector& types, int& rowCount,
                                                                      CellVector& cells, bool encryptKeyColumn) {
    const IsPlain isPlain = firstColumnIsPlain(types.size(), encryptKeyColumn);
    // Enciphered whatever encryptKeyColumn says; that flag only governs how the first column is
    // read back.
    const CellValue condition = CellValue::ofText(encryptValue(value, type));
    OwnedCells read, deciphered;
    const int result = getRecordsFromTableOnQualification(db, table, column, DB_TEXT, condition,
                                                          readingTypes(types, isPlain), rowCount, read.cells);
    if (result != DB_OK) return result;
    if (decipherRows(read.cells, types, isPlain, deciphered) != DB_OK) return DB_FAILED;
    deciphered.handOver(cells);
    return DB_OK;
}

int RZDatabaseUtils::getColumnValuesFromTableOnQualificationsWithEncryption(
    sqlite3* db, const std::string& table, const NameVector& conditionColumns, const TypeVector& conditionTypes,
    const CellVector& conditionValues, const NameVector& wantedColumns, const TypeVector& wantedTypes, int& rowCount,
    CellVector& cells, const std::string& keyColumn, bool encryptKeyColumn) {
    OwnedCells conditions, read, deciphered;
    encipher(conditionValues, conditionTypes, keyColumnIsPlain(conditionColumns, keyColumn, encryptKeyColumn),
             conditions);
    // Plain columns are found by name here, since the wanted columns can come in any order and
    // need not include the key column.
    const IsPlain wantedIsPlain = keyColumnIsPlain(wantedColumns, keyColumn, encryptKeyColumn);
    const int result = getColumnValuesFromTableOnQualifications(db, table, conditionColumns, conditions.types,
                                                                conditions.cells, wantedColumns,
                                                                readingTypes(wantedTypes, wantedIsPlain), rowCount,
                                                                read.cells);
    if (result != DB_OK) return result;
    if (decipherRows(read.cells, wantedTypes, wantedIsPlain, deciphered) != DB_OK) return DB_FAILED;
    deciphered.handOver(cells);
    return DB_OK;
}

}  // namespace rz
