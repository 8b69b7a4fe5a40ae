/*
 * Drives a popup menu by simulated strokes and by direct calls, and checks where its items stand,
 * which of them are visible and what the owner is told. The fixture builds a menu whose rows name
 * their items by tag, and keeps the main item for the image checks. Rows slide, so tests step
 * frames before they read a final position. The owner's list of tags is the record of reports, and
 * opening or closing from code can add to it just as a stroke does.
 */
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/popupmenu/RZPopupMenu.h"
#include "tests/RZFramework/support/ItemClicks.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Point;
using rztest::ItemClicks;

// A popup menu whose main item (40 x 40, 41 x 41 while open) has a
// horizontal row of the items 1, 99 (none) and 2 and a vertical row of item 3,
// all 20 x 20.
class RZPopupMenuTest : public hxtest::HXImageTest {
protected:
    // The images have to exist before build loads them. The owner comes autoreleased from create,
    // so it is retained here to live through the stepped frames, and TearDown releases it.
    void SetUp() override {
        HXImageTest::SetUp();
        image("main.png", 40, 40);
        image("main_opened.png", 41, 41);
        image("item.png", 20, 20);
        owner = ItemClicks::create();
        owner->retain();
    }
    void TearDown() override {
        owner->release();
        HXImageTest::TearDown();
    }
    RZPopupMenu* build(const Point& mainAt) {
        RZPopupMenu* menu = RZPopupMenu::create(owner, ENG_MENU(ItemClicks::onItem));
        main = menu->addSpriteMenuItem("main.png", mainAt.x, mainAt.y, kRZPopupMenuMainItemTag, 1, nullptr, nullptr, 10,
                                       -200);
        // The position 0, 0 doesn't last: by the time build returns, the items of both rows stand
        // on the main item.
        for (int tag : {1, 2, 3}) menu->addSpriteMenuItem("item.png", 0, 0, tag, 1, nullptr, nullptr, 0, -200);
        const int across[] = {1, 99, 2}, up[] = {3};
        menu->setHorizontalItemTags(across, 3);
        menu->setVerticalItemTags(up, 1);
        scene->addChild(menu);
        return menu;
    }
    static Point at(RZPopupMenu* menu, int tag) { return menu->getItemByTag(tag)->getPosition(); }

    ItemClicks* owner = nullptr;
    // Points into the menu built last and isn't retained, so it is good only while that menu
    // lives.
    HXSprite* main = nullptr;
};

TEST_F(RZPopupMenuTest, RowsOpenTowardTheFreeSidesOfTheScreen) {
    struct Case {
        Point main;
        float dx, dy;  // one step of each row
    } cases[] = {
        {{100, 100}, 50, 50},      // lower left: right and up
        {{1200, 100}, -50, 50},    // lower right: the row turns left
        {{100, 700}, 50, -50},     // upper left: the column turns down
        {{1200, 700}, -50, -50},
    };
    for (const Case& c : cases) {
        RZPopupMenu* menu = build(c.main);
        stroke(1, c.main);
        EXPECT_TRUE(menu->isOpened());
        // Twenty frames, a third of a second at 60 a second, let the slide end before positions
        // are read.
        stepFrames(20);
        EXPECT_EQ(at(menu, 1), c.main + Point(c.dx, 0));
        // With the main item at 1200, 100 the step is -50, so item 1 ends at 1150 and item 2 at
        // 1100, although item 2 is third in the list.
        EXPECT_EQ(at(menu, 2), c.main + Point(2 * c.dx, 0)) << "the missing item 99 leaves no gap";
        EXPECT_EQ(at(menu, 3), c.main + Point(0, c.dy));
        EXPECT_TRUE(menu->getItemByTag(2)->isVisible());
        menu->removeFromParent();
    }
}

TEST_F(RZPopupMenuTest, TheMainItemTogglesTheRowsAndItsImageAndStillReachesTheOwner) {
    RZPopupMenu* menu = build({100, 100});
    EXPECT_EQ(main->getContentSize().width, 40);
    stroke(1, {100, 100});
    EXPECT_EQ(main->getContentSize().width, 41) << "main_opened.png";
    stepFrames(20);
    stroke(2, {100, 100});
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(main->getContentSize().width, 40);
    EXPECT_TRUE(menu->getItemByTag(1)->isVisible()) << "sliding back";
    stepFrames(20);
    EXPECT_FALSE(menu->getItemByTag(1)->isVisible());
    EXPECT_EQ(at(menu, 1), Point(100, 100));
    // Both strokes are reported with the main item's own tag, so the owner can't tell opening from
    // closing by the tag.
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZPopupMenuMainItemTag, kRZPopupMenuMainItemTag}));
}

TEST_F(RZPopupMenuTest, NewRowsCloseAtOnceStackedUnderTheMainItem) {
    RZPopupMenu* menu = build({300, 300});
    // The count is that of the listed tags, so 99 is included although no item has it.
    EXPECT_EQ(menu->getHorizontalItemCount(), 3);
    for (int tag : {1, 2}) {
        EXPECT_FALSE(menu->getItemByTag(tag)->isVisible());
        EXPECT_EQ(at(menu, tag), Point(300, 300));
    }
    EXPECT_EQ(menu->getItemByTag(1)->getZOrder(), 9) << "one below the main item";
    // The main item is at 10. Item 1, first in the list, gets 10 - 1 - 0 = 9 and item 2, third,
    // gets 10 - 1 - 2 = 7, so the missing 99 uses up a depth here, unlike a place in the open row.
    EXPECT_EQ(menu->getItemByTag(2)->getZOrder(), 7) << "by its place in the list";
    EXPECT_EQ(RZPopupMenu::create(nullptr, nullptr)->getHorizontalItemCount(), 0);
}

TEST_F(RZPopupMenuTest, ClosingAClosedMenuDoesNothingUnlessImmediate) {
    RZPopupMenu* menu = build({300, 300});
    // Moves the item out of its place, so that a close that does something shows as a move back to
    // the main item.
    menu->getItemByTag(1)->setPosition(0, 0);
    menu->closeMenu(true, false);
    EXPECT_EQ(at(menu, 1), Point(0, 0));
    EXPECT_TRUE(owner->tags.empty());
    menu->closeMenu(false, true);
    EXPECT_EQ(at(menu, 1), Point(300, 300));
    menu->openMenu(true);
    menu->openMenu(true);
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZPopupMenuMainItemTag})) << "opening an open menu reports nothing";
}

TEST_F(RZPopupMenuTest, RemovingAnItemOfAnOpenMenuClosesItFirst) {
    RZPopupMenu* menu = build({300, 300});
    // Opening with false reports nothing, so the single tag expected below comes from the close
    // that removeItem starts.
    menu->openMenu(false);
    stepFrames(20);
    menu->removeItem(2);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZPopupMenuMainItemTag})) << "the close is reported";
    // The tag leaves the row's list at once, 3 becoming 2, while the item itself stays in the menu
    // until the delay is over.
    EXPECT_EQ(menu->getHorizontalItemCount(), 2);
    // At 60 frames a second 27 frames are 0.45 s, and the 4 after them make 31, just past the 30
    // frames of the half second.
    stepFrames(27);
    EXPECT_NE(menu->getItemByTag(2), nullptr) << "still there just before 0.5 s";
    stepFrames(4);
    EXPECT_EQ(menu->getItemByTag(2), nullptr);

    menu->removeItem(3);
    EXPECT_EQ(menu->getItemByTag(3), nullptr) << "closed: at once";
    EXPECT_EQ(menu->getVerticalItemCount(), 0);
}

}  // namespace
