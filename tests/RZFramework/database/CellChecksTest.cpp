/*
 * Tests the cell type that carries values to and from the database, and the checks that compare
 * cells with column types. A cell shows what it holds by its content, with INT_MIN and DBL_MIN
 * standing for an absent number, and the checks answer 0 for a fit and -3 for a mismatch. The
 * other tests cover ownership: cells built by ofText or ofBlob, and copies, own their buffers,
 * while a cell given a pointer by hand only borrows it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"

namespace {

using rz::CellValue;
using rz::RZDatabaseUtils;

// This cell is marked as NULL, which makes it fit a column of another type. A default cell also
// holds nothing but lacks the mark, so it fails against a text or integer column.
CellValue nullCellHoldingNothing() { return CellValue::ofNull(); }

// The cell does not take ownership, so the text must outlive it. The cast only meets the type of
// the field.
CellValue borrowedText(const char* text) {
    CellValue cell;
    cell.textValue = const_cast<char*>(text);
    return cell;
}

TEST(CellChecks, TypeCheckTable) {
    static char empty[] = "";
    struct Case {
        const char* name;
        CellValue cell;
        // Kept as an int so that rows can hold 0 and 9 beside the named types; the call casts it.
        int type;
        int expected;
    };
    const Case cases[] = {
        {"integer", CellValue::ofInt(0), rz::DB_INTEGER, 0},
        {"INT_MIN marks no integer", CellValue::ofInt(INT_MIN), rz::DB_INTEGER, -3},
        {"double", CellValue::ofDouble(0.0), rz::DB_FLOAT, 0},
        {"DBL_MIN marks no double", CellValue::ofDouble(DBL_MIN), rz::DB_FLOAT, -3},
        {"empty text is a text", borrowedText(empty), rz::DB_TEXT, 0},
        {"no text", CellValue::ofInt(3), rz::DB_TEXT, -3},
        {"blob", CellValue::ofBlob(std::string("\0", 1)), rz::DB_BLOB, 0},
        {"no blob", CellValue::ofText("t"), rz::DB_BLOB, -3},
        {"a text is no integer", CellValue::ofText("5"), rz::DB_INTEGER, -3},
        {"NULL cell passes an integer check", nullCellHoldingNothing(), rz::DB_INTEGER, 0},
        {"NULL cell passes a blob check", nullCellHoldingNothing(), rz::DB_BLOB, 0},
        {"type NULL passes an empty cell", CellValue(), rz::DB_NULL, 0},
        {"type 0 passes anything", CellValue(), 0, 0},
        {"type 9 passes anything", CellValue(), 9, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RZDatabaseUtils::checkCellValueType(c.cell, static_cast<rz::db_datatype>(c.type)), c.expected)
            << c.name;
    }
}

TEST(CellChecks, ListChecksCompareLengthsThenCellsInOrder) {
    CellValue text = CellValue::ofText("a"), number = CellValue::ofInt(1), empty;
    const rz::TypeVector row{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_TEXT};
    struct Case {
        const char* name;
        rz::CellVector cells;
        rz::TypeVector types;
        // The single check wants exactly one row, while the bulk check also takes repeated rows.
        // Six cells for three types therefore fail the first and pass the second, and seven fail
        // both because one is left over.
        int single, bulk;
    };
    const Case cases[] = {
        {"one fitting row", {&text, &number, &text}, row, 0, 0},
        {"two cells, three types: no cell looked at", {&empty, &empty}, row, -3, -3},
        {"nothing at all", {}, {}, 0, 0},
        {"a cell without its value", {&text, &empty, &text}, row, -3, -3},
        {"a null pointer", {&text, nullptr, &text}, row, -3, -3},
        {"two rows", {&text, &number, &text, &text, &number, &text}, row, -3, 0},
        {"seven cells for three types", {&text, &number, &text, &text, &number, &text, &text}, row, -3, -3},
        {"second row wrong", {&text, &number, &text, &text, &text, &text}, row, -3, -3},
        {"cells but no types", {&text}, {}, -3, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RZDatabaseUtils::checkDataType(c.cells, c.types), c.single) << c.name;
        EXPECT_EQ(RZDatabaseUtils::bulkCheckDataType(c.cells, c.types), c.bulk) << c.name;
    }
}

// Run under the sanitizers, a leak or a second free here is reported.
TEST(CellChecks, ClearingFreesOwnedBuffersOnly) {
    char callerText[] = "the caller's";
    unsigned char callerBlob[] = {1, 2, 3, 0};
    auto* borrowed = new CellValue();
    borrowed->textValue = callerText;
    borrowed->blobValue = callerBlob;
    // Owning, borrowing and null entries stand side by side. The call deletes the cells
    // themselves, so they have to come from new, but it must leave the borrowed arrays alone,
    // since those live on the stack.
    rz::CellVector cells{new CellValue(CellValue::ofText("owned")), borrowed, nullptr,
                         new CellValue(CellValue::ofBlob("bytes"))};
    RZDatabaseUtils::clearCellValueVector(cells);
    EXPECT_TRUE(cells.empty());
    EXPECT_STREQ(callerText, "the caller's");
    EXPECT_EQ(callerBlob[2], 3);
}

TEST(CellChecks, CopiesOwnTheirBuffersAndBlobsKeepTheirLength) {
    const std::string bytes("a\0b\xff", 4);
    CellValue blob = CellValue::ofBlob(bytes);
    CellValue copy = blob;
    // Two owning cells with the same pointer would each free it, so the copy needs a buffer of its
    // own.
    EXPECT_NE(copy.blobValue, blob.blobValue);
    EXPECT_TRUE(copy.ownsBuffers);
    EXPECT_EQ(copy.blobBytes(), bytes);
    EXPECT_EQ(copy.blobValue[4], 0) << "a NUL follows the bytes";

    char text[] = "borrowed";
    CellValue copiedText = borrowedText(text);
    // The borrowed text passes through a temporary copy and is assigned back, after which the cell
    // no longer depends on the local array.
    copiedText = CellValue(copiedText);
    EXPECT_NE(copiedText.textValue, text);
    EXPECT_STREQ(copiedText.textValue, "borrowed");

    // A blob given without a length ends at its first NUL.
    unsigned char raw[] = {'x', 'y', 0, 'z'};
    CellValue unsized;
    unsized.blobValue = raw;
    EXPECT_EQ(unsized.blobBytes(), "xy");
    // The std::string on the right makes this compare characters, not pointers. The temporary cell
    // keeps its buffer alive until the comparison is done.
    EXPECT_EQ(CellValue::ofText(std::string("cut\0here", 8)).textValue, std::string("cut"));
}

}  // namespace
