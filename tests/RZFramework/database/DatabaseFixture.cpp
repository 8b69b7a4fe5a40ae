/*
 * Gives each database test its own file-backed SQLite connection, plus literal rows to pass to the
 * helpers. The connection opens before the test body and closes after it, and a reopen in between
 * makes later reads go through a new connection to the same file.
 */
#include "tests/RZFramework/database/DatabaseFixture.h"

#include "RZFramework/RZLibrary/crypto/CipherDefaults.h"

namespace dbtest {

Row::Row(std::initializer_list<rz::CellValue> cells) : m_cells(cells) {
    // Addresses are taken only once m_cells is filled, because growth of that vector would move
    // the cells and leave these pointers dangling.
    for (auto& cell : m_cells) m_pointers.push_back(&cell);
}

void DatabaseTest::SetUp() { open(); }

void DatabaseTest::TearDown() {
    close();
    // The key and vector are static state shared by all tests, so a test that changed them must
    // not affect the next.
    rz::RZDatabaseUtils::setEncryptKeyAndIV(rz::cipher_defaults::kDatabaseKey, rz::cipher_defaults::kDatabaseIV);
}

void DatabaseTest::open() {
    ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                              nullptr),
              SQLITE_OK);
}

void DatabaseTest::close() {
    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is still open, which
    // exposes leaked statements.
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left unfinalized";
    db = nullptr;
}

void DatabaseTest::reopen() {
    close();
    open();
}

void DatabaseTest::exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

std::string DatabaseTest::scalar(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    std::string result = "<no row>";
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        result = text ? std::string(reinterpret_cast<const char*>(text),
                                    static_cast<size_t>(sqlite3_column_bytes(statement, 0)))
                      : "<null>";
    }
    sqlite3_finalize(statement);
    return result;
}

}  // namespace dbtest
