#pragma once

#include <sqlite3.h>

// One transaction on the save database, rolled back unless committed: a
// group of writes lands whole or not at all, also when the process is killed
// or a write fails half way.
class SaveTransaction {
public:
    explicit SaveTransaction(sqlite3* db);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    bool begun() const { return m_begun; }
    // The database helper's code of the commit; a commit that fails is
    // rolled back.
    int commit();

private:
    void rollback();

    sqlite3* m_db;
    bool m_begun = false;
};
