#pragma once

#include <sqlite3.h>

#include "RZFramework/RZLibrary/ext/database/SqlText.h"

namespace rz::sql {

// One statement prepared from a SqlText with its values bound, finalized
// when it goes. A statement whose text is unusable is never prepared.
class PreparedStatement {
public:
    PreparedStatement(sqlite3* db, const SqlText& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    bool ready() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }
    int step() { return sqlite3_step(m_statement); }

private:
    bool bindAll(const SqlText& sql);

    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace rz::sql
