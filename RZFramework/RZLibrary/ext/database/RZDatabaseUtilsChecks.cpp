/*
 * Checks cells against column types before they are written, and releases the cells of a vector.
 */
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

namespace rz {

int RZDatabaseUtils::checkCellValueType(const CellValue& cell, db_datatype type) {
    // Null fits every type, and a DB_NULL column takes any cell. The cases below look for the
    // marker of an unfilled field: INT_MIN, DBL_MIN or a null pointer.
    if (type == DB_NULL || cell.isNull) return DB_OK;
    switch (type) {
        case DB_INTEGER: return cell.intValue == INT_MIN ? DB_TYPE_MISMATCH : DB_OK;
        case DB_FLOAT: return cell.doubleValue == DBL_MIN ? DB_TYPE_MISMATCH : DB_OK;
        case DB_TEXT: return cell.textValue ? DB_OK : DB_TYPE_MISMATCH;
        case DB_BLOB: return cell.blobValue ? DB_OK : DB_TYPE_MISMATCH;
        default: return DB_OK;
    }
}

int RZDatabaseUtils::checkDataType(const CellVector& cells, const TypeVector& types) {
    if (cells.size() != types.size()) return DB_TYPE_MISMATCH;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) return DB_TYPE_MISMATCH;
        if (const int result = checkCellValueType(*cells[i], types[i]); result != DB_OK) return result;
    }
    return DB_OK;
}

// Cells lie row after row, so with three types cell 4 is checked against type 1. Empty `rowTypes`
// must be handled first, because the remainder would divide by zero.
int RZDatabaseUtils::bulkCheckDataType(const CellVector& cells, const TypeVector& rowTypes) {
    if (rowTypes.empty()) return cells.empty() ? DB_OK : DB_TYPE_MISMATCH;
    if (cells.size() % rowTypes.size() != 0) return DB_TYPE_MISMATCH;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) return DB_TYPE_MISMATCH;
        const int result = checkCellValueType(*cells[i], rowTypes[i % rowTypes.size()]);
        if (result != DB_OK) return result;
    }
    return DB_OK;
}

void RZDatabaseUtils::clearCellValueVector(CellVector& cells) { releaseCellsFrom(cells, 0); }

}  // namespace rz
