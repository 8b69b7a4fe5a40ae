// The heart ledger read from a writable folder: hearts, hearts owed and the
// prices of what the locks and flags say was bought, and the database's
// integrity check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/UserDefaults.h"
#include "tests/host/SaveLedger.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

void execute(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SaveLedger, TheTotalIsTheHeartsTheHeartsOwedAndThePricesOfWhatWasBought) {
    testsupport::TempDir dir;
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string before = defaults.filePath();
    defaults.reload(dir.file("UserDefault.xml"));
    defaults.setIntegerForKey("heart", 4);
    defaults.setIntegerForKey("heartOwed", 2);
    defaults.setBoolForKey("C003unlock", true);   // a chair, 3 hearts
    defaults.setBoolForKey("T001unlock", true);   // the free table cloth
    defaults.setBoolForKey("C004unlock", false);
    defaults.flush();
    defaults.reload(before);
    // The crown C002 shares its key with a chair; its lock is the dress-up item's.
    execute(dir.file("data.db"),
            "CREATE TABLE misc (MiscKey TEXT PRIMARY KEY, MiscVal TEXT);"
            "INSERT INTO misc VALUES ('lock_acc_000', '0'), ('lock_acc_009', '0'), ('lock_hair_001', '1'),"
            " ('lock_crown_001', '0'), ('p_hair', '0'), ('plate1', '0');");

    const Ledger ledger = readLedger(dir.path());
    EXPECT_EQ(ledger.hearts, 4);
    EXPECT_EQ(ledger.owed, 2);
    EXPECT_EQ(ledger.bought, (std::vector<std::string>{"C003", "A001", "C002"}));
    EXPECT_EQ(ledger.spent, 3 + 2 + 3);
    EXPECT_EQ(ledger.total(), 14);
    EXPECT_FALSE(ledger.purchaseNote);
    EXPECT_EQ(ledger.integrity, "ok");
}

TEST(SaveLedger, ANewGameHoldsTenAndADamagedOrMissingDatabaseFailsItsCheck) {
    testsupport::TempDir dir;
    const Ledger fresh = readLedger(dir.path());
    EXPECT_EQ(fresh.total(), kStartingHearts);
    EXPECT_NE(fresh.integrity, "ok");

    execute(dir.file("data.db"), "CREATE TABLE misc (MiscKey TEXT, MiscVal TEXT); INSERT INTO misc VALUES ('a', 'b');");
    std::string bytes = testsupport::readFile(dir.file("data.db"));
    ASSERT_GT(bytes.size(), 1024u);
    for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';  // the page contents, not the header
    testsupport::writeFile(dir.file("data.db"), bytes);
    EXPECT_NE(readLedger(dir.path()).integrity, "ok");
}

}  // namespace
