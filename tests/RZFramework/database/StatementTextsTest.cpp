/*
 * Pins down the exact SQL text that the statement builders produce, without opening a database.
 * Each builder appends its statement to a string, and the comparison is character by character, so
 * a change in spacing, quoting or number format fails here. Values go into the text as literals,
 * which makes the quoting rules in the second test the base of the statements in the first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "tests/RZFramework/database/DatabaseFixture.h"

namespace {

using dbtest::Row;
using rz::CellValue;
using rz::RZDatabaseUtils;

// Starts each builder on an empty string, because builders append; a shared string would carry one
// statement into the next.
std::string built(const std::function<void(std::string&)>& builder) {
    std::string out;
    builder(out);
    return out;
}

// The texts of the statement builders, doubled blanks included.
TEST(StatementTexts, BuildersWriteTheseTexts) {
    // One row of three cells whose types are given at the call. The NULL cell is paired with
    // DB_TEXT there and still prints as an unquoted NULL.
    const Row guestRow{CellValue::ofText("K1"), CellValue::ofInt(2), CellValue::ofNull()};
    // Four cells with two types per row: the bulk builder splits them into 4 / 2 = 2 tuples.
    const Row twoRows{CellValue::ofText("K1"), CellValue::ofInt(2), CellValue::ofText("K2"), CellValue::ofInt(3)};
    const Row keyAndChair{CellValue::ofText("K1"), CellValue::ofInt(2)};
    const Row served{CellValue::ofInt(1), CellValue::ofText("tea")};
    const Row keyAndNull{CellValue::ofText("K1"), CellValue()};
    const Row notServed{CellValue::ofInt(0)};
    // One cell of each kind, to show that numbers stay bare while text and blobs are quoted.
    const Row everyKind{CellValue::ofInt(-7), CellValue::ofDouble(0.1), CellValue::ofText("it's"),
                        CellValue::ofBlob("ab"), CellValue::ofNull()};
    const rz::TypeVector textInt{rz::DB_TEXT, rz::DB_INTEGER};

    // Each pair holds the built text and the expected one. The lambdas run while the array is
    // initialised, so the rows and types above must be declared first.
    const std::pair<std::string, std::string> cases[] = {
        {built([](auto& out) {
             // PRIMARY KEY is added to the column whose name equals the key argument. The
             // comparison is case-sensitive: in the next case the key "A" does not match column
             // "a", and the table gets no primary key.
             RZDatabaseUtils::genCreateTableSQL("guest", {"GuestKey", "ModelId", "Wish"},
                                                {"TEXT", "INTEGER", "TEXT"}, "GuestKey", out);
         }),
         "CREATE TABLE IF NOT EXISTS guest ( GuestKey TEXT PRIMARY KEY, ModelId INTEGER, Wish TEXT );"},
        {built([](auto& out) { RZDatabaseUtils::genCreateTableSQL("t", {"a"}, {"TEXT"}, "A", out); }),
         "CREATE TABLE IF NOT EXISTS t ( a TEXT );"},
        {built([](auto& out) { RZDatabaseUtils::genGetTableNamesSql(out); }),
         "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name; "},
        {built([](auto& out) { RZDatabaseUtils::genGetColumnNamesSql("guest", out); }), "PRAGMA table_info(guest);"},
        {built([](auto& out) { RZDatabaseUtils::genRemoveRecordSQL("guest", "GuestKey", "it's", out); }),
         "DELETE FROM guest WHERE GuestKey = 'it''s';"},
        {built([](auto& out) { RZDatabaseUtils::genClearTableSQL("guest", out); }), "DELETE FROM guest;"},
        {built([](auto& out) { RZDatabaseUtils::genGetAlllRecordsFromTableSQL("guest", out); }),
         "SELECT * FROM guest;"},
        {built([](auto& out) {
             // The type argument decides how the value is written: an integer goes in bare,
             // without quotes.
             RZDatabaseUtils::genGetRecordsOnQualificationSQL("guest", "Chair", rz::DB_INTEGER, CellValue::ofInt(3),
                                                              out);
         }),
         "SELECT * FROM guest WHERE Chair = 3;"},
        {built([](auto& out) {
             // Doubles are written with six decimals, so 0.1 becomes 0.100000.
             RZDatabaseUtils::genGetRecordsOnQualificationSQL("guest", "Ratio", rz::DB_FLOAT,
                                                              CellValue::ofDouble(0.1), out);
         }),
         "SELECT * FROM guest WHERE Ratio = 0.100000;"},
        {built([](auto& out) {
             // Here the type says blob but the cell was made from text; the result is still a
             // quoted literal with the inner quote doubled.
             RZDatabaseUtils::genGetRecordsOnQualificationSQL("guest", "Wish", rz::DB_BLOB, CellValue::ofText("a'b"),
                                                              out);
         }),
         "SELECT * FROM guest WHERE Wish = 'a''b';"},
        {built([](auto& out) {
             RZDatabaseUtils::genGetCountOnQualificationSQL("guest", "Wish", rz::DB_TEXT, CellValue::ofText("P012"),
                                                            out);
         }),
         "SELECT COUNT(*) FROM guest WHERE Wish = 'P012';"},
        {RZDatabaseUtils::genValueTuple(everyKind, {rz::DB_INTEGER, rz::DB_FLOAT, rz::DB_TEXT, rz::DB_BLOB,
                                                    rz::DB_TEXT}),
         " ( -7, 0.100000, 'it''s', 'ab', NULL )"},
        {built([&](auto& out) {
             RZDatabaseUtils::genInsertRecordSQL("guest", guestRow, {rz::DB_TEXT, rz::DB_INTEGER, rz::DB_TEXT}, out);
         }),
         "INSERT OR REPLACE INTO guest VALUES  ( 'K1', 2, NULL );"},
        {built([&](auto& out) {
             // The column names and the cells are matched by position, so both lists must keep the
             // same order.
             RZDatabaseUtils::genInsertRecordWithColNameSQL("guest", {"GuestKey", "Chair"}, keyAndChair, textInt,
                                                            out);
         }),
         "INSERT OR REPLACE INTO guest ( GuestKey, Chair ) VALUES  ( 'K1', 2 );"},
        {built([&](auto& out) { RZDatabaseUtils::genBulkInsertRecordSQL("guest", twoRows, textInt, out); }),
         "INSERT OR REPLACE INTO guest VALUES  ( 'K1', 2 ),  ( 'K2', 3 );"},
        {built([&](auto& out) {
             // Two separate lists are in play: the first names, types and cells form the WHERE
             // part, and the second ones form the SET part, although SET comes first in the
             // statement.
             RZDatabaseUtils::genUpdateRecordOnQualificationsSQL("guest", {"GuestKey", "Chair"}, textInt,
                                                                 keyAndChair, {"Served", "Wish"},
                                                                 {rz::DB_INTEGER, rz::DB_TEXT}, served, out);
         }),
         "UPDATE guest SET Served = 1, Wish = 'tea' WHERE GuestKey = 'K1' AND Chair = 2;"},
        {built([&](auto& out) {
             RZDatabaseUtils::genRemoveRecordsOnQualificationsSQL("guest", {"GuestKey", "Wish"},
                                                                  {rz::DB_TEXT, rz::DB_NULL}, keyAndNull, out);
         }),
         "DELETE FROM guest WHERE GuestKey = 'K1' AND Wish = NULL;"},
        {built([](auto& out) {
             // With no conditions the WHERE clause is left out entirely, so all rows are selected.
             RZDatabaseUtils::genGetColValuesOnQualificationsSQL("guest", {}, {}, {}, {"Wish", "Chair"}, out);
         }),
         "SELECT Wish, Chair FROM guest;"},
        {built([&](auto& out) {
             // An empty list of wanted columns turns into *, not into an empty column list.
             RZDatabaseUtils::genGetColValuesOnQualificationsSQL("guest", {"Served"}, {rz::DB_INTEGER}, notServed,
                                                                 {}, out);
         }),
         "SELECT * FROM guest WHERE Served = 0;"},
        {built([](auto& out) { RZDatabaseUtils::genGetAttributeSQL("misc", "MiscKey", "MiscVal", "it's", out); }),
         "SELECT MiscVal FROM misc WHERE MiscKey = 'it''s';"},
        {built([](auto& out) {
             // No type is passed to this builder, so the cell itself decides the form: the text
             // "5" is quoted here, while the integer 7 in the next case is not.
             RZDatabaseUtils::genSetAttributeSQL("misc", "MiscKey", "MiscVal", "heart", CellValue::ofText("5"), out);
         }),
         "INSERT OR REPLACE INTO misc ( MiscKey, MiscVal )  VALUES ( 'heart', '5' );"},
        {built([](auto& out) {
             RZDatabaseUtils::genSetAttributeSQL("misc", "MiscKey", "MiscVal", "heart", CellValue::ofInt(7), out);
         }),
         "INSERT OR REPLACE INTO misc ( MiscKey, MiscVal )  VALUES ( 'heart', 7 );"},
        {built([](auto& out) {
             RZDatabaseUtils::genSetAttributeSQL("misc", "MiscKey", "MiscVal", "v", CellValue::ofDouble(0.5), out);
         }),
         "INSERT OR REPLACE INTO misc ( MiscKey, MiscVal )  VALUES ( 'v', 0.500000 );"},
        {built([](auto& out) {
             RZDatabaseUtils::genSetAttributeSQL("misc", "MiscKey", "MiscVal", "v", CellValue(), out);
         }),
         "INSERT OR REPLACE INTO misc ( MiscKey, MiscVal )  VALUES ( 'v',  );"},
        {built([](auto& out) {
             // A preset "x" must survive in front of the statement, which proves that the builder
             // appends and does not assign.
             out = "x";
             RZDatabaseUtils::genClearTableSQL("t", out);
         }),
         "xDELETE FROM t;"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// Covers the conversion of one cell to a SQL literal. The requested type picks the format, but a
// NULL cell prints NULL whatever the type.
TEST(StatementTexts, LiteralsOfCells) {
    struct Case {
        CellValue cell;
        int type;
        std::string literal;
    };
    // Fixed six-decimal output rounds -2.5e-7 to zero and keeps its sign. In the quoted text each
    // of the four inner quotes is doubled, and two more enclose the literal, ten in all. An
    // integer cell asked for as DB_NULL prints NULL, so there the type overrides the content.
    const Case cases[] = {
        {CellValue::ofInt(42), rz::DB_INTEGER, "42"},
        {CellValue::ofDouble(0.1), rz::DB_FLOAT, "0.100000"},
        {CellValue::ofDouble(-2.5e-7), rz::DB_FLOAT, "-0.000000"},
        {CellValue::ofText("'quoted' ''"), rz::DB_TEXT, "'''quoted'' '''''"},
        {CellValue::ofBlob(std::string("ab\0cd", 5)), rz::DB_BLOB, "'ab'"},
        {CellValue::ofBlob("x'y"), 7, "'x''y'"},
        {CellValue::ofInt(42), rz::DB_NULL, "NULL"},
        {CellValue::ofNull(), rz::DB_INTEGER, "NULL"},
    };
    for (const auto& c : cases) {
        // The cast lets the table hold 7, which takes the quoted text form here.
        EXPECT_EQ(RZDatabaseUtils::printCellValue(c.cell, static_cast<rz::db_datatype>(c.type)), c.literal);
    }
    // The escaper appends and adds no enclosing quotes: the three quotes in the input become six
    // after the preset "<".
    std::string out = "<";
    RZDatabaseUtils::escapeSingleQuote("a'b''", out);
    EXPECT_EQ(out, "<a''b''''");
}

}  // namespace
