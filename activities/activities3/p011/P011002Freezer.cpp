// The freezer stage's plate, freezer and button, the turning out of the
// puddings and the tips (see P011002.h). Stands on the scene base's
// completion and finger hint and the keyed sound controller.
#include "activities/activities3/p011/P011002.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Moves the stage on by timed actions, where the callback that ends one step starts the next. Two
// touches let it go further: the plate dragged near the freezer's inside, which doCheckShedule
// polls for, and the tap on the button. m_plateStatus decides which touches count at a given step,
// while m_tipStatus and m_tipsTime decide which tip runs and when. The plate changes its parent on
// the way in and again on the way out, so its saved position is converted each time and the later
// moves can go on using it.
constexpr int kRiseCall = 1;
constexpr float kSwitchPulseSeconds = 0.15f;
constexpr float kCupPulseSeconds = 0.3f;
}  // namespace

// ---- the plate into the freezer

void P011002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    callAfter(kRiseDelay, ENG_CALLFUNC(P011002::onMoveInPlate), kRiseCall);
}

void P011002::onExit() {
    PBase::onExit();
    unschedule(ENG_SCHEDULE(P011002::onTipsSchedule));
}

eng::Point P011002::plateBottomPoint() const {
    const HXSprite* plate = layoutSprite("plate");
    eng::Point world = plate->getParent()->convertToWorldSpace(plate->getSavedPosition());
    // The saved place gives x, the picture gives the height: 200 high at a saved scale of 0.8
    // gives y = 80, which puts the lower edge of a plate anchored at its middle on world y 0. The
    // saved scale is used because the plate is still shrunk when onMoveOutFreezer asks.
    world.y = plate->getContentSize().height * plate->getSavedScaleY() / 2;
    return world;
}

void P011002::onMoveInPlate() {
    HXSprite* plate = layoutSprite("plate");
    const eng::Point bottom = plateBottomPoint();
    plate->runAction(eng::Sequence::create({eng::MoveTo::create(kRiseSeconds, plate->getParent()->convertToNodeSpace(bottom)),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onMoveInPlateDone))}));
    HXSprite* holder = layoutSprite("plate_spine");
    // The puddings' holder has another node as its parent, so the same world point is converted
    // again for it. It jumps there at once, while the plate takes 0.5 s.
    holder->setPosition(holder->getParent()->convertToNodeSpace(bottom));
}

void P011002::onMoveInPlateDone() {
    // The clock is set before the tips are scheduled: m_tipsTime starts at 0, and the first tick
    // would measure the idle time from there.
    onUpdateTipsTimer();
    schedule(ENG_SCHEDULE(P011002::onTipsSchedule));
}

void P011002::onPlateTouchAble(eng::Node*, eng::Touch*) {
    if (m_plateStatus != kPlateStatusWaiting) return;
    onPlayCommon0002();
    m_plateStatus = kPlateStatusHeld;
    setTipsVisible(false);
    schedule(ENG_SCHEDULE(P011002::doCheckShedule));
}

void P011002::onPlateTouchEnded(eng::Node*, HXMoveEvent*) {
    // A plate that went into the freezer has left this touch behind.
    if (m_plateStatus != kPlateStatusHeld) return;
    m_plateStatus = kPlateStatusWaiting;
    onUpdateTipsTimer();
    unschedule(ENG_SCHEDULE(P011002::doCheckShedule));
}

bool P011002::doCheckPlateToFreezerDistance() const {
    const HXSprite* plate = layoutSprite("plate");
    const HXSprite* inside = layoutSprite("freezer_inside");
    // Measured between world positions, as the two nodes may have different parents. The limit
    // itself counts as near: 90 across and 120 up is exactly 150 and lets the plate in.
    return eng::worldPositionOf(plate).distance(eng::worldPositionOf(inside)) <= kNearFreezer;
}

void P011002::doCheckShedule(float) {
    if (!doCheckPlateToFreezerDistance()) return;
    // Ended first, so that the next tick does not start the way into the freezer a second time.
    unschedule(ENG_SCHEDULE(P011002::doCheckShedule));
    onUpdatePlateTier(layoutSprite("freezer"), 1.0f);
    onMoveToFreezer();
}

void P011002::onUpdatePlateTier(eng::Node* parent, float scale) {
    HXSprite* plate = layoutSprite("plate");
    if (!plate || !parent || plate->getParent() == parent) return;
    // The saved position is in the old parent's space, so it is taken to world space before the
    // move and into the new parent's after it. A saved world point of (400, 300) becomes (300,
    // 250) under an unscaled parent whose origin is at (100, 50). Without this the later moves to
    // the saved position would end elsewhere.
    const eng::Point savedWorld = plate->getParent()->convertToWorldSpace(plate->getSavedPosition());
    eng::moveIntoParentKeepingPlace(plate, parent, plate->getZOrder());
    plate->setScale(scale);
    plate->setSavedPosition(parent->convertToNodeSpace(savedWorld));
}

void P011002::onMoveToFreezer() {
    HXSprite* plate = layoutSprite("plate");
    // Dragging goes off before the glide, so that the finger and the action do not both set the
    // plate's position.
    plate->moveAble = false;
    plate->runAction(eng::Sequence::create({eng::Spawn::create({eng::MoveTo::create(kIntoFreezerSeconds, plate->getSavedPosition()),
                                                                eng::ScaleTo::create(kIntoFreezerSeconds, kFreezerScale)}),
                                            eng::DelayTime::create(kDoorDelay),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onMoveToFreezerDone))}));
    m_tipStatus = kTipsStatusButton;
    Common::sound.play("P011:0006");
}

void P011002::onMoveToFreezerDone() {
    onChangeDoorOnOff(false);
    // From here on the button takes a tap; one made during the glide or the wait for the door is
    // ignored by onSwitchClick.
    m_plateStatus = kPlateStatusInFreezer;
    doScaleSwitch();
}

void P011002::doScaleSwitch() {
    onUpdateTipsTimer();
    pulseTool(layoutSprite("buttom"), {1.1f, 1, 1.1f, 1}, kSwitchPulseSeconds);
    onPlayCommon0006();
}

void P011002::onChangeDoorOnOff(bool open) {
    layoutSprite("freezer_open")->setVisible(open);
    layoutSprite("freezer_close")->setVisible(!open);
}

// ---- freezing

void P011002::onSwitchClick(eng::Node*, eng::Touch*) {
    if (m_plateStatus != kPlateStatusInFreezer) return;
    layoutSprite("buttom")->noClickMoveEffect();
    // Leaving the in-freezer status makes a second tap on the button do nothing, so the pointer
    // and the frost are started once.
    m_plateStatus = kPlateStatusFreezing;
    m_tipStatus = kTipsStatusNone;
    onRunSwitch();
}

void P011002::onRunSwitch() {
    layoutSprite("buttom")->loadSpriteTextureAddSuffix("_off", nullptr, false);
    onRunSwitchDone();
}

void P011002::onRunSwitchDone() {
    onRunPointer();
    onRunFrost();
    Common::sound.play("P011:0007");
}

void P011002::onRunPointer() {
    // The pointer's sequence is the clock of the freezing: 5 s of turning to angle 0, the door
    // opens, and 0.5 s later the plate starts out. The frost fades in over the same 5 s and is
    // full as the door opens.
    layoutSprite("timebutton")->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kFreezeSeconds, 0), eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onRunPointerDone)),
         eng::DelayTime::create(kOpenDelay), eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onMoveOutFreezer))}));
}

void P011002::onRunFrost() { layoutSprite("frost02")->runAction(eng::FadeIn::create(kFreezeSeconds)); }

void P011002::onRunPointerDone() {
    onChangeDoorOnOff(true);
    Common::sound.stop("P011:0007");
    Common::sound.play("P011:0008");
}

void P011002::onMoveOutFreezer() {
    HXSprite* plate = layoutSprite("plate");
    plate->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kOutSeconds, plate->getParent()->convertToNodeSpace(plateBottomPoint())),
                             eng::ScaleTo::create(kOutSeconds, 1.0f)}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onMoveOutFreezerDone))}));
}

void P011002::onMoveOutFreezerDone() {
    // The plate goes back to the layout's layer before the freezer leaves; still a child of the
    // freezer, it would be carried off the screen with it.
    onUpdatePlateTier(jsonLayer.get(), 1.0f);
    m_plateStatus = kPlateStatusOut;
    onChangeDoorOnOff(false);
    onFreezerMoveOut();
    onMoveInScreenMiddle();
}

void P011002::onFreezerMoveOut() {
    HXSprite* freezer = layoutSprite("freezer");
    eng::Point world = eng::worldPositionOf(freezer);
    // A freezer 400 wide goes to world x -400, so with its anchor in the middle its right edge
    // ends at -200, out of sight on the left.
    world.x = -freezer->getContentScaleSize().width;
    freezer->runAction(eng::MoveTo::create(kOutSeconds, freezer->getParent()->convertToNodeSpace(world)));
}

void P011002::onMoveInScreenMiddle() {
    HXSprite* plate = layoutSprite("plate");
    HXSprite* holder = layoutSprite("plate_spine");
    const eng::Point middle = plate->getParent()->convertToWorldSpace(plate->getSavedPosition());
    // Holder and plate take the same time to the same world point, so the puddings' skeletons
    // arrive together with the cups.
    holder->runAction(eng::MoveTo::create(kOutSeconds, holder->getParent()->convertToNodeSpace(middle)));
    plate->runAction(eng::Sequence::create({eng::MoveTo::create(kOutSeconds, plate->getSavedPosition()),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P011002::onMoveInScreenMiddleDone))}));
}

void P011002::onMoveInScreenMiddleDone() {
    m_plateStatus = kPlateStatusMiddle;
    m_tipStatus = kTipsStatusCup;
    doScalePlate();
}

void P011002::doScalePlate() {
    onUpdateTipsTimer();
    // The first cup by tag of those still to turn out.
    HXLayer* first = nullptr;
    for (const Pudding& pudding : m_puddings) {
        HXLayer* cup = pudding.cup.get();
        // Cups that are gone or turned out are passed over: of tags 3, 1 and 2 with 1 turned out,
        // 2 is taken. The list need not be sorted by tag.
        if (cup && !pudding.turnedOut && (!first || cup->getTag() < first->getTag())) first = cup;
    }
    if (!first) return;
    const float scale = first->getScaleX();
    first->stopActionByTag(kPulseActionTag);
    eng::Action* pulse = eng::Sequence::create(
        {eng::ScaleTo::create(kCupPulseSeconds, 1.0f), eng::ScaleTo::create(kCupPulseSeconds, scale)});
    pulse->setTag(kPulseActionTag);
    first->runAction(pulse);
    onPlayCommon0006();
}

// ---- the turning out

void P011002::onPlateChildClick(eng::Node* node, eng::Touch*) {
    Pudding* pudding = findPudding(node);
    if (m_plateStatus != kPlateStatusMiddle || !pudding || pudding->turnedOut) return;
    HXSkeletonAnimation* skeleton = pudding->skeleton.get();
    if (!skeleton) return;
    // Marked before the animation starts, which shuts out a second tap and lets onSkeletonComplate
    // accept this skeleton's events.
    pudding->turnedOut = true;
    onUpdateTipsTimer();
    node->setVisible(false);
    HXSprite* holder = layoutSprite("plate_spine");
    holder->reorderChild(skeleton, kTurningZOrder);
    skeleton->playAnimation(pudding->turnOut, false, 0);
    holder->setVisible(true);
    Common::sound.play("P011:0009");
}

void P011002::onSkeletonComplate(HXSkeletonAnimation* skeleton, int track) {
    const Pudding* pudding = findPudding(skeleton);
    // Track 0 ending means turned out and starts the settling on track 1; track 1 ending means
    // settled. The tag then marks the skeleton as done, so a later event of it cannot finish the
    // game again.
    if (!pudding || !pudding->turnedOut || skeleton->getTag() == kSettledTag) return;
    if (track == 0) {
        skeleton->playAnimation(pudding->settle, false, 1);
        skeleton->getParent()->reorderChild(skeleton, 0);
    } else if (track == 1) {
        skeleton->setTag(kSettledTag);
        if (isAllPourPudding()) onFinishedGame();
    }
}

bool P011002::isAllPourPudding() const {
    for (const Pudding& pudding : m_puddings) {
        const HXSkeletonAnimation* skeleton = pudding.skeleton.get();
        // A pudding whose skeleton is gone does not hold up the end. With three puddings, two
        // settled and one still on track 0 or 1 gives false.
        if (skeleton && skeleton->getTag() != kSettledTag) return false;
    }
    return true;
}

void P011002::onFinishedGame() {
    Common::sound.play("Common:0045");
    setCompleted(nullptr);
}

// ---- tips

void P011002::setTipsVisible(bool visible) {
    if (HXSprite* finger = m_finger.get()) {
        finger->stopAllActions();
        finger->setVisible(visible);
    }
}

void P011002::onUpdateTipsTimer() { m_tipsTime = HXUtils::millisecond(); }

void P011002::onMoveOneTips(const eng::Node* from, const eng::Node* to) {
    HXSprite* finger = m_finger.get();
    if (!finger || !from || !to || !jsonLayer) return;
    showFingerTips(finger, jsonLayer->convertToNodeSpace(eng::worldPositionOf(from)),
                   jsonLayer->convertToNodeSpace(eng::worldPositionOf(to)), 1, kFingerSpeed);
}

void P011002::onTipsSchedule(float) {
    if (HXUtils::millisecond() - m_tipsTime < kTipIdleMs) return;
    // Restarted before the tip runs, so tips keep 5 s apart: after a step at 10000 ms a tick at
    // 14999 does nothing, one at 15000 runs the tip, and the next is due at 20000.
    onUpdateTipsTimer();
    switch (m_tipStatus) {
        case kTipsStatusPlate: onMoveOneTips(layoutSprite("plate"), layoutSprite("freezer")); break;
        case kTipsStatusButton: doScaleSwitch(); break;
        case kTipsStatusCup: doScalePlate(); break;
        case kTipsStatusNone: break;
    }
}
