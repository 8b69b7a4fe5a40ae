// The pudding cups: set-up with the layout's checks, the tray, the copies
// of its cups and the full plate (see P011001.h; the ladle, the tips and
// the hand-over are in P011001Ladle.cpp). Stands on the scene base, the
// layout loader, the cup copy and the keyed sound controller.
#include "activities/activities3/p011/P011001.h"

#include "activities/activities3/p011/CentreAnchor.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Lets the player fill the plate by dragging from the tray, then brings in the bowl. Touching a
// tray cup makes a TrayChildLayer copy on the plate; the tray cup stays put and passes its drag
// events to the copy it holds as user object. The copies are handed the slot list and the
// placed-cup list, and a scheduled check watches the latter. Once enough cups are placed, that
// check runs a single changeover: the plate goes home, the bowl enters, the tray leaves and the
// cups are locked.
constexpr const char* kTag = "P011001";
constexpr int kTrayInCall = 1;

// The node's layer children, in child order.
std::vector<HXLayer*> layersOf(const eng::Node* node) {
    std::vector<HXLayer*> layers;
    if (!node) return layers;
    for (eng::Node* child : node->getChildren()) {
        // Children of other types, such as plain sprites, are skipped, so the counts in
        // checkLayout cover layers only.
        if (auto* layer = dynamic_cast<HXLayer*>(child)) layers.push_back(layer);
    }
    return layers;
}
}  // namespace

eng::Scene* P011001::scene() { return sceneWithLayer<P011001>(); }

P011001::P011001() = default;

P011001::~P011001() = default;

TrayChildLayer* P011001::copyOf(const eng::Node* trayCup) {
    // Null until the cup has been touched for the first time, so the drag handlers test the
    // result.
    return trayCup ? dynamic_cast<TrayChildLayer*>(trayCup->getUserObject()) : nullptr;
}

std::vector<TrayChildLayer*> P011001::placedCups() const {
    std::vector<TrayChildLayer*> cups;
    for (const eng::WeakRef<TrayChildLayer>& cup : *m_placedCups) {
        // The list holds weak references, so a cup that has been destroyed is left out of the
        // count. The order is kept, which makes back() the latest entry still alive.
        if (cup) cups.push_back(cup.get());
    }
    return cups;
}

// ---- set-up

bool P011001::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    HXSprite* plate = layoutSprite("plate");
    plate->getParent()->reorderChild(plate, kPlateZOrder);
    // Saves the layout position before the plate moves to the middle of the screen. Swapped with
    // the next line, it would save the middle, and the later trip home would go nowhere.
    plate->saveCurrentPosition();
    plate->setPosition(plate->getParent()->convertToNodeSpace({eng::winSize().width / 2, eng::winSize().height / 2}));
    initInPlateVectorData();
    initInTrayVectorData();
    // Needs the list that initInTrayVectorData has just filled.
    initTrayChildEvent();
    initBowlAttribute();
    initSkeleton();
    onCreateTips();
    return true;
}

bool P011001::checkLayout() const {
    bool ok = layoutHas({"plate", "plateLong", "bowl", "bowlT", "soupLadle", "ladle_spine_rect"});
    ok = layoutSkeleton("ladle_spine") != nullptr && ok;
    // Stops before the counts, because layersOf gives an empty list for a missing plate and the
    // log would also report 0 slots.
    if (!ok) return false;
    const size_t slots = layersOf(layoutSprite("plate")).size();
    if (slots < kCupsToFill) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: the plate holds %d cup slots, the pudding needs %d", kLayout,
                      static_cast<int>(slots), static_cast<int>(kCupsToFill));
        ok = false;
    }
    if (layersOf(layoutSprite("plateLong")).empty()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: the tray holds no cup", kLayout);
        ok = false;
    }
    return ok;
}

void P011001::initInPlateVectorData() {
    for (HXLayer* slot : layersOf(layoutSprite("plate"))) {
        // With the anchor in the middle, a slot's position is its centre, the same point by which
        // the copies are placed.
        centreAnchorInPlace(slot);
        m_plateSlots->emplace_back(slot);
    }
}

void P011001::initInTrayVectorData() {
    for (HXLayer* cup : layersOf(layoutSprite("plateLong"))) {
        // onCreateNewTrayChild relies on this: the cup's world position is then its centre, and
        // the copy appears exactly over it.
        centreAnchorInPlace(cup);
        m_trayCups.emplace_back(cup);
    }
}

void P011001::initTrayChildEvent() {
    for (const eng::WeakRef<HXLayer>& cup : m_trayCups) {
        setUpTool(cup.get(), {.touchAble = HX_TOUCH_HANDLER(P011001::onTrayChildTouchAble),
                              .willMoveTo = HX_MOVE_CHECK(P011001::onTrayChildMoveTo),
                              .touchEnded = HX_MOVE_HANDLER(P011001::onTrayChildTouchEnded)});
    }
}

void P011001::initBowlAttribute() {
    HXSprite* bowl = layoutSprite("bowl");
    HXSprite* touchArea = layoutSprite("bowlT");
    // Position and rotation are saved before the bowl is parked off screen; onMoveInBowl glides
    // back to the saved position.
    bowl->saveCurrentPosition();
    bowl->saveCurrentRotate();
    eng::Point world = eng::worldPositionOf(bowl);
    // The touch area's width sets the distance beyond the right edge: 300 in a window 1000 wide
    // gives world x 1300.
    world.x = eng::winSize().width + touchArea->getContentSize().width;
    bowl->setPosition(bowl->getParent()->convertToNodeSpace(world));
    setUpTool(touchArea, {.touchAble = HX_TOUCH_HANDLER(P011001::onBowlTouchAble),
                          .willMoveTo = HX_MOVE_CHECK(P011001::onBowlWillMoveTo),
                          .touchEnded = HX_MOVE_HANDLER(P011001::onBowlTouchEnd)});
    const eng::Size scaled = touchArea->getContentScaleSize();
    touchArea->setCustomizeTouchRect({touchArea->getPositionX(), touchArea->getPositionY(), scaled.width,
                                      touchArea->getPositionY() + 1.5f * scaled.height},
                                     true);
    m_soupLadle = layoutSprite("soupLadle");
    m_soupLadle->setUserTag(kLadleResting);
}

void P011001::initSkeleton() {
    m_ladleSkeleton = layoutSkeleton("ladle_spine");
    // Stays hidden for now, but its completion handler is already in place for when it plays.
    m_ladleSkeleton->setVisible(false);
    m_ladleSkeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P011001::onLadleSkeletonComplate));
}

void P011001::onCreateTips() {
    HXSprite* finger = HXSprite::create(kFingerImage);
    // Without the picture the stage still runs, and m_finger is left unset.
    if (!finger) return;
    // The anchor is the top left corner, so a position given to the finger is where that corner
    // lies.
    finger->setAnchorPoint({0, 1});
    finger->setPosition(0, 0);
    finger->setVisible(false);
    jsonLayer->addChild(finger, kFingerZOrder);
    m_finger = finger;
}

// ---- the tray and the plate

void P011001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    HXUtils::hideAds();
    if (eng::LayerColor* banner = getAdsPlaceholder()) banner->setVisible(false);
    // The tray waits until the scene transition is over and a further delay has passed.
    callAfter(kTrayDelay, ENG_CALLFUNC(P011001::onMoveInTrayAction), kTrayInCall);
}

void P011001::onExit() {
    PBase::onExit();
    unschedule(ENG_SCHEDULE(P011001::onTipsSchedule));
}

void P011001::onMoveInTrayAction() {
    HXSprite* tray = layoutSprite("plateLong");
    // Records the place below before the rise, because onMoveOutTrayAction returns the tray there.
    // It then rises by its own scaled height, so a tray 180 high moves up 180.
    tray->saveCurrentPosition();
    tray->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kTraySeconds, {0, tray->getContentScaleSize().height}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P011001::onMoveInTrayDoneAction))}));
}

void P011001::onMoveInTrayDoneAction() {
    // Sets the timer before the tip schedule starts, so the tray's delay and rise do not count as
    // idle time.
    onUpdateTipsTimer();
    schedule(ENG_SCHEDULE(P011001::onCheckMoveInBowlSchedule));
    schedule(ENG_SCHEDULE(P011001::onTipsSchedule));
}

void P011001::onMoveOutTrayAction() {
    HXSprite* tray = layoutSprite("plateLong");
    tray->runAction(eng::MoveTo::create(kTraySeconds, tray->getSavedPosition()));
}

void P011001::onTrayChildTouchAble(eng::Node* node, eng::Touch*) {
    auto* cup = dynamic_cast<HXLayer*>(node);
    if (!cup) return;
    // The copy must exist before the first move event, which onTrayChildMoveTo forwards to it.
    onCreateNewTrayChild(cup);
    onShowCupTips();
    setTipsVisible(false);
    setTipsTag(kIsOkNgHeld);
}

void P011001::onCreateNewTrayChild(HXLayer* cup) {
    HXSprite* plate = layoutSprite("plate");
    TrayChildLayer* copy = TrayChildLayer::create(cup);
    if (!copy) return;
    copy->setIgnoreAnchorPointForPosition(false);
    copy->setAnchorPoint({0.5f, 0.5f});
    // The copy becomes a child of the plate, so the cup's world position is converted to plate
    // space. As a child it also travels along when the plate goes home.
    copy->setPosition(plate->convertToNodeSpace(eng::worldPositionOf(cup)));
    // Must follow setPosition: this is the spot over the tray cup to which onRestoreNewTrayChild
    // sends a copy that found no place.
    copy->saveCurrentPosition();
    copy->setPlateVector(m_plateSlots);
    copy->setIntoPlatVector(m_placedCups);
    copy->setSoundTarget(this, ENG_CALLFUNC(PBase::onPlayCommon0002), ENG_CALLFUNC(PBase::onPlayCommon0029));
    plate->addChild(copy, kCopyZOrder);
    // Replaces the link to an earlier copy, so the same tray cup can supply several and its drag
    // events reach the newest.
    cup->setUserObject(copy);
    onPlayCommon0002();
}

bool P011001::onTrayChildMoveTo(eng::Node* node, HXMoveEvent* event) {
    TrayChildLayer* copy = copyOf(node);
    // A finished copy no longer follows the finger, even if the drag goes on.
    if (copy && !copy->getIsFinished()) copy->onUpdateTrayPosition(event);
    // The tray cup itself stays on the tray.
    return false;
}

void P011001::onTrayChildTouchEnded(eng::Node* node, HXMoveEvent*) {
    TrayChildLayer* copy = copyOf(node);
    if (copy) {
        copy->unscheduleUpdate();
        // An unfinished copy glides back and is removed; a finished one stays where it is.
        if (!copy->getIsFinished()) onRestoreNewTrayChild(copy);
    }
    onHideCupTips();
    setTipsTag(kIsOkNgReleased);
}

void P011001::onRestoreNewTrayChild(TrayChildLayer* copy) {
    // The removal is chained behind the glide, so the copy is seen returning to the tray before it
    // disappears.
    copy->runAction(eng::Sequence::create({eng::MoveTo::create(kCopyHomeSeconds, copy->getSavedPosition()),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P011001::onRemoveNewTrayChild))}));
}

void P011001::onRemoveNewTrayChild(eng::Node* copy) {
    onPlayCommon0003();
    copy->removeFromParentAndCleanup(true);
}

void P011001::onCheckMoveInBowlSchedule(float) {
    const std::vector<TrayChildLayer*> cups = placedCups();
    // The size is tested first, so back() is not reached while too few cups are placed. The last
    // cup must also report getIsMove, so reaching the number alone does not start the changeover.
    if (cups.size() < kCupsToFill || !cups.back()->getIsMove()) return;
    m_tipStatus = kTipsStatusLadle;
    // Without this, the next call would find the same cups and might start the moves again.
    unschedule(ENG_SCHEDULE(P011001::onCheckMoveInBowlSchedule));
    layoutSprite("plate")->restoreSavedPosition(kPlateHomeSeconds);
    onMoveInBowl();
    onMoveOutTrayAction();
    // Locks the cups on the plate, so they cannot be dragged away while they are being filled.
    setTrayChildIsMove(false);
}

void P011001::onMoveInBowl() {
    HXUtils::hideAds();
    if (eng::LayerColor* banner = getAdsPlaceholder()) banner->setVisible(false);
    HXSprite* bowl = layoutSprite("bowl");
    bowl->runAction(eng::Sequence::create({eng::MoveTo::create(kBowlSeconds, bowl->getSavedPosition()),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P011001::onMoveInBowlDone))}));
}

void P011001::onMoveInBowlDone() {
    // Both nodes are marked only after the glide, so the tag tells a bowl in place from one still
    // moving.
    layoutSprite("bowl")->setUserTag(kBowlArrived);
    layoutSprite("bowlT")->setUserTag(kBowlArrived);
}

void P011001::setTrayChildIsMove(bool move) {
    // Reaches the placed copies only; the cups on the tray keep their own state.
    for (TrayChildLayer* cup : placedCups()) {
        cup->setIsMove(move);
        cup->moveAble = move;
    }
}

// ---- queries

bool P011001::onCheckIsToNextScene() const {
    // With no cup placed the loop does not run and the answer is true, so it is meaningful only
    // after cups have been placed. someCupUnfilled is its exact opposite and gives false in that
    // case.
    for (const TrayChildLayer* cup : placedCups()) {
        if (!cup->getIsFinishedEx()) return false;
    }
    return true;
}

bool P011001::someCupUnfilled() const { return !onCheckIsToNextScene(); }

void P011001::setChildVisible(eng::Node* node, bool visible) {
    if (!node) return;
    // Only direct children are switched; the node's own visibility stays as it was.
    for (eng::Node* child : node->getChildren()) child->setVisible(visible);
}

void P011001::onShowCupTips() {
    for (const eng::WeakRef<HXLayer>& slot : *m_plateSlots) {
        // The free slots themselves serve as the hint while a cup is held. A taken slot is passed
        // over, so its outline does not appear with a cup already there.
        if (slot && slot->getUserTag() != TrayChildLayer::kSlotTaken) slot->setVisible(true);
    }
}

void P011001::onHideCupTips() {
    for (const eng::WeakRef<HXLayer>& slot : *m_plateSlots) {
        // Here the taken slots are hidden as well, so no tag test is needed.
        if (slot) slot->setVisible(false);
    }
}
