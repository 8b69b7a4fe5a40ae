// The dress-up item menu: the tabs and their lists, the worn marks and the
// close button.
#include <gtest/gtest.h>

#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "tests/room/makeup/MakeupMenuTest.h"

namespace roomtest {
namespace {

using Keys = std::vector<std::string>;
using Indexes = std::vector<int>;

// Each row gives the item keys in list order: tab 5 starts with "H010" and goes on with "H001" to
// "H009". The loop goes on to check prices, badges and pictures by item index, not by place, so it
// holds whatever order the list has.
TEST_F(MakeupMenuTest, EachTabListsItsFreeItemFirstAndPricesTheLockedOnes) {
    struct Case {
        int category;
        Keys keys;
    };
    const Case cases[] = {
        {5, {"H010", "H001", "H002", "H003", "H004", "H005", "H006", "H007", "H008", "H009"}},
        {3, {"D002", "D001", "D003", "D004", "D005", "D006", "D007", "D008", "D009", "D010"}},
        {1, {"A010", "A001", "A002", "A003", "A004", "A005", "A006", "A007", "A008", "A009"}},
        {2, {"C009", "C001", "C002", "C003", "C004", "C005", "C006", "C007", "C008", "C010"}},
        {4, {"G001", "G002", "G003", "G004", "G005", "G006", "G007", "G008", "G009", "G010"}},
    };
    for (const Case& c : cases) {
        menu()->handleCategorySpriteClick(c.category, false);
        stepFrames(1);
        EXPECT_EQ(menu()->getOpenCategory(), c.category);
        EXPECT_EQ(listedKeys(), c.keys) << c.category;
        // The first cell stands at the top of the window, 20 points below its slot's top.
        EXPECT_FLOAT_EQ(list()->getPositionY(), list()->getMinPosition());
        // The scroll rectangle is in the space of the list's parent, so its top edge goes through
        // that node to become a world height. The x of 0 doesn't matter because just the y is
        // read.
        const float windowTop = list()->getParent()->convertToWorldSpace({0, list()->getScrollRect().getMaxY()}).y;
        EXPECT_NEAR(cellAt(0)->getContentRectInWorld().getMaxY(), windowTop - 20, 0.5f) << c.category;
        for (int index = 0; index < 10; ++index) {
            // Looked up by item index: on tab 5, index 9 is "H010", which stands at place 0.
            const MakeupScrollItem* item = cell(index);
            const int price = MakeupUtils::getMakeupItemPrice(item->getItemType(), index);
            EXPECT_EQ(item->isHeartLocked(), price > 0) << c.category << " " << index;
            EXPECT_EQ(item->getHeartBadge() != nullptr, price > 0);
            if (price > 0) {
                // An assertion, because the next line reads through the label and would crash on
                // null.
                ASSERT_TRUE(item->getPriceLabel());
                EXPECT_EQ(item->getPriceLabel()->getString(), std::to_string(price));
            }
            EXPECT_EQ(item->getCancelButton() != nullptr, c.category == 4) << "gloves only";
            EXPECT_EQ(item->getIconSprite()->getSpriteFileName(),
                      MakeupUtils::getMakeupItemFileName(item->getItemType(), index));
        }
    }
}

TEST_F(MakeupMenuTest, TheOpenTabShowsItsPressedPicture) {
    // Reads the picture from the tab's sprite at each call, so the same helper sees it before and
    // after the switch.
    const auto tabFile = [this](int category) {
        return menu()->getJsonLayer()->getSubSpriteByKey(HXUtils::stringAddInt("Cat", category, 3))->getSpriteFileName();
    };
    EXPECT_EQ(tabFile(5), "game/04_UI/makeUp/cat005_p.png");
    EXPECT_EQ(tabFile(3), "game/04_UI/makeUp/cat003.png");
    openTab(3);
    EXPECT_EQ(tabFile(3), "game/04_UI/makeUp/cat003_p.png");
    EXPECT_EQ(tabFile(5), "game/04_UI/makeUp/cat005.png");
    EXPECT_EQ(listedKeys().front(), "D002");
}

// Compares the list's address and also its scroll position. An address alone could be reused by a
// rebuilt list, while a new list would start at its minimum position.
TEST_F(MakeupMenuTest, TappingTheOpenTabKeepsItsListAndStillSilencesTheIdleVoice) {
    owner->idleOn = true;
    HXVScrollLayer* before = list();
    list()->setPositionY(list()->getMaxPosition());
    openTab(5);
    EXPECT_EQ(list(), before);
    EXPECT_FLOAT_EQ(list()->getPositionY(), list()->getMaxPosition()) << "not rebuilt";
    EXPECT_EQ(timesPlayed("Common:0039"), 1);
    EXPECT_FALSE(owner->idleOn);

    // The first tap has cleared the flag, so it is set again to show that a real change of tab
    // silences the voice too. The sound count runs on from 1 to 2.
    owner->idleOn = true;
    openTab(1);
    EXPECT_EQ(listedKeys().front(), "A010");
    EXPECT_EQ(timesPlayed("Common:0039"), 2);
    EXPECT_FALSE(owner->idleOn);
    menu()->handleCategorySpriteClick(7, false);
    EXPECT_EQ(menu()->getOpenCategory(), 1) << "no such tab";
}

// Marks are item indexes counted from 0, so hair 10 is index 9, crown 9 is index 8 and dress 2 is
// index 1.
TEST_F(MakeupMenuTest, TheWornItemsAreMarkedOnEveryTab) {
    // A first launch wears hair 10, accessory 10, crown 9 and dress 2, and no gloves.
    EXPECT_EQ(marked(), Indexes{9});
    EXPECT_EQ(menu()->getSelectedIndex(), 9);
    struct Case {
        int category;
        Indexes worn;
    };
    // The gloves tab has to come last, since the checks after the loop read the selected indexes
    // of the tab left open.
    for (const Case& c : {Case{1, {9}}, Case{2, {8}}, Case{3, {1}}, Case{4, {}}}) {
        openTab(c.category);
        EXPECT_EQ(marked(), c.worn) << c.category;
    }
    // An empty first slot reads -1 and an empty second slot -2, so the two can be told apart.
    EXPECT_EQ(menu()->getSelectedIndex(), -1);
    EXPECT_EQ(menu()->getSecondSelectedIndex(), -2);

    // Both gloves slots at once, each with its cancel button.
    MakeupUtils::saveSelectedItem(makeup_gloves, 3);
    // The index decides the gloves slot: 3 goes to the first and 6 to the second, so this save
    // doesn't replace the one before.
    MakeupUtils::saveSelectedItem(makeup_gloves, 6);
    // Tab 4 is already open, and without the true its old list would stay and miss the two saved
    // items.
    menu()->handleCategorySpriteClick(4, true);
    EXPECT_EQ(marked(), (Indexes{3, 6}));
    EXPECT_EQ(menu()->getSelectedIndex(), 3);
    EXPECT_EQ(menu()->getSecondSelectedIndex(), 6);
    for (int index = 0; index < 10; ++index) {
        const HXSprite* cancel = cell(index)->getCancelButton();
        EXPECT_EQ(cancel->isVisible(), index == 3 || index == 6) << index;
        if (cancel->isVisible()) {
            EXPECT_TRUE(cancel->isEnabled()) << index;
        }
    }
}

TEST_F(MakeupMenuTest, MarksMoveWithinTheirSlot) {
    openTab(4);
    // No first-slot gloves: the second slot's mark moves from 6 to 8.
    menu()->changeSecondSelectedItem(6);
    menu()->changeSecondSelectedItem(8);
    EXPECT_EQ(marked(), Indexes{8});
    // The first slot is still empty, so 2 is marked with nothing to clear. The next change moves
    // that mark to 4, and the second slot keeps 8 both times.
    menu()->changeSelectedItem(2);
    EXPECT_EQ(marked(), (Indexes{2, 8}));
    menu()->changeSelectedItem(4);
    EXPECT_EQ(marked(), (Indexes{4, 8}));
    // Below 0 or the same index changes nothing.
    menu()->changeSelectedItem(-1);
    menu()->changeSecondSelectedItem(8);
    EXPECT_EQ(marked(), (Indexes{4, 8}));

    // Forgetting a slot's mark leaves the cells alone and the other slot as it is.
    menu()->resetSelectedItem(makeup_gloves, 8);
    EXPECT_EQ(menu()->getSecondSelectedIndex(), -2);
    EXPECT_EQ(menu()->getSelectedIndex(), 4);
    menu()->resetSelectedItem(makeup_gloves, 4);
    EXPECT_EQ(menu()->getSelectedIndex(), -1);
    EXPECT_EQ(marked(), (Indexes{4, 8}));
    // The slot was reset to -1, so the menu has no old cell to clear and cell 4 keeps its worn
    // look beside 0 and 8. Code that resets a slot must therefore clear the cell's mark itself.
    menu()->changeSelectedItem(0);
    EXPECT_EQ(marked(), (Indexes{0, 4, 8})) << "nothing was marked to move from";
}

TEST_F(MakeupMenuTest, TheCloseButtonSlidesThePanelOutByTheFramesWidthOnce) {
    NotificationLog log({"MakeupMenuClose"});
    // Read before the tap, because the end of the slide is measured from this place.
    const float open = menu()->getPositionX();
    const float width = menu()->getFrameSize().width;
    // With a width of 0 the final position check would pass without the panel having moved.
    ASSERT_GT(width, 300);
    HXSprite* close = menu()->getJsonLayer()->getSubSpriteByKey("close");
    tap(worldOf(close));
    EXPECT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(timesPlayed("Common:0040"), 1);
    // After 0.2 s the slide is still under way; the 0.4 s further on take it past its end.
    stepTime(0.2);
    // The button travels with the panel, so its world position is worked out afresh for the second
    // tap.
    tap(worldOf(close));
    EXPECT_EQ(log.posts.size(), 1u) << "a tap during the slide is ignored";
    stepTime(0.4);
    EXPECT_FLOAT_EQ(menu()->getPositionX(), open + width);
    // Out of sight: the frame's left edge is past the window's right edge.
    const eng::Rect frame = menu()->getJsonLayer()->getSubLayerByKey("frame")->getContentRectInWorld();
    EXPECT_GE(frame.getMinX(), 1363);
}

// The menu from the set-up was built before the broken file is written, so the second create is
// the one that reads it. It must return null and not a menu with parts missing.
TEST_F(MakeupMenuTest, AnUnreadableLayoutMakesNoMenu) {
    testsupport::writeFile(dir.file("game/json/makeup.json"), "{ not a layout");
    // Looked up again: the test's folder comes first.
    eng::FileUtils::shared().setSearchPaths(eng::FileUtils::shared().getSearchPaths());
    EXPECT_FALSE(MakeupMenuLayer::create());
}

}  // namespace
}  // namespace roomtest
