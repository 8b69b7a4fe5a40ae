#pragma once

#include <string>
#include <vector>

namespace rz {

struct CellValue;

// The kind of value expected in a column; the values are SQLite's
// fundamental type codes. Any int may be stored: values outside 1 to 5 pass
// every check.
enum db_datatype : int {
    DB_INTEGER = 1,
    DB_FLOAT = 2,
    DB_TEXT = 3,
    DB_BLOB = 4,
    DB_NULL = 5,
};

// Result codes of every database operation.
enum DBResult : int {
    DB_OK = 0,
    DB_FAILED = -1,          // the SQL could not run, or the value is not of the kind asked for
    DB_VALUE_IS_NULL = -2,   // a single-value read found SQL NULL
    DB_TYPE_MISMATCH = -3,   // cells and types do not fit together
    DB_NO_ROW = -4,          // no row matched
};

// Rows travel flat: the cell of row r and column c is at r * columns + c,
// with one type per column beside them.
using CellVector = std::vector<CellValue*>;
using TypeVector = std::vector<db_datatype>;
using NameVector = std::vector<std::string>;

}  // namespace rz
