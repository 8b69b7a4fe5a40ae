// A cell of the dress-up item menu: its pictures, the worn look, the drag
// decision, buying and putting on, and the gloves' cancel button.
#include "room/makeup/MakeupScrollItem.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "room/makeup/MakeupMenuOwner.h"
#include "room/makeup/MakeupUtils.h"
#include "shell/common/Common.h"
#include "shell/dialogs/TipDialog.h"
#include "shell/heart/HeartAccount.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kPutOnSound = "Makeup:0009";
constexpr const char* kCancelSound = "Common:0040";
constexpr const char* kWornSuffix = "l";

// Both offsets count from the frame's centre: positive x is to the right, negative y is below.
const eng::Point kBadgeOffset(55, -31);
const eng::Point kPriceOffset(37, -40);
// The cancel button's centre, from the frame's top right corner.
constexpr float kCancelInset = 30;
// The frame takes touches inside these margins only.
constexpr float kTouchInsetX = 20;
constexpr float kTouchInsetY = 10;

// A sprite of the file added to the cell at the point, anchored at its centre; null (with a log line).
HXSprite* addSprite(eng::Node* cell, const std::string& file, const eng::Point& at, int z) {
    // On success the sprite is a child of the cell, so callers keep the pointer only for later
    // changes and must not release it.
    HXSprite* sprite = HXSprite::create(file);
    if (!sprite) {
        eng::logPrint(eng::LogPriority::Error, "MakeupScrollItem", "cannot load %s", file.c_str());
        return nullptr;
    }
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setIgnoreAnchorPointForPosition(false);
    sprite->setPosition(at);
    cell->addChild(sprite, z);
    return sprite;
}

}  // namespace

MakeupScrollItem* MakeupScrollItem::create(makeup_type type, int index, MakeupMenuOwner* scene, bool hasCancel) {
    auto* cell = new MakeupScrollItem();
    return eng::autoreleasedIfInit(cell, cell->init(index, type, scene, hasCancel));
}

bool MakeupScrollItem::init(int index, makeup_type type, MakeupMenuOwner* scene, bool hasCancel) {
    if (!HXLayer::init()) return false;
    m_itemType = type;
    // The scene is kept as its node, and owner() casts it back to the interface. A cell made
    // without a scene still works: each use of the owner checks for null first.
    m_scene.reset(scene ? scene->getMenuOwnerNode() : nullptr);
    m_itemIndex = index;
    m_hasCancelButton = hasCancel;
    // Read once, when the cell is built; after that only purchase() changes it. A lock lifted
    // elsewhere shows when the list is built again.
    m_heartLocked = MakeupUtils::isMakeupItemHeartLocked(type, index);

    m_frameSprite = HXSprite::create(kFrameFile);
    if (!m_frameSprite) {
        eng::logPrint(eng::LogPriority::Error, "MakeupScrollItem", "cannot load %s", kFrameFile);
        return false;
    }
    // The order matters: initEvents sets handlers on the cancel button, which initDisplay creates.
    initDisplay();
    initEvents();
    return true;
}

MakeupMenuOwner* MakeupScrollItem::owner() const { return dynamic_cast<MakeupMenuOwner*>(m_scene.get()); }

void MakeupScrollItem::initDisplay() {
    const eng::Size size = m_frameSprite->getContentSize();
    const eng::Point centre(size.width / 2, size.height / 2);
    m_frameSprite->setPosition(centre);
    // The index is below 10, so the tag is unique across kinds: index 3 of the kind numbered 2
    // gets 23.
    m_frameSprite->setTag(m_itemIndex + m_itemType * 10);
    addChild(m_frameSprite, 0);

    m_iconSprite = addSprite(this, MakeupUtils::getMakeupItemFileName(m_itemType, m_itemIndex), centre, 1);

    // The badge and the price exist only on cells that start locked, and either may fail to load,
    // so purchase() checks both before hiding them.
    if (m_heartLocked) {
        m_heartBadge = addSprite(this, kHeartFile, centre + kBadgeOffset, 2);
        m_priceLabel = eng::LabelBMFont::create(std::to_string(MakeupUtils::getMakeupItemPrice(m_itemType, m_itemIndex)),
                                                kPriceFont);
        if (m_priceLabel) {
            m_priceLabel->setAlignment(eng::TextHAlignment::Left);
            m_priceLabel->setAnchorPoint({0.5f, 0.5f});
            m_priceLabel->setPosition(centre + kPriceOffset);
            addChild(m_priceLabel, 2);
        }
    }

    if (m_hasCancelButton) {
        m_cancelButton = addSprite(this, kCancelFile, {size.width - kCancelInset, size.height - kCancelInset}, 10);
        // Hidden until setSelectedStatus(true) shows it, since only gloves that are on can be
        // taken off.
        if (m_cancelButton) m_cancelButton->setVisible(false);
    }

    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);
    // The cell takes the frame's size, and the menu reads it to space the list, so this has to be
    // set before the cell is wrapped in its scroll item.
    setContentSize(size);
}

void MakeupScrollItem::initEvents() {
    HXSprite* frame = m_frameSprite;
    // The frame is set movable so that its moves are reported to onItemTouchMoved, which refuses
    // each of them: the icon's copy travels, not the frame.
    frame->moveAble = true;
    frame->touchAble = true;
    frame->swallowsTouches = false;
    frame->touchPriority = kFrameTouchPriority;
    frame->noClickMoveEffect();
    const eng::Size size = frame->getContentSize();
    frame->setCustomizeTouchRect(
        {kTouchInsetX, kTouchInsetY, size.width - 2 * kTouchInsetX, size.height - 2 * kTouchInsetY}, true);
    frame->setOnClick(this, HX_TOUCH_HANDLER(MakeupScrollItem::onItemClick));
    frame->setOnTouchAble(this, HX_TOUCH_HANDLER(MakeupScrollItem::onItemTouchAble));
    frame->setOnWillMoveTo(this, HX_MOVE_CHECK(MakeupScrollItem::onItemTouchMoved));
    frame->setOnTouchEnded(this, HX_MOVE_HANDLER(MakeupScrollItem::onItemTouchEnded));

    if (HXSprite* cancel = m_cancelButton) {
        cancel->moveAble = false;
        cancel->touchAble = true;
        cancel->touchPriority = kCancelTouchPriority;
        cancel->swallowsTouches = true;
        cancel->setOnClick(this, HX_TOUCH_HANDLER(MakeupScrollItem::onCancelButtonClick));
    }
}

// ---- the worn look

void MakeupScrollItem::setSelectedStatus(bool selected) {
    // Needed for more than speed: a repeated call with true would add the suffix to the picture's
    // name a second time.
    if (selected == m_selected) return;
    m_selected = selected;
    if (selected) {
        m_frameSprite->loadSpriteTextureAddSuffix("_", kWornSuffix, false);
    } else {
        m_frameSprite->loadSpriteTextureRemoveSuffix("_", false);
    }
    if (m_cancelButton) {
        m_cancelButton->setVisible(selected);
        // Visibility and touch go together, so the hidden button of gloves that are not worn
        // cannot be pressed.
        m_cancelButton->setEnabled(selected, false);
    }
}

void MakeupScrollItem::enableItem(eng::Node* node) {
    if (HXBase* item = HXBase::convertToHXBase(node)) item->setEnabled(true, true);
}

// ---- touches

bool MakeupScrollItem::isInListWindow(eng::Touch* touch) const {
    // A cell outside any scroll list has no window to be cut by, so each touch on it counts as
    // inside. A null touch counts as outside.
    auto* list = dynamic_cast<HXScrollLayer*>(getParent());
    return touch && (!list || list->containsTouchLocation(touch));
}

void MakeupScrollItem::onItemTouchAble(eng::Node*, eng::Touch* touch) {
    // Decided once, at the start of the touch, and used by both the drag and the click. Cells
    // scrolled out of the window are still there to be touched, and this keeps them from reacting.
    m_inListArea = isInListWindow(touch);
    m_dragState = kDragUndecided;
    m_copyDragging = false;
    if (MakeupMenuOwner* scene = owner()) scene->stopIdleSound();
}

bool MakeupScrollItem::onItemTouchMoved(eng::Node* node, HXMoveEvent* event) {
    MakeupMenuOwner* scene = owner();
    // The direction is chosen once per touch, at the first move that reaches kDragDecision on
    // either axis; later moves cannot turn a scroll into a drag or back.
    if (m_dragState == kDragUndecided && m_inListArea) {
        const float dx = std::fabs(event->worldDeltaX), dy = std::fabs(event->worldDeltaY);
        if (dx >= kDragDecision || dy >= kDragDecision) {
            // A tie goes to the sideways drag: once the threshold is reached, 12 by 12 pulls a
            // copy out, while 11 by 12 leaves the touch to the list.
            if (dx >= dy) {
                m_dragState = kDragSideways;
                // When the item is locked or another copy is in the air, the state is sideways all
                // the same, so this touch makes no copy later either.
                if (!m_heartLocked && scene && !scene->hasCopiedItem()) {
                    scene->createCopiedItem(this);
                    // The owner may fail to make the copy, so it is asked again. There was none a
                    // moment ago, so a copy now belongs to this cell, and only then is the cell
                    // disabled and later made to resolve the drag.
                    m_copyDragging = scene->hasCopiedItem();
                    if (m_copyDragging) setEnabled(false, true);
                    scene->stopIdleSound();
                }
            } else {
                m_dragState = kDragAlongList;
            }
        }
    }
    if (m_heartLocked) return false;
    if (m_copyDragging && scene) scene->updateCopiedItemPosition(node, event);
    return false;
}

void MakeupScrollItem::onItemTouchEnded(eng::Node*, HXMoveEvent*) {
    // Whatever became of the touch, a copy in the air lands or goes back:
    // left behind it would keep the list still and the cell disabled.
    if (m_copyDragging) resolveCopyDrag();
    // onItemClick reads m_inListArea, so a click has to be delivered before this reset.
    m_inListArea = false;
    m_dragState = kDragUndecided;
}

void MakeupScrollItem::resolveCopyDrag() {
    // Cleared first, so a second end of the same touch cannot land or return the copy twice.
    m_copyDragging = false;
    MakeupMenuOwner* scene = owner();
    if (!scene) {
        // Normally the owner enables the cell again once the copy has landed or gone back; with no
        // owner left, the cell has to undo its own disabling.
        setEnabled(true, true);
        return;
    }
    // The frame stays off while the copy flies, so no new drag or tap can begin on this cell
    // before the owner has finished with the copy.
    m_frameSprite->setEnabled(false, true);
    if (scene->checkCopiedItemToTargetRect(this)) {
        scene->moveInCopiedItem(this);
    } else {
        scene->moveBackCopiedItem(this);
    }
}

void MakeupScrollItem::onItemClick(eng::Node*, eng::Touch*) {
    if (!m_inListArea || !m_frameSprite->isMaybeClick()) return;
    // A locked item is bought and put on with the same tap; if the purchase fails, nothing is put
    // on and no sound plays.
    if (m_heartLocked && !purchase()) return;
    Common::sound.play(kPutOnSound);
    if (MakeupMenuOwner* scene = owner()) {
        // checkWorn is true, so tapping an item already worn repeats the tap's sound but no
        // sparkles or voice. The idle voice, stopped when the touch began, then starts again from
        // 0.
        scene->changeMakeupItemOnSkeleton(m_itemType, m_itemIndex, true);
        scene->resetIdleSoundTiming();
    }
}

bool MakeupScrollItem::purchase() {
    if (!MakeupUtils::purchaseMakeupItem(m_itemType, m_itemIndex)) {
        // A purchase that could not be saved has said so in the log.
        const int price = MakeupUtils::getMakeupItemPrice(m_itemType, m_itemIndex);
        // The purchase can fail for lack of hearts or in saving, and only the first calls for the
        // dialog. At a price of 30, a total of 20 shows it, while 30 or more does not.
        if (HeartAccount::getTotalHeart() < price) showHeartShortage();
        return false;
    }
    // Clearing the lock also allows dragging at once, since onItemTouchMoved reads the same flag.
    m_heartLocked = false;
    if (m_heartBadge) m_heartBadge->setVisible(false);
    if (m_priceLabel) m_priceLabel->setVisible(false);
    return true;
}

void MakeupScrollItem::showHeartShortage() {
    eng::Node* scene = m_scene.get();
    // The dialog goes on the scene's node, not on the cell, which the list moves and cuts off.
    // With no scene the shortage is only logged.
    TipDialog* dialog = scene ? TipDialog::create(TipDialog::kHeartFrameLayout) : nullptr;
    if (!dialog) {
        eng::logPrint(eng::LogPriority::Error, "MakeupScrollItem", "no heart-shortage dialog for %s",
                      MakeupUtils::getMakeupItemKeyFromIndex(m_itemType, m_itemIndex).c_str());
        return;
    }
    dialog->show(scene, kShortageDialogZ);
}

void MakeupScrollItem::onCancelButtonClick(eng::Node*, eng::Touch* touch) {
    // Scrolled out of the list's window, the button is cut away but still there.
    if (!isInListWindow(touch)) return;
    // The cell drops its own look here because the owner's removal only makes the menu forget the
    // mark's index and undresses the princess.
    setSelectedStatus(false);
    if (MakeupMenuOwner* scene = owner()) scene->removeMakeupItemOnSkeleton(m_itemType, m_itemIndex);
    // The negative value tells which gloves slot to empty in the save data: index 3 saves -1 for
    // the first, index 7 saves -2 for the second. The menu uses the same two values for its empty
    // marks.
    MakeupUtils::saveSelectedItem(makeup_gloves, m_itemIndex <= 4 ? -1 : -2);
    Common::sound.play(kCancelSound);
}
