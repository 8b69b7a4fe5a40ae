/*
 * Exercises the conversions between item indexes, text keys and categories, the icon and price
 * lookups, and the saved state behind worn items, locks and purchases. The plain tests need no
 * save, while the fixture launches one first and lets the tests set the heart count directly.
 * Changes made through MakeupUtils are then checked from two sides: through its own getters, and
 * by reading the misc table with RawDatabase. A purchase ties these together, since it takes its
 * price from the tables, opens a lock in the save and lowers the heart total.
 */
#include <gtest/gtest.h>

#include "engine/platform/UserDefaults.h"
#include "room/makeup/MakeupUtils.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "tests/shell/save/SaveFixture.h"

namespace {

using savetest::RawDatabase;

// Indexes count from zero and the number in a key counts from one, so index 8 pairs with "C009".
// The category number is the enum value itself, which is why item.type can be passed as a
// category.
TEST(MakeupUtilsKeys, ConversionsBetweenKindsIndexesKeysAndCategories) {
    struct Item {
        makeup_type type;
        int index;
        const char* key;
    };
    // Index 9 covers the step to two digits: the key is "G010", still padded to three places.
    for (const Item& item : {Item{makeup_accessory, 0, "A001"}, Item{makeup_crown, 8, "C009"},
                             Item{makeup_dress, 1, "D002"}, Item{makeup_gloves, 9, "G010"},
                             Item{makeup_hair, 9, "H010"}}) {
        EXPECT_EQ(MakeupUtils::getMakeupItemKeyFromIndex(item.type, item.index), item.key);
        EXPECT_EQ(MakeupUtils::getMakeupItemIndexFromKey(item.key), item.index) << item.key;
        EXPECT_EQ(MakeupUtils::getMakeupItemTypeByKey(item.key), item.type) << item.key;
        EXPECT_EQ(MakeupUtils::getMakeupItemTypeByCategory(item.type), item.type);
        EXPECT_EQ(MakeupUtils::getMakeupItemCategoryByType(item.type), static_cast<int>(item.type));
    }
    EXPECT_STREQ(MakeupUtils::getMakeupItemNamePrefix(makeup_gloves), "G");
    EXPECT_STREQ(MakeupUtils::getMakeupItemNamePrefix(makeup_none), "");
    EXPECT_EQ(MakeupUtils::getMakeupItemTypeByKey("T001"), makeup_none);
    EXPECT_EQ(MakeupUtils::getMakeupItemTypeByKey(""), makeup_none);
    EXPECT_EQ(MakeupUtils::getMakeupItemIndexFromKey(""), -1);
    // An unknown category collapses to makeup_none. In the other direction makeup_none gives -1,
    // and -1 leads back to makeup_none.
    for (int category : {0, 6, -1}) EXPECT_EQ(MakeupUtils::getMakeupItemTypeByCategory(category), makeup_none);
    EXPECT_EQ(MakeupUtils::getMakeupItemCategoryByType(makeup_none), -1);

    // Skin names also count from one but pad to two places, so index 9 is "hair10" and index 0 is
    // "hair01".
    EXPECT_EQ(MakeupUtils::getHairSkinName(9), "hair10");
    EXPECT_EQ(MakeupUtils::getHairSkinName(0), "hair01");
    // A category key keeps its number as written, "Cat005" giving 5, whereas the decoration key
    // "D011" is shifted to the zero-based index 10. Without digits the category number is 0.
    EXPECT_EQ(MakeupUtils::getCategoryIndexFromKey("Cat005"), 5);
    EXPECT_EQ(MakeupUtils::getCategoryIndexFromKey("Cat"), 0);
    EXPECT_EQ(MakeupUtils::getDecorationItemIndex("D011"), 10);
}

TEST(MakeupUtilsKeys, IconsAndPricesComeFromTheIconTables) {
    EXPECT_EQ(MakeupUtils::getMakeupItemFileName(makeup_dress, 1), "game/04_UI/makeUp/icon/dress/002.png");
    EXPECT_EQ(MakeupUtils::getMakeupItemPrice(makeup_accessory, 9), 0) << "an empty price is free";
    EXPECT_EQ(MakeupUtils::getMakeupItemPrice(makeup_hair, 8), 25);
    EXPECT_EQ(MakeupUtils::getMakeupItemPrice(makeup_accessory, 8), 15);
    EXPECT_EQ(MakeupUtils::getMakeupItemFileName(makeup_none, 0), "") << "no such item";
    // An item past the table costs 0, the same answer as a free item, so a price of 0 does not
    // prove that the item exists. The empty file name is what tells them apart.
    EXPECT_EQ(MakeupUtils::getMakeupItemPrice(makeup_hair, 10), 0);

    EXPECT_EQ(MakeupUtils::getDecorationItemFileName("C007"), "game/04_UI/decoration/icon/chair/007.png");
    EXPECT_EQ(MakeupUtils::getDecorationItemPrice("C007"), 8);
    EXPECT_TRUE(MakeupUtils::isDecorationItemHeartLocked("D011"));
    EXPECT_FALSE(MakeupUtils::isDecorationItemHeartLocked("T001"));
    EXPECT_FALSE(MakeupUtils::isDecorationItemHeartLocked("X001"));
    EXPECT_EQ(MakeupUtils::getDecorationItemFileName("X001"), "");
}

class MakeupUtilsSave : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        save = launch();
    }
    // Writes the stored "heart" value without going through HeartAccount, whose getTotalHeart then
    // reports it.
    static void setHearts(int hearts) { eng::UserDefaults::shared().setIntegerForKey("heart", hearts); }
    DataPortal* save = nullptr;
};

TEST_F(MakeupUtilsSave, WornItemsAndTheTwoGlovesSlots) {
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_dress), 1) << "the first-run outfit";
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_gloves), -1);
    EXPECT_EQ(MakeupUtils::getSecondSelectedItem(makeup_accessory), -2) << "the second gloves slot, whatever the type";
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_none), -1);

    struct Save {
        makeup_type type;
        int index;
        const char* key;       // the value written
        const char* untouched; // a value that keeps what it had
    };
    // For gloves the index chooses the slot: 7 and -2 land in p_gloves_2, 3 and -1 in p_gloves.
    // The two negative values are the empty marks of the second and first slot, so taking off one
    // glove must leave the other alone.
    const Save saves[] = {
        {makeup_gloves, 7, "p_gloves_2", "p_gloves"}, {makeup_gloves, 3, "p_gloves", "p_gloves_2"},
        {makeup_gloves, -1, "p_gloves", "p_gloves_2"}, {makeup_gloves, -2, "p_gloves_2", "p_gloves"},
        {makeup_hair, 4, "p_hair", "p_gloves"},        {makeup_accessory, 2, "p_acc", "p_crown"},
    };
    for (const Save& s : saves) {
        RawDatabase raw(savePath());
        // Rows build on each other because the save is not reset between them. When the second row
        // writes 3 to p_gloves, p_gloves_2 must still hold the 7 from the first.
        const std::string before = raw.misc()[s.untouched];
        MakeupUtils::saveSelectedItem(s.type, s.index);
        EXPECT_EQ(raw.misc()[s.key], std::to_string(s.index)) << s.key << " " << s.index;
        EXPECT_EQ(raw.misc()[s.untouched], before) << s.key << " " << s.index;
    }
    // makeup_none has no key of its own to look at, so the whole table is compared.
    const auto before = RawDatabase(savePath()).misc();
    MakeupUtils::saveSelectedItem(makeup_none, 3);
    EXPECT_EQ(RawDatabase(savePath()).misc(), before);
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_hair), 4);
}

TEST_F(MakeupUtilsSave, LocksFollowTheSaveDataAndAMissingLockIsOpen) {
    EXPECT_TRUE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 8));
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 9));
    // Lock keys carry the zero-based index: hair 8 is locked by lock_hair_008, although its item
    // key would be "H009".
    RawDatabase(savePath()).exec("DELETE FROM misc WHERE MiscKey = 'lock_hair_008'");
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 8));
}

TEST_F(MakeupUtilsSave, AnExactPriceBuysAndOneHeartLessDoesNot) {
    // Accessory 8 costs 15, so 14 is the largest total that must be refused, with both the hearts
    // and the lock left as they were.
    setHearts(14);
    EXPECT_FALSE(MakeupUtils::purchaseMakeupItem(makeup_accessory, 8));
    EXPECT_EQ(HeartAccount::getTotalHeart(), 14);
    EXPECT_TRUE(MakeupUtils::isMakeupItemHeartLocked(makeup_accessory, 8));

    setHearts(15);
    EXPECT_TRUE(MakeupUtils::purchaseMakeupItem(makeup_accessory, 8));
    EXPECT_EQ(HeartAccount::getTotalHeart(), 0);
    EXPECT_FALSE(MakeupUtils::isMakeupItemHeartLocked(makeup_accessory, 8));
    // Reloading from the file replaces the values in memory, so the 0 read next has to come from
    // disk.
    eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
    EXPECT_EQ(HeartAccount::getTotalHeart(), 0) << "the hearts spent were saved";
}

// The unlock is written and read back before any heart is taken.
TEST_F(MakeupUtilsSave, AnUnlockThatIsNotSavedCostsNoHearts) {
    struct Case {
        const char* what;
        const char* trigger;
    };
    // ABORT makes the statement fail with an error. IGNORE drops the row without one, so that case
    // is caught by reading the lock back, not by the result of the write.
    const Case cases[] = {
        {"a write that fails", "SELECT RAISE(ABORT, 'disk full')"},
        {"a write that reports success but changes nothing", "SELECT RAISE(IGNORE)"},
    };
    for (const Case& c : cases) {
        RawDatabase raw(savePath());
        raw.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON misc WHEN NEW.MiscKey = 'lock_hair_008' BEGIN ") +
                 c.trigger + "; END");
        // Hair 8 costs 25, so with 30 hearts a refusal cannot come from a lack of hearts.
        setHearts(30);
        EXPECT_FALSE(MakeupUtils::purchaseMakeupItem(makeup_hair, 8)) << c.what;
        EXPECT_EQ(HeartAccount::getTotalHeart(), 30) << c.what;
        EXPECT_TRUE(MakeupUtils::isMakeupItemHeartLocked(makeup_hair, 8)) << c.what;
        // The next case creates a trigger of the same name, which would fail while this one
        // exists.
        raw.exec("DROP TRIGGER refuse");
    }
}

}  // namespace
