/*
 * Builds a layer of clickable items and leads their clicks into one method. Menu items hang in
 * m_menu and sprite items on the layer itself, but both kinds end in onMenuClick, which flips the
 * mute switches if the music item was hit and then calls the owner's selector. The back key joins
 * the same path. Lookups by tag search both places, so the key and the music redraw work with
 * either kind. init creates m_menu, so it must succeed before items are added or looked up.
 */
#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

int64_t RZToolbar::s_keyMenuClickedTime = 0;

namespace {
// Building a std::string from a null pointer is undefined behaviour, as it would be in
// setMusicButtonFile, so null becomes an empty string.
const char* text(const char* s) { return s ? s : ""; }

void logMissingImage(const char* what, const char* image) {
    eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s %s", what, "cannot load", text(image));
}
}  // namespace

RZToolbar* RZToolbar::create(eng::Ref* target, eng::SelMenuHandler selector) {
    auto* bar = new RZToolbar();
    return eng::autoreleasedIfInit(bar, bar->init(target, selector));
}

RZToolbar* RZToolbar::toolbar(eng::Ref* target, eng::SelMenuHandler selector) { return create(target, selector); }

bool RZToolbar::init(eng::Ref* target, eng::SelMenuHandler selector) {
    if (!HXLayer::init()) return false;
    setKeypadEnabled(true);
    // The owner is held weakly: the tool bar does not keep it alive, and onMenuClick checks for it
    // at each click.
    m_target.reset(target);
    m_selector = selector;
    m_menu = eng::Menu::create();
    m_menu->setPosition(0, 0);
    m_menu->setTag(kRZToolbarMenuTag);
    addChild(m_menu, 1);
    return true;
}

// ---- items

eng::MenuItem* RZToolbar::createMenuItem(const char* normalImage, const char* selectedImage, float x, float y,
                                         int tag, float scale, const char* disabledImage, eng::Ref* target,
                                         eng::SelMenuHandler selector) {
    eng::MenuItem* item =
        eng::MenuItemImage::create(text(normalImage), text(selectedImage), text(disabledImage), target, selector);
    if (!item) {
        logMissingImage("createMenuItem", normalImage);
        return nullptr;
    }
    item->setScale(scale);
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

eng::MenuItem* RZToolbar::addMenuItem(const char* normalImage, const char* selectedImage, float x, float y, int tag,
                                      float scale, const char* disabledImage, int zOrder) {
    eng::MenuItem* item = createMenuItem(normalImage, selectedImage, x, y, tag, scale, disabledImage, this,
                                         ENG_MENU(RZToolbar::onMenuClick));
    if (item) m_menu->addChild(item, zOrder);
    return item;
}

HXSprite* RZToolbar::addSpriteMenuItem(const char* image, float x, float y, int tag, float scale,
                                       const char* selectedSuffix, const char* selectedFile, int zOrder,
                                       int touchPriority) {
    HXSprite* sprite = HXSprite::create(text(image));
    if (!sprite) {
        logMissingImage("addSpriteMenuItem", image);
        return nullptr;
    }
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    sprite->setTag(tag);
    sprite->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
    sprite->touchPriority = touchPriority;
    sprite->swallowsTouches = true;
    sprite->setOnClick(this, HX_TOUCH_HANDLER(RZToolbar::onSpriteMenuClick));
    addChild(sprite, zOrder);
    return sprite;
}

eng::Node* RZToolbar::getItemByTag(int tag) const {
    // When a menu item and a sprite share a tag, the menu item hides the sprite from the back key
    // and the music redraw.
    if (eng::Node* item = m_menu->getChildByTag(tag)) return item;
    return getChildByTag(tag);
}

// ---- clicks

void RZToolbar::onSpriteMenuClick(eng::Node* node, eng::Touch*) { onMenuClick(node); }

void RZToolbar::onMenuClick(eng::Ref* sender) {
    const auto* node = dynamic_cast<eng::Node*>(sender);
    if (node && node->getTag() == kRZToolbarMusicTag) {
        HXUtils::setIsBGMusicMute(!HXUtils::getIsBGMusicMute());
        // Reads the value just written, so both switches end up equal even if they differed: with
        // music playing and effects muted, one click mutes both.
        HXUtils::setIsEffectMute(HXUtils::getIsBGMusicMute());
        musicButtonStatus();
    }
    if (eng::Ref* target = m_target.get(); target && m_selector) (target->*m_selector)(sender);
}

// ---- the music switch

void RZToolbar::setMusicButtonFile(const char* onImage, const char* offImage) {
    m_musicOnFile = text(onImage);
    m_musicOffFile = text(offImage);
}

void RZToolbar::musicButtonStatus() {
    eng::Node* item = getItemByTag(kRZToolbarMusicTag);
    if (!item) return;
    const std::string& chosen = HXUtils::getIsBGMusicMute() ? m_musicOffFile : m_musicOnFile;
    const std::string image =
        !chosen.empty() ? chosen : HXUtils::getIsBGMusicMute() ? kDefaultMusicOffFile : kDefaultMusicOnFile;
    // A sprite changes its texture in place, while a menu item gets a new sprite as its normal
    // image only; when that cannot be loaded, the old picture stays.
    if (HXBase::nodeHXInstanceType(item) == HXBase::kInstanceSprite) {
        static_cast<HXSprite*>(item)->loadSpriteTexture(image, false);
    } else if (auto* menuItem = dynamic_cast<eng::MenuItemSprite*>(item)) {
        if (eng::Sprite* normal = eng::Sprite::create(image)) {
            menuItem->setNormalImage(normal);
        } else {
            logMissingImage("musicButtonStatus", image.c_str());
        }
    }
}

void RZToolbar::onEnter() {
    HXLayer::onEnter();
    // The mute state lives in HXUtils, not in the tool bar, so it may have changed while this
    // layer was off the screen.
    musicButtonStatus();
}

// ---- the platform's keys

void RZToolbar::keyBackClicked() {
    if (eng::Node* item = getItemByTag(kRZToolbarBackTag)) onMenuClick(item);
}

void RZToolbar::keyMenuClicked() {
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "keyMenuClicked", "android on menu button click.");
    const int64_t now = HXUtils::millisecond();
    // A dropped press does not move the stored time. With a press passed on at 5000, one at 5999
    // is dropped (999) and one at 6000 passes (1000).
    if (now - s_keyMenuClickedTime <= kMenuKeyIntervalMs) return;
    s_keyMenuClickedTime = now;
    HXUtils::callaction_void(HXAction::Quit, "");
}
