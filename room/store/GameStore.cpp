// The decoration shop panel: its layout, its two lists, the slide and the
// notifications it follows. The cells are StoreScrollItem's.
#include "room/RoomNotifications.h"
#include "room/store/GameStore.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Boxed.h"
#include "engine/platform/NotificationCenter.h"
#include "room/store/GameStoreOwner.h"
#include "room/store/StoreScrollItem.h"
#include "shell/common/Common.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kLayout = "game/json/decoration.json";
constexpr const char* kTabSound = "Brewlynn:0057";

constexpr float kSlideSeconds = 0.25f;
constexpr float kSlideRate = 2;
// Where the frame stops when shown.
const eng::Point kShownFramePosition(-20, 0);
constexpr int kTabListZ = 2;
constexpr int kItemListZ = 100;
// The item list stands this far right of its layout area's x.
constexpr float kItemListIndent = 15;
// Room between cells.
constexpr float kCellGap = 20;
// A first list longer than this past its window scrolls back from its end,
// at this many points per second, for at most a second.
constexpr float kScrollBackMinimum = 50;
constexpr float kScrollBackSpeed = 2000;
constexpr float kScrollBackMaxSeconds = 1;
constexpr float kTabScrollSeconds = 0.5f;

void logMissing(const char* name) {
    eng::logPrint(eng::LogPriority::Error, "GameStore", "%s has no \"%s\"", kLayout, name);
}

// A free-scrolling vertical list in which a tapped item becomes the selected one.
HXVScrollLayer* newList() {
    auto* list = new HXVScrollLayer();
    list->init();
    list->autorelease();
    list->pageMode = false;
    list->selectAble = true;
    list->touchPriority = GameStore::kListTouchPriority;
    return list;
}

// The tab of a category and back.
int tabOf(DecorType type) { return type + 1; }

}  // namespace

GameStore* GameStore::create(eng::Node* node) {
    auto* store = new GameStore();
    return eng::autoreleasedIfInit(store, store->init(node));
}

bool GameStore::init(eng::Node*) {
    if (!HXLayerJson::initFromJsonFile(kLayout)) return false;
    clickAble = true;
    noClickMoveEffect();
    swallowsTouches = true;
    touchPriority = kTouchPriority;
    setIgnoreAnchorPointForPosition(false);
    setPosition(0, 0);

    HXLayer* frame = getSubLayerByKey("frame");
    if (!frame) {
        // Without the part that slides there is nothing to show.
        logMissing("frame");
        return false;
    }
    // Where it stands in the layout is where it hides. Out of sight it is
    // not drawn either: the room draws every frame.
    frame->saveCurrentPosition();
    frame->setVisible(false);
    m_frame.reset(frame);

    initClickScroll();
    initScrollbox(m_currentType);
    setScrollBoxButtonSelect(tabOf(m_currentType));
    return true;
}

GameStoreOwner* GameStore::getOwner() const { return dynamic_cast<GameStoreOwner*>(getParent()); }

// ---- the lists

void GameStore::initClickScroll() {
    HXLayer* area = getSubLayerByKey("layer02");
    if (!area || !area->getParent()) {
        logMissing("layer02");
        return;
    }
    area->setVisible(false);

    eng::Array* items = eng::Array::create();
    for (int tab = 1; tab <= kDecorTypeCount; ++tab) {
        const std::string name = HXUtils::stringAddInt("", tab, 3);
        HXSprite* sprite = getSubSpriteByKey(name);
        if (!sprite) {
            logMissing(name.c_str());
            continue;
        }
        sprite->setUserTag(static_cast<float>(tab));
        // The item keeps it alive between its old parent and the list.
        HXScrollItem* item = HXScrollItem::create(sprite, 0, sprite->getContentSize().height);
        sprite->removeFromParentAndCleanup(false);
        items->addObject(item);
    }

    HXVScrollLayer* list = newList();
    list->initWithItems(items, area->getBoundingBox(), nullptr, false, this, HX_TOUCH_HANDLER(GameStore::onClickScroll),
                        255, eng::Color3B::white(), false, true, true, 0, false);
    area->getParent()->addChild(list, kTabListZ);
    list->setPosition(area->getPositionX(), list->getMinPosition());
    // It stays where it is put when it enters the scene.
    list->setFirstPageLoaded(true);
    m_clickScroll.reset(list);
}

void GameStore::initScrollbox(DecorType type) {
    if (HXVScrollLayer* old = m_scrollBox.get()) old->removeFromParentAndCleanup(true);
    m_scrollBox.reset(nullptr);
    m_currentType = type;
    HXLayer* area = getSubLayerByKey("layer01");
    if (!area || !area->getParent()) {
        logMissing("layer01");
        return;
    }
    area->setVisible(false);

    eng::Array* items = eng::Array::create();
    creatScrollItem(items, type);
    HXVScrollLayer* list = newList();
    // The cells take their own taps; the list only selects.
    list->initWithItems(items, area->getBoundingBox(), nullptr, false, this, nullptr, 255, eng::Color3B::white(),
                        true, true, true, 0, false);
    area->getParent()->addChild(list, kItemListZ);
    const float x = area->getPositionX() + kItemListIndent;
    const float low = list->getMinPosition(), high = list->getMaxPosition();
    list->setPosition(x, low);
    list->setFirstPageLoaded(true);
    m_scrollBox.reset(list);

    if (m_keepPosition && m_savedListPosition != eng::Point()) {
        m_savedListPosition.y = std::clamp(m_savedListPosition.y, low, high);
        list->setPosition(m_savedListPosition);
    }

    if (type >= 0 && type < kDecorTypeCount && s_isFirstOpen[type]) {
        s_isFirstOpen[type] = false;
        if (high > kScrollBackMinimum) {
            // Shows there is more below: from the end of the list back to its start.
            list->showLast(false, false);
            list->runAction(eng::MoveTo::create(std::min(high / kScrollBackSpeed, kScrollBackMaxSeconds), {x, low}));
        }
    }
}

void GameStore::creatScrollItem(eng::Array* items, DecorType type) {
    for (int index = 0; index < getDecorTypeItemCount(type); ++index) {
        StoreScrollItem* cell = StoreScrollItem::create(this, index, type);
        if (!cell) continue;
        cell->resetSingleSelectState();
        cell->resetCombinSelectState();
        items->addObject(HXScrollItem::create(cell, 0, cell->getContentSize().height + kCellGap));
    }
}

// ---- the tabs

void GameStore::setScrollBoxButtonSelect(int tab) {
    const auto tabSprites = [this](int n) {
        return std::array<HXSprite*, 2>{getSubSpriteByKey(std::to_string(n)),
                                        getSubSpriteByKey(HXUtils::stringAddInt("", n, 3))};
    };
    for (int n = 1; n <= kDecorTypeCount; ++n) {
        for (HXSprite* sprite : tabSprites(n)) {
            if (sprite) sprite->loadSpriteTextureRemoveSuffix("_", false);
        }
    }
    if (tab < 1 || tab > kDecorTypeCount) return;
    for (HXSprite* sprite : tabSprites(tab)) {
        if (sprite) sprite->loadSpriteTextureAddSuffix("_", "p", false);
    }
}

void GameStore::onClickScroll(eng::Node* node, eng::Touch*) {
    Common::sound.play(kTabSound);
    const HXBase* tabSprite = HXBase::convertToHXBase(node);
    const int tab = tabSprite ? static_cast<int>(tabSprite->getUserTag()) : 0;
    const DecorType previous = m_currentType;
    if (tab >= 1 && tab <= kDecorTypeCount) initScrollbox(static_cast<DecorType>(tab - 1));
    setScrollBoxButtonSelect(tab);

    // Tabs 4 and 5 sit at the fold: coming from above, the lower tabs come
    // into view; from below, the upper ones.
    HXVScrollLayer* tabs = m_clickScroll.get();
    if (!tabs || (tab != 4 && tab != 5)) return;
    float target;
    if (previous <= kDecorCupmat) {
        target = tabs->getMaxPosition();
    } else if (previous >= kDecorCoffeepot) {
        target = tabs->getMinPosition();
    } else {
        return;
    }
    tabs->runAction(eng::MoveTo::create(kTabScrollSeconds, {tabs->getPositionX(), target}));
}

// ---- the slide

void GameStore::show() {
    HXLayer* frame = m_frame.get();
    if (m_shopState != kShopHidden || !frame) return;
    eng::logPrint(eng::LogPriority::Info, "GameStore", "%s", "the shop opens");
    creatScrollBox();
    m_shopState = kShopShowing;
    frame->setVisible(true);
    frame->runAction(eng::Sequence::create({eng::EaseOut::create(eng::MoveTo::create(kSlideSeconds, kShownFramePosition), kSlideRate),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(GameStore::onShowGameEnded))}));
}

void GameStore::hide() {
    HXLayer* frame = m_frame.get();
    if (m_shopState != kShopShown || !frame) return;
    if (HXVScrollLayer* list = m_scrollBox.get()) m_savedListPosition = list->getPosition();
    m_shopState = kShopHiding;
    frame->runAction(
        eng::Sequence::create({eng::EaseIn::create(eng::MoveTo::create(kSlideSeconds, frame->getSavedPosition()), kSlideRate),
                               eng::CallFunc::create(this, ENG_CALLFUNC(GameStore::onHideGameShopEnded))}));
}

void GameStore::onShowGameEnded() { m_shopState = kShopShown; }

void GameStore::onHideGameShopEnded() {
    m_shopState = kShopHidden;
    if (HXLayer* frame = m_frame.get()) frame->setVisible(false);
    eng::NotificationCenter::shared().postNotification(RoomNotification::kHaveCloseStore);
}

void GameStore::onButtonClick(eng::Node*, eng::Touch*) { hide(); }

// ---- notifications

void GameStore::onShowGameShopNotification(eng::Ref* object) {
    const auto* keep = dynamic_cast<const eng::Bool*>(object);
    m_keepPosition = keep && keep->getValue();
    show();
}

void GameStore::onHideGameShopNotification(eng::Ref*) { hide(); }

void GameStore::onGotoMinGameNotification(eng::Ref*) { setEnabled(false, true); }

void GameStore::onEnter() {
    HXLayerJson::onEnter();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    center.addObserver(this, ENG_CALLFUNC_O(GameStore::onShowGameShopNotification), RoomNotification::kShowGameShop);
    center.addObserver(this, ENG_CALLFUNC_O(GameStore::onHideGameShopNotification), RoomNotification::kHideGameShop);
    center.addObserver(this, ENG_CALLFUNC_O(GameStore::onGotoMinGameNotification), RoomNotification::kGotoMinGame);
}

void GameStore::onExit() {
    HXLayerJson::onExit();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    for (const char* name : {RoomNotification::kShowGameShop, RoomNotification::kHideGameShop, RoomNotification::kGotoMinGame})
        center.removeObserver(this, name);
}

void GameStore::onEnterTransitionDidFinish() { HXLayerJson::onEnterTransitionDidFinish(); }
