// Step 102 of the cupcake scene (see P010.h): the tray with its filled cups,
// carried over from step 101, into the oven at the first tap; the button
// bakes it for 5 s; then one decoration onto every cake top and the
// completion. Owns the tray and the decoration copy being carried; a cake
// top and the decoration placed on it carry the taken tag.
#include <vector>

#include "activities/activities2/p010/P010.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/partner/TZPartner.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kOvenLayout = "game/json/p010_002.json";
constexpr const char* kTray = "plate";
constexpr const char* kRest = "plate_pos";
constexpr const char* kInOven = "plate_pos_oven";
constexpr const char* kOven = "oven";
constexpr const char* kDoorClosed = "oven_close_0";
constexpr const char* kDoorOpen = "oven_open";
constexpr const char* kHot = "oven_inside_hot";
constexpr const char* kButton = "oven_button";
constexpr const char* kButtonLit = "oven_button_0";
constexpr const char* kDial = "timebutton";
constexpr const char* kSteamAt = "oven_close";
constexpr const char* kDecorations = "plateCake";
constexpr const char* kOnTop = "cake_in_puff";
constexpr const char* kSteam = "particles/08 oven_stream.plist";
// The finger hint for the tray; the button gets a separate one from createOvenButtonTips.
const eng::Point kStepThreeFingerOffset(0, 300);
constexpr float kStepThreeFingerDelay = 3;
constexpr float kButtonTipSeconds = 3;
constexpr float kTrayInDelay = 1;
constexpr float kTrayUnder = -500;
constexpr float kSlideSeconds = 0.3f;
constexpr float kIntoOvenSeconds = 0.5f;
// Inside the oven the tray sits 15 above its marker and 0.1 smaller than the marker's scale, so a
// marker scaled 0.8 gives a tray scaled 0.7.
const eng::Point kInOvenLift(0, 15);
constexpr float kInOvenShrink = 0.1f;
constexpr float kSteamSoundDelay = 0.5f;
constexpr int kSteamSoundCall = 6;
constexpr float kCoolSeconds = 2;
constexpr float kOutOfOvenSeconds = 0.5f;
constexpr float kOvenAwaySeconds = 1;
const eng::Point kOvenAway(0, 2000);
constexpr float kDecorationsDelay = 1;
constexpr int kOnTopZOrder = 10;

std::vector<eng::Node*> childrenOf(const eng::Node* node) {
    // Returns a copy, so callers can change the tree while they go through it. A null node gives
    // an empty list.
    return node ? node->getChildren() : std::vector<eng::Node*>();
}

// The node's position in the space of `parent`.
eng::Point inSpaceOf(const eng::Node* parent, const eng::Node* node) {
    // The parent must not be null; the callers test the tray's parent first. Going through world
    // space lets a marker and the tray hang under different parents.
    return parent->convertToNodeSpace(eng::worldPositionOf(node));
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

HXSprite* P010::cakeTopOf(eng::Node* cup) {
    // Gives null when the child is absent or is not an HXSprite, so callers test the result before
    // using it.
    return dynamic_cast<HXSprite*>(TZPartner::childrenByTag(cup, kCakeTopTag));
}

// Takes the tray out of the old layout, swaps layouts, and hangs the same tray into the new one,
// so the cups and batter from the step before stay as they were. From here on the tray is reached
// through plate.
void P010::toStepThr() {
    step = kStepOven;
    decorationClone = nullptr;
    // The tray with its cups goes on into the next layout.
    const eng::RefPtr<HXSprite> tray(layoutSprite(kTray));
    if (tray) tray->removeFromParentAndCleanup(false);
    if (!swapLayout(kOvenLayout, {kRest, kInOven, kOven, kSteamAt, kDoorClosed, kDoorOpen, kHot, kButtonLit, kButton,
                                  kDial, "finger", "finger_2", kDecorations, kOnTop})) {
        return;
    }
    if (!tray) return;
    jsonLayer->addChild(tray.get(), tray->getZOrder());
    plate = tray.get();
    readyStepThrStuff();
}

void P010::readyStepThrStuff() {
    readyPlate();
    creatFingerTips(kStepThreeFingerOffset, kStepThreeFingerDelay);
}

// ---- into the oven

void P010::readyPlate() {
    HXSprite* tray = plate.get();
    eng::Node* rest = layoutNode(kRest);
    if (!tray || !rest || !tray->getParent()) return;
    const eng::Point at = inSpaceOf(tray->getParent(), rest);
    // Starts straight below the resting spot at -500, waits 1 s and slides up in 0.3 s. The tray
    // can be touched during all of this.
    tray->setPosition(at.x, kTrayUnder);
    tray->runAction(eng::Sequence::create({eng::DelayTime::create(kTrayInDelay), eng::MoveTo::create(kSlideSeconds, at)}));
    setUpTool(tray, {.touchAble = HX_TOUCH_HANDLER(P010::onPlateTouch), .click = HX_TOUCH_HANDLER(P010::onPlateClick),
                     .movable = false});
}

// Starts the tray on touch, without waiting for the finger to lift. A click that follows finds
// clickAble already false and does nothing, so both handlers can share onPlateClick.
void P010::onPlateTouch(eng::Node* node, eng::Touch* touch) {
    if (HXSprite* tray = plate.get()) tray->touchAble = false;
    onPlateClick(node, touch);
}

void P010::onPlateClick(eng::Node*, eng::Touch*) {
    HXSprite* tray = plate.get();
    eng::Node* inOven = layoutNode(kInOven);
    if (!tray || !tray->clickAble || !inOven || !tray->getParent()) return;
    destoryFingerTips();
    // Lets the tray go in only once; it is cleared before the actions start, so a second tap
    // cannot restart them.
    tray->clickAble = false;
    // Tapped while it still slides in: from where it is.
    tray->stopAllActions();
    tray->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kIntoOvenSeconds, inSpaceOf(tray->getParent(), inOven) + kInOvenLift),
                             eng::ScaleTo::create(kIntoOvenSeconds, inOven->getScale() - kInOvenShrink)}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::closeOvenDoor)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::readyOvenButton))}));
    Common::sound.play("P010:0001");
}

void P010::closeOvenDoor() {
    Common::sound.play("P010:0004");
    // The two door pictures are always switched as a pair, here and in openOvenDoor, so exactly
    // one of them shows when both exist.
    setShown(layoutNode(kDoorClosed), true);
    setShown(layoutNode(kDoorOpen), false);
}

void P010::openOvenDoor() {
    setShown(layoutNode(kDoorClosed), false);
    setShown(layoutNode(kDoorOpen), true);
}

void P010::readyOvenButton() {
    // Click only and not movable. onClickoven retires the button, which limits the oven to one
    // bake.
    setUpTool(layoutSprite(kButton), {.click = HX_TOUCH_HANDLER(P010::onClickoven), .movable = false});
    createOvenButtonTips();
}

void P010::createOvenButtonTips() {
    // Uses the second finger of the layout, as the first belongs to the tray's hint. Without that
    // node there is no hint, but the button still works.
    TZFingerTips* tips = TZFingerTips::createWithFinger(layoutNode("finger_2"));
    if (!tips) return;
    tips->setMode(kTipModeScale);
    setTipSlot(kFingerSlot, tips);
    tips->scheduleTipsInDelay(kButtonTipSeconds, kButtonTipSeconds);
}

// ---- baking

void P010::onClickoven(eng::Node* node, eng::Touch*) {
    Common::sound.play("P010:0002");
    destoryFingerTips();
    retireTool(node);
    setShown(layoutNode(kHot), true);
    setShown(layoutNode(kButtonLit), true);
    if (eng::Node* dial = layoutNode(kDial)) {
        // The dial is also the clock of the bake: its action calls ovenDone, so the step goes on
        // only through this node.
        dial->runAction(eng::Sequence::create(
            {eng::RotateTo::create(kBakeSeconds, 0), eng::CallFunc::create(this, ENG_CALLFUNC(P010::ovenDone))}));
    }
    for (eng::Node* cup : childrenOf(plate.get())) {
        if (eng::Node* batter = TZPartner::childrenByTag(cup, kBatterTag)) batter->runAction(eng::FadeOut::create(kBakeSeconds));
        if (eng::Node* top = TZPartner::childrenByTag(cup, kCakeTopTag)) {
            // The fade changes only the opacity, so a hidden top has to be made visible first or
            // the fade would not be seen.
            top->setVisible(true);
            top->runAction(eng::FadeIn::create(kBakeSeconds));
        }
    }
}

// Ends the bake and starts a fixed chain. The tray cools for 2 s and comes out in 0.5 s, then the
// decoration plate waits 1 s and rises in 0.3 s, so decorating is in view 3.8 s after the bell.
void P010::ovenDone() {
    Common::sound.play("P010:0003");
    // Sets the final look outright instead of relying on the fades having ended. The batter is
    // hidden by visibility, so raising the opacity in reFadePlate does not bring it back.
    showOvenPuff();
    setShown(layoutNode(kHot), false);
    setShown(layoutNode(kButtonLit), false);
    openOvenDoor();
    reFadePlate();
    if (eng::Node* vent = layoutNode(kSteamAt)) {
        if (eng::ParticleSystem* steam = eng::ParticleSystem::create(kSteam)) {
            steam->setAutoRemoveOnFinish(true);
            // The steam is a child of the scene and not of the layout, so the vent's world
            // position is converted into the scene's space. It removes itself when it has
            // finished.
            steam->setPosition(convertToNodeSpace(eng::worldPositionOf(vent)));
            addChild(steam, kHeldZOrder);
        }
    }
    callAfter(kSteamSoundDelay, ENG_CALLFUNC(P010::playSoundsStream), kSteamSoundCall);
    HXSprite* tray = plate.get();
    eng::Node* rest = layoutNode(kRest);
    if (!tray || !rest || !tray->getParent()) return;
    tray->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kCoolSeconds),
         eng::Spawn::create({eng::MoveTo::create(kOutOfOvenSeconds, inSpaceOf(tray->getParent(), rest)),
                             eng::ScaleTo::create(kOutOfOvenSeconds, rest->getScale())}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::closeOvenDoor)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::ovenMoveOut)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::plateMoveUp)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P010::readyCakePlate))}));
}

void P010::showOvenPuff() {
    for (eng::Node* cup : childrenOf(plate.get())) {
        for (eng::Node* child : cup->getChildren()) {
            if (child->getTag() == kCakeTopTag) child->setVisible(true);
            if (child->getTag() == kBatterTag) child->setVisible(false);
        }
    }
}

void P010::reFadePlate() {
    if (HXSprite* tray = plate.get()) TZPartner::setSpriteOpacity(tray, 255);
}

void P010::playSoundsStream() { Common::sound.play("P008:0016"); }

void P010::ovenMoveOut() {
    if (eng::Node* oven = layoutNode(kOven)) {
        // The oven is taken out of the tree once it has gone up, so later lookups of it find
        // nothing; the code here tests for that.
        oven->runAction(eng::Sequence::create({eng::MoveBy::create(kOvenAwaySeconds, kOvenAway), eng::RemoveSelf::create()}));
    }
    if (eng::Node* door = layoutNode(kDoorClosed)) door->removeFromParentAndCleanup(true);
}

void P010::plateMoveUp() {
    // Relative to the resting spot the tray has just reached, by its full unscaled height, which
    // makes room for the decoration plate coming from below.
    if (HXSprite* tray = plate.get()) tray->runAction(eng::MoveBy::create(kSlideSeconds, {0, tray->getContentSize().height}));
}

// ---- decorating

void P010::readyCakePlate() {
    for (eng::Node* decoration : childrenOf(layoutNode(kDecorations))) {
        if (!dynamic_cast<HXSprite*>(decoration)) continue;
        // The handlers are in place before the plate has risen. As with the cups, the decorations
        // stay where they are and only their copies move.
        setUpTool(decoration, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchcake),
                               .willMoveTo = HX_MOVE_CHECK(P010::onWillMovecake),
                               .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedcake)});
    }
    cakePlateMoveUp();
}

void P010::cakePlateMoveUp() {
    if (eng::Node* dish = layoutNode(kDecorations)) {
        dish->runAction(eng::Sequence::create({eng::DelayTime::create(kDecorationsDelay),
                                               eng::MoveBy::create(kSlideSeconds, {0, dish->getContentSize().height})}));
    }
}

void P010::unReadyCakePlate() {
    // Called once every cake top is decorated, so no further copy can be made while the plate goes
    // down.
    for (eng::Node* decoration : childrenOf(layoutNode(kDecorations))) retireTool(decoration);
}

void P010::onTouchcake(eng::Node* node, eng::Touch*) {
    auto* decoration = dynamic_cast<HXSprite*>(node);
    if (!decoration) return;
    Common::sound.play("Common:0002");
    // A fresh copy for each touch, so one decoration can be used on several cakes.
    HXSprite* clone = TZPartner::cloneMoveableHXSprite(decoration, true);
    if (!clone) return;
    addChild(clone, kHeldZOrder);
    decorationClone = clone;
}

bool P010::onWillMovecake(eng::Node*, HXMoveEvent* event) {
    // The plate's decoration stays; its copy follows the finger.
    HXSprite* clone = decorationClone.get();
    if (clone && event && event->touch) {
        clone->touchMoved(event->touch, nullptr);
        cakeToPuffMaybe(clone);
    }
    return false;
}

// Tried on every move, so a decoration lands as soon as it is near an undecorated top. The first
// such top in child order wins. Children of the tray without a cake top are passed over.
void P010::cakeToPuffMaybe(HXSprite* clone) {
    eng::Node* onTop = layoutNode(kOnTop);
    if (!onTop) return;
    for (eng::Node* cup : childrenOf(plate.get())) {
        HXSprite* top = cakeTopOf(cup);
        if (!top || top->getUserTag() == kTakenTag ||
            TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(top, clone) >= kDecorateDistance) {
            continue;
        }
        Common::sound.play("P010:0007");
        // Marks the top as served, which both blocks a second decoration and is what
        // checkCakeToPuffDone reads.
        top->setUserTag(kTakenTag);
        clone->moveAble = false;
        // Leaving the scene would otherwise drop the last owner of the copy before the cake top
        // takes it over.
        const eng::RefPtr<HXSprite> keep(clone);
        clone->removeFromParentAndCleanup(true);
        top->addChild(clone, kOnTopZOrder);
        // Scale and position now count in the space of the cake top. The marker's position is used
        // there as it stands, so every cake gets its decoration at the same spot.
        clone->setScale(kDecorationScale);
        clone->setPosition(onTop->getPosition());
        clone->setUserTag(kTakenTag);
        // Later moves of the same drag find no copy, so the decoration stays put and the checks
        // below run only once for it.
        decorationClone = nullptr;
        break;
    }
    if (!checkCakeToPuffDone()) return;
    unReadyCakePlate();
    cakePlateMoveDone();
}

bool P010::checkCakeToPuffDone() const {
    // No tray, or a tray without tops, also gives true.
    for (eng::Node* cup : childrenOf(plate.get())) {
        // A cup without a top is skipped; a top counts by its own mark.
        const HXSprite* top = cakeTopOf(cup);
        if (top && top->getUserTag() != kTakenTag) return false;
    }
    return true;
}

void P010::onTouchEndedcake(eng::Node*, HXMoveEvent*) {
    HXSprite* clone = decorationClone.get();
    // Cleared before the way back starts, so the copy cannot be dragged while it returns. After a
    // successful placing it is already null and nothing is left to do here.
    decorationClone = nullptr;
    if (!clone || clone->getUserTag() == kTakenTag) return;
    restoreSpriteState(clone, kSlideSeconds, eng::RemoveSelf::create());
    Common::sound.play("Common:0003");
}

// The plate waits 1 s, which leaves the last decoration in view, and sinks by the height it rose.
// The completion hangs on the end of this action, 1.3 s after the last decoration landed.
void P010::cakePlateMoveDone() {
    if (eng::Node* dish = layoutNode(kDecorations)) {
        dish->runAction(eng::Sequence::create({eng::DelayTime::create(kDecorationsDelay),
                                               eng::MoveBy::create(kSlideSeconds, {0, -dish->getContentSize().height}),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P010::finishThisGame))}));
    }
}

void P010::finishThisGame() {
    setCompleted(nullptr);
    hideBackBtn();
}
