/*
 * Exercises the helpers that use a database table as a store of keys and values, and those that
 * draw fresh row keys. The fixture creates a small table before each test, and its shortcuts fix
 * the table and column names so that tests vary only key and value. Return codes matter as much as
 * values here: 0 is success, and the negative codes tell a NULL from a missing key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "tests/RZFramework/database/DatabaseFixture.h"

namespace {

using rz::CellValue;
using rz::RZDatabaseUtils;

// A settings table like the save data's, with a value column that keeps
// every kind of value as it was written.
class Attributes : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // MiscVal has no declared type, so SQLite converts nothing on the way in. In an INTEGER
        // column the text 5 would turn into a number, and the type mismatch tested below would not
        // occur. The primary key is what lets a second write to a key replace the first.
        exec("CREATE TABLE misc (MiscKey TEXT PRIMARY KEY, MiscVal)");
    }
    int getInt(const std::string& key, int& value) {
        return RZDatabaseUtils::getIntAttributeValue(db, "misc", "MiscKey", "MiscVal", key, value);
    }
    // A successful read appends to value, so a string that is used again has to be cleared first.
    int getText(const std::string& key, std::string& value) {
        return RZDatabaseUtils::getTextAttributeValue(db, "misc", "MiscKey", "MiscVal", key, value);
    }
    int setText(const std::string& key, const std::string& value) {
        return RZDatabaseUtils::setTextAttributeValue(db, "misc", "MiscKey", "MiscVal", key, value);
    }
    int setInt(const std::string& key, int value) {
        return RZDatabaseUtils::setIntAttributeValue(db, "misc", "MiscKey", "MiscVal", key, value);
    }
};

TEST_F(Attributes, TextsAndIntegersAreReadAsTheyWereStored) {
    ASSERT_EQ(setText("heart", "5"), 0);
    int number = 11;
    EXPECT_EQ(getInt("heart", number), -3) << "the column holds the text 5";
    EXPECT_EQ(number, 11);
    std::string text = "x";
    EXPECT_EQ(getText("heart", text), 0);
    EXPECT_EQ(text, "x5") << "texts are appended";

    ASSERT_EQ(setInt("level", 7), 0);
    EXPECT_EQ(getInt("level", number), 0);
    EXPECT_EQ(number, 7);
    text.clear();
    // An integer read as a text answers -1, whereas a text read as an integer answers -3, so a
    // caller cannot test for one mismatch code.
    EXPECT_EQ(getText("level", text), -1);
    EXPECT_EQ(text, "");

    ASSERT_EQ(RZDatabaseUtils::setAttributeValue(db, "misc", "MiscKey", "MiscVal", "ratio", CellValue::ofDouble(0.25)),
              0);
    CellValue cell;
    EXPECT_EQ(RZDatabaseUtils::getAttributeValue(db, "misc", "MiscKey", "MiscVal", "ratio", cell), 0);
    EXPECT_EQ(cell.doubleValue, 0.25);
}

TEST_F(Attributes, MissingNullAndUnwritableValues) {
    int number = 3;
    std::string text = "kept";
    EXPECT_EQ(getInt("absent", number), -4);
    EXPECT_EQ(getText("absent", text), -4);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(text, "kept");

    exec("INSERT INTO misc VALUES ('empty', NULL)");
    CellValue cell = CellValue::ofInt(9);
    // The row exists but holds NULL, which answers -2; a key without a row answers -4.
    EXPECT_EQ(RZDatabaseUtils::getAttributeValue(db, "misc", "MiscKey", "MiscVal", "empty", cell), -2);
    EXPECT_EQ(cell.intValue, 9) << "a NULL leaves the cell alone";
    EXPECT_EQ(getText("empty", text), -2);

    EXPECT_EQ(setInt("min", INT_MIN), -1) << "INT_MIN marks an absent integer";
    EXPECT_EQ(RZDatabaseUtils::setAttributeValue(db, "misc", "MiscKey", "MiscVal", "none", CellValue()), -1);
    // Both writes above were refused, so the NULL row is still the only one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM misc"), "1");
    EXPECT_EQ(RZDatabaseUtils::getAttributeValue(db, "nosuch", "MiscKey", "MiscVal", "x", cell), -1);
}

TEST_F(Attributes, WritesReplaceByKeyAndKeepQuotes) {
    ASSERT_EQ(setText("it's", "a 'quoted' value"), 0);
    ASSERT_EQ(setText("heart", "1"), 0);
    ASSERT_EQ(setText("heart", "2"), 0);
    // Three writes leave two rows, because the second value for heart replaced the first.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM misc"), "2");
    std::string text;
    EXPECT_EQ(getText("heart", text), 0);
    EXPECT_EQ(text, "2");
    text.clear();
    EXPECT_EQ(getText("it's", text), 0);
    EXPECT_EQ(text, "a 'quoted' value");
    EXPECT_EQ(scalar("SELECT MiscKey FROM misc WHERE MiscVal LIKE 'a%'"), "it's");

    // The explicit length of 12 carries the NUL and the word behind it into the string, yet only
    // the 6 characters before the NUL are stored.
    ASSERT_EQ(setText("cut", std::string("before\0after", 12)), 0);
    EXPECT_EQ(scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'cut'"), "before") << "a text ends at its NUL";
}

TEST_F(Attributes, BlobValuesKeepEveryByte) {
    // Zero bytes at both ends would be lost by any step that measured the data as a C string.
    const std::string bytes("\x00pic\xff\x00", 6);
    ASSERT_EQ(RZDatabaseUtils::setAttributeValue(db, "misc", "MiscKey", "MiscVal", "thumb", CellValue::ofBlob(bytes)),
              0);
    EXPECT_EQ(scalar("SELECT typeof(MiscVal) FROM misc"), "blob");
    CellValue cell;
    ASSERT_EQ(RZDatabaseUtils::getAttributeValue(db, "misc", "MiscKey", "MiscVal", "thumb", cell), 0);
    EXPECT_TRUE(cell.ownsBuffers);
    EXPECT_EQ(cell.blobBytes(), bytes);
    // The index is one past the data, so the buffer must hold at least 7 bytes for these 6.
    EXPECT_EQ(cell.blobValue[bytes.size()], 0) << "a NUL after the bytes";
}

TEST_F(Attributes, FreshKeysAreEightHexDigitsAndNotInTheTable) {
    ASSERT_EQ(RZDatabaseUtils::createTable(db, "guest", {"GuestKey", "Chair"}, {"TEXT", "INTEGER"}, "GuestKey"), 0);
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        // The key is replaced, not appended to: "old" followed by eight digits would have size 11.
        std::string key = "old";
        ASSERT_EQ(RZDatabaseUtils::generate32BitKey(db, "guest", "GuestKey", key), 0);
        ASSERT_EQ(key.size(), 8u);
        EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos) << key;
        keys.insert(key);
    }
    // Only some variety is asked for. None of these keys is stored, so nothing keeps a later draw
    // from repeating an earlier one.
    EXPECT_GT(keys.size(), 1u);

    // With rand() restarted, the first key drawn is the one just stored, so
    // the helper must draw another. Repeated if the second changes meanwhile.
    std::string stored, fresh;
    std::time_t started;
    do {
        started = std::time(nullptr);
        // A repeated round starts with an empty table, so the table holds just the key stored in
        // this round.
        exec("DELETE FROM guest");
        std::srand(20240611);
        ASSERT_EQ(RZDatabaseUtils::generate32BitKey(db, "guest", "GuestKey", stored), 0);
        exec("INSERT INTO guest VALUES ('" + stored + "', 1)");
        std::srand(20240611);
        ASSERT_EQ(RZDatabaseUtils::generate32BitKey(db, "guest", "GuestKey", fresh), 0);
    } while (std::time(nullptr) != started);
    // Without the lookup in the table, the second call would return the first draw again and the
    // two would be equal.
    EXPECT_NE(fresh, stored);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM guest WHERE GuestKey = '" + fresh + "'"), "0");

    std::string key = "unchanged";
    // The lookup fails when the table does not exist, and the caller's key is then left as it was.
    EXPECT_EQ(RZDatabaseUtils::generate32BitKey(db, "nosuch", "GuestKey", key), -1);
    EXPECT_EQ(key, "unchanged");

    // Without a table to look at, the same kind of key.
    for (int i = 0; i < 20; ++i) {
        const std::string unchecked = RZDatabaseUtils::generate32BitKey();
        ASSERT_EQ(unchecked.size(), 8u);
        EXPECT_EQ(unchecked.find_first_not_of("0123456789ABCDEF"), std::string::npos) << unchecked;
    }
}

}  // namespace
