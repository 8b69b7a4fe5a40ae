// The toast-sandwich scene: set-up, hints and step 100, the toaster and the
// slices (see P006.h). Stands on the TZ scene base, its hints, the shake
// effect and the keyed sound controller; the scene manager builds it for
// the room's wish "P006" and for a cake rack drawn for it.
#include "activities/activities1/p006/P006.h"

#include <climits>

#include "engine/actions/Actions.h"
#include "shell/common/Common.h"
#include "shell/effects/ShakeAction.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/hints/TZTips.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kStepOneLayout = "game/json/p006_001.json";
// Set-up, pop-up, dragging and the final check all loop over this list, and its first entry also
// sets how far both slices pop up.
constexpr const char* kSlices[] = {"toast001_a", "toast001_b"};

// The room's wish "P006" and a cake rack drawn for it lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kSandwich, P006::scene);

}  // namespace

eng::Scene* P006::scene() { return sceneWithLayer<P006>(); }

bool P006::init() {
    // The layout is checked before the step starts, since toastPowerOn and popUpBread use the
    // nodes they look up without a null test. A gap makes init return false before a timer or hint
    // exists.
    if (!initWithJsonLayerPath(kStepOneLayout) || !stepOneLayoutReady()) return false;
    callAfter(0.1f, ENG_CALLFUNC(P006::inToMiniGameSounds), kOpeningSoundCall);
    toStepOne();
    return true;
}

void P006::loadSounds() {
    Common::sound.preload("P006");
    Common::sound.preload("Common");
}

// The lookup stands before "&& ready" so that it still runs after an earlier gap. With the order
// turned round, the first missing name would stop the remaining lookups, and a single run would no
// longer report each gap.
bool P006::stepOneLayoutReady() const {
    bool ready = layoutHas({"switch_on", "light_off", "toaster", "toaster_c_e", "toast100", "toast101"});
    for (const char* name : {"switch_off", "finger_0", "toaster_c", "finger", "dish", kSlices[0], kSlices[1]})
        ready = layoutSprite(name) != nullptr && ready;
    // A slice that is missing was already counted by the loop above, so only its marker is checked
    // here. The marker goes by the slice's tag, the same key limitBreadMove uses later.
    for (const char* name : kSlices) {
        // The height each slice must clear to leave the toaster.
        if (const HXSprite* slice = jsonLayer ? jsonLayer->getSubSpriteByKey(name) : nullptr)
            ready = layoutNode("bread", slice->getTag(), 1) != nullptr && ready;
    }
    return ready;
}

void P006::inToMiniGameSounds() { Common::sound.play("P006:0011"); }

// ---- hints

void P006::pulseHint(int slot, eng::Node* target, float delay, float interval) {
    // A null target still reaches setTipSlot, with no hint, so the slot's former hint does not
    // stay behind. cancelHint uses the same call.
    TZTips* hint = target ? TZTips::createWithTipTarget(target) : nullptr;
    setTipSlot(slot, hint);
    if (hint) hint->scheduleTipsInDelay(delay, interval);
}

void P006::cancelHint(int slot) { setTipSlot(slot, nullptr); }

// ---- step 100

void P006::toStepOne() {
    step = kToasterStep;
    readySwitch();
}

// Starts two hints on the same wait, a pulse on the switch and a blinking finger, each in its own
// slot. onClickSwitch therefore has to cancel both.
void P006::readySwitch() {
    HXSprite* power = layoutSprite("switch_off");
    setUpTool(power, {.click = HX_TOUCH_HANDLER(P006::onClickSwitch), .movable = false});
    pulseHint(kMainTipSlot, power, kHintDelay, -1);
    TZTips* finger = TZTips::createWithTipTarget(layoutSprite("finger_0"));
    setTipSlot(kSwitchFingerTipSlot, finger);
    if (finger) {
        finger->setBlinkInfos(2.1f, 3);
        finger->scheduleTipsInDelay(kHintDelay, 5);
    }
}

void P006::onClickSwitch(eng::Node* node, eng::Touch*) {
    cancelHint(kSwitchFingerTipSlot);
    cancelHint(kMainTipSlot);
    // It works once.
    retireTool(node);
    if (!isBreadPopped) toastPowerOn();
}

void P006::toastPowerOn() {
    Common::sound.play("P006:0001");
    Common::sound.play("P006:0002");
    layoutNode("switch_on")->setVisible(true);
    layoutNode("light_off")->setVisible(false);
    // From here the toaster runs by itself: the end of the shake calls popUpBread, and that starts
    // the wait for toastPowerOff. The slices get their drag handlers only in that last call.
    layoutNode("toaster")->runAction(eng::Sequence::create(
        {ShakeAction::create(1, 1, kShakeAlongX), eng::CallFunc::create(this, ENG_CALLFUNC(P006::popUpBread))}));
    Common::sound.play("P006:0003");
}

void P006::popUpBread() {
    Common::sound.play("P006:0004");
    isBreadPopped = true;
    // A third of the first slice's height serves for both: with a slice 300 high, each moves up by
    // 100.
    const float rise = layoutSprite(kSlices[0])->getContentSize().height / 3;
    for (const char* name : kSlices) layoutSprite(name)->runAction(eng::MoveBy::create(0.05f, {0, rise}));
    layoutSprite("toaster_c")->runAction(eng::MoveTo::create(0.05f, layoutNode("toaster_c_e")->getPosition()));
    // The half second outlasts the 0.05 second moves, so readyBread finds the slices at rest. Set
    // up in mid-move, a slice would take a point on the way as its home.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create(this, ENG_CALLFUNC(P006::toastPowerOff))}));
}

void P006::toastPowerOff() {
    Common::sound.play("P006:0001");
    layoutNode("switch_on")->setVisible(false);
    layoutNode("light_off")->setVisible(true);
    for (const char* name : kSlices) readyBread(name);
    TZFingerTips* finger = TZFingerTips::createWithFinger(layoutSprite("finger"));
    setTipSlot(kSliceFingerTipSlot, finger);
    if (finger) {
        finger->setInfoForMoveLine({0, 150}, 0.8f, 0.5f);
        finger->scheduleTipsInDelay(kHintDelay, 0);
    }
}

void P006::readyBread(const char* name) {
    HXSprite* slice = layoutSprite(name);
    // Its home is where it popped up.
    if (!setUpTool(slice, {.touchAble = HX_TOUCH_HANDLER(P006::onTouchbread),
                           .moving = HX_MOVE_HANDLER(P006::onMovingbread),
                           .touchEnded = HX_MOVE_HANDLER(P006::onTouchEndedbread)}))
        return;
    // Sideways movement stays locked until limitBreadMove sees the slice above its marker. A
    // failed set-up has already returned, so the slice is not touched here.
    slice->moveAbleX = false;
}

void P006::onTouchbread(eng::Node*, eng::Touch*) {
    Common::sound.play("Common:0002");
    cancelHint(kSliceFingerTipSlot);
    cancelHint(kMainTipSlot);
}

void P006::onMovingbread(eng::Node* node, HXMoveEvent*) {
    if (auto* slice = dynamic_cast<HXSprite*>(node)) limitBreadMove(slice);
}

// Works as a floor and a gate until the slice is free. With home at 200 and the marker at 350, a
// drag to 180 is put back to 200, and a drag to 351 unlocks sideways movement. After that the
// early return skips both tests, so the slice may go lower than its home to reach the dish.
void P006::limitBreadMove(HXSprite* slice) {
    if (slice->moveAbleX) return;
    const eng::Node* marker = layoutNode("bread", slice->getTag(), 1);
    if (marker && slice->getPositionY() > marker->getPositionY()) {
        // Out of the toaster: free, and in front of everything.
        slice->getParent()->reorderChild(slice, INT_MAX);
        slice->moveAbleX = true;
    }
    const float home = slice->getSavedPosition().y;
    if (slice->getPositionY() < home) slice->setPosition(slice->getPositionX(), home);
}

void P006::onTouchEndedbread(eng::Node* node, HXMoveEvent*) {
    auto* slice = dynamic_cast<HXSprite*>(node);
    HXSprite* dish = layoutSprite("dish");
    if (!slice || !dish) return;
    // Both rectangles are taken in world space, so the slice and the dish need not share a parent.
    // An overlap at one corner is enough.
    if (slice->getContentRectInWorld().intersectsRect(dish->getContentRectInWorld())) {
        placeBreadToPlate(slice);
        Common::sound.play("P006:0005");
    } else {
        returnBreadToToaster(slice);
        Common::sound.play("Common:0003");
    }
    // After the first slice lands the other is still visible, so the check fails. The second one
    // landing makes it pass and starts the timer that ends the step.
    if (checkBreadToPlateDone()) callAfter(0.5f, ENG_CALLFUNC(PBase::onPlayMagicParticle), kStepEndCall);
}

void P006::placeBreadToPlate(HXSprite* slice) {
    retireTool(slice);
    slice->setVisible(false);
    // The order of landing picks the picture, not the slice dragged: the counter starts at 100, so
    // the first to land shows toast 100 and the second toast 101.
    if (eng::Node* onDish = layoutNode("toast", toastCounter, 1)) onDish->setVisible(true);
    ++toastCounter;
}

void P006::returnBreadToToaster(HXSprite* slice) {
    slice->setPosition(slice->getSavedPosition());
    slice->getParent()->reorderChild(slice, slice->getSavedZOrder());
    // Locks the slice again, so the next drag must lift it past the marker once more before it can
    // go sideways.
    slice->moveAbleX = false;
}

// A hidden slice is the sign that it was placed, so placeBreadToPlate must hide it before this
// runs. A slice that cannot be found counts as not placed.
bool P006::checkBreadToPlateDone() const {
    for (const char* name : kSlices) {
        const HXSprite* slice = layoutSprite(name);
        if (!slice || slice->isVisible()) return false;
    }
    return true;
}

void P006::gotoNextGameScene() { toStepTwo(); }
