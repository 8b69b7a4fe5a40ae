// The cake-stand scene's items (see P005.h): a touched placemat, stand or
// dessert and its copy under the finger, the touch cover while the copy is
// out, the drops on the table, the stand and its slots, and the ends of the
// three phases. Owns dragCopy, pickedItem, rackNumber and placedCount;
// hands the filled stand to the scene base's completion.
#include "activities/activities1/p005/CakeScrollPage.h"
#include "activities/activities1/p005/P005.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kParticles = "particles/minigame_complete.plist";
constexpr int kResumeListCall = 1;

}  // namespace

// ---- a touch on an item

bool P005::inItsListWindow(eng::Node* item, eng::Touch* touch) const {
    for (const HXScrollLayer* list : {rackList.get(), dessertList.get()}) {
        const eng::Node* tray = list ? list->getParent() : nullptr;
        if (!tray || !item->getParent() || item->getParent()->getParent() != list) continue;
        return list->getScrollRect().containsPoint(tray->convertToNodeSpace(touch->getLocation()));
    }
    return true;
}

void P005::onItemTouchAble(eng::Node* node, eng::Touch* touch) {
    auto* item = dynamic_cast<HXSprite*>(node);
    // A list's items scrolled out of its window are clipped from view: a
    // touch there finds nothing to take.
    if (!item || !touch || dragCopy || !inItsListWindow(item, touch)) return;
    hideTips();
    disableTouchInGame();
    pickedItem = item;
    HXSprite* copy = HXSprite::create(item->getSpriteFileName());
    if (!copy) {
        enableTouchInGame(nullptr);
        resetTipTiming();
        return;
    }
    copy->setPosition(convertToNodeSpace(eng::worldPositionOf(item)));
    // From the item's own scale: a tip pulse it was cut short in is no part of it.
    const float growth = phase == kPhaseDesserts ? 1 : kCopyGrowth;
    copy->setScaleX(item->getSavedScaleX() * growth);
    copy->setScaleY(item->getSavedScaleY() * growth);
    addChild(copy, kDragCopyZOrder);
    copy->saveCurrentPosition();
    copy->saveCurrentScale();
    dragCopy = copy;
    if (phase == kPhaseTableCloth) {
        copy->setTag(kPlacematCopyTag);
    } else if (phase == kPhaseCakeRack) {
        copy->setTag(kStandCopyTag);
        if (rackList) rackList->pauseScroll();
    } else {
        copy->setTag(kDessertCopyTag);
        if (dessertList) dessertList->pauseScroll();
    }
    item->setVisible(false);
    Common::sound.play("Common:0002");
}

void P005::disableTouchInGame() { coverLayer.show(this); }

void P005::enableTouchInGame(eng::Node*) { coverLayer.hide(); }

bool P005::onItemTouchMoved(eng::Node*, HXMoveEvent* event) {
    if (HXSprite* copy = dragCopy.get()) updateToolPosition(copy, event);
    return false;
}

// ---- the end of the touch

void P005::onItemTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXSprite* copy = dragCopy.get();
    if (!copy || node != pickedItem.get()) return;
    const bool hit = phase == kPhaseDesserts ? onCheckCakeMovedToTargetPosition() : onCheckItemMovedToTargetPosition();
    if (!hit) {
        copy->runAction(eng::Sequence::create({
            eng::MoveTo::create(kFlyBackSeconds, copy->getSavedPosition()),
            eng::CallFunc::create(this, ENG_CALLFUNC(P005::resetTipTiming)),
            eng::CallFunc::create(this, ENG_CALLFUNC(P005::showSelectedItem)),
            eng::CallFuncN::create(this, ENG_CALLFUNC_N(P005::enableTouchInGame)),
            eng::RemoveSelf::create(),
        }));
        if (phase == kPhaseCakeRack || phase == kPhaseDesserts)
            callAfter(kResumeScrollDelay, ENG_CALLFUNC(P005::resumePhaseList), kResumeListCall);
        Common::sound.play("Common:0003", 0, kFlyBackSeconds, false);
    } else if (phase == kPhaseTableCloth) {
        onFinishTableClothPhase();
    } else if (phase == kPhaseCakeRack) {
        onFinishCakeRackPhase();
    } else if (++placedCount == slotCount(rackNumber)) {
        onFinishGame();
    } else {
        node->runAction(eng::Sequence::create({
            eng::DelayTime::create(kNextDessertDelay),
            eng::CallFuncN::create(this, ENG_CALLFUNC_N(P005::enableTouchInGame)),
            eng::CallFunc::create(this, ENG_CALLFUNC(P005::resetTipTiming)),
        }));
        callAfter(kResumeScrollDelay, ENG_CALLFUNC(P005::resumePhaseList), kResumeListCall);
    }
    // The copy no longer follows a finger; the next touch makes its own.
    dragCopy = nullptr;
}

void P005::showSelectedItem() {
    if (HXSprite* item = pickedItem.get()) item->setVisible(true);
}

bool P005::onCheckItemMovedToTargetPosition() {
    HXSprite* copy = dragCopy.get();
    HXSprite* item = pickedItem.get();
    if (!copy || !item) return false;
    // Each stand onto the layout stand of its own number.
    HXSprite* target = phase == kPhaseTableCloth
                           ? layoutSprite("placemat_ex")
                           : layoutStand(getToolIndexByFileName(item->getSpriteFileName().c_str()));
    HXSprite* tray = layoutSprite("plateLong001");
    if (!target || !tray || !target->getParent()) return false;
    const eng::Rect dropped = copy->getContentRectInWorld();
    // Over the tray it goes back, whatever else it covers.
    if (dropped.intersectsRect(tray->getContentRectInWorld())) return false;
    if (!dropped.intersectsRect(target->getContentRectInWorld())) return false;
    target->setTag(kTakenTag);
    const eng::RefPtr<HXSprite> keep(copy);
    copy->removeFromParentAndCleanup(false);
    // On the target in the target's own space: the window may be wider or
    // narrower than the layout.
    copy->setPosition(target->getPosition());
    target->getParent()->addChild(copy, phase == kPhaseTableCloth ? kPlacematZOrder : kStandZOrder);
    copy->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kLandSeconds, 1),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P005::addShadowToCakeRack)),
    }));
    if (phase == kPhaseCakeRack) Common::sound.play("P005:0001", 0, kLandSeconds, false);
    return true;
}

void P005::addShadowToCakeRack(eng::Node* node) {
    auto* copy = dynamic_cast<HXSprite*>(node);
    if (!copy || copy->getTag() != kStandCopyTag) return;
    CakeScrollPage::addStandShadow(copy, getToolIndexByFileName(copy->getSpriteFileName().c_str()));
}

bool P005::onCheckCakeMovedToTargetPosition() {
    HXSprite* copy = dragCopy.get();
    HXSprite* stand = layoutStand(rackNumber);
    if (!copy || !stand) return false;
    const eng::Rect dropped = copy->getContentRectInWorld();
    for (eng::Node* child : stand->getChildren()) {
        auto* slot = dynamic_cast<HXSprite*>(child);
        if (!slot || slot->getTag() == kPlacedDessertTag || slot->getTag() == kTakenTag) continue;
        if (!dropped.intersectsRect(slot->getContentRectInWorld())) continue;
        slot->setTag(kTakenTag);
        const eng::RefPtr<HXSprite> keep(copy);
        copy->removeFromParentAndCleanup(false);
        copy->setPosition(slot->getPosition());
        stand->addChild(copy, kDessertZOrder);
        copy->runAction(eng::Sequence::create({
            eng::Spawn::create({eng::MoveTo::create(kLandSeconds, slot->getPosition() + eng::Point(0, kSlotDrop)),
                                eng::ScaleTo::create(kLandSeconds, kDessertOnStandScale)}),
            eng::CallFunc::create(this, ENG_CALLFUNC(P005::showSelectedItem)),
        }));
        Common::sound.play("P005:0002", 0, kLandSeconds, false);
        copy->setTag(kPlacedDessertTag);
        slot->setVisible(false);
        return true;
    }
    return false;
}

// ---- the ends of the phases

void P005::onFinishTableClothPhase() {
    // The placemat's copy stays on the table.
    playParticleOnTool(dragCopy.get(), kParticles);
    Common::sound.play("Common:0008");
    phase = kPhaseCakeRack;
    HXSprite* tray = layoutSprite("plateLong001");
    tray->setZOrder(kRaisedTrayZOrder);
    // Down with the placemats, up with the stands.
    bringTrayUp(tray, eng::MoveBy::create(kTrayMoveSeconds, {0, -tray->getContentSize().height}));
}

void P005::onFinishCakeRackPhase() {
    layoutSprite("anrrow1")->setVisible(false);
    layoutSprite("anrrow0")->setVisible(false);
    HXSprite* rackTray = layoutSprite("plateLong001");
    rackTray->runAction(eng::MoveBy::create(kTrayAwaySeconds, {0, -rackTray->getContentSize().height}));
    rackTray->setVisible(false);
    rackNumber = getToolIndexByFileName(pickedItem ? pickedItem->getSpriteFileName().c_str() : nullptr);
    // Over the stand's copy, its own picture clear: its slot markers show on the copy.
    if (HXSprite* stand = layoutStand(rackNumber)) {
        stand->setZOrder(kStandZOrder);
        stand->setOpacity2(0);
        stand->runAction(eng::Sequence::create({eng::DelayTime::create(kStandShowDelay), eng::Show::create()}));
    }
    phase = kPhaseDesserts;
    HXSprite* tray = layoutSprite("plateLong002");
    tray->setVisible(true);
    bringTrayUp(tray, eng::DelayTime::create(kTrayDelay));
}

void P005::onFinishGame() {
    HXSprite* stand = layoutStand(rackNumber);
    if (!stand) return;
    // The cover stays: nothing more is touched.
    stand->setOpacity2(255);
    stand->setTag(rackNumber);
    stand->runAction(eng::Sequence::create({eng::DelayTime::create(kCompleteDelay),
                                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::setCompleted))}));
    Common::sound.play("P005:0004", 0, kCompleteDelay, false);
}
