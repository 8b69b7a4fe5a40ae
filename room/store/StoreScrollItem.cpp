// A cell of the decoration shop: its set-up, its marks, buying and choosing.
// Stands on the game state (choices, purchases, shown decorations), the
// heart account, the item utilities and the notification centre.
#include "room/RoomNotifications.h"
#include "room/store/StoreScrollItem.h"

#include <array>
#include <cmath>

#include "config/ConfigDataTemplate.h"
#include "config/DecorationIconTemplate.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/containers/String.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/NotificationCenter.h"
#include "room/makeup/MakeupUtils.h"
#include "room/store/GameStore.h"
#include "room/store/GameStoreOwner.h"
#include "shell/common/Common.h"
#include "shell/dialogs/TipDialog.h"
#include "shell/heart/HeartAccount.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Builds one shop cell and turns taps into stored choices. init assembles the frame, icon and
// marks. A tap on the frame runs through the window check, the optional purchase and
// changeSelectedItem, which writes the choice to the game state and posts it to the room. Choosing
// does not set the cell's own marks: the reset notification posted last makes the listening cells
// read the game state again, so the old choice loses its highlight as the new one gains it. The
// state must therefore be written before that notification goes out, and a cell outside the
// running scene does not hear it.
constexpr const char* kChooseSound = "Brewlynn:0056";
constexpr const char* kShowDecorationSound = "Brewlynn:0016";
constexpr const char* kCancelSound = "Brewlynn:0015";

// The frame goes before the list that holds the cell, which swallows what
// it takes: of equal priorities the list, registered first, would be asked first.
constexpr int kFrameTouchPriority = GameStore::kListTouchPriority - 1;
constexpr int kCancelTouchPriority = -1150;
constexpr float kPressedIconScale = 1.1f;
constexpr float kPressSeconds = 0.1f;
// A combined decoration beyond the room's drag range is shown this far inside it.
constexpr float kRoomEdgeInset = 30;

// How a single-choice category is stored and told to the room: the
// notification, the room's scroll position that shows the change and the
// room layout's nodes that sparkle.
struct SingleChoice {
    // The setter and the getter must concern the same stored choice: chooseSingle writes through
    // one and resetSingleSelectState compares the cell's key with what the other returns.
    void (GameManager::*store)(const char*);
    std::string (GameManager::*current)();
    const char* notification;
    int roomPosition;
    // Slots without a name are null and are skipped when the sparkles are played.
    std::array<const char*, 2> sparkles;
};

// A row is found by casting the DecorType to an index, so the rows must stand in the order of the
// enumerators. A new single-choice type needs its row here, since a row left out would hold null
// member pointers.
const std::array<SingleChoice, kDecorSaucer + 1> kSingleChoices = {{
    {&GameManager::setTableCloth, &GameManager::getTableCloth, RoomNotification::kChangeTableCloth, 1363, {}},
    {&GameManager::setChair, &GameManager::getChair, RoomNotification::kChangeChair, 1363, {"chair02"}},
    {&GameManager::setCupmat, &GameManager::getCupmat, RoomNotification::kChangeCupmat, 1363, {"cupmat02"}},
    {&GameManager::setJuicejug, &GameManager::getJuicejug, RoomNotification::kChangeJuicejug, 3000, {"juicejug01"}},
    {&GameManager::setTeapot, &GameManager::getTeapot, RoomNotification::kChangeTeapot, 1000, {"teapot01"}},
    {&GameManager::setCoffeepot, &GameManager::getCoffeepot, RoomNotification::kChangeCoffeepot, 2100, {"cofeepot01"}},
    {&GameManager::setSaucer, &GameManager::getSaucer, RoomNotification::kChangeSaucer, 1000, {"saucer01", "saucer02"}},
}};

GameManager& gameState() { return *GameManager::sharedGameManager(); }

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::shared().postNotification(name, object);
}

// A sprite of the file added to the cell, or null (with a log line).
HXSprite* addSprite(eng::Node* cell, const std::string& file, const eng::Point& at, int z) {
    // A missing image is not fatal for the highlight, the icon or the heart badge: the null stays
    // in the member and later uses test for it. Only the frame makes init fail.
    HXSprite* sprite = HXSprite::create(file);
    if (!sprite) {
        eng::logPrint(eng::LogPriority::Error, "StoreScrollItem", "cannot load %s", file.c_str());
        return nullptr;
    }
    sprite->setPosition(at);
    cell->addChild(sprite, z);
    return sprite;
}

}  // namespace

StoreScrollItem* StoreScrollItem::create(GameStore* panel, int index, DecorType type) {
    auto* cell = new StoreScrollItem();
    return eng::autoreleasedIfInit(cell, cell->init(panel, index, type));
}

bool StoreScrollItem::init(GameStore* panel, int index, DecorType type) {
    m_type = type;
    // The panel is held weakly, so each use has to fetch it again and cope with null.
    m_panel.reset(panel);
    m_heartLocked = false;
    if (!HXLayer::init()) return false;
    // The key names this decoration everywhere else: in the game state, in the price and icon
    // lookups and in the notifications sent to the room.
    m_itemKey = getDecorItemKey(type, index);

    m_frame = HXSprite::create(kFrameFile);
    if (!m_frame) {
        eng::logPrint(eng::LogPriority::Error, "StoreScrollItem", "cannot load %s", kFrameFile);
        return false;
    }
    const eng::Size size = m_frame->getContentSize();
    const eng::Point centre(size.width / 2, size.height / 2);
    m_frame->setPosition(centre);
    m_frame->touchPriority = kFrameTouchPriority;
    m_frame->moveAble = false;
    m_frame->clickAble = true;
    // The touch goes on to the list after the frame has seen it, so a drag that begins on a cell
    // can still scroll the list.
    m_frame->swallowsTouches = false;
    // Tags count from one: the cell at index 0 carries 1.
    m_frame->setUserTag(static_cast<float>(index + 1));
    m_frame->noClickMoveEffect();
    m_frame->setOnClick(this, HX_TOUCH_HANDLER(StoreScrollItem::onItemClick));
    m_frame->setOnTouchAble(this, HX_TOUCH_HANDLER(StoreScrollItem::onItemTouchAble));
    m_frame->setOnWillMoveTo(this, HX_MOVE_CHECK(StoreScrollItem::onItemWillMoveTo));
    m_frame->setOnTouchEnded(this, HX_MOVE_HANDLER(StoreScrollItem::onItemTouchEnded));
    addChild(m_frame, 2);
    m_frame->saveCurrentPosition();
    m_frame->saveCurrentZOrder();

    // The cell is as large as its frame and is placed by its lower left corner, which is the
    // origin the child positions below are measured from.
    setContentSize(size);
    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);

    // The highlight at 1 lies behind the frame at 2; the cancel button at 3, the icon at 5 and the
    // price marks at 100 lie above it.
    m_highlight = addSprite(this, kHighlightFile, centre, 1);
    // The marks start hidden whatever the save data says; they become right once one of the reset
    // methods has run.
    if (m_highlight) m_highlight->setVisible(false);

    // Every type of cell gets the button, but only resetCombinSelectState ever shows it.
    m_cancelButton = HXButton::create(kCancelFile);
    if (m_cancelButton) {
        m_cancelButton->setPosition(size.width - 40, size.height - 35);
        m_cancelButton->setVisible(false);
        m_cancelButton->touchPriority = kCancelTouchPriority;
        m_cancelButton->clickAble = true;
        m_cancelButton->swallowsTouches = true;
        m_cancelButton->setOnClick(this, HX_TOUCH_HANDLER(StoreScrollItem::onItemCancelButton));
        addChild(m_cancelButton, 3);
    }

    m_icon = addSprite(this, MakeupUtils::getDecorationItemFileName(m_itemKey), centre, 5);
    if (m_icon) {
        m_icon->setUserTag(static_cast<float>(index + 1));
        m_icon->saveCurrentPosition();
        m_icon->saveCurrentZOrder();
        // onItemTouchEnded returns the icon to this scale, so it has to be saved before the first
        // press enlarges it.
        m_icon->saveCurrentScale();
        m_icon->noClickMoveEffect();
    }

    // The badge and the price exist only for an item that costs hearts and is not yet unlocked;
    // for other items both pointers stay null.
    if (MakeupUtils::isDecorationItemHeartLocked(m_itemKey) && !gameState().getDecorUnLock(m_itemKey.c_str())) {
        m_heartLocked = true;
        m_heartBadge = addSprite(this, kHeartFile, {size.width - 75, 50}, 100);
        m_priceLabel =
            eng::LabelBMFont::create(std::to_string(MakeupUtils::getDecorationItemPrice(m_itemKey)), kPriceFont);
        if (m_priceLabel) {
            m_priceLabel->setAlignment(eng::TextHAlignment::Left);
            m_priceLabel->setAnchorPoint({0.5f, 0.5f});
            m_priceLabel->setPosition(size.width - 92, 40);
            addChild(m_priceLabel, 100);
        }
    }
    return true;
}

// ---- marks

void StoreScrollItem::resetSingleSelectState() {
    if (isSingleChoiceDecor(m_type)) {
        const SingleChoice& choice = kSingleChoices[static_cast<size_t>(m_type)];
        // The flag is inverted: 0 means chosen. One key is stored per category, so at most one key
        // in a category matches.
        m_notChosen = (gameState().*choice.current)() == m_itemKey ? 0 : 1;
        if (m_highlight) m_highlight->setVisible(isChosen());
    } else if (m_type != kDecorCombin && m_highlight) {
        // Types that are neither single-choice nor combined show no highlight. Combined ones are
        // left alone here because resetCombinSelectState looks after them.
        m_highlight->setVisible(false);
    }
}

void StoreScrollItem::resetCombinSelectState() {
    if (m_type != kDecorCombin) return;
    // Each combined decoration has its own visible flag, so several of them can be chosen at the
    // same time.
    m_notChosen = gameState().getDecorateVisible(m_itemKey.c_str()) ? 0 : 1;
    if (m_highlight) m_highlight->setVisible(isChosen());
    if (m_cancelButton) m_cancelButton->setVisible(isChosen());
}

void StoreScrollItem::resetSelectSingleNotification(eng::Ref*) { resetSingleSelectState(); }

void StoreScrollItem::resetSelectCombinNotification(eng::Ref*) { resetCombinSelectState(); }

// ---- touches

bool StoreScrollItem::isInListWindow(eng::Touch* touch) const {
    // Only a direct parent that is a scroll layer limits the touch; in any other parent every
    // touch counts as inside.
    auto* list = dynamic_cast<HXScrollLayer*>(getParent());
    return !list || list->containsTouchLocation(touch);
}

void StoreScrollItem::onItemTouchAble(eng::Node*, eng::Touch*) {
    if (m_icon) m_icon->runActionScaleTo(kPressSeconds, kPressedIconScale);
}

void StoreScrollItem::onItemTouchEnded(eng::Node*, HXMoveEvent*) {
    if (m_icon) m_icon->restoreSavedScale(kPressSeconds);
}

bool StoreScrollItem::onItemWillMoveTo(eng::Node*, HXMoveEvent*) { return false; }

void StoreScrollItem::onItemClick(eng::Node*, eng::Touch* touch) {
    // Tapping a chosen item does nothing, so a single choice is only replaced by another one and a
    // combined decoration is hidden only through its cancel button.
    if (!isInListWindow(touch) || isChosen()) return;
    if (m_heartLocked) {
        const int price = MakeupUtils::getDecorationItemPrice(m_itemKey);
        // Having exactly the price is enough: with a price of 5, a total of 4 opens the dialog and
        // leaves the choice as it was, while 5 goes on to buy.
        if (HeartAccount::getTotalHeart() < price) {
            showHeartShortage();
            return;
        }
        // Not bought when it could not be saved (the log says so).
        if (!HeartAccount::buyDecoration(m_itemKey, price)) return;
        refreshStoreItem();
    }
    changeSelectedItem();
}

void StoreScrollItem::showHeartShortage() {
    const GameStore* panel = m_panel.get();
    // The dialog is added to the panel's parent rather than to the cell, so it does not scroll
    // with the list. A lost panel, a panel without a parent and a dialog that fails to load all
    // end in the same log line.
    eng::Node* room = panel ? panel->getParent() : nullptr;
    TipDialog* dialog = room ? TipDialog::create(TipDialog::kHeartFrameLayout) : nullptr;
    if (!dialog) {
        eng::logPrint(eng::LogPriority::Error, "StoreScrollItem", "no heart-shortage dialog for %s", m_itemKey.c_str());
        return;
    }
    // Its "yes" brings the chosen guest's chair on screen.
    if (GameStoreOwner* owner = panel->getOwner()) dialog->setRoomLayout(owner->getLayerJson());
    dialog->show(room, kShortageDialogZ);
}

void StoreScrollItem::onItemCancelButton(eng::Node*, eng::Touch* touch) {
    Common::sound.play(kCancelSound);
    if (!isInListWindow(touch) || m_type != kDecorCombin || !isChosen()) return;
    m_notChosen = 1;
    // The flag is stored before the notifications go out, because the cells answer the first one
    // by reading it back.
    gameState().setDecorateVisible(m_itemKey.c_str(), false);
    post(RoomNotification::kResetSelectCombin);
    post(RoomNotification::kResetDecorate);
}

// ---- buying and choosing

void StoreScrollItem::refreshStoreItem() {
    if (!m_heartBadge || !m_priceLabel || !gameState().getDecorUnLock(m_itemKey.c_str())) return;
    // Later taps now skip the purchase and go straight to choosing. The badge and the label are
    // only hidden and remain children of the cell.
    m_heartLocked = false;
    m_heartBadge->setVisible(false);
    m_priceLabel->setVisible(false);
}

void StoreScrollItem::changeSelectedItem() {
    Common::sound.play(kChooseSound);
    // A type that belongs to neither group gets the sound and nothing else.
    if (isSingleChoiceDecor(m_type)) {
        chooseSingle();
    } else if (m_type == kDecorCombin) {
        chooseCombin();
    }
}

void StoreScrollItem::chooseSingle() {
    const SingleChoice& choice = kSingleChoices[static_cast<size_t>(m_type)];
    (gameState().*choice.store)(m_itemKey.c_str());
    // For a teapot this posts the teapot change with its key, then a move to 1000, and then
    // "teapot01" sparkles.
    post(choice.notification, eng::String::create(m_itemKey));
    post(RoomNotification::kMove, eng::Integer::create(choice.roomPosition));
    const GameStore* panel = m_panel.get();
    // Without a panel or an owner only the sparkle is lost; the choice is stored and announced all
    // the same.
    if (GameStoreOwner* room = panel ? panel->getOwner() : nullptr) {
        for (const char* name : choice.sparkles) {
            if (name) room->playParticalOnItemChange(name);
        }
    }
    // This comes after the store, so that the cells read the new key. It is also what sets this
    // cell's own chosen flag.
    post(RoomNotification::kResetSelectSingle);
}

void StoreScrollItem::chooseCombin() {
    // This sounds in addition to the choosing sound that changeSelectedItem has just played.
    Common::sound.play(kShowDecorationSound);
    gameState().setDecorateVisible(m_itemKey.c_str(), true);

    const DecorationIconTemplate* record = ConfigDataTemplate<DecorationIconTemplate>::find(m_itemKey);
    // A decoration without a configuration record sends the room to position 0.
    float position = record ? static_cast<float>(record->roomScrollX) : 0;
    const GameStore* panel = m_panel.get();
    GameStoreOwner* room = panel ? panel->getOwner() : nullptr;
    if (HXLayerJson* layout = room ? room->getLayerJson() : nullptr) {
        // The room cannot scroll past its drag range.
        const float leftEdge = layout->getCustomizeMoveAbleRect().getMinX();
        // The left edge is negative while positions count upwards, hence the absolute values. With
        // an edge of -2000, a position of 2500 or exactly 2000 becomes 1970, while 1990 is kept as
        // it is.
        if (position >= std::fabs(leftEdge)) position = std::fabs(leftEdge + kRoomEdgeInset);
    }
    post(RoomNotification::kMove, eng::Integer::create(static_cast<int>(position)));
    post(RoomNotification::kResetSelectCombin);
    post(RoomNotification::kResetDecorate, eng::String::create(m_itemKey));
}

// ---- unused by the room

void StoreScrollItem::onClickTipDialogClose() { setEnabled(true, true); }

void StoreScrollItem::onItemRestoreSavedPosition(eng::Node* node) {
    HXBase* item = HXBase::convertToHXBase(node);
    if (!item) return;
    item->restoreSavedZOrder();
    item->moveAble = true;
}

// ---- the scene

void StoreScrollItem::onEnter() {
    HXLayer::onEnter();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    // Between onExit and the next onEnter the cell misses resets, so its marks may be out of date
    // when it comes back until a reset method runs.
    center.addObserver(this, ENG_CALLFUNC_O(StoreScrollItem::resetSelectSingleNotification), RoomNotification::kResetSelectSingle);
    center.addObserver(this, ENG_CALLFUNC_O(StoreScrollItem::resetSelectCombinNotification), RoomNotification::kResetSelectCombin);
}

void StoreScrollItem::onExit() {
    HXLayer::onExit();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    // Each observer added in onEnter must be removed here, or the centre could call a cell that no
    // longer exists.
    center.removeObserver(this, RoomNotification::kResetSelectSingle);
    center.removeObserver(this, RoomNotification::kResetSelectCombin);
}

void StoreScrollItem::onEnterTransitionDidFinish() { HXLayer::onEnterTransitionDidFinish(); }
