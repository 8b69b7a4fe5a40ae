/*
 * Prepares a statement and binds its values in one go, so that the object holds either a fully
 * bound statement or none. Callers must check ready() before stepping; a failure at any point
 * leaves the pointer null.
 */
#include "RZFramework/RZLibrary/ext/database/PreparedStatement.h"

namespace rz::sql {

PreparedStatement::PreparedStatement(sqlite3* db, const SqlText& sql) {
    if (!db || !sql.usable()) return;
    if (sqlite3_prepare_v2(db, sql.text().c_str(), -1, &m_statement, nullptr) != SQLITE_OK || !bindAll(sql)) {
        // Also reached when preparing failed and the pointer is null, which SQLite accepts as a
        // no-op, as it does in the destructor.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(m_statement); }

bool PreparedStatement::bindAll(const SqlText& sql) {
    // Text without any statement in it prepares to nothing.
    if (!m_statement) return false;
    const auto& bindings = sql.bindings();
    // SQLite would treat an unbound parameter as NULL without an error, so a differing count is
    // refused here.
    if (static_cast<size_t>(sqlite3_bind_parameter_count(m_statement)) != bindings.size()) return false;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding& value = bindings[i];
        // SQLite numbers parameters from 1: bindings[0] goes to parameter 1.
        const int index = static_cast<int>(i) + 1;
        int result = SQLITE_OK;
        switch (value.kind) {
            case Binding::Kind::Null: result = sqlite3_bind_null(m_statement, index); break;
            case Binding::Kind::Integer: result = sqlite3_bind_int64(m_statement, index, value.integer); break;
            case Binding::Kind::Real: result = sqlite3_bind_double(m_statement, index, value.real); break;
            case Binding::Kind::Text:
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the SqlText may be gone before
                // the statement is stepped.
                result = sqlite3_bind_text(m_statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                                           SQLITE_TRANSIENT);
                break;
            case Binding::Kind::Blob:
                result = sqlite3_bind_blob(m_statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                                           SQLITE_TRANSIENT);
                break;
        }
        if (result != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace rz::sql
