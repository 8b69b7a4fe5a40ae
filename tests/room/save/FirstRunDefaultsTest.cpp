#include <gtest/gtest.h>

#include <filesystem>

#include "room/makeup/MakeupUtils.h"
#include "shell/save/DataPortal.h"
#include "tests/shell/save/SaveStates.h"
#include "tests/shell/save/SaveFixture.h"

namespace {

using savetest::RawDatabase;

class FirstRunDefaults : public savetest::SaveTest {};

TEST_F(FirstRunDefaults, AFreshInstallHoldsExactlyTheDefaultsAndEmptyTables) {
    launch();
    RawDatabase raw(savePath());
    EXPECT_EQ(raw.misc(), savetest::freshInstallMisc());
    EXPECT_EQ(raw.misc().size(), 66u);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM guest_table"), "0");
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM shelf_table"), "0");
}

// A save from earlier runs: the player has dressed the princess, bought two
// items, left a dirty plate, a filled pot and guests behind.
TEST_F(FirstRunDefaults, ASecondLaunchKeepsOutfitAndLocksAndResetsPlatesPotsAndGuests) {
    launch();
    DataPortal::destroyInstance();
    {
        RawDatabase raw(savePath());
        raw.exec("UPDATE misc SET MiscVal = '5' WHERE MiscKey = 'p_dress';"
                 "UPDATE misc SET MiscVal = '3' WHERE MiscKey = 'p_gloves';"
                 "UPDATE misc SET MiscVal = '7' WHERE MiscKey = 'p_gloves_2';"
                 "UPDATE misc SET MiscVal = '0' WHERE MiscKey IN ('lock_dress_005', 'lock_gloves_003');"
                 "UPDATE misc SET MiscVal = '2' WHERE MiscKey = 'plate2';"
                 "UPDATE misc SET MiscVal = '0' WHERE MiscKey = 'plate5';"
                 "UPDATE misc SET MiscVal = '1' WHERE MiscKey IN ('teapot', 'juicepot');"
                 "INSERT INTO guest_table VALUES ('0000AAAA', 2, 1, 'P001', 1), ('0000BBBB', 7, 3, 'P013', 0);");
    }
    launch();
    auto expected = savetest::freshInstallMisc();
    expected["p_dress"] = "5";
    expected["p_gloves"] = "3";
    expected["p_gloves_2"] = "7";
    expected["lock_dress_005"] = "0";
    expected["lock_gloves_003"] = "0";
    RawDatabase raw(savePath());
    EXPECT_EQ(raw.misc(), expected);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM guest_table"), "0");
}

// A save whose first run an earlier version stopped half way: no
// "firstRun", some locks. The defaults are written again, whole.
TEST_F(FirstRunDefaults, AnInterruptedFirstRunIsRepeatedWhole) {
    launch();
    DataPortal::destroyInstance();
    RawDatabase(savePath()).exec("DELETE FROM misc WHERE MiscKey = 'firstRun' OR MiscKey LIKE 'lock_hair_%'");
    launch();
    EXPECT_EQ(RawDatabase(savePath()).misc(), savetest::freshInstallMisc());
}

// The run carries on in memory with the same defaults: priced items stay
// locked rather than all free.
TEST_F(FirstRunDefaults, ASaveThatCannotBeOpenedStillLocksThePricedItems) {
    std::filesystem::create_directory(savePath());
    launch();
    EXPECT_TRUE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 8));
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 9));
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_crown), 8);
    EXPECT_TRUE(MakeupUtils::purchaseMakeupItem(makeup_accessory, 0));
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_accessory, 0));
}

}  // namespace
