// The decoration shop panel: its set-up, tabs and lists, the slide and the
// notifications it follows.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/platform/NotificationCenter.h"
#include "shell/state/GameManager.h"
#include "tests/room/store/ShopTest.h"
#include "tests/support/LayoutJson.h"

namespace roomtest {
namespace {

// Fixture for the shop panel with helpers that rewrite its layout. The layout is read when the
// panel is created, so a helper has to run before GameStore::create or openShop.
class GameStoreTest : public ShopTest {
protected:
    // The stand-in shop layout, changed by `edit` (given the root node) and
    // written where it is found first.
    template <class Edit>
    void writeShopLayout(Edit edit) {
        layoutjson::writeEditedLayout(std::string(GAME_ASSET_DIR) + "/game/json/decoration.json",
                                      dir.file("game/json/decoration.json"), edit);
    }
    // Sets the height of the window the item list scrolls in, and with it the scroll range: eight
    // cells of 200 points in a window of 1540 leave 60.
    void writeShopLayoutWithItemWindow(int height) {
        writeShopLayout([height](cJSON* root) {
            cJSON* options = cJSON_GetObjectItem(layoutjson::findNode(root, "layer01"), "options");
            cJSON_ReplaceItemInObject(options, "height", cJSON_CreateNumber(height));
        });
    }
    // Removes the named nodes together with their children. A name that is not found is a fatal
    // failure that leaves the edit lambda, so the names after it stay in the layout.
    void writeShopLayoutWithout(std::vector<std::string> names) {
        writeShopLayout([&names](cJSON* root) {
            for (const std::string& name : names) {
                cJSON* parent = nullptr;
                cJSON* node = layoutjson::findNode(root, name, &parent);
                ASSERT_TRUE(node && parent) << name;
                // The node is unlinked from its siblings before it is freed; freeing it in place
                // would leave the children list pointing at freed memory.
                cJSON_Delete(cJSON_DetachItemViaPointer(cJSON_GetObjectItem(parent, "children"), node));
            }
        });
    }

};

// The size test must come first: with a text shorter than the ending the subtraction would wrap
// round and compare would throw. For "1_p.png" and "_p.png" the comparison starts at 7 - 6 = 1.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Which tabs show their "_p" pictures; a tab's two sprites, where present, agree.
std::vector<int> markedTabs(const GameStore* store) {
    std::vector<int> marked;
    for (int tab = 1; tab <= 8; ++tab) {
        std::vector<bool> marks;
        for (const std::string& name : {std::to_string(tab), HXUtils::stringAddInt("", tab, 3)}) {
            if (const HXSprite* sprite = store->getSubSpriteByKey(name))
                marks.push_back(endsWith(sprite->getSpriteFileName(), "_p.png"));
        }
        // A tab with neither sprite counts as unmarked instead of failing. With one sprite, front
        // and back are the same mark and the agreement check passes by itself.
        if (marks.empty()) continue;
        EXPECT_EQ(marks.front(), marks.back()) << tab;
        if (marks.front()) marked.push_back(tab);
    }
    return marked;
}

// Checks the panel as created, before any show: the first category's list is already built
// although the panel is out of sight.
TEST_F(GameStoreTest, ANewPanelIsHiddenOnTableClothsWithTabOneMarked) {
    ASSERT_TRUE(addShop());
    EXPECT_EQ(store->getShopState(), GameStore::kShopHidden);
    EXPECT_EQ(store->getCurrentType(), kDecorTableCloth);
    EXPECT_EQ(markedTabs(store), std::vector<int>{1});
    EXPECT_EQ(store->getSubLayerByKey("frame")->getPosition(), eng::Point(-600, 0)) << "out of sight";
    EXPECT_TRUE(store->clickAble && store->swallowsTouches);
    EXPECT_EQ(store->touchPriority, GameStore::kTouchPriority);

    ASSERT_TRUE(store->getTabList());
    EXPECT_EQ(store->getTabList()->getItemCount(), 8);
    EXPECT_FALSE(store->getSubLayerByKey("layer01")->isVisible());
    EXPECT_FALSE(store->getSubLayerByKey("layer02")->isVisible());
    ASSERT_EQ(cellCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cell(i)->getItemKey(), "T00" + std::to_string(i + 1));
    EXPECT_EQ(highlighted(), std::vector<std::string>{"T001"}) << "the room's table cloth before any choice";
}

// Follows one full slide in and one out. A request counts only at rest: show on a hidden panel,
// hide on a shown one.
TEST_F(GameStoreTest, TheSlideDropsRequestsMadeWhileItMoves) {
    ASSERT_TRUE(addShop());
    NotificationLog log({"haveCloseStore"});
    eng::Node* frame = store->getSubLayerByKey("frame");

    EXPECT_FALSE(frame->isVisible()) << "not drawn out of sight";
    store->hide();
    EXPECT_EQ(store->getShopState(), GameStore::kShopHidden) << "hiding a hidden panel";
    store->show();
    EXPECT_EQ(store->getShopState(), GameStore::kShopShowing);
    EXPECT_TRUE(frame->isVisible());
    // Six frames stop in the middle of the slide and ten more take it past its end, so the
    // requests between them fall while the panel is moving.
    stepFrames(6);
    store->hide();
    store->show();
    EXPECT_EQ(store->getShopState(), GameStore::kShopShowing) << "both dropped during the slide";
    stepFrames(10);
    EXPECT_EQ(store->getShopState(), GameStore::kShopShown);
    EXPECT_EQ(frame->getPosition(), eng::Point(-20, 0));
    store->show();
    EXPECT_EQ(store->getShopState(), GameStore::kShopShown);

    store->hide();
    EXPECT_EQ(store->getShopState(), GameStore::kShopHiding);
    stepFrames(6);
    store->show();
    // The closing notification waits for the end of the slide out; the count after it shows that
    // it is posted once.
    EXPECT_TRUE(log.posts.empty());
    stepFrames(10);
    EXPECT_EQ(store->getShopState(), GameStore::kShopHidden);
    EXPECT_EQ(frame->getPosition(), eng::Point(-600, 0));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(log.posts.size(), 1u);
}

TEST_F(GameStoreTest, TabsListTheirCategoryAndMarkThemselves) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    // One letter for each tab, in tab order, with which the item keys of its category begin: tab 3
    // is index 2, 'M', so its first cell is "M001".
    const char* prefixes = "TCMJPFSD";
    // Tab 4, coming from tab 3, brings the lower tabs into view.
    for (int tab = 1; tab <= 8; ++tab) {
        // The sound count adds up over the loop, so each tap is measured against the count just
        // before it. Tab 1 is already open when first tapped and still plays the sound.
        const int before = timesPlayed("Brewlynn:0057");
        tapTab(tab);
        EXPECT_EQ(timesPlayed("Brewlynn:0057"), before + 1) << tab;
        // Gives the tab list time to finish a scroll, so that the next tab is in place to be
        // tapped.
        stepFrames(40);
        EXPECT_EQ(store->getCurrentType(), tab - 1);
        EXPECT_EQ(markedTabs(store), std::vector<int>{tab});
        ASSERT_EQ(cellCount(), tab == 8 ? 11 : 8) << tab;
        EXPECT_EQ(cell(0)->getItemKey(), std::string(1, prefixes[tab - 1]) + "001");
        EXPECT_EQ(cell(cellCount() - 1)->getDecType(), tab - 1);
    }
}

// The upper and lower tabs meet at 4 and 5. Coming from above the fold, either of them scrolls the
// list to its high end; coming from below, to its low end. Moves between 4 and 5, or among the
// upper tabs, leave it alone.
TEST_F(GameStoreTest, TheTabListFollowsTheFoldAtTabsFourAndFive) {
    struct Case {
        int from, to;
        const char* expect;  // where the tab list ends: "max", "min" or "still"
    };
    for (const Case& c : {Case{1, 4, "max"}, Case{3, 5, "max"}, Case{8, 5, "min"}, Case{6, 4, "min"},
                          Case{4, 5, "still"}, Case{5, 4, "still"}, Case{1, 3, "still"}}) {
        ASSERT_NO_FATAL_FAILURE(openShop());
        HXVScrollLayer* tabs = store->getTabList();
        const float low = tabs->getMinPosition(), high = tabs->getMaxPosition();
        // With no scroll range both ends would be the same place and the cases could not tell them
        // apart.
        ASSERT_GT(high, low) << "eight tabs are taller than their window";
        // From the other end than the expected one; tab 1 shows at the low
        // end, tab 8 at the high end.
        const bool startHigh = std::string(c.expect) == "min";
        tabs->setPositionY(startHigh ? high : low);
        tapTab(c.from);
        stepFrames(40);
        // Read after the first tap has settled, since that tap may scroll too: in the case 4 to 5
        // the panel opens on tab 1, and tapping 4 already takes the list to its high end.
        const float before = tabs->getPositionY();
        tapTab(c.to);
        stepFrames(40);
        const float expected = std::string(c.expect) == "max" ? high : std::string(c.expect) == "min" ? low : before;
        EXPECT_FLOAT_EQ(tabs->getPositionY(), expected) << c.from << " to " << c.to;
        // The next case opens a new panel, so the old one must leave the room first.
        store->removeFromParent();
    }
}

TEST_F(GameStoreTest, AShowReopensTheLastCategoryWithItsListRebuilt) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    tapTab(3);
    stepFrames(60);
    store->hide();
    stepFrames(20);
    // Changed while the panel is away.
    GameManager* state = GameManager::sharedGameManager();
    // Unlocking and choosing M003 behind the panel's back makes a stale list visible: it would
    // still show the item locked and another one highlighted.
    state->setDecorUnLock("M003", true);
    state->setCupmat("M003");
    store->show();
    stepFrames(20);
    EXPECT_EQ(store->getCurrentType(), kDecorCupmat);
    EXPECT_EQ(markedTabs(store), std::vector<int>{3});
    ASSERT_EQ(cellCount(), 8);
    EXPECT_EQ(highlighted(), std::vector<std::string>{"M003"});
    // Cells count from 0, so cell 2 is M003, just unlocked, and cell 1 is M002, which stays locked
    // as a check that the unlock touched one item.
    EXPECT_FALSE(cell(2)->isHeartLocked());
    EXPECT_TRUE(cell(1)->isHeartLocked());
}

// The first list of a category starts at its far end and runs back to the start. The flags in
// s_isFirstOpen record this per category, and building the list uses the flag up.
TEST_F(GameStoreTest, EachCategorysFirstListScrollsBackFromItsEndOnce) {
    // Category 0's first list is built with the panel, before it is shown.
    store = GameStore::create(room);
    ASSERT_TRUE(store);
    HXVScrollLayer* list = store->getItemList();
    const float low = list->getMinPosition(), high = list->getMaxPosition();
    // A list with 50 points or less to scroll would not run back, and the rest of the test would
    // have nothing to see.
    ASSERT_GT(high, 50);
    EXPECT_FLOAT_EQ(list->getPositionY(), high) << "starts at the end";
    room->addChild(store, 100);
    // The run back takes the distance at 2000 points a second, at most one second, at 60 frames a
    // second, with two frames to spare: 1000 points take 30 + 2 frames.
    stepFrames(static_cast<int>(std::min(high / 2000, 1.0f) * 60) + 2);
    EXPECT_FLOAT_EQ(list->getPositionY(), low);

    store->show();
    EXPECT_FLOAT_EQ(store->getItemList()->getPositionY(), low) << "category 0 again: no scroll-back";
    stepFrames(20);
    tapTab(2);
    // Choosing a tab builds a new list, so the pointer is fetched again.
    list = store->getItemList();
    // The bound leaves room for a little movement already made since the tap.
    EXPECT_GT(list->getPositionY(), 0.9f * list->getMaxPosition()) << "category 1's first list";
    stepFrames(60);
    EXPECT_FLOAT_EQ(list->getPositionY(), low);
    // Leaving category 1 and returning to it must not bring the run back again.
    tapTab(1);
    tapTab(2);
    EXPECT_FLOAT_EQ(store->getItemList()->getPositionY(), low);
    EXPECT_FALSE(GameStore::s_isFirstOpen[kDecorChair]);
    EXPECT_TRUE(GameStore::s_isFirstOpen[kDecorCupmat]);
}

TEST_F(GameStoreTest, OnlyAListLongerThanFiftyPointsPastItsWindowScrollsBack) {
    // Eight cells take 8 x 200 points; the item window of the stand-in
    // layout is made taller to leave 60 or 50 points of scrolling.
    for (const auto& [windowHeight, scrollsBack] : {std::pair{1540, true}, std::pair{1550, false}}) {
        // The flags are static and outlive a panel. Without this reset the second round would
        // start at the low end whatever the window's height, and would prove nothing about the
        // limit.
        GameStore::s_isFirstOpen.fill(true);
        writeShopLayoutWithItemWindow(windowHeight);
        store = GameStore::create(room);
        ASSERT_TRUE(store) << windowHeight;
        HXVScrollLayer* list = store->getItemList();
        // 1600 - 1540 = 60 is over the limit and scrolls back; 1600 - 1550 = 50 meets it exactly
        // and does not.
        EXPECT_FLOAT_EQ(list->getMaxPosition(), 1600.0f - windowHeight);
        EXPECT_FLOAT_EQ(list->getPositionY(), scrollsBack ? list->getMaxPosition() : list->getMinPosition())
            << windowHeight;
        EXPECT_FALSE(GameStore::s_isFirstOpen[kDecorTableCloth]) << "used up either way";
    }
}

// The Bool sent with showGameShop decides the position: true keeps the list where it was, false
// puts it back at the start.
TEST_F(GameStoreTest, ShowGameShopCanReopenTheListWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    HXVScrollLayer* list = store->getItemList();
    list->setPositionY(300);
    store->hide();
    // The slide has to end first, because a show that arrives while the panel is moving is
    // dropped.
    stepFrames(20);

    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    center.postNotification("showGameShop", eng::Bool::create(true));
    EXPECT_EQ(store->getShopState(), GameStore::kShopShowing);
    EXPECT_FLOAT_EQ(store->getItemList()->getPositionY(), 300);
    stepFrames(20);
    center.postNotification("hideGameShop");
    EXPECT_EQ(store->getShopState(), GameStore::kShopHiding);
    stepFrames(20);

    center.postNotification("showGameShop", eng::Bool::create(false));
    EXPECT_FLOAT_EQ(store->getItemList()->getPositionY(), store->getItemList()->getMinPosition());
    stepFrames(20);

    // Off the stage the panel hears nothing.
    const eng::RefPtr<GameStore> kept(store);
    store->removeFromParent();
    center.postNotification("hideGameShop");
    EXPECT_EQ(store->getShopState(), GameStore::kShopShown);
}

// After gotoMinGame, taps on a cell and on a tab must have no effect at all: no notification, no
// change of category or table cloth, and no tap sound.
TEST_F(GameStoreTest, GotoMinGameLeavesThePanelDeafToTouches) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    NotificationLog log({"changetableCloth", "move", "resetselectsingle"});
    eng::NotificationCenter::shared().postNotification("gotoMinGame");
    EXPECT_FALSE(store->isEnabled());
    tapCell(1);
    tapTab(2);
    EXPECT_TRUE(log.posts.empty());
    EXPECT_EQ(store->getCurrentType(), kDecorTableCloth);
    EXPECT_EQ(GameManager::sharedGameManager()->getTableCloth(), "T001");
    EXPECT_EQ(timesPlayed("Brewlynn:0057"), 0);
}

TEST_F(GameStoreTest, MissingTabsAndCellsWithoutTheirFrameAreLeftOut) {
    // The two removals differ: without "003" tab 3 is gone from the list, leaving seven, while
    // without "5" tab 5 loses one of its two sprites and still works.
    writeShopLayoutWithout({"003", "5"});
    // A frame file that cannot be read as a picture makes the cells fail, so the item list comes
    // out empty while the panel itself still opens.
    testsupport::writeFile(dir.file(StoreScrollItem::kFrameFile), "not a picture");
    eng::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_EQ(store->getTabList()->getItemCount(), 7);
    EXPECT_TRUE(log.contains("has no \"003\""));
    EXPECT_EQ(cellCount(), 0);
    EXPECT_TRUE(log.contains(StoreScrollItem::kFrameFile));
    tapTab(5);
    EXPECT_EQ(store->getCurrentType(), kDecorTeapot);
    EXPECT_EQ(markedTabs(store), std::vector<int>{5});
    // Selecting the missing tab still takes the mark off tab 5, which leaves no tab marked.
    store->setScrollBoxButtonSelect(3);
    EXPECT_TRUE(markedTabs(store).empty()) << "tab 3 has neither sprite";
    store->hide();
    stepFrames(20);
    EXPECT_EQ(store->getShopState(), GameStore::kShopHidden);
}

// Covers two kinds of failure, a file that does not parse and a layout that parses but lacks a
// node the panel needs. Both must give a null panel.
TEST_F(GameStoreTest, APanelWhoseSetUpFailsIsNotMade) {
    {
        eng::LogCapture log;
        testsupport::writeFile(dir.file("game/json/decoration.json"), "{ not a layout");
        EXPECT_EQ(GameStore::create(room), nullptr);
    }
    {
        eng::LogCapture log;
        // Well-formed, with a root and no children, so that creation gets past the parsing and
        // stops at the missing "frame".
        testsupport::writeFile(dir.file("game/json/decoration.json"),
                               R"({"widgetTree": {"classname": "Panel", "options": {"name": "root", "width": 10,
                                   "height": 10}, "children": []}})");
        EXPECT_EQ(GameStore::create(room), nullptr);
        EXPECT_TRUE(log.contains("has no \"frame\""));
    }
}

}  // namespace
}  // namespace roomtest
