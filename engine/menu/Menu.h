#pragma once

#include "engine/node/Layer.h"

namespace eng {

class MenuItem;

// Holds menu items and presses them: it takes touches one by one at its
// priority, swallowing those that land on an enabled item, and activates
// the item when the finger lifts on it.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Items centred on the menu's origin in a column or a row.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // The item under the finger; null once it has left the menu.
    MenuItem* getSelectedItem() const;

private:
    Menu() = default;
    MenuItem* itemForTouch(Touch* touch) const;
    void select(MenuItem* item);

    bool m_enabled = true;
    bool m_tracking = false;
    // Weak: the menu may be rebuilt, and its items freed, while a finger is down.
    WeakRef<MenuItem> m_selectedItem;
};

}  // namespace eng
