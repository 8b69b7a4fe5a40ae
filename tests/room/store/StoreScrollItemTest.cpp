// The shop's cells: buying with hearts, single and combined choices, what
// they tell the room, their marks and the list's window.
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "shell/dialogs/TipDialog.h"
#include "shell/heart/HeartAccount.h"
#include "shell/state/GameManager.h"
#include "tests/room/store/ShopTest.h"

namespace roomtest {
namespace {

using Posts = std::vector<std::pair<std::string, std::string>>;

// Each test opens the shop on a tab, taps cells, and compares the stored choice, the hearts, the
// marks and the posted notifications.
class StoreScrollItemTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Only these names are observed, so an empty log says nothing about posts under other
        // names.
        log = std::make_unique<NotificationLog>(std::vector<std::string>{
            "changetableCloth", "changechair", "changecupmat", "changejuicejug", "changeteapot", "changecoffeepot",
            "changesaucer", "move", "resetselectsingle", "resetselectcombin", "resetdecorate"});
    }
    // The shop open on the tab.
    void openOn(int tab) {
        ASSERT_NO_FATAL_FAILURE(openShop());
        // A newly opened panel already shows tab 1, so that one needs no tap.
        if (tab != 1) tapTab(tab);
        stepFrames(60);
        // Cleared last, so that the log holds only what the test's own taps post.
        log->clear();
    }
    // The heart-shortage dialog on the room, over everything.
    TipDialog* shortageDialog() const {
        for (eng::Node* child : room->getChildren()) {
            auto* shell = dynamic_cast<RZModalDialog*>(child);
            // The z order tells this dialog from other modal dialogs on the room, and one that is
            // still a child but no longer showing does not count.
            if (!shell || child->getZOrder() != StoreScrollItem::kShortageDialogZ || !shell->isShowing()) continue;
            if (auto* dialog = dynamic_cast<TipDialog*>(shell->getContent())) return dialog;
        }
        return nullptr;
    }
    // The world point at the given height inside the cell's column.
    eng::Point inCellColumnAt(float y) const { return {worldOf(cell(0)).x, y}; }

    std::unique_ptr<NotificationLog> log;
};

// Runs the same tap on both sides of the price: 10 hearts leave 10 - 10 = 0 and the chair chosen,
// 9 hearts stay 9 with C001 still chosen and the dialog up.
TEST_F(StoreScrollItemTest, BuyingTakesTheExactPriceAndOneHeartShortBuysNothing) {
    // "C008" costs 10 hearts.
    struct Case {
        int hearts;
        bool bought;
    };
    // The short case has to come last: its dialog is a child of the room, not of the panel, so
    // removing the panel would leave it there for the next pass to find.
    for (const Case& c : {Case{10, true}, Case{9, false}}) {
        // The first pass buys C008, so its unlock and the chosen chair are put back before the
        // second.
        eng::UserDefaults::shared().removeKey("C008unlock");
        GameManager::sharedGameManager()->setChair("C001");
        setHearts(c.hearts);
        ASSERT_NO_FATAL_FAILURE(openOn(2));
        StoreScrollItem* item = cell(7);
        ASSERT_EQ(item->getItemKey(), "C008");
        ASSERT_TRUE(item->isHeartLocked());
        ASSERT_TRUE(badgeOf(item) && badgeOf(item)->isVisible());

        // Scrolled into the window first.
        store->getItemList()->setPositionY(store->getItemList()->getMaxPosition());
        tapCell(7);
        EXPECT_EQ(HeartAccount::getTotalHeart(), c.bought ? 0 : c.hearts) << c.hearts;
        EXPECT_EQ(GameManager::sharedGameManager()->getDecorUnLock("C008"), c.bought);
        EXPECT_EQ(item->isHeartLocked(), !c.bought);
        EXPECT_EQ(badgeOf(item)->isVisible(), !c.bought);
        EXPECT_EQ(item->isChosen(), c.bought);
        EXPECT_EQ(GameManager::sharedGameManager()->getChair(), c.bought ? "C008" : "C001");
        EXPECT_EQ(timesPlayed("Brewlynn:0056"), c.bought ? 1 : 0);
        if (c.bought) {
            // The order counts: the room hears of the new chair first, then of the move, and last
            // the cells are told to refresh their marks.
            EXPECT_EQ(log->posts, (Posts{{"changechair", "C008"}, {"move", "1363"}, {"resetselectsingle", ""}}));
        } else {
            EXPECT_TRUE(log->posts.empty());
        }
        EXPECT_EQ(shortageDialog() != nullptr, !c.bought) << c.hearts;
        // Each pass opens a panel of its own, so the old one must not stay on the room to take
        // touches.
        store->removeFromParent();
        // timesPlayed counts from the last clear; without this the first pass's purchase sound
        // would count in the second.
        sound->device->clearCalls();
    }
}

TEST_F(StoreScrollItemTest, TheShortageDialogsYesShowsTheRoomAtTheGuestsChair) {
    setHearts(1);
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    tapCell(1);  // "T002" costs 2
    TipDialog* dialog = shortageDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(timesPlayed("Common:0046"), 1);
    stepFrames(40);
    // The button's place is read after the 40 frames, so the tap does not aim at where it stood
    // when the dialog had just appeared.
    tap(worldOf(dialog->getSubNodeByKey("yes")));
    // No guests yet: a new one takes chair 1.
    EXPECT_EQ(room->getLayerJson()->getPosition(), TipDialog::getSavePointForChair(1));
    EXPECT_EQ(HeartAccount::getTotalHeart(), 1);
}

TEST_F(StoreScrollItemTest, FreeAndBoughtItemsHaveNoPriceAndAreChosenByOneTap) {
    // Unlocked before the panel opens, so the cell is built without a badge at all; a cell bought
    // while on show keeps its badge sprite, merely hidden.
    GameManager::sharedGameManager()->setDecorUnLock("T003", true);
    setHearts(0);
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    EXPECT_FALSE(badgeOf(cell(0))) << "T001 is free";
    EXPECT_FALSE(badgeOf(cell(2))) << "T003 was bought";
    EXPECT_TRUE(badgeOf(cell(1)));
    // Starts from a choice other than T003, so that the check below can only pass through the tap.
    GameManager::sharedGameManager()->setTableCloth("T002");
    tapCell(2);
    EXPECT_EQ(GameManager::sharedGameManager()->getTableCloth(), "T003");
    EXPECT_EQ(HeartAccount::getTotalHeart(), 0);
}

// Walks one panel through the seven single-choice tabs and picks the second item in each. On tab
// 7, for example, the tap must store the second saucer, post changesaucer, a move to 1000 and
// resetselectsingle, and ask the room for two sparkles, while tab 1 asks for none.
TEST_F(StoreScrollItemTest, EachSingleChoiceIsStoredToldAndMarked) {
    struct Case {
        int tab;
        // A pointer to the getter of the tab's choice, called on the shared GameManager, so one
        // loop body serves every row.
        std::string (GameManager::*current)();
        const char* notification;
        const char* move;
        std::vector<std::string> sparkles;
    };
    const Case cases[] = {
        {1, &GameManager::getTableCloth, "changetableCloth", "1363", {}},
        {2, &GameManager::getChair, "changechair", "1363", {"chair02"}},
        {3, &GameManager::getCupmat, "changecupmat", "1363", {"cupmat02"}},
        {4, &GameManager::getJuicejug, "changejuicejug", "3000", {"juicejug01"}},
        {5, &GameManager::getTeapot, "changeteapot", "1000", {"teapot01"}},
        {6, &GameManager::getCoffeepot, "changecoffeepot", "2100", {"cofeepot01"}},
        {7, &GameManager::getSaucer, "changesaucer", "1000", {"saucer01", "saucer02"}},
    };
    // Nothing tops the hearts up inside the loop, so whatever the second items cost comes out of
    // this one balance.
    setHearts(100);
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    for (const Case& c : cases) {
        tapTab(c.tab);
        stepFrames(60);
        log->clear();
        room->sparkles.clear();
        // Read only after the tab's frames have run, since cell() looks into the list now on show;
        // copied, so the checks after the taps compare with fixed keys.
        const std::string first = cell(0)->getItemKey(), second = cell(1)->getItemKey();
        EXPECT_EQ(highlighted(), std::vector<std::string>{first}) << "the default choice";

        tapCell(1);
        EXPECT_EQ((GameManager::sharedGameManager()->*c.current)(), second);
        EXPECT_EQ(log->posts, (Posts{{c.notification, second}, {"move", c.move}, {"resetselectsingle", ""}}))
            << c.tab;
        EXPECT_EQ(room->sparkles, c.sparkles) << c.tab;
        // A tap runs a single frame, so the old mark has to go and the new one appear within it.
        EXPECT_EQ(highlighted(), std::vector<std::string>{second}) << "marks move at once";

        log->clear();
        tapCell(1);
        EXPECT_TRUE(log->posts.empty()) << "the chosen item again";
    }
}

// Decorations of tab 8 can stand side by side, so choosing one leaves the other cells' marks
// alone, and each chosen one is taken away by its own cancel button.
TEST_F(StoreScrollItemTest, ACombinedDecorationIsShownPannedToAndCancelled) {
    setHearts(100);
    ASSERT_NO_FATAL_FAILURE(openOn(8));
    StoreScrollItem* item = cell(2);
    ASSERT_EQ(item->getItemKey(), "D003");
    EXPECT_FALSE(cancelOf(item)->isVisible());

    tapCell(2);
    EXPECT_TRUE(GameManager::sharedGameManager()->getDecorateVisible("D003"));
    // resetdecorate carries the key when a decoration is shown and no text when it is cancelled.
    EXPECT_EQ(log->posts, (Posts{{"move", "2388"}, {"resetselectcombin", ""}, {"resetdecorate", "D003"}}));
    EXPECT_EQ(timesPlayed("Brewlynn:0056"), 1);
    EXPECT_EQ(timesPlayed("Brewlynn:0016"), 1);
    EXPECT_TRUE(item->isChosen());
    EXPECT_TRUE(highlightOf(item)->isVisible());
    EXPECT_TRUE(cancelOf(item)->isVisible());
    EXPECT_FALSE(highlightOf(cell(1))->isVisible()) << "the others stay as they are";

    log->clear();
    tap(worldOf(cancelOf(item)));
    EXPECT_FALSE(GameManager::sharedGameManager()->getDecorateVisible("D003"));
    // Cancelling posts no move, so the room stays where it was panned.
    EXPECT_EQ(log->posts, (Posts{{"resetselectcombin", ""}, {"resetdecorate", ""}}));
    EXPECT_EQ(timesPlayed("Brewlynn:0015"), 1);
    EXPECT_FALSE(highlightOf(item)->isVisible());
    EXPECT_FALSE(cancelOf(item)->isVisible());
}

TEST_F(StoreScrollItemTest, ADecorationBeyondTheRoomsDragRangePansThirtyPointsInside) {
    // The room's range reaches 3072 points left; "D002" sits at 3358, "D011" at 3400.
    setHearts(100);
    ASSERT_NO_FATAL_FAILURE(openOn(8));
    tapCell(1);
    ASSERT_FALSE(log->posts.empty());
    // The range ends at 4096 - 1024 = 3072; D002 at 3358 lies beyond it, so the move is held to
    // 3072 - 30 = 3042. Only the first post matters here.
    EXPECT_EQ(log->posts.front(), (std::pair<std::string, std::string>{"move", "3042"}));
}

TEST_F(StoreScrollItemTest, OnlyTouchesInsideTheListsWindowCount) {
    // The window runs from 20 to 650 points up; the fourth cell's frame
    // stands from -150 to 30, reaching above the window's bottom edge.
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    GameManager::sharedGameManager()->setDecorUnLock("T004", true);
    // T004 was unlocked after the list was filled, so the list is made again, and the cell is
    // fetched only afterwards because an earlier pointer could belong to the old list.
    store->creatScrollBox();
    StoreScrollItem* fourth = cell(3);
    ASSERT_EQ(fourth->getItemKey(), "T004");
    const eng::Rect frame = fourth->getContentRectInWorld();
    // Both asserts guard the setup: unless the frame straddles the window's edge at 20, the two
    // taps below would not tell the window from the frame.
    ASSERT_LT(frame.getMinY(), 20);
    ASSERT_GT(frame.getMaxY(), 20);

    // Height 10 is inside the frame, which reaches up to 30, but under the window's 20, so the tap
    // is refused; 25 lies inside both and chooses T004.
    tap(inCellColumnAt(10));
    EXPECT_EQ(GameManager::sharedGameManager()->getTableCloth(), "T001") << "below the window";
    tap(inCellColumnAt(25));
    EXPECT_EQ(GameManager::sharedGameManager()->getTableCloth(), "T004");
}

TEST_F(StoreScrollItemTest, TheCancelButtonSoundsEvenWhenItsTouchIsRefused) {
    // Set before the panel opens, so that the cell comes up with its cancel button showing.
    GameManager::sharedGameManager()->setDecorateVisible("D005", true);
    ASSERT_NO_FATAL_FAILURE(openOn(8));
    StoreScrollItem* fifth = cell(4);
    ASSERT_TRUE(cancelOf(fifth)->isVisible());
    // Scrolled so that its cancel button stands below the window.
    HXVScrollLayer* list = store->getItemList();
    // Moves the button to height 10: with the button at 200, the list shifts by 20 - 200 - 10 =
    // -190. That is under the window's edge at 20 yet still on the screen, as the two asserts
    // confirm.
    list->setPositionY(list->getPositionY() + 20 - worldOf(cancelOf(fifth)).y - 10);
    ASSERT_LT(worldOf(cancelOf(fifth)).y, 20);
    ASSERT_GT(worldOf(cancelOf(fifth)).y, 0);

    tap(worldOf(cancelOf(fifth)));
    // The sound is the press's only effect: the decoration stays visible and nothing is posted.
    EXPECT_EQ(timesPlayed("Brewlynn:0015"), 1);
    EXPECT_TRUE(GameManager::sharedGameManager()->getDecorateVisible("D005"));
    EXPECT_TRUE(log->posts.empty());
}

TEST_F(StoreScrollItemTest, APressGrowsTheIconAndTheEndShrinksItBack) {
    ASSERT_NO_FATAL_FAILURE(openOn(1));
    HXSprite* icon = childShowing(cell(1), "game/04_UI/decoration/icon/tablecloth/002.png");
    ASSERT_TRUE(icon);
    // Begin and end are sent separately, because tap() lifts the finger before any frame runs and
    // the grown icon would never be seen.
    touchBegin(1, worldOf(cell(1)));
    stepFrames(10);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.1f);
    touchEnd(1, worldOf(cell(1)));
    stepFrames(10);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

}  // namespace
}  // namespace roomtest
