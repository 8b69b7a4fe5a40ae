/*
 * Feeds property lists written to a temporary folder to RZMenuPListInfo and checks what it reports
 * about the items: by index, by name, and as folders derived from the path of the list. Incomplete
 * entries, indexes outside the list and unreadable files must give neutral answers such as an
 * empty name, 0, -1 or null, not a failure.
 */
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/menudesc/RZMenuPListInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// Two items named "cakes" (the first with sub-items and a back button), an
// item with an empty "back", one without name or count, and an entry that is
// no item at all.
constexpr const char* kMenu = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>menuItems</key><array>
<dict><key>name</key><string>cakes</string><key>count</key><string>12</string>
  <key>subItems</key><array/><key>back</key><string>true</string></dict>
<dict><key>name</key><string>tea</string><key>count</key><string>3</string><key>back</key><string></string></dict>
<dict><key>name</key><string>cakes</string><key>count</key><string>5</string><key>back</key><string>0</string></dict>
<dict/>
<string>not an item</string>
</array></dict></plist>)";

class RZMenuPListInfoTest : public ::testing::Test {
protected:
    // Empties the shared autorelease pool, so objects a test left there do not live on into the
    // next one.
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
    testsupport::TempDir dir;
};

TEST_F(RZMenuPListInfoTest, ItemsAreReadByIndexAndByName) {
    testsupport::writeFile(dir.file("menu.plist"), kMenu);
    const RZMenuPListInfo menu(dir.file("menu.plist").c_str());
    // The bare string counts as an entry, so the count may exceed the number of usable items;
    // index 4 exists but has no item info.
    ASSERT_EQ(menu.getMenuCount(), 5);
    EXPECT_EQ(menu.getMenuPath(), dir.path() + "/");
    EXPECT_EQ(menu.getMenuItemName(1), "tea");
    EXPECT_EQ(menu.getMenuItemPath(1), dir.path() + "/tea/") << "the item's folder beside the description";
    EXPECT_EQ(menu.getMenuItemCount(0), 12);
    EXPECT_EQ(menu.getMenuItemIndexByName("cakes"), 0) << "the first of two";
    // Names are compared case-sensitively, and -1 means not found.
    EXPECT_EQ(menu.getMenuItemIndexByName("Cakes"), -1);
    // The count can also be asked from an item's info in place of its index.
    EXPECT_EQ(menu.getMenuItemCount(menu.getMenuItemInfo(2)), 5);

    // A sub-menu is recognized even though the subItems array is empty. For back, "true" counts as
    // yes, while an empty text, "0" and a missing key count as no.
    struct Case {
        int index;
        bool sub, back;
    } cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {3, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(menu.haveSubMenuItems(c.index), c.sub) << c.index;
        EXPECT_EQ(menu.haveBackButton(c.index), c.back) << c.index;
    }
    EXPECT_EQ(menu.getMenuItemName(3), "") << "no name";
    EXPECT_EQ(menu.getMenuItemCount(3), 0) << "no count";
    EXPECT_EQ(menu.getMenuItemInfo(4), nullptr) << "not an item";
    EXPECT_EQ(menu.getMenuItemInfo(5), nullptr) << "outside the list";
    EXPECT_EQ(menu.getMenuItemName(-1), "");
}

TEST_F(RZMenuPListInfoTest, ADescriptionWithoutFolderGivesBareItemFolders) {
    testsupport::writeFile(dir.file("menu.plist"), kMenu);
    const std::vector<std::string> saved = eng::FileUtils::shared().getSearchPaths();
    // The bare file name can be found just through the search paths, so they point to the
    // temporary folder while the list is loaded. The old paths are put back afterwards because
    // FileUtils is shared.
    eng::FileUtils::shared().setSearchPaths({dir.path() + "/"});
    std::string path = "menu.plist";
    const RZMenuPListInfo menu(path.c_str());
    path = "other/x.plist";  // the description keeps its own copy of the name
    eng::FileUtils::shared().setSearchPaths(saved);
    // Without a slash in the name there is no folder part, and item folders become relative, as in
    // "cakes/".
    EXPECT_EQ(menu.getMenuPath(), "");
    EXPECT_EQ(menu.getMenuItemPath(0), "cakes/");
}

TEST_F(RZMenuPListInfoTest, AnUnreadableOrEmptyDescriptionHasNoItems) {
    testsupport::writeFile(dir.file("empty.plist"), R"(<plist version="1.0"><dict/></plist>)");
    // A missing file and a list without menuItems must behave alike: both look like a menu with no
    // entries.
    for (const std::string& file : {dir.file("missing.plist"), dir.file("empty.plist")}) {
        eng::LogCapture log;
        const RZMenuPListInfo menu(file.c_str());
        EXPECT_EQ(menu.getMenuCount(), 0) << file;
        EXPECT_EQ(menu.getMenuItemIndexByName("cakes"), -1);
        EXPECT_EQ(menu.getMenuItemInfo(0), nullptr);
        EXPECT_FALSE(menu.haveBackButton(0));
    }
    // A null path is accepted and gives an empty menu as well.
    const RZMenuPListInfo none(nullptr);
    EXPECT_EQ(none.getMenuCount(), 0);
}

}  // namespace
