/*
 * Checks that values are enciphered on the way into SQLite and come back plain, first for single
 * conversions and then for whole records, queries, updates, deletes and key-value settings. Most
 * tests write through the helpers, look at the stored text with plain SQL, then read it back
 * through the helpers. The same input gives the same stored text under one key and vector, which
 * is what lets equality conditions work on enciphered columns. The key and vector are shared
 * static state that the base fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "tests/RZFramework/database/DatabaseFixture.h"

namespace {

using dbtest::ReadCells;
using dbtest::Row;
using rz::CellValue;
using rz::RZDatabaseUtils;

// Enciphered forms under the default (all-zero) key and vector, from
//   printf '%s' TEXT |
//     openssl enc -aes-128-cbc -K 00000000000000000000000000000000 -iv 00000000000000000000000000000000 |
//     base64 -w0
const char* const k42 = "0d2+CUHEdrqus6aUZDeQ5Q==";
const char* const kGuest01 = "r6FFfTXu7flfTSgka5mXQg==";
// The length is explicit because the first byte is NUL: built from the pointer alone, the string
// would be empty.
const std::string kBlob("\x00\x01\xff'\x00", 5);  // printf '0001ff2700' | xxd -r -p | openssl enc ...

// One plain type per column of the secret table, in column order; the helpers need it because the
// stored form does not tell an integer from a text.
const rz::TypeVector kTypes{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_TEXT, rz::DB_TEXT, rz::DB_BLOB};

// Creates a five-column table for records and a two-column one for settings on top of the base
// fixture's open database. One helper writes a sample record and the other checks it, so both must
// agree on the constant cells "it's", NULL and kBlob.
class EncryptedValues : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Each column is declared TEXT whatever its plain type, since what is stored is base64
        // text; the plain types are in kTypes.
        ASSERT_EQ(RZDatabaseUtils::createTable(db, "secret", {"k", "n", "t", "z", "b"},
                                               {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT"}, "k"),
                  0);
        exec("CREATE TABLE misc (MiscKey TEXT PRIMARY KEY, MiscVal TEXT)");
    }
    // The flag concerns only the key column k: false stores it as given, true enciphers it. The
    // other four columns are enciphered either way.
    void insertGuest(const char* key, int number, bool encryptKeyColumn) {
        ASSERT_EQ(RZDatabaseUtils::insertRecordWithEncryption(db, "secret",
                                                              Row{CellValue::ofText(key), CellValue::ofInt(number),
                                                                  CellValue::ofText("it's"), CellValue::ofNull(),
                                                                  CellValue::ofBlob(kBlob)},
                                                              kTypes, encryptKeyColumn),
                  0);
    }
    // Cells of several rows lie flat in one vector, so first is the index of the record's first
    // cell: 0 for the first row, 5 for the second.
    static void expectGuest(const ReadCells& cells, size_t first, const char* key, int number) {
        // Stops the helper before it indexes past the end when a read returned too few cells.
        ASSERT_GE(cells.size(), first + 5);
        EXPECT_STREQ(cells[first].textValue, key);
        EXPECT_EQ(cells[first + 1].intValue, number);
        EXPECT_STREQ(cells[first + 2].textValue, "it's");
        EXPECT_TRUE(cells[first + 3].isNull) << "an enciphered NULL comes back NULL";
        EXPECT_EQ(cells[first + 4].blobBytes(), kBlob);
    }
};

TEST_F(EncryptedValues, ConversionsMatchOpenSsl) {
    struct Case {
        CellValue cell;
        int type;
        std::string enciphered;
    };
    // The plain side is the value's text form, so 42 is enciphered as "42" and 0.1 as "0.100000".
    // The last two cases differ on purpose: an unknown type yields the word NULL enciphered,
    // whereas a NULL cell yields the word unenciphered.
    const Case cases[] = {
        {CellValue::ofInt(42), rz::DB_INTEGER, k42},
        {CellValue::ofDouble(0.1), rz::DB_FLOAT, "zPyq2lqZKIVOKe3su2j9NA=="},  // the text 0.100000
        {CellValue::ofText("it's"), rz::DB_TEXT, "x7PR/xSKHXPqDzRpMkOD6Q=="},
        {CellValue::ofBlob(kBlob), rz::DB_BLOB, "SGY30wZpx26WlXzod9v2lQ=="},
        {CellValue::ofInt(42), 7, "SFspTJJFwPg5XkSOZwVohw=="},  // any other type: the text NULL, enciphered
        {CellValue::ofNull(), rz::DB_INTEGER, "NULL"},          // a NULL cell: plain NULL
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RZDatabaseUtils::encryptValue(c.cell, static_cast<rz::db_datatype>(c.type)), c.enciphered);
    }

    CellValue number, real, text, blob, null;
    ASSERT_TRUE(RZDatabaseUtils::decryptValue(k42, number, rz::DB_INTEGER));
    EXPECT_EQ(number.intValue, 42);
    ASSERT_TRUE(RZDatabaseUtils::decryptValue("zPyq2lqZKIVOKe3su2j9NA==", real, rz::DB_FLOAT));
    // Exact comparison holds here because "0.100000" parses to the same double as the literal 0.1.
    EXPECT_EQ(real.doubleValue, 0.1);
    ASSERT_TRUE(RZDatabaseUtils::decryptValue("x7PR/xSKHXPqDzRpMkOD6Q==", text, rz::DB_TEXT));
    EXPECT_STREQ(text.textValue, "it's");
    EXPECT_TRUE(text.ownsBuffers);
    ASSERT_TRUE(RZDatabaseUtils::decryptValue("SGY30wZpx26WlXzod9v2lQ==", blob, rz::DB_BLOB));
    EXPECT_EQ(blob.blobBytes(), kBlob);
    // A blob fills only the byte buffer, so code reading textValue must not expect anything there.
    EXPECT_EQ(blob.textValue, nullptr);
    // The bare word NULL is recognised before any deciphering; it is not base64 of a whole cipher
    // block and would otherwise be rejected.
    ASSERT_TRUE(RZDatabaseUtils::decryptValue("NULL", null, rz::DB_TEXT));
    EXPECT_TRUE(null.isNull);

    // key bytes 525a4b6579525a4b6579525a4b657952, vector 525a566563746f72525a566563746f72
    RZDatabaseUtils::setEncryptKeyAndIV("RZKey", "RZVector");
    // Short keys and vectors are accepted: the 5-character key and 8-character vector are
    // stretched to the 16 bytes listed above.
    EXPECT_EQ(RZDatabaseUtils::encryptKey("hello, princess"), "NobFrktSsyq4UWATJT/Jcl==");
    // The repeated call shows that no chaining state is carried over from one encipherment to the
    // next; each starts again from the same vector.
    EXPECT_EQ(RZDatabaseUtils::encryptKey("hello, princess"), "NobFrktSsyq4UWATJT/Jcl==");
    std::string plain;
    ASSERT_TRUE(RZDatabaseUtils::decryptKey("NobFrktSsyq4UWATJT/Jcl==", plain));
    EXPECT_EQ(plain, "hello, princess");
}

TEST_F(EncryptedValues, TextsThatAreNoEncipheredFormFailClearly) {
    std::string bad = RZDatabaseUtils::encryptKey("some longer text, two blocks");
    // The 28-byte text pads to 32 bytes, or 44 base64 characters. The fourth from the end
    // therefore lies in the second cipher block, the one holding the padding. Choosing between A
    // and B guarantees that the character really changes.
    bad[bad.size() - 4] = bad[bad.size() - 4] == 'A' ? 'B' : 'A';  // spoils the padding
    // These fail at different stages: empty or malformed base64, a length that is no whole number
    // of blocks, and bad padding. "AAAA" decodes to only 3 bytes, and the 20 characters cut from a
    // 24-character form decode to 15, one short of a block.
    const std::string cases[] = {"", "5", "not base64 at all!", "AAAA", bad,
                                 RZDatabaseUtils::encryptKey("x").substr(0, 20)};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        // Output variables are preset so that the checks can tell an untouched value from one that
        // was cleared or half written before the failure.
        std::string plain = "kept";
        EXPECT_FALSE(RZDatabaseUtils::decryptKey(text, plain));
        EXPECT_EQ(plain, "kept");
        CellValue cell = CellValue::ofInt(3);
        EXPECT_FALSE(RZDatabaseUtils::decryptValue(text, cell, rz::DB_INTEGER));
        EXPECT_EQ(cell.intValue, 3);
    }
    RZDatabaseUtils::setEncryptKeyAndIV("other key", "");
    std::string plain;
    EXPECT_FALSE(RZDatabaseUtils::decryptKey(k42, plain)) << "a form made under another key";
}

TEST_F(EncryptedValues, RecordsAreStoredEncipheredAndReadBackPlain) {
    insertGuest("Guest-01", 42, false);
    // The NULL cell is stored as the four-letter text, not as SQL NULL. In SQL, joining with a
    // real NULL makes the whole expression NULL, so scalar would return "<null>" instead.
    EXPECT_EQ(scalar("SELECT k || ' ' || n || ' ' || z FROM secret"), std::string("Guest-01 ") + k42 + " NULL");
    insertGuest("Guest-02", 42, true);
    // The first record was written with the key flag off, so the enciphered form of its key must
    // not appear in the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM secret WHERE k = '" + std::string(kGuest01) + "'"), "0");
    EXPECT_EQ(scalar("SELECT k FROM secret WHERE k <> 'Guest-01'"), RZDatabaseUtils::encryptKey("Guest-02"));
    // The reads below go through a new connection, so they depend on what was written to the file.
    reopen();

    ReadCells cells;
    ASSERT_EQ(RZDatabaseUtils::getRecordWithEncryption(db, "secret", "k", "Guest-01", kTypes, cells.cells, false), 0);
    expectGuest(cells, 0, "Guest-01", 42);
    // Reads append to the vector: the second record follows the first one's five cells, hence the
    // offset 5 in the next check.
    ASSERT_EQ(RZDatabaseUtils::getRecordWithEncryption(db, "secret", "k", "Guest-02", kTypes, cells.cells, true), 0);
    expectGuest(cells, 5, "Guest-02", 42);
    // With the flag off, the plain key is compared with the stored enciphered one, so no row
    // matches and the result is -4.
    EXPECT_EQ(RZDatabaseUtils::getRecordWithEncryption(db, "secret", "k", "Guest-02", kTypes, cells.cells, false), -4)
        << "the stored key is enciphered";

    int count = 0;
    // The value 42 is enciphered before it is compared. Both rows hold the identical text in n, so
    // both are counted without deciphering anything.
    EXPECT_EQ(RZDatabaseUtils::getCountFromTableOnQualification(db, "secret", "n", rz::DB_INTEGER,
                                                                CellValue::ofInt(42), true, count),
              0);
    EXPECT_EQ(count, 2) << "one text always gives the same enciphered form";

    ReadCells all;
    int rows = 0;
    ASSERT_EQ(RZDatabaseUtils::getAllRecordsFromTableWithEncryption(db, "secret", kTypes, rows, all.cells, false), 0);
    EXPECT_EQ(rows, 2);
    expectGuest(all, 0, "Guest-01", 42);
    // Index 5 is row 1, column 0. With the flag off the key column is returned as stored, so a
    // table mixing plain and enciphered keys still reads without error.
    EXPECT_STREQ(all[5].textValue, RZDatabaseUtils::encryptKey("Guest-02").c_str()) << "read as a plain first column";
}

TEST_F(EncryptedValues, QueriesUpdatesAndDeletesCompareEncipheredForms) {
    insertGuest("Guest-01", 42, false);
    insertGuest("Guest-02", 7, false);
    // The name "k" and the flag after the new values single out the one column compared as plain
    // text; n and t are enciphered before they are written.
    ASSERT_EQ(RZDatabaseUtils::updateRecordInTableOnQualificationsWithEncryption(
                  db, "secret", {"k"}, {rz::DB_TEXT}, Row{CellValue::ofText("Guest-02")}, {"n", "t"},
                  {rz::DB_INTEGER, rz::DB_TEXT}, Row{CellValue::ofInt(43), CellValue::ofText("it's")}, "k", false),
              0);
    EXPECT_EQ(scalar("SELECT n FROM secret WHERE k = 'Guest-02'"), RZDatabaseUtils::encryptValue(CellValue::ofInt(43), rz::DB_INTEGER));

    ReadCells cells;
    int rows = 0;
    // Finds the row by its new value, which works only if the update and this query encipher 43
    // identically.
    ASSERT_EQ(RZDatabaseUtils::getRecordsFromTableOnQualificationWithEncryption(
                  db, "secret", "n", rz::DB_INTEGER, CellValue::ofInt(43), kTypes, rows, cells.cells, false),
              0);
    EXPECT_EQ(rows, 1);
    expectGuest(cells, 0, "Guest-02", 43);

    ReadCells columns;
    // Cells come back in the order the columns were asked for, n then k, so each row takes two
    // cells and the second row starts at index 2.
    ASSERT_EQ(RZDatabaseUtils::getColumnValuesFromTableOnQualificationsWithEncryption(
                  db, "secret", {"t"}, {rz::DB_TEXT}, Row{CellValue::ofText("it's")}, {"n", "k"},
                  {rz::DB_INTEGER, rz::DB_TEXT}, rows, columns.cells, "k", false),
              0);
    // The count is set, not added to: it still held 1 from the query above, and adding would give
    // 3.
    ASSERT_EQ(rows, 2);
    EXPECT_EQ(columns[0].intValue, 42);
    EXPECT_STREQ(columns[1].textValue, "Guest-01");
    EXPECT_EQ(columns[2].intValue, 43);

    // Conditions are joined with AND and treated column by column: k is compared plain and n in
    // its enciphered form.
    ASSERT_EQ(RZDatabaseUtils::removeRecordsFromTableOnQualificationsWithEncryption(
                  db, "secret", {"k", "n"}, {rz::DB_TEXT, rz::DB_INTEGER},
                  Row{CellValue::ofText("Guest-01"), CellValue::ofInt(42)}, "k", false),
              0);
    EXPECT_EQ(scalar("SELECT group_concat(k) FROM secret"), "Guest-02");
}

TEST_F(EncryptedValues, EveryColumnEncipheredAndBulkRows) {
    // This variant takes no key flag and enciphers every named column, the key included, so the
    // stored key equals kGuest01.
    ASSERT_EQ(RZDatabaseUtils::insertRecordWithColNameWithEncryption(
                  db, "secret", {"k", "n"}, Row{CellValue::ofText("Guest-01"), CellValue::ofInt(42)},
                  {rz::DB_TEXT, rz::DB_INTEGER}),
              0);
    EXPECT_EQ(scalar("SELECT k || ' ' || n FROM secret"), std::string(kGuest01) + " " + k42);
    exec("DELETE FROM secret");

    // One flat list holds both rows. It is cut into groups of kTypes.size(), so these 10 cells
    // make two rows of five.
    const Row rows{CellValue::ofText("a"), CellValue::ofInt(1), CellValue::ofText("x"), CellValue::ofNull(),
                   CellValue::ofBlob(kBlob), CellValue::ofText("b"), CellValue::ofInt(2), CellValue::ofText("y"),
                   CellValue::ofText("z"), CellValue::ofBlob("")};
    ASSERT_EQ(RZDatabaseUtils::bulkInsertRecordWithEncryption(db, "secret", rows, kTypes, false), 0);
    EXPECT_EQ(scalar("SELECT group_concat(k) FROM secret"), "a,b");
    ReadCells cells;
    int count = 0;
    ASSERT_EQ(RZDatabaseUtils::getAllRecordsFromTableWithEncryption(db, "secret", kTypes, count, cells.cells, false), 0);
    ASSERT_EQ(cells.size(), 10u);
    // Index 6 is row 1, column 1, from 1 * 5 + 1.
    EXPECT_EQ(cells[6].intValue, 2);
    EXPECT_STREQ(cells[8].textValue, "z");
    EXPECT_EQ(cells[9].blobBytes(), "");
    // A single cell does not fill a row of five, so the call is refused with -3.
    EXPECT_EQ(RZDatabaseUtils::bulkInsertRecordWithEncryption(db, "secret", Row{CellValue::ofText("c")}, kTypes, false),
              -3);
}

// The second row is written with plain SQL, so its n column holds text that was never enciphered.
// The read must then fail as a whole with -1, even though the first row can be deciphered.
TEST_F(EncryptedValues, StoredValuesThatCannotBeDecipheredFailTheRead) {
    insertGuest("Guest-01", 42, false);
    exec("INSERT INTO secret VALUES ('Guest-02', 'plain 5', NULL, NULL, NULL)");
    // The vector already owns a cell of the caller's. A failed read must neither free it nor leave
    // partial results behind it.
    auto* callers = new CellValue(CellValue::ofText("mine"));
    rz::CellVector cells{callers};
    int rows = 0;
    EXPECT_EQ(RZDatabaseUtils::getAllRecordsFromTableWithEncryption(db, "secret", kTypes, rows, cells, false), -1);
    ASSERT_EQ(cells.size(), 1u) << "nothing appended";
    EXPECT_EQ(cells[0], callers);
    EXPECT_EQ(RZDatabaseUtils::getRecordWithEncryption(db, "secret", "k", "Guest-02", kTypes, cells, false), -1);
    EXPECT_EQ(cells.size(), 1u);

    // SQL NULL in enciphered columns reads as NULL.
    exec("UPDATE secret SET n = NULL WHERE k = 'Guest-02'");
    ASSERT_EQ(RZDatabaseUtils::getRecordWithEncryption(db, "secret", "k", "Guest-02", kTypes, cells, false), 0);
    // The caller's cell at index 0 plus five new ones; column n is therefore at index 2.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_TRUE(cells[2]->isNull && cells[3]->isNull && cells[5]->isNull);
    // Frees the caller's own cell too, as it sits in the same vector.
    RZDatabaseUtils::clearCellValueVector(cells);
}

// Settings keep their names plain and encipher only the value, which is why plain SQL can find
// 'heart'. The reverse lookup goes from value to name and takes two flags: the first says whether
// the name is enciphered, the second whether the value is.
TEST_F(EncryptedValues, SingleValuesAndTheReverseLookup) {
    ASSERT_EQ(RZDatabaseUtils::setIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "heart", 42), 0);
    ASSERT_EQ(RZDatabaseUtils::setTextAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "name", "Guest-01"),
              0);
    EXPECT_EQ(scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'heart'"), k42);
    int number = 0;
    EXPECT_EQ(RZDatabaseUtils::getIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "heart", number), 0);
    EXPECT_EQ(number, 42);
    // The marker shows that the text getter appends to the string it is given, so a caller must
    // pass an empty one to get the value alone.
    std::string text = "<";
    EXPECT_EQ(RZDatabaseUtils::getTextAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "name", text), 0);
    EXPECT_EQ(text, "<Guest-01");

    std::string key;
    EXPECT_EQ(RZDatabaseUtils::getKeyFromColValue(db, "misc", "MiscKey", "MiscVal", "Guest-01", false, true, key), 0);
    EXPECT_EQ(key, "name");
    exec("INSERT INTO misc VALUES ('" + RZDatabaseUtils::encryptKey("hidden") + "', 'shown')");
    key.clear();
    EXPECT_EQ(RZDatabaseUtils::getKeyFromColValue(db, "misc", "MiscKey", "MiscVal", "shown", true, false, key), 0);
    EXPECT_EQ(key, "hidden");
    EXPECT_EQ(RZDatabaseUtils::getKeyFromColValue(db, "misc", "MiscKey", "MiscVal", "none", false, true, key), -4);

    // Each row leads to its own outcome: SQL NULL and the word NULL both give -2, text that cannot
    // be deciphered gives -1, and a missing row gives -4. The preset 9 must survive all four
    // calls.
    exec("INSERT INTO misc VALUES ('sqlnull', NULL), ('textnull', 'NULL'), ('plain', '5')");
    number = 9;
    EXPECT_EQ(RZDatabaseUtils::getIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "sqlnull", number), -2);
    EXPECT_EQ(RZDatabaseUtils::getIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "textnull", number), -2);
    EXPECT_EQ(RZDatabaseUtils::getIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "plain", number), -1);
    EXPECT_EQ(RZDatabaseUtils::getIntAttributeValueWithEncryption(db, "misc", "MiscKey", "MiscVal", "absent", number), -4);
    EXPECT_EQ(number, 9);
}

}  // namespace
