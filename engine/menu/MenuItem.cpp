/*
 * Gives a menu things to press. The base class keeps the enabled and selected flags, and the
 * subclasses show them by scale and colour, by swapping images, or by passing them on to a current
 * sub-item. A menu calls selected and unselected as the finger moves, then activate, which calls
 * the handler on the target. Labels and images are held by raw pointers that rely on the child
 * list to keep them alive, while the toggle holds references to its sub-items, as only the current
 * one is a child.
 */
#include "engine/menu/MenuItem.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace eng {
namespace {
const int kCurrentItemTag = 0xc0c1;

// Allocated once and not freed, so the name stays usable while other statics are built or
// destroyed.
std::string& itemFontName() {
    static auto* name = new std::string(LabelTTF::kDefaultFontName);
    return *name;
}
float g_itemFontSize = 32;
}  // namespace

// ---- MenuItem

MenuItem* MenuItem::create(Ref* target, SelMenuHandler selector) {
    auto* item = new MenuItem();
    item->initWithTarget(target, selector);
    return autoreleased(item);
}

MenuItem::~MenuItem() = default;

bool MenuItem::initWithTarget(Ref* target, SelMenuHandler selector) {
    init();
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::setTarget(Ref* target, SelMenuHandler selector) {
    m_target.reset(target);
    m_selector = selector;
}

void MenuItem::activate() {
    Ref* target = m_target.get();
    if (!m_enabled || !target || !m_selector) return;
    // The handler may remove this item from its menu; without the extra reference it could be
    // freed during its own call.
    RefPtr<MenuItem> keep(this);
    (target->*m_selector)(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::rect() const {
    return Rect(m_position.x - m_contentSize.width * m_anchorPoint.x,
                m_position.y - m_contentSize.height * m_anchorPoint.y, m_contentSize.width, m_contentSize.height);
}

bool MenuItem::containsWorldPoint(const Point& world) const {
    // The point is brought into the item's space, not the box into the world, so a turned or
    // scaled item is tested by its true shape.
    return Rect(Point(), m_contentSize).containsPoint(convertToNodeSpace(world));
}

// ---- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SelMenuHandler selector) {
    auto* item = new MenuItemLabel();
    item->initWithLabel(label, target, selector);
    return autoreleased(item);
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SelMenuHandler selector) {
    initWithTarget(target, selector);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (!label) return;
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    m_colorBackup = label->getColor();
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    MenuItem::selected();
    m_scaleBackup = getScale();
    // A scale of 0.5 becomes 0.6. Menu::select skips the item it already holds, so the growth does
    // not pile up during a press.
    setScale(m_scaleBackup * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    // Without a press before it the backup may be stale and would overwrite a scale set since.
    if (m_selected) setScale(m_scaleBackup);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change swaps colours: disabling twice would back up the disabled colour and lose
    // the label's own.
    if (m_enabled != enabled && m_label) {
        if (enabled) {
            m_label->setColor(m_colorBackup);
        } else {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemFont

MenuItemFont* MenuItemFont::create(const std::string& text, Ref* target, SelMenuHandler selector) {
    auto* item = new MenuItemFont();
    // The font and size are read now, so later changes to them reach new items only.
    item->initWithLabel(LabelTTF::create(text, itemFontName(), g_itemFontSize), target, selector);
    return autoreleased(item);
}

void MenuItemFont::setFontName(const std::string& name) { itemFontName() = name; }
const std::string& MenuItemFont::getFontName() { return itemFontName(); }
void MenuItemFont::setFontSize(float size) { g_itemFontSize = size; }
float MenuItemFont::getFontSize() { return g_itemFontSize; }

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SelMenuHandler selector) {
    auto* item = new MenuItemSprite();
    return autoreleasedIfInit(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SelMenuHandler selector) {
    if (!normal) return false;
    // Resets the flags first, as each image set below picks the visible one from them.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must not remove it, as that could free it.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // The normal image alone sets the size, and with it the touch area, whichever look is shown.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image); }

void MenuItemSprite::updateImagesVisibility() {
    // A disabled item without a disabled image shows the normal one, even while selected.
    Node* shown = m_normal;
    if (!m_enabled && m_disabled) shown = m_disabled;
    else if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SelMenuHandler selector) {
    auto load = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    Node* normalImage = load(normal);
    // Checked before the item is made, so a failure leaves no half-built item behind.
    if (!normalImage) return nullptr;
    auto* item = new MenuItemImage();
    item->initWithNormalSprite(normalImage, load(selected), load(disabled), target, selector);
    return autoreleased(item);
}

// ---- MenuItemToggle

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Ref* target, SelMenuHandler selector) {
    auto* toggle = new MenuItemToggle();
    toggle->initWithTarget(target, selector);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return autoreleased(toggle);
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    m_items.emplace_back(item);
    if (m_items.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_index < m_items.size() ? m_items[m_index].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_items.size()) return;
    // Cleanup is off so that the outgoing item keeps its actions and scheduled calls for its next
    // turn. It has to leave even when the index is unchanged, because addChild refuses a node that
    // has a parent.
    if (Node* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    m_index = index;
    MenuItem* item = m_items[index].get();
    addChild(item, 0, kCurrentItemTag);
    const Size size = item->getContentSize();
    setContentSize(size);
    // Items are anchored at their centre by default, so an unscaled one of 80 by 30 placed at 40,
    // 15 fills the toggle.
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (!m_enabled || m_items.empty()) return;
    // Steps before the handler runs, so the handler sees the new index; with three items, 2 goes
    // to 0. The sub-items' own handlers are not called.
    setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are set too, so that one shown later matches the toggle.
    for (auto& item : m_items) item->setEnabled(enabled);
}

}  // namespace eng
