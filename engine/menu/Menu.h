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
    void removeChild(Node* child, bool cleanup = true) override;

    MenuItem* getSelectedItem() const { return m_selectedItem; }

private:
    Menu() = default;
    MenuItem* itemForTouch(Touch* touch) const;

    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selectedItem = nullptr;
};

}  // namespace eng
