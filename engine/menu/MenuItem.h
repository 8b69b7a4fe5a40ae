#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "engine/node/Node.h"

namespace eng {

class LabelTTF;

// Something a menu can press: its activation calls the target's handler
// with the item. Disabled items take no presses.
class MenuItem : public Node {
public:
    static MenuItem* create(Ref* target, SelMenuHandler selector);
    bool initWithTarget(Ref* target, SelMenuHandler selector);
    ~MenuItem() override;

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setTarget(Ref* target, SelMenuHandler selector);
    // The item's box in its parent's space.
    Rect rect() const;
    // Whether a world point falls on the item, whatever its transform.
    bool containsWorldPoint(const Point& world) const;

protected:
    MenuItem() = default;

    // Not retained: the handler is usually the layer that holds the menu.
    WeakRef<Ref> m_target;
    SelMenuHandler m_selector = nullptr;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item shown by a label; pressed it grows a little, disabled it greys.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, SelMenuHandler selector = nullptr);
    bool initWithLabel(Node* label, Ref* target, SelMenuHandler selector);
    Node* getLabel() const { return m_label; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* m_label = nullptr;
    Color3B m_colorBackup = Color3B::white();
    Color3B m_disabledColor{126, 126, 126};
    float m_scaleBackup = 1;
};

// A label item with a TrueType label in the items' font.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, Ref* target = nullptr, SelMenuHandler selector = nullptr);
    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    static void setFontSize(float size);
    static float getFontSize();
};

// An item shown by nodes for its normal, selected and disabled looks; the
// normal one stands in for a missing look.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                  SelMenuHandler selector = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SelMenuHandler selector);

    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// A sprite item from image files; an empty name gives no such look. Null
// when the normal image cannot be loaded.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Ref* target = nullptr,
                                 SelMenuHandler selector = nullptr);
};

// Cycles through its items on each press, showing the current one.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Ref* target = nullptr,
                                  SelMenuHandler selector = nullptr);
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_items; }
    unsigned getSelectedIndex() const { return m_index; }
    void setSelectedIndex(unsigned index);
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> m_items;
    unsigned m_index = 0;
};

}  // namespace eng
