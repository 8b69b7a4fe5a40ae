/*
 * Turns one finger's touches into item presses: moving the finger moves the selected look between
 * items, and lifting it activates the item held at that moment. The held item changes only in
 * select, and m_tracking keeps a second finger out from ccTouchBegan until the touch ends or is
 * cancelled. The align methods just set the children's positions once per call.
 */
#include "engine/menu/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/touch/Touch.h"

namespace eng {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->init();
    for (MenuItem* item : items) menu->addChild(item);
    return autoreleased(menu);
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setContentSize(Director::shared()->getWinSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point world = touch->getLocation();
    // The topmost item first.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

MenuItem* Menu::getSelectedItem() const {
    MenuItem* item = m_selectedItem.get();
    // A held item may be alive but already removed from the menu, so the parent is checked too.
    return item && item->getParent() == this ? item : nullptr;
}

// Moves the selected look from the item held before (if it still exists,
// in the menu or not) to `item`.
void Menu::select(MenuItem* item) {
    MenuItem* previous = m_selectedItem.get();
    if (previous == item) return;
    if (previous) previous->unselected();
    m_selectedItem.reset(item);
    if (item) item->selected();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (m_tracking || !m_enabled || !m_visible) return false;
    // Touches come from the dispatcher, not down the tree, so hidden ancestors must be looked for
    // here.
    for (Node* ancestor = m_parent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    select(itemForTouch(touch));
    m_tracking = getSelectedItem() != nullptr;
    return m_tracking;
}

void Menu::ccTouchMoved(Touch* touch, Event*) { select(itemForTouch(touch)); }

void Menu::ccTouchEnded(Touch*, Event*) {
    m_tracking = false;
    // The handler may remove the item or the menu: the item is held, the look is reset first and
    // no member is used after activate.
    RefPtr<MenuItem> item(getSelectedItem());
    select(nullptr);
    if (item) item->activate();
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    m_tracking = false;
    select(nullptr);
}

void Menu::onExit() {
    // A press left open here could keep m_tracking set and make ccTouchBegan refuse touches after
    // re-entry.
    ccTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding leaves gaps only between items: heights 40 and 40 with padding
    // 10 give 90, so the centres land at 25 and -25.
    float height = -padding;
    for (Node* child : m_children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : m_children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : m_children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : m_children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
