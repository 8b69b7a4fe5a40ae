#pragma once

#include <string>

#include "engine/platform/UserDefaults.h"
#include "room/store/GameStore.h"
#include "room/store/StoreScrollItem.h"
#include "tests/room/support/RoomControlsTest.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace roomtest {

// The shop panel on the room's stand-in, driven by real touches.
class ShopTest : public RoomControlsTest {
protected:
    void SetUp() override {
        RoomControlsTest::SetUp();
        // Static, so it outlives a test; filled anew so that no earlier test's panel decides how
        // this one opens.
        GameStore::s_isFirstOpen.fill(true);
        room = ShopOwner::create();
        scene->addChild(room);
    }

    GameStore* addShop() {
        store = GameStore::create(room);
        if (store) room->addChild(store, 100);
        stepFrames(1);
        return store;
    }
    // A new panel, slid in.
    void openShop() {
        // A failed assert leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(addShop());
        store->show();
        stepFrames(20);
        ASSERT_EQ(store->getShopState(), GameStore::kShopShown);
    }
    static void setHearts(int hearts) { eng::UserDefaults::shared().setIntegerForKey("heart", hearts); }

    static std::string tabName(int tab) { return HXUtils::stringAddInt("", tab, 3); }
    HXSprite* tabSprite(int tab) const { return store->getSubSpriteByKey(tabName(tab)); }
    // Tab 8 shows at the far end of the tab list.
    void tapTab(int tab) {
        HXSprite* sprite = tabSprite(tab);
        ASSERT_TRUE(sprite) << tab;
        HXVScrollLayer* tabs = store->getTabList();
        // Scrolled before worldOf is read on the next line, so the tap lands where the tab is now.
        if (tab == 8) tabs->setPositionY(tabs->getMaxPosition());
        tap(worldOf(sprite));
    }
    int cellCount() const { return store->getItemList() ? store->getItemList()->getItemCount() : 0; }
    StoreScrollItem* cell(int index) const {
        HXScrollItem* item = store->getItemList()->getItem(index);
        // Null both for a missing item and for one whose content is of another type.
        return item ? dynamic_cast<StoreScrollItem*>(item->getContentNode()) : nullptr;
    }
    // The middle of the cell, where its frame is.
    void tapCell(int index) { tap(worldOf(cell(index))); }
    // The cells whose highlight shows.
    std::vector<std::string> highlighted() const {
        std::vector<std::string> keys;
        for (int i = 0; i < cellCount(); ++i) {
            if (highlightOf(cell(i))->isVisible()) keys.push_back(cell(i)->getItemKey());
        }
        return keys;
    }
    // The cell's picture children by their file.
    static HXSprite* childShowing(const StoreScrollItem* item, const char* file) {
        for (eng::Node* child : item->getChildren()) {
            auto* sprite = dynamic_cast<HXSprite*>(child);
            if (sprite && sprite->getSpriteFileName() == file) return sprite;
        }
        return nullptr;
    }
    static HXSprite* highlightOf(const StoreScrollItem* item) {
        return childShowing(item, StoreScrollItem::kHighlightFile);
    }
    static HXSprite* cancelOf(const StoreScrollItem* item) { return childShowing(item, StoreScrollItem::kCancelFile); }
    static HXSprite* badgeOf(const StoreScrollItem* item) { return childShowing(item, StoreScrollItem::kHeartFile); }

    ShopOwner* room = nullptr;
    GameStore* store = nullptr;
};

}  // namespace roomtest
