#include "tests/room/makeup/MakeupMenuTest.h"

#include "engine/director/Director.h"

namespace roomtest {

MenuOwner* MenuOwner::create() {
    auto* owner = new MenuOwner();
    if (!owner->init()) {
        delete owner;
        return nullptr;
    }
    owner->drag = eng::RefPtr<MakeupItemDrag>::adopt(new MakeupItemDrag(owner, owner));
    return eng::autoreleased(owner);
}

// Does nothing while the owner has no menu or the menu has no list.
void MenuOwner::resumeScroll() {
    if (HXVScrollLayer* list = menu ? menu->getItemList() : nullptr) list->resumeScroll();
}

void MakeupMenuTest::SetUp() {
    MakeupMenuDriver::SetUp();
    owner = MenuOwner::create();
    ASSERT_TRUE(owner);
    scene->addChild(owner);
    panel = MakeupMenuLayer::create();
    ASSERT_TRUE(panel);
    // Where the scene puts it when it is open.
    const eng::Size win = eng::Director::shared()->getWinSize();
    panel->setPosition(win.width / 2 - (1363 - win.width) / 2, win.height / 2 - 30);
    owner->addChild(panel, 20);
    owner->menu = panel;
    panel->handleCategorySpriteClick(5, false);
    // Has to follow setPosition, so that the open place is the one saved.
    panel->saveCurrentPosition();
    stepFrames(1);
}

// Null if there is no list, no item at the place, or content of another type.
MakeupScrollItem* MakeupMenuDriver::cellAt(int place) const {
    HXScrollItem* item = list() ? list()->getItem(place) : nullptr;
    return item ? dynamic_cast<MakeupScrollItem*>(item->getContentNode()) : nullptr;
}

std::vector<std::string> MakeupMenuDriver::listedKeys() const {
    std::vector<std::string> keys;
    for (int place = 0; list() && place < list()->getItemCount(); ++place) {
        const MakeupScrollItem* item = cellAt(place);
        keys.push_back(MakeupUtils::getMakeupItemKeyFromIndex(item->getItemType(), item->getItemIndex()));
    }
    return keys;
}

std::vector<int> MakeupMenuDriver::marked() const {
    std::vector<int> indexes;
    // Goes by item index, so the result is in ascending order whatever the list's order. A cell
    // counts when both its flag and its frame picture say it is worn.
    for (int index = 0; index < 10; ++index) {
        const MakeupScrollItem* item = cell(index);
        if (item && item->isSelected() &&
            item->getFrameSprite()->getSpriteFileName() == "game/04_UI/makeUp/frame009_l.png")
            indexes.push_back(index);
    }
    return indexes;
}

void MakeupMenuDriver::showCell(int index) {
    HXVScrollLayer* items = list();
    const MakeupScrollItem* item = cell(index);
    ASSERT_TRUE(items && item);
    // The window's middle, in the list's parent space.
    const float middle = items->getScrollRect().getMidY();
    const float cellMiddle = items->getPositionY() + item->getPositionY() + item->getContentSize().height / 2;
    // With the window's middle at 300, the list at 100 and a cell 120 high at 40, the cell's
    // middle is 200 and the list moves to 200. No scroll limit is applied here.
    items->setPositionY(items->getPositionY() + middle - cellMiddle);
}

void MakeupMenuDriver::openTab(int category) {
    HXSprite* tab = menu()->getJsonLayer()->getSubSpriteByKey(HXUtils::stringAddInt("Cat", category, 3));
    ASSERT_TRUE(tab);
    tap(worldOf(tab));
}

void MakeupMenuDriver::dragBy(int index, const eng::Point& offset, int finger) {
    const eng::Point start = centreOf(index);
    touchBegin(finger, start);
    stepFrames(1);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        // An offset of -40 gives -10, -20, -30 and -40, each measured from the start.
        lastTouch = start + offset * (static_cast<float>(step) / kSteps);
        moveTo(lastTouch, finger);
    }
}

void MakeupMenuDriver::pullTo(int index, const eng::Point& to) {
    // 40 points sideways pass the 30-point limit, so the copy is out before the finger heads for
    // the target.
    dragBy(index, {-40, 0});
    // moveTo doesn't change lastTouch, so the steps end at one third, two thirds and the whole
    // way.
    for (int step = 1; step <= 3; ++step) moveTo(lastTouch + (to - lastTouch) * (step / 3.0f));
    lastTouch = to;
}

void MakeupMenuDriver::release() {
    // Lifts finger 1; a drag with another finger needs its own touchEnd.
    touchEnd(1, lastTouch);
    stepFrames(1);
}

bool MakeupMenuDriver::wholeCellEnabled(MakeupScrollItem* item) {
    if (!item->isEnabled() || !item->getFrameSprite()->isEnabled()) return false;
    return !item->getIconSprite() || item->getIconSprite()->isEnabled();
}

}  // namespace roomtest
