/*
 * Opens and closes two rows of tool-bar items around a main item, looking the items up by tag at
 * each use instead of keeping pointers. The public calls end in openRows and closeRows, which set
 * m_opened, move both rows and then match the main item's image to the state. Items should be in
 * the bar before the tags are set, since a row can only be tucked away around items that are
 * found.
 */
#include "RZFramework/RZLibrary/popupmenu/RZPopupMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/touch/HXSprite.h"

RZPopupMenu* RZPopupMenu::create(eng::Ref* target, eng::SelMenuHandler selector) {
    auto* menu = new RZPopupMenu();
    return eng::autoreleasedIfInit(menu, menu->init(target, selector));
}

// ---- settings

void RZPopupMenu::setMainItemTag(int tag) {
    // The new tag must be in place first, because closeRows gathers both rows at the item it
    // names.
    m_mainItemTag = tag;
    closeRows(false);
}

void RZPopupMenu::setHorizontalItemTags(const int* tags, int count) {
    m_horizontalItemTags.assign(tags, tags + std::max(count, 0));
    closeMenu(m_horizontalItemTags, true);
}

void RZPopupMenu::setVerticalItemTags(const int* tags, int count) {
    m_verticalItemTags.assign(tags, tags + std::max(count, 0));
    closeMenu(m_verticalItemTags, true);
}

// ---- opening and closing

void RZPopupMenu::toggleMenu() {
    if (m_opened) {
        closeRows(true);
    } else {
        openRows();
    }
}

void RZPopupMenu::openMenu(bool notify) {
    if (m_opened) return;
    openRows();
    if (notify) notifyMainItemClick();
}

void RZPopupMenu::closeMenu(bool notify, bool immediately) {
    if (!m_opened && !immediately) return;
    closeRows(!immediately);
    if (notify) notifyMainItemClick();
}

void RZPopupMenu::notifyMainItemClick() {
    // Calls the base version directly: the override would see the main item's tag and toggle the
    // menu back.
    if (eng::Node* main = getItemByTag(m_mainItemTag)) RZToolbar::onMenuClick(main);
}

void RZPopupMenu::openRows() {
    const eng::Node* main = getItemByTag(m_mainItemTag);
    if (m_opened || !main) return;
    m_opened = true;
    const eng::Size size = main->getBoundingBox().size;
    const eng::Point at = main->getPosition();
    const eng::Size window = eng::Director::shared()->getWinSize();
    // Away from the nearer edges: leftwards from the right half, downwards
    // from the upper half.
    eng::Point across(m_buttonSpace + size.width, 0);
    // With the default space of 10, a main item of 60 x 40 at (700, 100) in a 960 x 640 window
    // gives steps of (-70, 0) and (0, 50): horizontal items land at x 630, 560 and so on, vertical
    // ones at y 150, 200.
    eng::Point up(0, m_buttonSpace + size.height);
    if (at.x > window.width / 2) across = -across;
    if (at.y > window.height / 2) up = -up;
    openMenu(m_horizontalItemTags, across, false);
    openMenu(m_verticalItemTags, up, false);
    refreshMainItem();
}

void RZPopupMenu::closeRows(bool animated) {
    // Set before refreshMainItem, which picks the image from this flag.
    m_opened = false;
    closeMenu(m_horizontalItemTags, !animated);
    closeMenu(m_verticalItemTags, !animated);
    refreshMainItem();
}

void RZPopupMenu::openMenu(const std::vector<int>& tags, const eng::Point& step, bool immediately) {
    const eng::Node* main = getItemByTag(m_mainItemTag);
    if (!main) return;
    eng::Point place = main->getPosition();
    for (int tag : tags) {
        eng::Node* item = getItemByTag(tag);
        if (!item) continue;  // a missing item takes no place
        place = place + step;
        if (immediately) {
            item->setVisible(true);
            item->setPosition(place);
        } else {
            // A closing slide still running would otherwise hide the item at its end.
            item->stopAllActions();
            item->runAction(eng::Sequence::create(
                {eng::Show::create(), eng::EaseBackOut::create(eng::MoveTo::create(kMoveSeconds, place))}));
        }
    }
}

void RZPopupMenu::closeMenu(const std::vector<int>& tags, bool immediately) {
    const eng::Node* main = getItemByTag(m_mainItemTag);
    if (!main) return;
    // The index sets the depth: with the main item at z 5 the row gets 4, 3, 2, and a missing item
    // leaves its number unused.
    for (size_t i = 0; i < tags.size(); ++i) {
        eng::Node* item = getItemByTag(tags[i]);
        if (!item) continue;
        if (immediately) {
            item->setVisible(false);
            item->setPosition(main->getPosition());
            // Stacked under the main item in list order.
            if (eng::Node* parent = item->getParent())
                parent->reorderChild(item, main->getZOrder() - static_cast<int>(i + 1));
        } else {
            item->stopAllActions();
            item->runAction(
                eng::Sequence::create({eng::MoveTo::create(kMoveSeconds, main->getPosition()), eng::Hide::create()}));
        }
    }
}

void RZPopupMenu::refreshMainItem() {
    eng::Node* main = getItemByTag(m_mainItemTag);
    if (HXBase::nodeHXInstanceType(main) != HXBase::kInstanceSprite) return;
    auto* sprite = static_cast<HXSprite*>(main);
    if (m_opened) {
        sprite->loadSpriteTextureAddSuffix("_", "opened", false);
    } else {
        sprite->loadSpriteTextureRemoveSuffix("_", false);
    }
}

// ---- items and clicks

void RZPopupMenu::removeItem(int tag) {
    eng::Node* item = getItemByTag(tag);
    if (!item) return;
    if (m_opened) {
        // Must precede the item's delay action, since closing stops the actions of row items and
        // would cancel the removal. The slide takes 0.2 s, so it is over before the item goes.
        closeMenu(true, false);
        item->runAction(eng::Sequence::create({eng::DelayTime::create(kRemoveDelay), HXActionRemove::create()}));
    } else {
        item->removeFromParentAndCleanup(true);
    }
    // Erased last: closeMenu above still needs the tag to slide the item back.
    for (std::vector<int>* tags : {&m_horizontalItemTags, &m_verticalItemTags}) {
        if (const auto at = std::find(tags->begin(), tags->end(), tag); at != tags->end()) tags->erase(at);
    }
}

void RZPopupMenu::onMenuClick(eng::Ref* sender) {
    const auto* node = dynamic_cast<eng::Node*>(sender);
    // Toggled before the owner is told, so isOpened() already gives the new state in its callback.
    if (node && node->getTag() == m_mainItemTag) toggleMenu();
    RZToolbar::onMenuClick(sender);
}
