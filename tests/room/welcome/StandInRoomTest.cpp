/*
 * Enters the room through the fixture, lets animations settle with advance(), then measures where
 * nodes ended up on screen. boxOf() turns a node into a world-space rectangle, and the tests
 * compare such rectangles with one another or with the screen's limits. openShop() and cell() lead
 * from the room to the store's list entries. Order matters: guest rows and unlocked decorations
 * are set before enterRoom(), and positions are read after the waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "room/heart/Heart.h"
#include "room/models/GuestModel.h"
#include "room/models/PrincessModel.h"
#include "room/store/GameStore.h"
#include "room/store/StoreScrollItem.h"
#include "room/tip/TipLayer.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

// The room on the stand-in set as the player sees it: what must be in view
// is, clear of what it would hide behind.
namespace roomtest {
namespace {

class StandInRoomTest : public RoomSceneTest {
protected:
    // Where the node's content stands on screen.
    static eng::Rect boxOf(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        // Two opposite corners are converted; a mirrored node swaps them on screen, so the smaller
        // coordinate becomes the origin and the absolute difference the size.
        const eng::Point low = node->convertToWorldSpace({0, 0});
        const eng::Point high = node->convertToWorldSpace({size.width, size.height});
        return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
    }
    static bool overlap(const eng::Rect& a, const eng::Rect& b) {
        // The comparisons are strict, so boxes that merely share an edge do not overlap: one
        // ending at x = 100 and one starting at 100 count as clear.
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    }
    HXSprite* counterPart(const char* name) const { return room->getHeartCounter()->getSubSpriteByKey(name); }
    GameStore* openShop() {
        GameStore* store = room->getGameStore();
        store->show();
        // Half a second passes before the store is handed out, so callers measure it after show()
        // has had time to act.
        advance(0.5);
        return store;
    }
    static StoreScrollItem* cell(const GameStore* store, int index) {
        HXScrollItem* item = store->getItemList()->getItem(index);
        // Null stands both for a missing entry and for content of another class, so callers assert
        // on the result before using it.
        return item ? dynamic_cast<StoreScrollItem*>(item->getContentNode()) : nullptr;
    }
};

TEST_F(StandInRoomTest, ASeatedBoysOrGirlsWishBubbleIsOnScreenClearOfTheHeartCounterAndTheButtons) {
    // Models 2 to 7 give six rows, with ids from 00000002 to 00000007 and third arguments from 1
    // to 6; the bubble count at the end relies on these six.
    for (int model = 2; model <= 7; ++model) {
        addGuestRow("0000000" + std::to_string(model), model, model - 1, "P001", 0);
    }
    enterRoom(false);
    advance(1);
    // Whatever the room's scroll, the bubble stands below everything at the top.
    float lowestTop = 768;
    const eng::Node* tops[] = {counterPart("heartbg"), counterPart("bigheart"), room->getDecorButton(),
                               room->getCameraButton()};
    for (const eng::Node* top : tops) {
        // boxOf() dereferences its node, so a missing one has to stop the test here.
        ASSERT_TRUE(top);
        lowestTop = std::min(lowestTop, boxOf(top).getMinY());
    }
    int bubbles = 0;
    for (GuestModel* guest : guests()) {
        for (eng::Node* child : guest->getChildren()) {
            auto* bubble = dynamic_cast<TipLayer*>(child);
            if (!bubble || !bubble->isVisible()) continue;
            ++bubbles;
            const eng::Rect box = boxOf(bubble);
            EXPECT_GT(box.getMinY(), 0) << "model " << guest->getModelNo();
            EXPECT_LT(box.getMaxY(), lowestTop) << "model " << guest->getModelNo();
        }
    }
    // Without this count the test would also pass if no bubble were found, as the checks above run
    // only for visible ones.
    EXPECT_EQ(bubbles, 6);
}

TEST_F(StandInRoomTest, TheOpenShopLeavesTheHeartCounterInViewAndItsTabsClearOfTheAgeBadge) {
    enterRoom(false);
    GameStore* store = openShop();
    const eng::Rect panel = boxOf(store->getSubLayerByKey("frame"));
    EXPECT_FALSE(overlap(panel, boxOf(counterPart("heartbg"))));
    EXPECT_FALSE(overlap(panel, boxOf(counterPart("bigheart"))));

    // The badge is recognised by its picture among the room's direct children.
    HXSprite* badge = nullptr;
    for (eng::Node* child : room->getChildren()) {
        auto* sprite = dynamic_cast<HXSprite*>(child);
        if (sprite && sprite->getSpriteFileName() == "button/uiButton_age008.png") badge = sprite;
    }
    ASSERT_TRUE(badge);
    for (int tab = 1; tab <= 8; ++tab) {
        // The number is padded to three digits, so tab 8 has the key "008".
        HXSprite* sprite = store->getSubSpriteByKey(HXUtils::stringAddInt("", tab, 3));
        ASSERT_TRUE(sprite) << tab;
        EXPECT_GT(boxOf(sprite).getMinX(), boxOf(badge).getMaxX()) << "tab " << tab;
    }
}

TEST_F(StandInRoomTest, TheChosenDecorationsHighlightShowsAroundItsFrame) {
    enterRoom(false);
    StoreScrollItem* chosen = cell(openShop(), 0);
    // The key is checked first so that the highlight is judged on the intended entry, the first in
    // the list.
    ASSERT_TRUE(chosen && chosen->getItemKey() == "T001");
    HXSprite* highlight = nullptr;
    HXSprite* frame = nullptr;
    for (eng::Node* child : chosen->getChildren()) {
        auto* sprite = dynamic_cast<HXSprite*>(child);
        if (sprite && sprite->getSpriteFileName() == StoreScrollItem::kHighlightFile) highlight = sprite;
        if (sprite && sprite->getSpriteFileName() == StoreScrollItem::kFrameFile) frame = sprite;
    }
    ASSERT_TRUE(highlight && frame);
    EXPECT_TRUE(highlight->isVisible());
    // Drawn behind the frame, it shows only where it is larger.
    const eng::Rect around = boxOf(highlight), inside = boxOf(frame);
    // All four sides are strict: a highlight as large as the frame would be completely covered by
    // it and must fail.
    EXPECT_LT(around.getMinX(), inside.getMinX());
    EXPECT_GT(around.getMaxX(), inside.getMaxX());
    EXPECT_LT(around.getMinY(), inside.getMinY());
    EXPECT_GT(around.getMaxY(), inside.getMaxY());
}

TEST_F(StandInRoomTest, EachDecorateItemTheShopPansToShowsBesideTheOpenPanel) {
    // D001 to D011 are unlocked before the room is entered, so the room and the shop both start
    // from the unlocked state.
    for (int item = 1; item <= 11; ++item) {
        GameManager::sharedGameManager()->setDecorUnLock(HXUtils::stringAddInt("D", item, 3).c_str(), true);
    }
    enterRoom(false);
    GameStore* store = openShop();
    HXVScrollLayer* tabs = store->getTabList();
    // The tab list is scrolled to its end to bring the last tab into reach of the tap.
    tabs->setPositionY(tabs->getMaxPosition());
    tapNode(store->getSubSpriteByKey("008"));
    advance(1);
    // The indexes below mean decorations only in this list, so a wrong tab ends the test here.
    ASSERT_EQ(store->getCurrentType(), kDecorCombin);
    const eng::Rect panel = boxOf(store->getSubLayerByKey("frame"));
    for (int index = 0; index < 11; ++index) {
        StoreScrollItem* choice = cell(store, index);
        ASSERT_TRUE(choice) << index;
        // Scrolled to the middle of the list's window, and chosen.
        HXVScrollLayer* list = store->getItemList();
        // The list moves by the distance between the panel's middle and the entry: with the middle
        // at 384 and the entry at 200 it moves up by 184.
        list->setPositionY(list->getPositionY() + panel.getMidY() - worldOf(choice).y);
        tapNode(choice);
        advance(2);
        eng::Node* item = room->getLayerJson()->getSubNodeByKey(choice->getItemKey());
        ASSERT_TRUE(item && item->isVisible()) << choice->getItemKey();
        // The item's parts are measured one by one, between the panel's right edge and x = 1363,
        // so a single part sticking out is reported.
        for (eng::Node* part : item->getChildren()) {
            const eng::Rect box = boxOf(part);
            EXPECT_GT(box.getMinX(), panel.getMaxX()) << choice->getItemKey();
            EXPECT_LT(box.getMaxX(), 1363) << choice->getItemKey();
        }
    }
}

TEST_F(StandInRoomTest, TheTitleClearsThePrincesssCrown) {
    enterRoom(true);
    advance(3);
    HXSkeletonAnimation* title = room->getTitle();
    ASSERT_TRUE(title && title->isVisible());
    // The slot's position is in the princess's own space.
    PrincessModel* princess = room->getPrincess();
    const eng::Point crown = princess->convertToWorldSpace(princess->getSkeleton()->getSlotWorldPosition("crown"));
    // A square of 60 units centred on the slot stands for the crown: a slot at (600, 500) gives x
    // from 570 to 630 and y from 470 to 530.
    const eng::Rect around(crown.x - 30, crown.y - 30, 60, 60);
    EXPECT_FALSE(overlap(title->getContentRectInWorld(), around));
}

}  // namespace
}  // namespace roomtest
