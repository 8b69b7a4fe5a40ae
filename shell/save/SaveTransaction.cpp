/*
 * Runs one SQLite transaction from constructor to commit() or destructor, with m_begun telling
 * whether there is still one to end.
 */
#include "shell/save/SaveTransaction.h"

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

using rz::RZDatabaseUtils;

SaveTransaction::SaveTransaction(sqlite3* db) : m_db(db) {
    // BEGIN fails inside an open transaction; m_begun then stays false, so the destructor leaves
    // that outer one alone.
    m_begun = RZDatabaseUtils::executeSimpleSQL(m_db, "BEGIN TRANSACTION;") == rz::DB_OK;
}

SaveTransaction::~SaveTransaction() {
    if (m_begun) rollback();
}

int SaveTransaction::commit() {
    if (!m_begun) return rz::DB_FAILED;
    const int result = RZDatabaseUtils::executeSimpleSQL(m_db, "COMMIT;");
    if (result != rz::DB_OK) {
        rollback();
        return result;
    }
    m_begun = false;
    return rz::DB_OK;
}

void SaveTransaction::rollback() {
    m_begun = false;
    // A failed commit may already have ended the transaction.
    if (!sqlite3_get_autocommit(m_db)) RZDatabaseUtils::executeSimpleSQL(m_db, "ROLLBACK;");
}
