// The macaron turner (see HandleLayer.h). Stands on the toolkit's touchable
// sprite and layer, the engine's actions and the keyed sound controller;
// posts nothing, it calls its owner back.
#include "activities/activities2/p007/HandleLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Carries shells from the owner's layout to the bowl. Touches on the turner set handleStatus, and
// update acts on it each frame: looking finds a shell in reach, carrying keeps it on the blade and
// measures the way to the bowl, into-bowl starts the landing, at rest frees the shell again.
// carriedShell and the shells' user tags link these steps. A shell changes parent twice, into this
// layer when picked up and into the bowl's parent when it lands. Each landing ends in
// onCheckFinished, which stops the updates and calls the owner once all places are taken.
constexpr const char* kTag = "HandleLayer";
constexpr int kTurnerTouchPriority = -10;

}  // namespace

HandleLayer* HandleLayer::create() {
    auto* layer = new HandleLayer();
    return eng::autoreleasedIfInit(layer, layer->init());
}

HandleLayer::~HandleLayer() = default;

bool HandleLayer::init() {
    if (!HXLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void HandleLayer::onExit() {
    HXLayer::onExit();
    // Within this class the update is scheduled in init alone, so a layer that leaves the scene is
    // not started again here.
    unscheduleUpdate();
}

// The list keeps its length and order: a shell that no longer exists appears as null, so callers
// must test each entry.
std::vector<HXSprite*> HandleLayer::getMacaronVector() const {
    std::vector<HXSprite*> shells;
    for (const auto& shell : macarons) shells.push_back(shell.get());
    return shells;
}

void HandleLayer::setMacaronVector(const std::vector<HXSprite*>& shells) {
    macarons.assign(shells.begin(), shells.end());
}

void HandleLayer::setFinishedCallBack(eng::Ref* target, eng::SelCallFunc call) {
    m_finishedTarget = target;
    m_finishedCall = call;
}

void HandleLayer::setRunUserTipsCallBack(eng::Ref* target, RunTipsHandler call) {
    m_runTipsTarget = target;
    m_runTipsCall = call;
}

void HandleLayer::setHideUserTipsCallBack(eng::Ref* target, HideTipsHandler call) {
    m_hideTipsTarget = target;
    m_hideTipsCall = call;
}

void HandleLayer::setSoundCallBacks(eng::SelCallFunc common0002, eng::SelCallFunc common0003,
                                    eng::SelCallFunc common0006, eng::SelCallFunc common0028) {
    m_common0002 = common0002;
    m_common0003 = common0003;
    m_common0006 = common0006;
    m_common0028 = common0028;
}

// Sounds and the finished call share the finished target. If that target is unset or gone, or the
// member was not given, the call does nothing.
void HandleLayer::callOwner(eng::SelCallFunc call) {
    eng::Ref* target = m_finishedTarget.get();
    if (target && call) (target->*call)();
}

void HandleLayer::doFinishedEvent() { callOwner(m_finishedCall); }

void HandleLayer::doRunUserTipsCallBack(eng::Node* node, const eng::Point& from, const eng::Point& to) {
    eng::Ref* target = m_runTipsTarget.get();
    if (target && m_runTipsCall) (target->*m_runTipsCall)(node, from, to);
}

void HandleLayer::doHideUserTipsCallBack(eng::Node* node) {
    eng::Ref* target = m_hideTipsTarget.get();
    if (target && m_hideTipsCall) (target->*m_hideTipsCall)(node);
}

void HandleLayer::onPlayCommon0002() { callOwner(m_common0002); }
void HandleLayer::onPlayCommon0003() { callOwner(m_common0003); }
void HandleLayer::onPlayCommon0006() { callOwner(m_common0006); }
void HandleLayer::onPlayCommon0028() { callOwner(m_common0028); }

void HandleLayer::onReplaceTurner() {
    HXLayer* panel = posLayer.get();
    if (!panel) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no panel to take the turner from");
        return;
    }
    setContentSize(panel->getContentSize());
    // Copied first: the panel's sprites leave it below.
    const std::vector<eng::RefPtr<eng::Node>> children(panel->getChildren().begin(), panel->getChildren().end());
    for (const auto& child : children) {
        auto* picture = dynamic_cast<HXSprite*>(child.get());
        // Children that are not sprites stay in the panel, and so does a picture whose copy cannot
        // be created.
        if (!picture) continue;
        HXSprite* copy = HXSprite::create(picture->getSpriteFileName());
        if (!copy) continue;
        copy->setPosition(picture->getPosition());
        // The turner is recognised by its file name alone; any other sprite is taken for the hand,
        // and with several the last one is kept in handSprite.
        const bool isTurner = picture->getSpriteFileName() == kTurnerImage;
        if (isTurner) {
            copy->moveAble = true;
            copy->swallowsTouches = true;
            copy->touchPriority = kTurnerTouchPriority;
            copy->noClickMoveEffect();
            copy->setOnTouchAble(this, HX_TOUCH_HANDLER(HandleLayer::onTouchAble));
            copy->setOnTouchEnded(this, HX_MOVE_HANDLER(HandleLayer::onTouchEnded));
        }
        addChild(copy, picture->getZOrder());
        // With the anchor at the blade's end, the turner's position is the point where the shell
        // sits. On a picture 400 wide that is 50 from the left edge. Pick-up distances and the
        // carried shell both use this point.
        if (isTurner) {
            // The blade's end, where a shell rides.
            HXUtils::setNodeAnchorPoint(copy, {0.125f, 0.5f});
            turner = copy;
        } else {
            handSprite = copy;
        }
        picture->removeFromParentAndCleanup(true);
    }
    if (!turner) eng::logPrint(eng::LogPriority::Error, kTag, "the panel holds no %s", kTurnerImage);
    // onRestoreLayer returns to the z-order saved here after a carry has raised the layer.
    saveCurrentPosition();
    saveCurrentZOrder();
    // Saved after the anchor change, so it is the blade end's home position, to which onTouchEnded
    // and onCheckFinished send the turner.
    if (HXSprite* blade = turner.get()) blade->saveCurrentPosition();
}

void HandleLayer::update(float) {
    updateTips();
    switch (handleStatus) {
        case kHandleLooking: doCheckHandleMacaron(); break;
        case kHandleCarrying:
            // The shell is moved first, so the distance to the bowl is measured from where the
            // blade is in this frame.
            onUpdateMacaronPosition();
            doCheckMacaronToBowl();
            break;
        case kHandleIntoBowl: onMacaMoveToBowl(); break;
        case kHandleAtRest:
            // The shell becomes free again but stays in carriedShell, so the next call keeps it on
            // the blade while the turner goes home.
            onRestoreMacaron();
            onUpdateMacaronPosition();
            break;
    }
}

void HandleLayer::onTouchAble(eng::Node*, eng::Touch*) {
    onHideTip();
    // A shell left lying on the turner was freed at rest, so the next frame picks it up again at
    // distance 0.
    handleStatus = kHandleLooking;
    onPlayCommon0002();
}

void HandleLayer::onTouchEnded(eng::Node*, HXMoveEvent*) {
    handleStatus = kHandleAtRest;
    HXSprite* blade = turner.get();
    if (!blade) return;
    // Drops a homeward move still under way, so two of them never pull at the turner. The layer's
    // z-order is restored once the turner is home.
    blade->stopAllActions();
    blade->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, blade->getSavedPosition()),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(HandleLayer::onRestoreLayer)),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(HandleLayer::onPlayCommon0003))}));
}

float HandleLayer::distanceToTurner(const HXSprite* shell) const {
    const HXSprite* blade = turner.get();
    const eng::Node* space = blade ? blade->getParent() : nullptr;
    // Without a turner the result is 1001, beyond both the pick-up distance and the hint range, so
    // callers simply see the shell as out of reach.
    if (!space) return kNoHintBeyond + 1;
    return space->convertToNodeSpace(eng::worldPositionOf(shell)).distance(blade->getPosition());
}

// Takes the first free shell in list order that is within 80 points, not the nearest one, and at
// most one per call. A distance of exactly 80 still counts.
void HandleLayer::doCheckHandleMacaron() {
    HXSprite* blade = turner.get();
    if (!blade) return;
    for (const auto& weak : macarons) {
        HXSprite* shell = weak.get();
        if (!shell || shell->getUserTag() != kFree || distanceToTurner(shell) > kPickUpDistance) continue;
        carriedShell = shell;
        shell->setUserTag(kCarried);
        handleStatus = kHandleCarrying;
        onUpdateMacaronTier(shell);
        shell->setPosition(blade->getPosition());
        onMoveOutHand();
        // Raises the whole layer among its siblings while it carries; onRestoreLayer undoes this.
        if (eng::Node* parent = getParent()) parent->reorderChild(this, kCarryingZOrder);
        Common::sound.play("P007:0001");
        return;
    }
}

void HandleLayer::onUpdateMacaronTier(HXSprite* shell) {
    // A shell that was dropped and is picked up again already belongs to this layer and needs no
    // move.
    if (shell->getParent() == this) return;
    // Over the turner, which it rides on.
    const HXSprite* blade = turner.get();
    eng::moveIntoParentKeepingPlace(shell, this, blade ? blade->getZOrder() + 1 : shell->getZOrder());
}

void HandleLayer::onMoveOutHand() {
    if (HXSprite* hand = handSprite.get()) {
        hand->runAction(eng::MoveTo::create(kHomeSeconds, hand->getPosition() - eng::Point(0, kHandDrop)));
    }
    onPlayCommon0028();
}

void HandleLayer::onUpdateMacaronPosition() {
    HXSprite* shell = carriedShell.get();
    const HXSprite* blade = turner.get();
    // A shell tagged kInBowl is left alone because its landing actions now move it.
    if (shell && blade && shell->getUserTag() != kInBowl && shell->getParent() == this) {
        shell->setPosition(blade->getPosition());
    }
}

void HandleLayer::doCheckMacaronToBowl() {
    const HXSprite* shell = carriedShell.get();
    const HXSprite* target = bowl.get();
    if (!shell || !target || !target->getParent() || shell->getUserTag() != kCarried) return;
    const eng::Point at = target->getParent()->convertToNodeSpace(eng::worldPositionOf(shell));
    // Just the status changes here; the landing itself starts with the next frame's update.
    if (at.distance(target->getPosition()) <= kBowlDistance) handleStatus = kHandleIntoBowl;
}

HXSprite* HandleLayer::bowlPlace(int number) const {
    const HXSprite* target = bowl.get();
    eng::Node* parent = target ? target->getParent() : nullptr;
    // Place 1 has tag 101 and place 6 has tag 106. The result is null without a bowl, without its
    // parent, or when the tagged node is no sprite.
    return parent ? dynamic_cast<HXSprite*>(parent->getChildByTag(kFirstPlaceTag + number - 1)) : nullptr;
}

HXSprite* HandleLayer::getMoveToBowlSprite() {
    for (int number = 1; number <= kPlaceCount; ++number) {
        HXSprite* place = bowlPlace(number);
        if (!place || place->getUserTag() == kPlaceTaken) continue;
        // Finding a place also reserves it, so two shells in flight cannot get the same one.
        // Nothing in this class clears the mark, so call this just when a shell is about to land.
        place->setUserTag(kPlaceTaken);
        return place;
    }
    return nullptr;
}

void HandleLayer::onMacaMoveToBowl() {
    // Still held, the turner may pick the next shell at once.
    handleStatus = kHandleLooking;
    HXSprite* shell = carriedShell.get();
    const HXSprite* target = bowl.get();
    if (!shell || !target || !target->getParent()) return;
    // In the bowl's parent the shell shares the places' coordinates, so a place's position can be
    // used directly as its target.
    eng::moveIntoParentKeepingPlace(shell, target->getParent(), shell->getZOrder());
    onRestoreLayer();
    HXSprite* place = getMoveToBowlSprite();
    if (!place) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the bowl has no free place for a shell");
        return;
    }
    // updateMacaZorder reads the place from here when the landing action calls it.
    shell->setUserObject(place);
    shell->setUserTag(kInBowl);
    const eng::Point rest = place->getPosition();
    // The shell rises for 0.2 s, then sinks for 0.2 s while turning for 0.4 s, so the finish check
    // comes 0.6 s after the start. For a place at y 100 and 80 high it goes up to 180 and back to
    // 100. The z-order changes at the top, before the shell sinks among the others.
    shell->runAction(eng::Sequence::create({
        eng::MoveTo::create(kLandingRiseSeconds, rest + eng::Point(0, place->getContentSize().height)),
        eng::Spawn::create({eng::MoveTo::create(kLandingSettleSeconds, rest),
                            eng::RotateTo::create(kLandingTurnSeconds, place->getRotation()),
                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(HandleLayer::updateMacaZorder))}),
        eng::CallFunc::create(this, ENG_CALLFUNC(HandleLayer::onCheckFinished)),
    }));
    Common::sound.play("P007:0002");
}

void HandleLayer::updateMacaZorder(eng::Node* node) {
    const auto* place = node ? dynamic_cast<eng::Node*>(node->getUserObject()) : nullptr;
    if (place && node->getParent()) node->getParent()->reorderChild(node, place->getZOrder());
}

void HandleLayer::onRestoreMacaron() {
    HXSprite* shell = carriedShell.get();
    // Runs on every frame at rest; the test keeps a shell that is already in the bowl from
    // becoming free again.
    if (shell && shell->getUserTag() != kInBowl) shell->setUserTag(kFree);
}

void HandleLayer::onRestoreLayer() { restoreSavedZOrder(); }

void HandleLayer::onCheckFinished() {
    if (m_finished) return;
    for (int number = 1; number <= kPlaceCount; ++number) {
        const HXSprite* place = bowlPlace(number);
        // A place counts as taken from the moment its shell sets off, not when that shell has
        // landed.
        if (!place || place->getUserTag() != kPlaceTaken) return;
    }
    // Two landings may end in one frame: the layer finishes once.
    m_finished = true;
    onHideTip();
    if (HXSprite* blade = turner.get()) {
        // The turner is locked before its last way home, so it can no longer be dragged.
        blade->moveAble = false;
        blade->stopAllActions();
        blade->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, blade->getSavedPosition()),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(HandleLayer::onRestoreLayer))}));
    }
    stopAllActions();
    unscheduleUpdate();
    // The 0.5 s wait outlasts the turner's 0.3 s way home, so the owner is called after it has
    // arrived. The wait is started after stopAllActions, which would otherwise cancel it.
    runAction(eng::Sequence::create({eng::DelayTime::create(kFinishedDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(HandleLayer::doFinishedEvent))}));
}

void HandleLayer::onHideTip() {
    if (HXSprite* hint = finger.get()) {
        hint->stopAllActions();
        doHideUserTipsCallBack(hint);
    }
    // The wait for the next hint restarts here even when no finger is showing.
    m_lastTipTime = HXUtils::millisecond();
}

std::optional<HandleLayer::NearShell> HandleLayer::getNearMaca() const {
    std::optional<NearShell> best;
    float bestDistance = kNoHintBeyond;
    for (const auto& weak : macarons) {
        HXSprite* shell = weak.get();
        // A carried shell still counts, since its short distance is how updateTips notices that
        // the turner is loaded.
        if (!shell || shell->getUserTag() == kInBowl) continue;
        const float distance = distanceToTurner(shell);
        if (distance > bestDistance) continue;
        bestDistance = distance;
        best = NearShell{shell, distance};
    }
    return best;
}

void HandleLayer::updateTips() {
    // The finger is made on the first frame, not in init, because it goes into this layer's
    // parent. It is tried once; if that fails, no hint is ever shown.
    if (!m_fingerMade) {
        m_fingerMade = true;
        if (HXSprite* hint = HXSprite::create(kFingerImage); hint && getParent()) {
            hint->setVisible(false);
            getParent()->addChild(hint, kFingerZOrder);
            finger = hint;
        }
    }
    const int64_t now = HXUtils::millisecond();
    // While the turner is in use the time moves along with each frame, so the five seconds count
    // from the release.
    if (handleStatus != kHandleAtRest) {
        m_lastTipTime = now;
        return;
    }
    // The first hint comes at once.
    if (m_lastTipTime && now - *m_lastTipTime < kTipMilliseconds) return;
    // The time is taken before the checks below, so an attempt with nothing to point at also waits
    // five seconds before the next.
    m_lastTipTime = now;
    HXSprite* hint = finger.get();
    const HXSprite* blade = turner.get();
    const std::optional<NearShell> near = getNearMaca();
    if (!hint || !hint->getParent() || !blade || !near) return;
    // A shell 150 points away becomes the target itself; one riding on the blade is at distance 0,
    // so the hint leads to the bowl.
    const HXSprite* target = near->distance > kOnTurnerDistance ? near->shell : bowl.get();
    if (!target) return;
    eng::Node* space = hint->getParent();
    doRunUserTipsCallBack(hint, space->convertToNodeSpace(eng::worldPositionOf(blade)),
                          space->convertToNodeSpace(eng::worldPositionOf(target)));
}
