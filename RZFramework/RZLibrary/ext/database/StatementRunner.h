#pragma once

#include <sqlite3.h>

#include <vector>

#include "RZFramework/RZLibrary/ext/database/SqlText.h"

namespace rz::sql {

// A statement shape in its bound form, ready to run.
template <class Shape, class... Args>
SqlText bound(Shape shape, const Args&... args) {
    SqlText text(SqlText::Values::Bound);
    shape(text, args...);
    return text;
}

// Runs a statement that returns no rows: 0 when it ran to completion, else -1.
int runSimple(sqlite3* db, const SqlText& sql);

// Runs a query and appends one cell per type and row; `columnIndexes`, when
// given, picks the column read for each type. On -3 only the cells this call
// appended are released.
int runQuery(sqlite3* db, const SqlText& sql, const std::vector<int>* columnIndexes, const TypeVector& types,
             int& rowCount, CellVector& cells);

}  // namespace rz::sql
