/*
 * Runs the RZDatabaseUtils helpers against a live SQLite connection named db, which the fixture
 * provides together with a fresh guest table keyed by GuestKey. A test calls a helper, checks its
 * return code, then looks at the stored state, often with plain SQL through scalar so that one
 * helper is not vouched for by another. The codes seen here are 0 for success, -1 for a refused or
 * failed statement, -3 for cells, types or columns that do not fit together, and -4 for a query
 * without rows. Reads append cells to a vector that the caller releases, so a test that reuses a
 * vector clears it between queries.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "engine/base/Log.h"
#include "tests/RZFramework/database/DatabaseFixture.h"

namespace {

using dbtest::ReadCells;
using dbtest::Row;
using rz::CellValue;
using rz::RZDatabaseUtils;

// Runs parallel to the columns of guest as SetUp creates them. Full-row inserts and SELECT * reads
// match cells to columns by position, so a change to the column order has to be made here too.
const rz::TypeVector kGuestTypes{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_TEXT};

// Gives the tests an open database holding an empty guest table, plus shorthands to fill and count
// it.
class TableOperations : public dbtest::DatabaseTest {
protected:
    // The base set-up runs first because createTable already needs db. A fatal failure here makes
    // GoogleTest skip the test body, so no test works on a missing table.
    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_EQ(RZDatabaseUtils::createTable(db, "guest", {"GuestKey", "Chair", "Wish"}, {"TEXT", "INTEGER", "TEXT"},
                                               "GuestKey"),
                  0);
    }
    // The assertion leaves just this helper when it fails; the calling test is marked failed but
    // goes on. Inserting goes through insertRecord, so a second guest with the same key replaces
    // the first instead of failing.
    void insertGuest(const char* key, int chair, const char* wish) {
        ASSERT_EQ(RZDatabaseUtils::insertRecord(
                      db, "guest", Row{CellValue::ofText(key), CellValue::ofInt(chair), CellValue::ofText(wish)},
                      kGuestTypes),
                  0);
    }
    // The result is text, which is why counts are compared with strings such as "1".
    std::string guestCount() { return scalar("SELECT COUNT(*) FROM guest"); }
};

// Every SQL value type written, the connection closed, and read back.
TEST_F(TableOperations, EveryColumnTypeRoundTripsThroughTheFile) {
    // One column per kind of value, and a last one that is left NULL. The key column is called k,
    // and the later lookup relies on that name.
    ASSERT_EQ(RZDatabaseUtils::createTable(db, "kinds", {"k", "i", "d", "t", "b", "n"},
                                           {"TEXT", "INTEGER", "REAL", "TEXT", "BLOB", "TEXT"}, "k"),
              0);
    // The length has to be given: the data starts with a zero byte, so a constructor that looks
    // for the terminator would produce an empty string. The 8 bytes are 00, 01, ff, the quote, 00
    // and the three letters.
    const std::string blob("\0\x01\xff'\0end", 8);
    const rz::TypeVector types{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_FLOAT, rz::DB_TEXT, rz::DB_BLOB, rz::DB_TEXT};
    // The values are picked to break careless handling: quotes in the key and in a text, a
    // two-byte UTF-8 character, and an integer one above INT_MIN, the number a NULL cell carries.
    ASSERT_EQ(RZDatabaseUtils::insertRecord(db, "kinds",
                                            Row{CellValue::ofText("row'1"), CellValue::ofInt(-2147483647),
                                                CellValue::ofDouble(0.1234567890123), CellValue::ofText("caf\xc3\xa9 'x'"),
                                                CellValue::ofBlob(blob), CellValue::ofNull()},
                                            types),
              0);
    reopen();
    // typeof reports the storage class SQLite kept for a value. Joining the five answers in one
    // string shows at once if a number or the blob had been stored as text.
    EXPECT_EQ(scalar("SELECT typeof(i) || typeof(d) || typeof(t) || typeof(b) || typeof(n) FROM kinds"),
              "integerrealtextblobnull");

    ReadCells cells;
    ASSERT_EQ(RZDatabaseUtils::getRecord(db, "kinds", "k", "row'1", types, cells.cells), 0);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_STREQ(cells[0].textValue, "row'1");
    EXPECT_EQ(cells[1].intValue, -2147483647);
    // Exact equality is meant here. SQLite stores a REAL as an 8-byte double, so the bound value
    // returns bit for bit, while a detour through shortened decimal text would change it.
    EXPECT_EQ(cells[2].doubleValue, 0.1234567890123) << "a bound double keeps every digit";
    EXPECT_STREQ(cells[3].textValue, "caf\xc3\xa9 'x'");
    EXPECT_EQ(cells[4].blobBytes(), blob) << "the same bytes come back";
    // A blob cell leaves its text pointer null, so code that handles cells must look at the kind
    // of value before it reads textValue.
    EXPECT_EQ(cells[4].textValue, nullptr);
    EXPECT_TRUE(cells[5].isNull);
    // SQLite's own column pointers stop being valid once the statement moves on or is finalized.
    // Cells that outlive the query therefore need buffers of their own, and these flags say they
    // have them.
    EXPECT_TRUE(cells[0].ownsBuffers && cells[3].ownsBuffers && cells[4].ownsBuffers);
    // The cell read back can be written again as it is.
    EXPECT_EQ(RZDatabaseUtils::insertRecord(db, "kinds", cells.cells, types), 0);
}

// What SQLite is asked to prepare holds placeholders, never the values.
TEST_F(TableOperations, ValuesAreBoundNotSpliced) {
    // Collects the statement texts in the order in which they start to run.
    std::vector<std::string> prepared;
    // The callback is a plain C function pointer, so the lambda may capture nothing and receives
    // the vector through the context argument, the last one passed to sqlite3_trace_v2.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            // sqlite3_sql returns the text as it was prepared, with its question marks. The
            // expanded form would show the bound values and defeat the comparison below.
            static_cast<std::vector<std::string>*>(context)->push_back(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        },
        &prepared);
    // Pasted into a quoted literal, this would end the literal and drop the table. Bound as a
    // parameter it is just an odd key, and the calls below find, change and delete the row by it.
    const std::string hostile = "x'); DROP TABLE guest; --";
    insertGuest(hostile.c_str(), 1, "it's");
    ReadCells cells;
    ASSERT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", hostile, kGuestTypes, cells.cells), 0);
    EXPECT_STREQ(cells[2].textValue, "it's");
    EXPECT_EQ(RZDatabaseUtils::setTextAttributeValue(db, "guest", "GuestKey", "Wish", hostile, "tea"), 0);
    EXPECT_EQ(RZDatabaseUtils::removeRecord(db, "guest", "GuestKey", hostile), 0);
    // Tracing ends before guestCount runs, otherwise its SELECT would join the list. It also keeps
    // the callback from being used after the local vector is gone.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    // The comparison is by exact text, including the double spaces and the closing semicolons, and
    // in call order: insert, read, set one attribute, delete. A change in how the helpers build
    // their SQL has to be repeated here.
    const std::vector<std::string> expected{
        "INSERT OR REPLACE INTO guest VALUES  ( ?, ?, ? );",
        "SELECT * FROM guest WHERE GuestKey = ?;",
        "INSERT OR REPLACE INTO guest ( GuestKey, Wish )  VALUES ( ?, ? );",
        "DELETE FROM guest WHERE GuestKey = ?;",
    };
    EXPECT_EQ(prepared, expected);
    EXPECT_EQ(guestCount(), "0");
}

// Puts a bad name into one position at a time, as table, column, condition column or selected
// column, with the other arguments otherwise usable in most calls. Names cannot be bound as
// parameters, so the helpers have to refuse them before they become part of the SQL text.
TEST_F(TableOperations, NamesThatAreNotPlainIdentifiersAreRefused) {
    insertGuest("K1", 1, "tea");
    const Row row{CellValue::ofText("K9"), CellValue::ofInt(1), CellValue::ofText("tea")};
    const Row one{CellValue::ofInt(1)};
    // The quoted "guest" would be valid SQL, yet it is refused as well: the rule is a plain
    // identifier, not whatever SQLite accepts. A leading digit, a space and an empty name fall
    // under the same rule.
    for (const std::string bad : {"guest; DROP TABLE guest", "guest--", "\"guest\"", "1guest", "gu est", "", "guest)"}) {
        // Adds the current name to failure messages, since the same assertions run for seven
        // names.
        SCOPED_TRACE(bad);
        ReadCells cells;
        int rows = 0, count = 0;
        std::string text;
        rz::NameVector names;
        EXPECT_EQ(RZDatabaseUtils::createTable(db, bad, {"a"}, {"TEXT"}, "a"), -1);
        EXPECT_EQ(RZDatabaseUtils::createTable(db, "other", {bad}, {"TEXT"}, "a"), -1);
        EXPECT_EQ(RZDatabaseUtils::insertRecord(db, bad, row, kGuestTypes), -1);
        EXPECT_EQ(RZDatabaseUtils::insertRecordWithColName(db, "guest", {"GuestKey", bad, "Wish"}, row, kGuestTypes), -1);
        EXPECT_EQ(RZDatabaseUtils::clearTable(db, bad), -1);
        EXPECT_EQ(RZDatabaseUtils::removeRecord(db, "guest", bad, "K1"), -1);
        EXPECT_EQ(RZDatabaseUtils::updateRecordInTableOnQualifications(db, "guest", {"Chair"}, {rz::DB_INTEGER}, one,
                                                                       {bad}, {rz::DB_INTEGER}, one),
                  -1);
        EXPECT_EQ(RZDatabaseUtils::getAllRecordsFromTable(db, bad, kGuestTypes, rows, cells.cells), -1);
        // The condition lists are empty and valid, so the refusal comes from the selected column
        // alone.
        EXPECT_EQ(RZDatabaseUtils::getColumnValuesFromTableOnQualifications(db, "guest", {}, {}, {}, {bad},
                                                                            {rz::DB_TEXT}, rows, cells.cells),
                  -1);
        EXPECT_EQ(RZDatabaseUtils::getCountFromTableOnQualification(db, "guest", bad, rz::DB_TEXT,
                                                                    CellValue::ofText("K1"), false, count),
                  -1);
        EXPECT_EQ(RZDatabaseUtils::getTextAttributeValue(db, "guest", "GuestKey", bad, "K1", text), -1);
        EXPECT_EQ(RZDatabaseUtils::getColumnNamesFromTable(db, bad, names), -1);
        // A refused read must leave the vector as it was, so that a caller has nothing to release
        // after -1.
        EXPECT_TRUE(cells.cells.empty());
    }
    EXPECT_EQ(guestCount(), "1");
    // The table name "other" is a good one; the table must still be absent because its column was
    // refused.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'other'"), "0");
}

// A column type goes into the SQL text just like a name. Words and a parenthesized size are
// accepted, while anything that could end the column definition is not.
TEST_F(TableOperations, ColumnTypeNamesMustBePlainWords) {
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "a", {"x", "y", "z"}, {"VARCHAR(20)", "INTEGER NOT NULL", "DECIMAL(10,2)"},
                                           "x"),
              0);
    // The comma stands outside parentheses and would smuggle in a second column, unlike the one in
    // DECIMAL(10,2).
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "b", {"x"}, {"TEXT, y TEXT"}, "x"), -1);
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "c", {"x"}, {"TEXT);DROP TABLE guest;--"}, "x"), -1);
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "d", {"x", "y"}, {"TEXT"}, "x"), -1) << "lists of different lengths";
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "e", {}, {}, ""), -1) << "a table needs a column";
    // The inner query sorts the names before group_concat joins them, which makes the text
    // predictable. Just a has joined guest, so the refused calls for b to e created nothing.
    EXPECT_EQ(scalar("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                     "ORDER BY name)"),
              "a,guest");
}

// For a name already in use, createTable returns 0 even when the requested columns differ. A
// caller cannot conclude from 0 that the table has the layout it asked for.
TEST_F(TableOperations, CreatingAnExistingTableChangesNothing) {
    insertGuest("K1", 1, "tea");
    EXPECT_EQ(RZDatabaseUtils::createTable(db, "guest", {"Other"}, {"INTEGER"}, "Other"), 0);
    // Starts with an entry to show that names are appended, in the column order of the table, and
    // that the vector is not cleared first.
    rz::NameVector names{"kept"};
    ASSERT_EQ(RZDatabaseUtils::getColumnNamesFromTable(db, "guest", names), 0);
    EXPECT_EQ(names, (rz::NameVector{"kept", "GuestKey", "Chair", "Wish"}));
    EXPECT_EQ(guestCount(), "1");
}

// Covers the upsert behaviour of insertRecord and the checks made on the cells: a wrong number or
// kind gives -3 and writes nothing.
TEST_F(TableOperations, InsertReplacesOnThePrimaryKeyAndChecksFirst) {
    insertGuest("K1", 1, "tea");
    insertGuest("K1", 4, "juice");
    EXPECT_EQ(scalar("SELECT Chair || Wish FROM guest"), "4juice");
    // Two cells are offered for three types.
    EXPECT_EQ(RZDatabaseUtils::insertRecord(db, "guest", Row{CellValue::ofText("K2"), CellValue::ofInt(1)}, kGuestTypes),
              -3);
    // The text "1" looks like a number and SQLite would convert it for an INTEGER column, but the
    // cell is compared with the declared type first and gives -3.
    EXPECT_EQ(RZDatabaseUtils::insertRecord(
                  db, "guest", Row{CellValue::ofText("K2"), CellValue::ofText("1"), CellValue::ofText("x")}, kGuestTypes),
              -3);
    // With column names given, the order is free and columns may be left out; cells and types
    // follow the order of the names, not that of the table.
    EXPECT_EQ(RZDatabaseUtils::insertRecordWithColName(db, "guest", {"Wish", "GuestKey"},
                                                       Row{CellValue::ofText("tea"), CellValue::ofText("K3")},
                                                       {rz::DB_TEXT, rz::DB_TEXT}),
              0);
    // Chair was not named, so it is NULL. Joining a NULL with || would make the whole result NULL,
    // hence quote, which turns it into the word NULL.
    EXPECT_EQ(scalar("SELECT quote(Chair) || Wish FROM guest WHERE GuestKey = 'K3'"), "NULLtea");
    // Two cells fit two types, but there is one column name. That mismatch gives -1, not the -3
    // used for cells against types.
    EXPECT_EQ(RZDatabaseUtils::insertRecordWithColName(db, "guest", {"Wish"}, Row{CellValue::ofText("a"), CellValue::ofText("b")},
                                                       {rz::DB_TEXT, rz::DB_TEXT}),
              -1);
    // K1 and K3 are there; none of the failed attempts left a row for K2.
    EXPECT_EQ(guestCount(), "2");
}

// insertNewRecord is the counterpart of insertRecord for callers that must not overwrite: a key
// already present gives -1 and the old row keeps its values.
TEST_F(TableOperations, ANewRecordNeverReplacesARowWithItsKey) {
    insertGuest("K1", 1, "tea");
    const Row taken{CellValue::ofText("K1"), CellValue::ofInt(4), CellValue::ofText("juice")};
    EXPECT_EQ(RZDatabaseUtils::insertNewRecord(db, "guest", taken, kGuestTypes), -1);
    EXPECT_EQ(scalar("SELECT Chair || Wish FROM guest"), "1tea");
    const Row fresh{CellValue::ofText("K2"), CellValue::ofInt(4), CellValue::ofText("juice")};
    EXPECT_EQ(RZDatabaseUtils::insertNewRecord(db, "guest", fresh, kGuestTypes), 0);
    EXPECT_EQ(RZDatabaseUtils::insertNewRecord(db, "guest", Row{CellValue::ofText("K3")}, kGuestTypes), -3);
    EXPECT_EQ(guestCount(), "2");
}

TEST_F(TableOperations, BulkInsertStopsAtTheFirstFailingRow) {
    // NOT NULL makes SQLite itself reject the third row. A NULL cell passes the type check, so a
    // failure in the middle of the batch needs a constraint like this one.
    exec("CREATE TABLE seat (k TEXT PRIMARY KEY, chair INTEGER NOT NULL)");
    const rz::TypeVector types{rz::DB_TEXT, rz::DB_INTEGER};
    // The cells of all rows lie one after another, and the number of types sets the row width: 8
    // cells with 2 types make 4 rows.
    const Row rows{CellValue::ofText("a"), CellValue::ofInt(1), CellValue::ofText("b"), CellValue::ofInt(2),
                   CellValue::ofText("c"), CellValue::ofNull(),  CellValue::ofText("d"), CellValue::ofInt(4)};
    // Rows a and b stay, c fails, and d is not tried although it would fit. A result of -1
    // therefore does not mean that nothing was written.
    EXPECT_EQ(RZDatabaseUtils::bulkInsertRecord(db, "seat", rows, types), -1);
    EXPECT_EQ(scalar("SELECT group_concat(k) FROM seat"), "a,b");
    // Three cells cannot be split into rows of two. The call fails as a whole, and even the
    // complete pair e, 5 is not written, as the final count of 2 shows.
    const Row seven{CellValue::ofText("e"), CellValue::ofInt(5), CellValue::ofText("f")};
    EXPECT_EQ(RZDatabaseUtils::bulkInsertRecord(db, "seat", seven, types), -3);
    // An empty batch is zero rows and counts as success.
    EXPECT_EQ(RZDatabaseUtils::bulkInsertRecord(db, "seat", Row{}, types), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM seat"), "2");
}

TEST_F(TableOperations, ReadsReportNoRowsAndMismatches) {
    ReadCells cells;
    // A starting value other than 0 proves that the call resets the counter even when it finds
    // nothing.
    int rows = 7;
    EXPECT_EQ(RZDatabaseUtils::getAllRecordsFromTable(db, "guest", kGuestTypes, rows, cells.cells), -4);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", "absent", kGuestTypes, cells.cells), -4);
    EXPECT_TRUE(cells.cells.empty());

    insertGuest("K1", 1, "tea");
    // An INTEGER column converts numeric text but keeps 'two' as text, so the stored value really
    // has the wrong type when it is read.
    exec("INSERT INTO guest VALUES ('K2', 'two', 'juice')");  // a text where an integer is expected
    exec("INSERT INTO guest VALUES ('K3', NULL, NULL)");
    // K1 is read in full, K2 fails on its Chair. The counter keeps 1 while the cells of K1 are
    // released, so after -3 rows must not be used to index the vector.
    EXPECT_EQ(RZDatabaseUtils::getAllRecordsFromTable(db, "guest", kGuestTypes, rows, cells.cells), -3);
    EXPECT_EQ(rows, 1) << "the rows completed before the mismatch";
    EXPECT_TRUE(cells.cells.empty());

    ASSERT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", "K3", kGuestTypes, cells.cells), 0);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[1].isNull && cells[2].isNull) << "NULL arrives as a NULL cell whatever type is expected";
    // INT_MIN can also be a genuine integer, so test isNull to recognize a NULL.
    EXPECT_EQ(cells[1].intValue, INT_MIN);

    ReadCells wide;
    // The types decide how many columns are read. Four types for three columns is a mismatch,
    // while fewer types than columns is allowed.
    EXPECT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", "K1",
                                         {rz::DB_TEXT, rz::DB_INTEGER, rz::DB_TEXT, rz::DB_TEXT}, wide.cells),
              -3)
        << "more types than the result has columns";
    EXPECT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", "K1", {rz::DB_TEXT, rz::DB_INTEGER}, wide.cells), 0);
    EXPECT_EQ(wide.size(), 2u) << "columns beyond the types are not read";
}

// A mismatch releases only what the query itself appended.
TEST_F(TableOperations, FailedReadLeavesTheCallersCellsAlone) {
    insertGuest("K1", 1, "tea");
    exec("INSERT INTO guest VALUES ('K2', 'two', 'juice')");
    // Allocated with new because a CellVector holds pointers. From here on the vector is
    // responsible for the cell, and clearCellValueVector at the end of the test releases it with
    // the others.
    auto* callers = new CellValue(CellValue::ofText("mine"));
    rz::CellVector cells{callers};
    int rows = 0;
    EXPECT_EQ(RZDatabaseUtils::getAllRecordsFromTable(db, "guest", kGuestTypes, rows, cells), -3);
    ASSERT_EQ(cells.size(), 1u);
    // Compares the pointer, not just the content: the caller's cell must be the same object,
    // neither copied nor replaced.
    EXPECT_EQ(cells[0], callers);
    EXPECT_STREQ(callers->textValue, "mine");

    EXPECT_EQ(RZDatabaseUtils::getRecord(db, "guest", "GuestKey", "K1", kGuestTypes, cells), 0);
    ASSERT_EQ(cells.size(), 4u) << "a query appends after the caller's cells";
    // The caller's cell occupies index 0, so Wish, column 2 of the row read, is found at 1 + 2 =
    // 3.
    EXPECT_STREQ(cells[3]->textValue, "tea");
    RZDatabaseUtils::clearCellValueVector(cells);
}

// Walks one table of three guests through updates, deletes and reads with conditions. The steps
// build on each other: later expectations depend on K2 having become "done".
TEST_F(TableOperations, UpdatesDeletesAndConditionalReads) {
    insertGuest("K1", 1, "tea");
    insertGuest("K2", 2, "tea");
    insertGuest("K3", 3, "juice");
    const Row tea{CellValue::ofText("tea")};
    const Row served{CellValue::ofText("done")};
    // Conditions are joined with AND. K1 has the right wish but chair 1, and K3 matches neither,
    // so just K2 changes.
    EXPECT_EQ(RZDatabaseUtils::updateRecordInTableOnQualifications(db, "guest", {"Wish", "Chair"},
                                                                   {rz::DB_TEXT, rz::DB_INTEGER},
                                                                   Row{CellValue::ofText("tea"), CellValue::ofInt(2)},
                                                                   {"Wish"}, {rz::DB_TEXT}, served),
              0);
    EXPECT_EQ(scalar("SELECT group_concat(Wish) FROM (SELECT Wish FROM guest ORDER BY GuestKey)"), "tea,done,juice");

    // Comparing with NULL matches nothing and is no failure.
    EXPECT_EQ(RZDatabaseUtils::removeRecordsFromTableOnQualifications(db, "guest", {"Wish"}, {rz::DB_NULL}, tea), 0);
    EXPECT_EQ(RZDatabaseUtils::updateRecordInTableOnQualifications(db, "guest", {"Wish"}, {rz::DB_TEXT},
                                                                   Row{CellValue::ofNull()}, {"Wish"}, {rz::DB_TEXT},
                                                                   served),
              0);
    EXPECT_EQ(guestCount(), "3");
    EXPECT_EQ(RZDatabaseUtils::removeRecordsFromTableOnQualifications(db, "guest", {"Wish"}, {}, tea), -1)
        << "condition lists of different lengths";

    ReadCells cells;
    int rows = 0;
    ASSERT_EQ(RZDatabaseUtils::getRecordsFromTableOnQualification(db, "guest", "Wish", rz::DB_TEXT,
                                                                  CellValue::ofText("juice"), kGuestTypes, rows,
                                                                  cells.cells),
              0);
    EXPECT_EQ(rows, 1);
    EXPECT_STREQ(cells[0].textValue, "K3");
    // Needed because reads append; without it index 0 would still be the cell of the previous
    // query.
    RZDatabaseUtils::clearCellValueVector(cells.cells);
    // Empty condition lists select all rows, and the columns arrive in the order requested. Three
    // rows of two cells put the third row at index 4 for Chair and 5 for GuestKey.
    ASSERT_EQ(RZDatabaseUtils::getColumnValuesFromTableOnQualifications(
                  db, "guest", {}, {}, {}, {"Chair", "GuestKey"}, {rz::DB_INTEGER, rz::DB_TEXT}, rows, cells.cells),
              0);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cells[4].intValue, 3);
    EXPECT_STREQ(cells[5].textValue, "K3");
    RZDatabaseUtils::clearCellValueVector(cells.cells);
    // An empty column list means all columns, so the types have to cover the full row. One row is
    // left with tea, since K2 was updated above.
    ASSERT_EQ(RZDatabaseUtils::getColumnValuesFromTableOnQualifications(db, "guest", {"Wish"}, {rz::DB_TEXT}, tea, {},
                                                                        kGuestTypes, rows, cells.cells),
              0);
    EXPECT_EQ(rows, 1);
    EXPECT_STREQ(cells[0].textValue, "K1");

    int count = -1;
    EXPECT_EQ(RZDatabaseUtils::getCountFromTableOnQualification(db, "guest", "Chair", rz::DB_INTEGER,
                                                                CellValue::ofInt(3), false, count),
              0);
    EXPECT_EQ(count, 1);
    // Counting nothing is a success with 0, unlike a row read, which reports -4 when no row
    // matches.
    EXPECT_EQ(RZDatabaseUtils::getCountFromTableOnQualification(db, "guest", "Wish", rz::DB_TEXT,
                                                                CellValue::ofText("cake"), false, count),
              0);
    EXPECT_EQ(count, 0);
    // On failure the output keeps its old value, so callers have to check the return code before
    // they trust the count.
    count = 5;
    EXPECT_EQ(RZDatabaseUtils::getCountFromTableOnQualification(db, "missing", "Wish", rz::DB_TEXT,
                                                                CellValue::ofText("cake"), false, count),
              -1);
    EXPECT_EQ(count, 5);

    // Deleting an absent key succeeds too; 0 says the statement ran, not that a row went away.
    EXPECT_EQ(RZDatabaseUtils::removeRecord(db, "guest", "GuestKey", "absent"), 0);
    EXPECT_EQ(RZDatabaseUtils::removeRecord(db, "guest", "GuestKey", "K2"), 0);
    EXPECT_EQ(guestCount(), "2");
    EXPECT_EQ(RZDatabaseUtils::clearTable(db, "guest"), 0);
    EXPECT_EQ(guestCount(), "0");
}

// executeSimpleSQL is for statements without result rows: it returns 0 when the first step already
// completes the statement. The same SELECT therefore succeeds on an empty table and fails on a
// filled one.
TEST_F(TableOperations, CallersOwnStatements) {
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(db, "SELECT * FROM guest"), 0) << "no row: completion";
    insertGuest("K1", 1, "tea");
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(db, "SELECT * FROM guest"), -1) << "a row is not completion";
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(db, "DELETE FROM guest; CREATE TABLE x (a)"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'x'"), "0") << "only the first statement runs";
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(db, "NOT SQL"), -1);
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(db, ""), -1);
    EXPECT_EQ(RZDatabaseUtils::executeSimpleSQL(nullptr, "DELETE FROM guest"), -1) << "no connection";

    insertGuest("K1", 1, "tea");
    ReadCells cells;
    int rows = 0;
    // Created after the failing statements above, so it does not contain their log lines.
    eng::LogCapture log;
    // The index list picks result columns by zero-based position and sets their order: 2 is Wish,
    // 0 is GuestKey. The types follow this list, not the table.
    ASSERT_EQ(RZDatabaseUtils::executeSelectSQL(db, "SELECT * FROM guest", {2, 0}, {rz::DB_TEXT, rz::DB_TEXT}, rows,
                                                cells.cells),
              0);
    EXPECT_STREQ(cells[0].textValue, "tea");
    EXPECT_STREQ(cells[1].textValue, "K1");
    EXPECT_TRUE(log.lines().empty());
    // One index for two types gives -3 and exactly one error line. The two cells of the earlier
    // read stay in the vector.
    EXPECT_EQ(RZDatabaseUtils::executeSelectSQL(db, "SELECT * FROM guest", {2}, {rz::DB_TEXT, rz::DB_TEXT}, rows,
                                                cells.cells),
              -3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, eng::LogPriority::Error);
    // The log text carries the name of the function that reported the error, so renaming
    // processRowData means changing this line as well.
    EXPECT_NE(log.lines()[0].text.find(" function:processRowData line:"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(cells.size(), 2u);
}

TEST_F(TableOperations, TableAndColumnNames) {
    rz::NameVector names{"kept"};
    // The set-up has already created guest, so the file is closed, deleted and opened again to get
    // a database without tables. The connection must be closed before the file is removed.
    dbtest::DatabaseTest::close();
    std::remove(path().c_str());
    open();
    EXPECT_EQ(RZDatabaseUtils::getTableNamesInDatabase(db, names), -4);
    EXPECT_EQ(names, rz::NameVector{"kept"});
    ASSERT_EQ(RZDatabaseUtils::createTable(db, "misc", {"MiscKey", "MiscVal"}, {"TEXT", "TEXT"}, "MiscKey"), 0);
    ASSERT_EQ(RZDatabaseUtils::createTable(db, "guest", {"GuestKey"}, {"TEXT"}, "GuestKey"), 0);
    ASSERT_EQ(RZDatabaseUtils::getTableNamesInDatabase(db, names), 0);
    // misc was created first but guest comes first: table names are returned sorted, after what
    // the vector already held.
    EXPECT_EQ(names, (rz::NameVector{"kept", "guest", "misc"}));
    EXPECT_EQ(RZDatabaseUtils::getColumnNamesFromTable(db, "nothing", names), -1);
    EXPECT_EQ(names, (rz::NameVector{"kept", "guest", "misc"}));
}

}  // namespace
