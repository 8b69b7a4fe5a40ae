/*
 * Reads and writes single cells found by a key column, and draws random keys that a table does not
 * hold yet. The typed getters pass a fresh CellValue to getAttributeValue and then test whether
 * the field they need was filled. The typed setters wrap their value in a CellValue and go through
 * setAttributeValue. When a getter returns anything but DB_OK, the caller's value is left as it
 * was.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "RZFramework/RZLibrary/ext/database/PreparedStatement.h"
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "RZFramework/RZLibrary/ext/database/SqlStatements.h"
#include "RZFramework/RZLibrary/ext/database/StatementRunner.h"

namespace rz {
namespace {

// Fresh keys drawn before generate32BitKey gives up on a crowded table.
constexpr int kKeyAttempts = 16;

}  // namespace

// Eight upper-case hexadecimal digits mixed from three values of rand() and
// the current time in seconds.
std::string RZDatabaseUtils::generate32BitKey() {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%lld", static_cast<long long>(std::time(nullptr)));
    uint32_t hash = 0;
    // Unsigned arithmetic wraps on overflow, so a large rand() result does no harm here. Draws of
    // 1, 2 and 3 give (1 * 37 + 2) * 37 + 3 = 1446 before the digits of the time are mixed in.
    for (int i = 0; i < 3; ++i) hash = hash * 37 + static_cast<uint32_t>(std::rand());
    for (const char* c = seconds; *c; ++c) hash = hash * 37 + static_cast<uint32_t>(static_cast<unsigned char>(*c));
    // The precision pads with zeros, so a hash of 1446 would print as 000005A6. Eight digits and
    // the terminator fill the nine bytes exactly.
    char key[9];
    std::snprintf(key, sizeof key, "%.8X", hash);
    return key;
}

// Takes one step of the query and fills the one field of `cell` that matches what sqlite holds. A
// missing row gives DB_NO_ROW and an SQL NULL gives DB_VALUE_IS_NULL, both without touching
// `cell`.
int RZDatabaseUtils::getAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                       const std::string& valueColumn, const std::string& key, CellValue& cell) {
    sql::PreparedStatement statement(db, sql::bound(sql::getAttribute, table, keyColumn, valueColumn, key));
    if (!statement.ready()) return DB_FAILED;
    const int step = statement.step();
    if (step == SQLITE_DONE) return DB_NO_ROW;
    if (step != SQLITE_ROW || sqlite3_column_count(statement.get()) != 1) return DB_FAILED;
    sqlite3_stmt* row = statement.get();
    // The type of the stored value decides, not one the caller expects, so the typed getters have
    // to check the field afterwards.
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER: cell.intValue = sqlite3_column_int(row, 0); return DB_OK;
        case SQLITE_FLOAT: cell.doubleValue = sqlite3_column_double(row, 0); return DB_OK;
        case SQLITE_NULL: return DB_VALUE_IS_NULL;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            // The length is asked for after sqlite3_column_text, which may convert the value and
            // so change its byte count. The pointer lasts only as long as the statement stays on
            // this row.
            cell.setOwnedText({text, static_cast<size_t>(sqlite3_column_bytes(row, 0))});
            return DB_OK;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
            cell.setOwnedBlob({bytes, static_cast<size_t>(sqlite3_column_bytes(row, 0))});
            return DB_OK;
        }
        default: return DB_FAILED;
    }
}

int RZDatabaseUtils::getIntAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                          const std::string& valueColumn, const std::string& key, int& value) {
    CellValue cell;
    const int result = getAttributeValue(db, table, keyColumn, valueColumn, key, cell);
    if (result != DB_OK) return result;
    // Read, but not an integer.
    if (cell.intValue == INT_MIN) return DB_TYPE_MISMATCH;
    value = cell.intValue;
    return DB_OK;
}

// Appends to `value` instead of replacing it, so pass an empty string to get the stored text
// alone. A value that is not text gives DB_FAILED, where the integer getter gives
// DB_TYPE_MISMATCH.
int RZDatabaseUtils::getTextAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                           const std::string& valueColumn, const std::string& key,
                                           std::string& value) {
    CellValue cell;
    const int result = getAttributeValue(db, table, keyColumn, valueColumn, key, cell);
    if (result != DB_OK) return result;
    if (!cell.textValue) return DB_FAILED;
    value += cell.textValue;
    return DB_OK;
}

int RZDatabaseUtils::setAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                       const std::string& valueColumn, const std::string& key,
                                       const CellValue& cell) {
    return sql::runSimple(db, sql::bound(sql::setAttribute, table, keyColumn, valueColumn, key, cell));
}

int RZDatabaseUtils::setIntAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                          const std::string& valueColumn, const std::string& key, int value) {
    return setAttributeValue(db, table, keyColumn, valueColumn, key, CellValue::ofInt(value));
}

int RZDatabaseUtils::setTextAttributeValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                           const std::string& valueColumn, const std::string& key,
                                           const std::string& value) {
    return setAttributeValue(db, table, keyColumn, valueColumn, key, CellValue::ofText(value));
}

int RZDatabaseUtils::generate32BitKey(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                      std::string& key) {
    // INSERT OR REPLACE would overwrite the row that already holds a key, so
    // a key is handed out only once the table is known not to hold it.
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
        // The seconds rarely change between attempts, so a new candidate depends on rand() having
        // moved on.
        const std::string candidate = generate32BitKey();
        int count = 0;
        // A failed count ends the search at once, since without it nothing is known about the
        // candidate.
        if (getCountFromTableOnQualification(db, table, keyColumn, DB_TEXT, CellValue::ofText(candidate), false,
                                             count) != DB_OK) {
            return DB_FAILED;
        }
        if (count == 0) {
            key = candidate;
            return DB_OK;
        }
    }
    return DB_FAILED;
}

}  // namespace rz
