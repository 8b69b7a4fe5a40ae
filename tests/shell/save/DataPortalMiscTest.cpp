/*
 * Pins down how DataPortal keeps single values in the `misc` table: the exact table definitions,
 * the result codes, numbers stored as decimal text and the rows that a launch rewrites. The tests
 * launch the save themselves, because some need a log capture in place first or a second launch on
 * the same file. What they write goes through the setters or a RawDatabase connection, and it is
 * read back by the other route where the stored form matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "shell/save/DataPortal.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/shell/save/SaveStates.h"

namespace {

using savetest::RawDatabase;

class DataPortalMisc : public savetest::SaveTest {};

TEST_F(DataPortalMisc, TablesAreCreatedWithTheirExactStatements) {
    launch();
    RawDatabase raw(savePath());
    // sqlite_master keeps the text of the CREATE statement, so spacing and spelling count here,
    // including the column name gusetNo. Even a harmless-looking reformatting of the statement
    // breaks these comparisons.
    EXPECT_EQ(raw.scalar("SELECT sql FROM sqlite_master WHERE name = 'misc'"),
              "CREATE TABLE misc ( MiscKey TEXT PRIMARY KEY, MiscVal TEXT )");
    EXPECT_EQ(raw.scalar("SELECT sql FROM sqlite_master WHERE name = 'shelf_table'"),
              "CREATE TABLE shelf_table ( shelf INTEGER, slot INTEGER, snack INTEGER )");
    EXPECT_EQ(raw.scalar("SELECT sql FROM sqlite_master WHERE name = 'guest_table'"),
              "CREATE TABLE guest_table ( guest TEXT PRIMARY KEY, gusetNo INTEGER, chairNo INTEGER, tipKey TEXT, "
              "isCompleted INTEGER )");
}

// This program links no room: nobody has registered how dress-up items are
// indexed, so the first-run defaults wait rather than half happen.
TEST_F(DataPortalMisc, WithoutItemIndexingTheFirstRunWaitsAndTheLaunchResetsStillHappen) {
    // The capture has to exist before launch(), because the message is logged while the save is
    // being opened.
    eng::LogCapture log;
    launch();
    EXPECT_TRUE(log.contains("first-run defaults wait"));
    const auto misc = RawDatabase(savePath()).misc();
    EXPECT_EQ(misc.count("firstRun"), 0u);
    EXPECT_EQ(misc.count("p_dress"), 0u);
    // Comparing the whole map also proves that the launch left no row beyond the reset ones.
    EXPECT_EQ(misc, savetest::launchMisc());
}

TEST_F(DataPortalMisc, ResultCodesOfReadsAndWrites) {
    DataPortal* save = launch();
    {
        // The inner scope closes this connection before the game's connection reads the rows.
        RawDatabase raw(savePath());
        // The blob holds the byte of the digit 5, so it would parse if it were taken for text. A
        // TEXT column does not convert blobs, and the read has to refuse it by its type.
        raw.exec("INSERT INTO misc VALUES ('minus', '-2'), ('word', 'abc'), ('spaced', '  +7x'), "
                 "('nothing', NULL), ('blob', X'35')");
    }
    struct Case {
        const char* what;
        std::function<int(int*)> read;
        int code;
        int value;  // what the out value holds afterwards; it starts at 99
    };
    const auto misc = [save](const char* key) {
        return [save, key](int* value) { return save->getIntValueFromMiscTable(key, value); };
    };
    // A value of 99 after the call means the out parameter was not touched, which holds for each
    // non-zero code. Text is parsed leniently: "abc" succeeds with 0, and "  +7x" gives 7 because
    // parsing stops at the x. Plates run from 1 to 6, and plate 6 reads 0 because the launch has
    // just reset it.
    const Case cases[] = {
        {"a key never written", [save](int* v) { return save->getHeart(v); }, -4, 99},
        {"stored -2", misc("minus"), 0, -2},
        {"a text without digits", misc("word"), 0, 0},
        {"blanks, a sign and trailing letters", misc("spaced"), 0, 7},
        {"SQL NULL", misc("nothing"), -2, 99},
        {"a value that is not text", misc("blob"), -1, 99},
        {"plate 0", [save](int* v) { return save->getPlateValue(0, v); }, -3, 99},
        {"plate 7", [save](int* v) { return save->getPlateValue(7, v); }, -3, 99},
        {"plate 6", [save](int* v) { return save->getPlateValue(6, v); }, 0, 0},
        {"lock of no kind", [save](int* v) { return save->getMakeupLockStatus(makeup_none, 1, v); }, -3, 99},
        {"lock of kind 6", [save](int* v) { return save->getMakeupLockStatus(makeup_type(6), 1, v); }, -3, 99},
        {"lock never written", [save](int* v) { return save->getMakeupLockStatus(makeup_dress, 1, v); }, -4, 99},
    };
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(c.read(&value), c.code) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }

    EXPECT_EQ(save->setPlateValue(0, 2), -3);
    EXPECT_EQ(save->setPlateValue(7, 2), -3);
    EXPECT_EQ(save->setMakeupLockStatus(makeup_none, 1, 0), -3);
    const auto before = RawDatabase(savePath()).misc();
    EXPECT_EQ(before.count("plate0") + before.count("plate7") + before.count("lock__001"), 0u)
        << "a refused write touches nothing";

    // Without the table both directions report -1, which keeps a failed statement distinct from
    // the -4 of a missing key.
    RawDatabase(savePath()).exec("DROP TABLE misc");
    int value = 99;
    EXPECT_EQ(save->getTeapot(&value), -1);
    EXPECT_EQ(save->setTeapot(1), -1);
    EXPECT_EQ(value, 99);
}

TEST_F(DataPortalMisc, ValuesAreDecimalTextOneRowPerKey) {
    DataPortal* save = launch();
    // The second write to the same lock has to replace the first, leaving one row with "0".
    ASSERT_EQ(save->setMakeupLockStatus(makeup_dress, 1, 1), 0);
    ASSERT_EQ(save->setMakeupLockStatus(makeup_dress, 1, 0), 0);
    ASSERT_EQ(save->setPrincessGloves2(-2), 0);
    ASSERT_EQ(save->setCakeRack(2, 17), 0);
    RawDatabase raw(savePath());
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM misc WHERE MiscKey = 'lock_dress_001'"), "1");
    EXPECT_EQ(raw.scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'lock_dress_001'"), "0");
    EXPECT_EQ(raw.scalar("SELECT typeof(MiscVal) || ' ' || MiscVal FROM misc WHERE MiscKey = 'p_gloves_2'"),
              "text -2");
    // The rack number is padded to three digits in the key, so rack 2 becomes "shelf002".
    EXPECT_EQ(raw.scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'shelf002'"), "17");
    int value = 0;
    EXPECT_EQ(save->getPrincessGloves2(&value), 0);
    EXPECT_EQ(value, -2);
}

TEST_F(DataPortalMisc, EveryLaunchResetsPlatesPotsAndGuests) {
    DataPortal* save = launch();
    // The values written here differ from what a launch leaves (plate 2 at 0, plate 5 at 1, the
    // pot at 0), so an omitted reset would show.
    ASSERT_EQ(save->setPlateValue(2, 2), 0);
    ASSERT_EQ(save->setPlateValue(5, 0), 0);
    ASSERT_EQ(save->setCoffeePot(1), 0);
    GuestInfo guest{save->genKeyForNewItem(), 3, 4, "P007", 1};
    ASSERT_EQ(save->addGuest(&guest), 0);
    ASSERT_EQ(save->setPrincessHair(3), 0);

    // launch() destroys the previous instance, so the old pointer must be replaced before it is
    // used again.
    save = launch();
    // No plate is expected to hold -1, so a value that was not filled in cannot pass for a reset
    // one.
    int plates[6] = {-1, -1, -1, -1, -1, -1};
    for (int plate = 1; plate <= 6; ++plate) ASSERT_EQ(save->getPlateValue(plate, &plates[plate - 1]), 0);
    EXPECT_EQ(std::vector<int>(plates, plates + 6), (std::vector<int>{1, 0, 1, 0, 1, 0}));
    int pot = -1;
    EXPECT_EQ(save->getCoffeePot(&pot), 0);
    EXPECT_EQ(pot, 0);
    std::map<std::string, GuestInfo> guests;
    EXPECT_EQ(save->getAllGuest(guests), -4);
    int hair = -1;
    EXPECT_EQ(save->getPrincessHair(&hair), 0);
    EXPECT_EQ(hair, 3) << "the outfit is no launch value";
}

}  // namespace
