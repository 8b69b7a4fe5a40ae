// The dress-up item menu: its layout, the tabs, the list of the open kind
// with its marks, and the close button.
#include "room/makeup/MakeupMenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "room/makeup/MakeupMenuOwner.h"
#include "room/makeup/MakeupScrollItem.h"
#include "room/makeup/MakeupUtils.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTabSound = "Common:0039";
constexpr const char* kCloseSound = "Common:0040";
constexpr int kLayoutZ = 3;
constexpr int kListZ = 10;
// The list stands this far right of its area's x.
constexpr float kListIndent = 15;
// Room below each cell.
constexpr float kCellGap = 20;
// Item indexes run from 0 to 9 for each kind. The gloves' split into 0 to 4 and 5 to 9, and the
// range check on the second mark in initMenuScroll, rest on this count.
constexpr int kItemsPerKind = 10;

void logMissing(const char* name) {
    eng::logPrint(eng::LogPriority::Error, "MakeupMenuLayer", "%s has no \"%s\"", MakeupMenuLayer::kLayout, name);
}

// The number is padded to three digits to match the layout's keys: category 3 gives "Cat003".
std::string tabName(int category) { return HXUtils::stringAddInt("Cat", category, 3); }

// Also tells whether a tab has been opened yet, because m_openCategory starts at 0, outside the
// range.
bool isCategory(int category) { return category >= 1 && category <= MakeupMenuLayer::kCategoryCount; }

}  // namespace

MakeupMenuLayer* MakeupMenuLayer::create() {
    auto* menu = new MakeupMenuLayer();
    return eng::autoreleasedIfInit(menu, menu->init());
}

bool MakeupMenuLayer::init() {
    if (!HXLayer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);

    HXLayerJson* layout = HXLayerJson::create(kLayout);
    if (!layout) {
        eng::logPrint(eng::LogPriority::Error, "MakeupMenuLayer", "cannot load %s", kLayout);
        return false;
    }
    const eng::Size win = eng::Director::shared()->getWinSize();
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(layout, kLayoutZ);
    m_jsonLayer.reset(layout);

    // Only "layer01" stays visible among the frame's children. The lists are added to the same
    // holder later, after this loop, so it does not hide them. Without "layer01" the loop hides
    // all the children, and initMenuScroll then logs the gap and builds no list.
    if (eng::Node* holder = layout->getSubNodeByKey("frame01")) {
        const eng::Node* area = layout->getSubNodeByKey("layer01");
        for (eng::Node* child : holder->getChildren()) child->setVisible(child == area);
    } else {
        logMissing("frame01");
    }

    // A tab the layout lacks is logged and skipped, so the others still get their handler and the
    // menu still opens.
    for (int category = 1; category <= kCategoryCount; ++category) {
        HXSprite* tab = layout->getSubSpriteByKey(tabName(category));
        if (!tab) {
            logMissing(tabName(category).c_str());
            continue;
        }
        tab->moveAble = false;
        tab->swallowsTouches = true;
        tab->setOnClick(this, HX_TOUCH_HANDLER(MakeupMenuLayer::onCategorySpriteClick));
    }
    if (HXSprite* close = layout->getSubSpriteByKey("close")) {
        close->moveAble = false;
        close->swallowsTouches = true;
        close->setOnClick(this, HX_TOUCH_HANDLER(MakeupMenuLayer::onMenuClose));
    } else {
        logMissing("close");
    }

    // The width measured here is the distance onMenuClose slides the panel. It is taken once, so a
    // later change of the frame's size does not reach the slide.
    if (HXLayer* frame = layout->getSubLayerByKey("frame")) {
        m_frameSize = frame->getContentRectInWorld().size;
    } else {
        // The panel cannot slide out of sight.
        logMissing("frame");
    }
    return true;
}

// Asked of the parent at each call, so it is null before the menu is added and under a parent that
// is no MakeupMenuOwner. Cells receive the owner when their list is built, which means the menu
// must be added to its scene before the first tab opens, or those cells stay without one.
MakeupMenuOwner* MakeupMenuLayer::owner() const { return dynamic_cast<MakeupMenuOwner*>(getParent()); }

makeup_type MakeupMenuLayer::getOpenType() const { return MakeupUtils::getMakeupItemTypeByCategory(m_openCategory); }

// ---- tabs

void MakeupMenuLayer::handleCategorySpriteClick(int category, bool force) {
    // With force the open tab goes through all the steps below again, which rebuilds its list from
    // the save data.
    if (category == m_openCategory && !force) return;
    if (!isCategory(category)) {
        eng::logPrint(eng::LogPriority::Error, "MakeupMenuLayer", "no tab %d", category);
        return;
    }
    const HXLayerJson* layout = m_jsonLayer.get();
    // On the first opening m_openCategory is still 0 and there is no tab to restore. When the open
    // tab is forced, its suffix comes off here before it is added again below, so it never
    // doubles.
    if (isCategory(m_openCategory)) {
        if (HXSprite* tab = layout->getSubSpriteByKey(tabName(m_openCategory))) tab->loadSpriteTextureRemoveSuffix("_", false);
    }
    m_openCategory = category;
    if (HXSprite* tab = layout->getSubSpriteByKey(tabName(category))) tab->loadSpriteTextureAddSuffix("_", "p", false);

    // The reference is cleared before the new list is built, so getItemList answers null if the
    // building fails, instead of pointing at the previous kind's list.
    if (HXVScrollLayer* old = m_itemList.get()) old->removeFromParentAndCleanup(true);
    m_itemList.reset(nullptr);

    const makeup_type type = MakeupUtils::getMakeupItemTypeByCategory(category);
    // Both marks are set here as well as in initMenuScroll, which takes over only indexes of worn
    // items. Without this, a kind with nothing on would keep the mark of the tab before it, and
    // moveMark would compare against the wrong kind.
    m_selectedIndex = MakeupUtils::getSelectedItem(type);
    // Kinds other than gloves have no second slot; -2 falls outside the 5 to 9 that initMenuScroll
    // accepts.
    m_secondSelectedIndex = type == makeup_gloves ? MakeupUtils::getSecondSelectedItem(type) : -2;
    initMenuScroll(category, m_selectedIndex, owner(), m_secondSelectedIndex);
}

void MakeupMenuLayer::onCategorySpriteClick(eng::Node* node, eng::Touch*) {
    const HXLayerJson* layout = m_jsonLayer.get();
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    // A tap on the tab already open changes no list, yet the sound below still plays and the idle
    // voice still stops.
    if (name) handleCategorySpriteClick(MakeupUtils::getCategoryIndexFromKey(name), false);
    Common::sound.play(kTabSound);
    if (MakeupMenuOwner* scene = owner()) scene->stopIdleSound();
}

// ---- the list

void MakeupMenuLayer::initMenuScroll(int category, int selectedIndex, MakeupMenuOwner* scene, int secondIndex) {
    const HXLayerJson* layout = m_jsonLayer.get();
    eng::Node* holder = layout ? layout->getSubNodeByKey("frame01") : nullptr;
    const eng::Node* area = layout ? layout->getSubNodeByKey("layer01") : nullptr;
    if (!holder || !area) {
        logMissing(holder ? "layer01" : "frame01");
        return;
    }

    const makeup_type type = MakeupUtils::getMakeupItemTypeByCategory(category);
    eng::Array* items = eng::Array::create();
    int freeItem = -1;
    for (int index = 0; index < kItemsPerKind; ++index) {
        MakeupScrollItem* cell = MakeupScrollItem::create(type, index, scene, type == makeup_gloves);
        // A cell that cannot be built leaves no gap in the list. Together with the free item's
        // move to the front, this means a list position is not an item index; getCellByIndex
        // therefore asks each cell for its own index.
        if (!cell) continue;
        const eng::Size size = cell->getContentSize();
        HXScrollItem* item = HXScrollItem::create(cell, size.width, size.height + kCellGap);
        // Only the first item with price 0 moves to the front; further free ones keep their order.
        // If index 3 is the first free one, 0, 1 and 2 are already in the array and 3 goes before
        // them: 3, 0, 1, 2, 4 and so on.
        if (freeItem < 0 && MakeupUtils::getMakeupItemPrice(type, index) == 0) {
            // The free item leads the list.
            freeItem = index;
            items->insertObject(item, 0);
        } else {
            items->addObject(item);
        }
    }

    auto* list = new HXVScrollLayer();
    list->init();
    list->autorelease();
    list->pageMode = false;
    list->selectAble = true;
    list->touchPriority = kListTouchPriority;
    // Neither the list nor the cells' frames swallow touches, so one touch can serve both the
    // scrolling and the cell under it.
    list->swallowsTouches = false;
    if (!list->initWithItems(items, area->getBoundingBox(), nullptr, false, this, nullptr, 255,
                             eng::Color3B::white(), true, false, true, 0, false)) {
        eng::logPrint(eng::LogPriority::Error, "MakeupMenuLayer", "no list for tab %d", category);
        return;
    }
    holder->addChild(list, kListZ);
    list->setPosition(area->getPositionX() + kListIndent, list->getMinPosition());
    // It stays where it is put when it enters the scene.
    list->setFirstPageLoaded(true);
    // Must come before the marks below: setCellSelected finds its cells through m_itemList and
    // does nothing while that is null.
    m_itemList.reset(list);

    // A negative index means nothing is worn in that slot, so no cell is marked.
    if (selectedIndex >= 0) {
        m_selectedIndex = selectedIndex;
        setCellSelected(selectedIndex, true);
    }
    if (secondIndex >= 5 && secondIndex <= 9) {
        m_secondSelectedIndex = secondIndex;
        setCellSelected(secondIndex, true);
    }
}

MakeupScrollItem* MakeupMenuLayer::getCellByIndex(int index) const {
    const HXVScrollLayer* list = m_itemList.get();
    for (int i = 0; list && i < list->getItemCount(); ++i) {
        auto* cell = dynamic_cast<MakeupScrollItem*>(list->getItem(i)->getContentNode());
        if (cell && cell->getItemIndex() == index) return cell;
    }
    return nullptr;
}

// ---- marks

void MakeupMenuLayer::setCellSelected(int index, bool selected) const {
    // An index without a cell is passed over silently; the callers' stored mark changes all the
    // same.
    if (MakeupScrollItem* cell = getCellByIndex(index)) cell->setSelectedStatus(selected);
}

// With the mark at 2 and index 4, cell 2 loses its look, the mark becomes 4 and cell 4 gets the
// look. With the mark at -1 there is no old cell to clear.
void MakeupMenuLayer::moveMark(int& mark, int index) {
    if (index < 0 || index == mark) return;
    if (mark >= 0) setCellSelected(mark, false);
    mark = index;
    setCellSelected(index, true);
}

void MakeupMenuLayer::changeSelectedItem(int index) { moveMark(m_selectedIndex, index); }

void MakeupMenuLayer::changeSecondSelectedItem(int index) { moveMark(m_secondSelectedIndex, index); }

void MakeupMenuLayer::resetSelectedItem(makeup_type, int index) {
    // Index 7 empties the second slot, index 3 the first. If the old index stayed, putting the
    // same gloves on again would stop at moveMark's "index == mark" test and the cell would stay
    // unmarked.
    if (index > 4) {
        m_secondSelectedIndex = -2;
    } else {
        m_selectedIndex = -1;
    }
}

// ---- closing

void MakeupMenuLayer::onMenuClose(eng::Node*, eng::Touch*) {
    // While the panel slides, a second slide would leave it half way.
    if (numberOfRunningActions() > 0) return;
    Common::sound.play(kCloseSound);
    // The move is relative to where the panel stands, which is why the check above refuses a
    // second one. The notification goes out as the slide starts, not when it ends, so its
    // observers run while the panel is still moving.
    runAction(eng::MoveBy::create(kCloseSeconds, {m_frameSize.width, 0}));
    eng::NotificationCenter::shared().postNotification(kCloseNotification);
}
