/*
 * Exercises the guest and snack-shelf storage of DataPortal against a real SQLite file in the
 * test's own folder. Each test starts from a fresh launch, acts through the DataPortal pointer and
 * checks the outcome either with its read methods or through a separate RawDatabase connection,
 * which also plants rows, adds a trigger or drops a table. Return codes carry much of the meaning:
 * 0 is success, -4 no matching row, -3 a row of the wrong types and -1 a failed statement.
 */
#include <gtest/gtest.h>


#include "shell/save/DataPortal.h"
#include "tests/shell/save/SaveFixture.h"

namespace {

using savetest::RawDatabase;

// The length check is needed because an empty string also has no character outside the set.
// "1234ABCD" passes, while "1234abcd" fails because lowercase digits are not accepted.
bool isGuestKey(const std::string& key) {
    return key.size() == 8 && key.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

class DataPortalGuests : public savetest::SaveTest {
protected:
    void SetUp() override {
        // The base sets the writable folder and must run first, since launch() opens the save
        // there and savePath() points into the same folder.
        SaveTest::SetUp();
        save = launch();
    }
    DataPortal* save = nullptr;
};

TEST_F(DataPortalGuests, RowsAreWrittenReadListedAndRemoved) {
    GuestInfo first{save->genKeyForNewItem(), 2, 1, "P001", 0};
    GuestInfo second{save->genKeyForNewItem(), 8, 6, "P014", 0};
    ASSERT_TRUE(isGuestKey(first.guest)) << first.guest;
    ASSERT_EQ(save->addGuest(&first), 0);
    ASSERT_EQ(save->addGuest(&second), 0);

    second.isCompleted = 1;
    ASSERT_EQ(save->updateGuestInfo(&second), 0);
    EXPECT_EQ(RawDatabase(savePath()).scalar("SELECT COUNT(*) FROM guest_table"), "2") << "an update adds no row";

    GuestInfo read;
    ASSERT_EQ(save->getGuestInfo(second.guest, &read), 0);
    EXPECT_EQ(read, second);

    // A key the caller's map holds keeps the caller's entry.
    const GuestInfo mine{first.guest, 7, 7, "mine", 9};
    std::map<std::string, GuestInfo> guests{{first.guest, mine}};
    ASSERT_EQ(save->getAllGuest(guests), 0);
    EXPECT_EQ(guests, (std::map<std::string, GuestInfo>{{first.guest, mine}, {second.guest, second}}));

    EXPECT_EQ(save->removeGuestInfo(first.guest), 0);
    EXPECT_EQ(save->removeGuestInfo(first.guest), 0) << "a key no row has";
    // Filled with a known record so that the failed read below can be seen to leave it alone.
    read = mine;
    EXPECT_EQ(save->getGuestInfo(first.guest, &read), -4);
    EXPECT_EQ(read, mine) << "the record is untouched without a row";

    // With the second guest gone too, the row added and removed next leaves the table empty for
    // the final -4.
    ASSERT_EQ(save->removeGuestInfo(second.guest), 0);
    const GuestInfo unknown{"0000FFFF", 4, 5, "P002", 2};
    ASSERT_EQ(save->updateGuestInfo(&unknown), 0);
    ASSERT_EQ(save->getGuestInfo("0000FFFF", &read), 0);
    EXPECT_EQ(read, unknown) << "an update of a key without a row adds it";
    ASSERT_EQ(save->removeGuestInfo("0000FFFF"), 0);
    guests.clear();
    EXPECT_EQ(save->getAllGuest(guests), -4);
    EXPECT_TRUE(guests.empty());
}

TEST_F(DataPortalGuests, ARowOfOtherTypesIsRefused) {
    // SQLite keeps 'two' as text in an INTEGER column because it does not convert to a number, so
    // the row exists but cannot be read as a guest.
    RawDatabase(savePath()).exec("INSERT INTO guest_table VALUES ('0000ABCD', 'two', 1, 'P001', 0)");
    GuestInfo read{"unchanged", 1, 1, "", 0};
    EXPECT_EQ(save->getGuestInfo("0000ABCD", &read), -3);
    EXPECT_EQ(read.guest, "unchanged");
}

// Keys come from rand() and the clock, and an activity may seed rand() with
// the time: a second guest can draw a key that is already taken.
TEST_F(DataPortalGuests, ANewGuestOnATakenKeyDrawsAnotherInsteadOfReplacingARow) {
    GuestInfo waiting{"1234ABCD", 3, 2, "P008", 0};
    ASSERT_EQ(save->addGuest(&waiting), 0);
    GuestInfo arriving{"1234ABCD", 5, 4, "P010", 0};
    ASSERT_EQ(save->addGuest(&arriving), 0);

    // addGuest writes the key it finally used back into the caller's record, which is why it takes
    // a non-const pointer.
    EXPECT_NE(arriving.guest, "1234ABCD");
    EXPECT_TRUE(isGuestKey(arriving.guest)) << arriving.guest;
    GuestInfo read;
    ASSERT_EQ(save->getGuestInfo("1234ABCD", &read), 0);
    EXPECT_EQ(read, waiting) << "the waiting guest's row is intact";
    ASSERT_EQ(save->getGuestInfo(arriving.guest, &read), 0);
    EXPECT_EQ(read, arriving);
}

TEST_F(DataPortalGuests, KeysAreEightHexDigitsEvenWithoutTheTable) {
    // Key generation has to work without the table, whereas the insert further down must report
    // -1.
    RawDatabase(savePath()).exec("DROP TABLE guest_table");
    for (int i = 0; i < 20; ++i) {
        const std::string key = save->genKeyForNewItem();
        EXPECT_TRUE(isGuestKey(key)) << key;
    }
    GuestInfo guest{save->genKeyForNewItem(), 2, 1, "P001", 0};
    EXPECT_EQ(save->addGuest(&guest), -1);
}

TEST_F(DataPortalGuests, SnackShelvesKeepTheirRowsInSlotOrder) {
    ASSERT_EQ(save->setSnackShelfSlot(1, 0, 5), 0);
    ASSERT_EQ(save->setSnackShelfSlot(1, 0, 6), 0);
    ASSERT_EQ(save->setSnackShelf(2, {4, 7, 9}), 0);
    RawDatabase raw(savePath());
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM shelf_table WHERE shelf = 1 AND slot = 0"), "2")
        << "the table has no key";
    EXPECT_EQ(raw.scalar("SELECT group_concat(slot || ':' || snack, ' ') FROM shelf_table WHERE shelf = 2"),
              "0:4 1:7 2:9");

    // The element already present shows that the read appends to the caller's vector instead of
    // replacing it.
    std::vector<int> snacks{1};
    ASSERT_EQ(save->getSnacksFromShelf(2, snacks), 0);
    EXPECT_EQ(snacks, (std::vector<int>{1, 4, 7, 9}));

    // Writing a whole shelf replaces its old rows, so three snacks shrink to one, and an empty
    // list leaves no row at all, which reads back as -4.
    ASSERT_EQ(save->setSnackShelf(2, {8}), 0);
    ASSERT_EQ(save->setSnackShelf(1, {}), 0);
    snacks.clear();
    EXPECT_EQ(save->getSnacksFromShelf(1, snacks), -4);
    EXPECT_TRUE(snacks.empty());
    EXPECT_EQ(save->getSnacksFromShelf(2, snacks), 0);
    EXPECT_EQ(snacks, std::vector<int>{8});
}

TEST_F(DataPortalGuests, AShelfWhoseWriteFailsKeepsItsRows) {
    ASSERT_EQ(save->setSnackShelf(3, {1, 2}), 0);
    // The trigger is stored in the database file, so it also fires for the game's connection. It
    // lets 5 through and refuses 99. ABORT undoes only the failing statement, so the old rows
    // survive only if the clear belongs to a transaction that is rolled back.
    RawDatabase(savePath())
        .exec("CREATE TRIGGER refuse BEFORE INSERT ON shelf_table WHEN NEW.snack = 99 "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(save->setSnackShelf(3, {5, 99}), -1);
    std::vector<int> snacks;
    ASSERT_EQ(save->getSnacksFromShelf(3, snacks), 0);
    EXPECT_EQ(snacks, (std::vector<int>{1, 2})) << "the clear was rolled back with the insert";
}

}  // namespace
