// The cup copy of the pudding tray (see TrayChildLayer.h). Stands on the
// toolkit's layer, sprites and touch events and the engine's actions.
#include "activities/activities3/p011/TrayChildLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

// Makes a copy of a cup that snaps to a free slot of the plate and leaves the screen when it is
// touched there and let go. While no slot is in reach, update looks for one each frame. Once
// found, the slot is marked taken, the copy remembers it as its user object, takes over its tag
// and joins the shared list of placed cups. Leaving undoes the mark and the list entry, then
// removes the copy. m_isMove tells a copy resting on the plate from one still on its way to or
// from it.
TrayChildLayer* TrayChildLayer::create(HXLayer* cup) {
    auto* copy = new TrayChildLayer();
    return eng::autoreleasedIfInit(copy, copy->init(cup));
}

TrayChildLayer::~TrayChildLayer() = default;

bool TrayChildLayer::init(HXLayer* cup) {
    if (!cup || !HXLayer::init()) return false;
    initLayerAttribute(cup);
    onCreateTargetChild(cup);
    moveAble = true;
    noClickMoveEffect();
    swallowsTouches = true;
    setOnTouchAble(this, HX_TOUCH_HANDLER(TrayChildLayer::onTouchAble));
    setOnTouchEnded(this, HX_MOVE_HANDLER(TrayChildLayer::onTouchEnded));
    return true;
}

void TrayChildLayer::initLayerAttribute(HXLayer* cup) { setContentSize(cup->getContentSize()); }

void TrayChildLayer::onCreateTargetChild(HXLayer* cup) {
    for (eng::Node* child : cup->getChildren()) {
        const auto* picture = dynamic_cast<const HXSprite*>(child);
        if (!picture) continue;
        HXSprite* copy = HXSprite::create(picture->getSpriteFileName());
        if (!copy) continue;
        copy->setPosition(child->getPosition());
        copy->setScaleX(child->getScaleX());
        copy->setScaleY(child->getScaleY());
        copy->setVisible(child->isVisible());
        // Order and tag are carried over, so a picture can be looked up on the copy by the same
        // tag as on the cup. Children that are not sprites are left out, and hidden pictures are
        // copied hidden.
        addChild(copy, child->getZOrder(), child->getTag());
    }
}

void TrayChildLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    moveAble = false;
    scheduleUpdate();
}

void TrayChildLayer::onExit() {
    HXLayer::onExit();
    unscheduleUpdate();
}

void TrayChildLayer::update(float) { onCheckToPlate(); }

void TrayChildLayer::setSoundTarget(eng::Ref* target, eng::SelCallFunc touchSound, eng::SelCallFunc leaveSound) {
    m_soundTarget = target;
    m_touchSound = touchSound;
    m_leaveSound = leaveSound;
}

void TrayChildLayer::onPlayCommon0002() {
    eng::Ref* target = m_soundTarget.get();
    // The target is held weakly: once it is gone, or when no sound was set, the call does nothing.
    if (target && m_touchSound) (target->*m_touchSound)();
}

void TrayChildLayer::onPlayCommon0029() {
    eng::Ref* target = m_soundTarget.get();
    if (target && m_leaveSound) (target->*m_leaveSound)();
}

void TrayChildLayer::onUpdateTrayPosition(HXMoveEvent* event) {
    if (event && event->touch && getParent()) setPosition(getParent()->convertTouchToNodeSpace(event->touch));
}

eng::Point TrayChildLayer::slotPoint(const HXLayer* slot) const {
    return getParent()->convertToNodeSpace(eng::worldPositionOf(slot));
}

HXLayer* TrayChildLayer::getNearPlateChild() const {
    if (!m_plateSlots || !getParent()) return nullptr;
    HXLayer* nearest = nullptr;
    // Starting from the reach shuts out slots farther away. With a reach of 100, slots at 120, 80
    // and 60 give the one at 60. A freed slot may be chosen again, as just the taken mark is
    // passed over.
    float best = kReach;
    for (const eng::WeakRef<HXLayer>& entry : *m_plateSlots) {
        HXLayer* slot = entry.get();
        if (!slot || slot->getUserTag() == kSlotTaken) continue;
        const float distance = slotPoint(slot).distance(getPosition());
        // Of two slots as near, the later one.
        if (distance <= best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

void TrayChildLayer::onCheckToPlate() {
    HXLayer* slot = getNearPlateChild();
    if (!slot) return;
    // The search ends here, so a copy takes one slot.
    unscheduleUpdate();
    m_isFinished = true;
    onMoveToPlate(slot);
    // Marked while the copy is still gliding, so that another copy cannot choose the same slot
    // meanwhile.
    slot->setUserTag(kSlotTaken);
    setUserObject(slot);
    setTag(slot->getTag());
    if (m_placedCups) m_placedCups->emplace_back(this);
}

void TrayChildLayer::onMoveToPlate(HXLayer* slot) {
    stopAllActions();
    runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kSnapSeconds, slotPoint(slot)), eng::ScaleTo::create(kSnapSeconds, kPlacedScale)}),
         eng::CallFunc::create(this, ENG_CALLFUNC(TrayChildLayer::onMoveToPlateDone))}));
}

void TrayChildLayer::onMoveToPlateDone() {
    // Set on arrival, so letting go during the snap does not send the copy off at once.
    m_isMove = true;
    moveAble = true;
    Common::sound.play("P011:0004");
}

HXLayer* TrayChildLayer::getSlot() const { return dynamic_cast<HXLayer*>(getUserObject()); }

void TrayChildLayer::onTouchAble(eng::Node*, eng::Touch*) {
    onPlayCommon0002();
    runAction(eng::ScaleTo::create(kPickUpSeconds, 1.0f));
}

void TrayChildLayer::onTouchEnded(eng::Node*, HXMoveEvent*) {
    if (m_isMove) onMoveOutScreen();
}

void TrayChildLayer::onMoveOutScreen() {
    onPlayCommon0029();
    // The slot is open to other copies as soon as this one starts to leave, not when it is gone.
    if (HXLayer* slot = getSlot()) slot->setUserTag(kSlotFreed);
    moveAble = false;
    m_isMove = false;
    // This copy's own entry: another copy's would leave this one counted on the plate.
    if (m_placedCups) {
        std::erase_if(*m_placedCups, [this](const eng::WeakRef<TrayChildLayer>& cup) { return cup.get() == this; });
    }
    eng::Point off = eng::worldPositionOf(this);
    // The height is kept and x goes past the left edge: a copy 100 wide heads for world x -100.
    off.x = -getContentSize().width;
    if (getParent()) off = getParent()->convertToNodeSpace(off);
    // Ends the growing that the touch started before the way out begins.
    stopAllActions();
    runAction(eng::Sequence::create({eng::MoveTo::create(kLeaveSeconds, off),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(TrayChildLayer::onMoveOutScreenDone))}));
}

void TrayChildLayer::onMoveOutScreenDone() { removeFromParentAndCleanup(true); }
