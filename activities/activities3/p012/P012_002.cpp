// The tea activity's teapot stage (see P012_002.h). Stands on the scene
// base (layout, tools, finger hints, stage end), the keyed sound controller
// and the game state, where the chosen teapot is handed to P012_003.
#include "activities/activities3/p012/P012_002.h"

#include "activities/activities3/p012/P012_003.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "shell/state/GameManager.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P012_002";
constexpr const char* kLayout = "game/json/p012_001.json";
constexpr const char* kFinger = "game/03_minigame/01_common/finger.png";
constexpr const char* kTeaJson = "game/skeleton/P012/tea.json";
constexpr const char* kTeaAtlas = "game/skeleton/P012/tea.atlas";
constexpr int kMoveInCall = 1;
constexpr int kToolsArriveCall = 2;
constexpr int kNextSceneCall = 3;
const eng::Point kTeapotFingerRise(0, 180);
const eng::Point kFunnelFingerAt(100, 100);
const eng::Point kFunnelFingerMove(350, -230);
const eng::Point kPotFingerAt(145, 140);
const eng::Point kPotFingerMove(-280, -100);
constexpr float kTurnBackSeconds = 0.3f;
constexpr float kLeaveSeconds = 0.45f;
constexpr float kBeforeNextScene = 0.5f;

// The centre of a node's own rectangle, in its parent's space.
eng::Point centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->getPosition() + eng::Point(size.width / 2, size.height / 2);
}

// The point of `from`'s space in the space of `to`.
eng::Point between(const eng::Node* from, const eng::Node* to, const eng::Point& point) {
    // The point has to be in from's own space, so a node's position goes in with that node's
    // parent, as for the plate test in onTeaPotTouchEnded.
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

}  // namespace

// Indexed by teapot number, which counts from 1, so entry 0 is a filler. Entries 1 to kTeapotCount
// shift the lid's shadow from the lid's resting position; the next kTeapotCount are the funnel's
// seat in the teapot's own space. With 5 teapots, number 3 uses entry 3, (-3, -33), and entry 8,
// (7, 115).
const eng::Point P012_002::s_teapotOffsets[2 * kTeapotCount + 1] = {
    {0, 0},
    {-3, -10}, {-3, -10}, {-3, -33}, {-3, -35}, {-3, -10},
    {7, 130},  {5, 130},  {7, 115},  {5, 110},  {3, 130},
};

eng::Scene* P012_002::scene() { return sceneWithLayer<P012_002>(); }

std::string P012_002::teapotName(int number) { return HXUtils::stringAddInt("teapot", number, 3); }

bool P012_002::init() {
    if (!PBase::init()) return false;
    HXUtils::randomize();
    initSceneWithJson(kLayout);
    if (!jsonLayer) return false;
    // Each look-up logs a name missing or of another kind.
    bool complete = true;
    for (int number = 1; number <= kTeapotCount; ++number) {
        complete = layoutLayer(teapotName(number)) && complete;
        complete = layoutSprite(teapotName(number) + "_lid") && complete;
    }
    for (const char* name : {"teapotpos", "funnel", "pot"}) complete = layoutLayer(name) && complete;
    for (const char* name : {"plate", "plateLong", "lidpos", "lidpos_shadown", "tea"})
        complete = layoutSprite(name) && complete;
    if (!complete) return false;
    initEvent();
    return true;
}

void P012_002::initEvent() {
    for (int number = 1; number <= kTeapotCount; ++number) setToolEvent(teapot(number), number);
    setToolEvent(layoutLayer("funnel"), kFunnelTag);
    setToolEvent(layoutLayer("pot"), kPotTag);
}

void P012_002::setToolEvent(eng::Node* node, int tag) {
    // A teapot's tag is its number, so this holds only while kFunnelTag and kPotTag lie above
    // kTeapotCount.
    const bool isTeapot = tag <= kTeapotCount;
    // The funnel and the pot follow drags only once they have slid in
    // beside the chosen teapot (onSelectTeaPotEnded, onFunnelMoveEnded).
    const bool set = isTeapot ? setUpTool(node, {.touchAble = HX_TOUCH_HANDLER(P012_002::onTeaPotTouchAble),
                                                 .touchEnded = HX_MOVE_HANDLER(P012_002::onTeaPotTouchEnded)})
                              : setUpTool(node, {.touchAble = HX_TOUCH_HANDLER(P012_002::onToolTouchAble),
                                                 .moving = HX_MOVE_HANDLER(P012_002::onToolMoving),
                                                 .touchEnded = HX_MOVE_HANDLER(P012_002::onToolTouchEnded),
                                                 .movable = false});
    if (!set) return;
    node->setTag(tag);
    if (!isTeapot) {
        // Touches come through while the tool cannot move yet (the pot
        // before the funnel sits), so it is raised and its hint cleared.
        HXBase* tool = HXBase::convertToHXBase(node);
        tool->clickAble = true;
        tool->noClickMoveEffect();
        // No user tag is set for the funnel and the pot: their handlers refuse only kUsedTag,
        // which onToolMoving sets.
        return;
    }
    HXBase::convertToHXBase(node)->setUserTag(kUsableTag);
    if (HXSprite* lid = layoutSprite(teapotName(tag) + "_lid")) lid->setUserTag(kUsableTag);
}

HXLayer* P012_002::teapot(int number) const { return layoutLayer(teapotName(number)); }

HXLayer* P012_002::chosenTeapot() const { return selectedTeapotNumber > 0 ? teapot(selectedTeapotNumber) : nullptr; }

void P012_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    callAfter(kMoveInDelay, ENG_CALLFUNC(P012_002::onPlayToolMoveInAni), kMoveInCall);
}

void P012_002::gotoNextGameScene() { showNextStage(P012_003::scene(), kNextStageFade); }

// ---- fingers

HXSprite* P012_002::startFinger(eng::WeakRef<HXSprite>& finger, eng::Node* parent, const eng::Point& at, int zOrder,
                                const eng::Point& offset) {
    // The old finger goes first, so each reference has at most one finger on screen, and a
    // repeated tip starts its slide from the beginning.
    removeFinger(finger);
    HXSprite* made = parent ? HXSprite::create(kFinger) : nullptr;
    if (!made) return nullptr;
    made->setPosition(at);
    made->saveCurrentPosition();
    parent->addChild(made, zOrder);
    showFingerTips(made, at, at + offset, 0, kTipSpeed);
    finger = made;
    return made;
}

void P012_002::removeFinger(eng::WeakRef<HXSprite>& finger) {
    if (HXSprite* old = finger.get()) old->removeFromParentAndCleanup(true);
    finger = nullptr;
}

// ---- choosing a teapot

void P012_002::onPlayToolMoveInAni() {
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("platemovein", false);
    // A single tip, not a repeating one: it is scheduled again whenever a teapot flies home, and a
    // touch cancels it.
    scheduleOnce(ENG_SCHEDULE(P012_002::onMoveTeaPotTipsTimer), kTeapotTipDelay);
}

void P012_002::onMoveTeaPotTipsTimer(float) {
    HXSprite* plate = layoutSprite("plateLong");
    if (selectedTeapotNumber > 0 || !plate) return;
    const eng::Size size = plate->getContentSize();
    // The finger hangs on the plate itself, so it starts 30 right of the plate's middle and rises
    // by 180 in the plate's own space.
    startFinger(teapotFinger, plate, {size.width / 2 + 30, size.height / 2}, kTeapotFingerZOrder, kTeapotFingerRise);
}

void P012_002::onTeaPotTouchAble(eng::Node* node, eng::Touch*) {
    if (selectedTeapotNumber > 0) return;
    node->getParent()->reorderChild(node, kHeldZOrder);
    // Taken again while it slides home: from where it is.
    node->stopActionByTag(kHomeActionTag);
    Common::sound.play("Common:0042");
    setToolShadowVisible(node, false, 0);
    removeFinger(teapotFinger);
    unschedule(ENG_SCHEDULE(P012_002::onMoveTeaPotTipsTimer));
}

// Decides a released teapot: off the plate it flies home and can be taken again; on it the choice
// is made and cannot be changed. What has to lie on the plate is the teapot's position, not its
// centre or the finger.
void P012_002::onTeaPotTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* released = HXBase::convertToHXBase(node);
    const HXSprite* plate = layoutSprite("plate");
    const eng::Node* place = layoutNode("teapotpos");
    if (selectedTeapotNumber > 0 || !released || !plate || !place || !node->getParent()) return;
    const eng::Size size = plate->getContentSize();
    if (!eng::Rect(0, 0, size.width, size.height).containsPoint(between(node->getParent(), plate, node->getPosition()))) {
        Common::sound.play("Common:0043");
        eng::Action* home = eng::MoveTo::create(kHomeSeconds, released->getSavedPosition());
        // The tag lets a new touch stop just this flight and leave the teapot's other actions
        // running.
        home->setTag(kHomeActionTag);
        node->runAction(home);
        released->restoreSavedZOrder();
        setToolShadowVisible(node, true, kHomeSeconds);
        scheduleOnce(ENG_SCHEDULE(P012_002::onMoveTeaPotTipsTimer), kTeapotTipDelay);
        return;
    }
    // The choice, for good: no teapot answers any more.
    selectedTeapotNumber = node->getTag();
    // The chosen one is retired too, so its flight to its place cannot be broken off by a touch.
    for (int number = 1; number <= kTeapotCount; ++number) retireTool(teapot(number));
    if (const char* key = jsonLayer->getSubKeyByNode(node)) selectedTeapotKey = key;
    GameManager::sharedGameManager()->m_teapotKey = selectedTeapotKey;
    node->stopActionByTag(kHomeActionTag);
    // Moved into the layout layer before the flight, since the target below is given in that
    // layer's space. It also frees the teapot from its old parent, whose later moves no longer
    // carry it along.
    eng::moveIntoParentKeepingPlace(node, jsonLayer.get(), kHeldZOrder);
    Common::sound.play("P012:0005");
    node->runAction(
        eng::Sequence::create({eng::MoveTo::create(kToPlaceSeconds, between(place->getParent(), jsonLayer.get(),
                                                                            place->getPosition())),
                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_002::onTeaPotMovePosEnded))}));
}

void P012_002::onTeaPotMovePosEnded(eng::Node* chosen) {
    // The pot slides in but stays fixed until onFunnelMoveEnded: the funnel has to sit in the
    // teapot before any tea is poured.
    if (HXLayer* pot = layoutLayer("pot")) pot->moveAble = false;
    Common::sound.play("Common:0011");
    for (const char* animation : {"platemoveout", "funnelmovein", "potmovein"}) jsonLayer->playAnimation(animation, false);
    callAfter(kToolsArriveSeconds, ENG_CALLFUNC(P012_002::onSelectTeaPotEnded), kToolsArriveCall);
    setToolShadowVisible(chosen, true, kTeapotShadowDelay);
    setToolShadowVisible("funnel", true, kToolShadowDelay);
    setToolShadowVisible("pot", true, kToolShadowDelay);
}

void P012_002::onSelectTeaPotEnded() {
    for (const char* name : {"funnel", "pot"}) {
        if (HXLayer* tool = layoutLayer(name)) tool->saveCurrentPosition();
    }
    if (HXLayer* funnel = layoutLayer("funnel")) funnel->moveAble = true;
    // From here the funnel and pot handlers act; before it they return at once, with no teapot in
    // place to work on.
    m_toolsReady = true;
    // Called by hand for a hint at once; repeats every kToolTipSeconds begin only when a tool is
    // put back.
    onFunnelTipsTimer(0);
}

// ---- the funnel and the pot

void P012_002::onFunnelTipsTimer(float) {
    const HXLayer* funnel = layoutLayer("funnel");
    if (!funnel || !funnel->getParent()) return;
    startFinger(funnelFinger, this, between(funnel->getParent(), this, funnel->getPosition() + kFunnelFingerAt),
                kFingerZOrder, kFunnelFingerMove);
}

void P012_002::onPotTipsTimer(float) {
    HXLayer* pot = layoutLayer("pot");
    if (!pot) return;
    startFinger(potFinger, pot->getParent(), pot->getPosition() + kPotFingerAt, kFingerZOrder, kPotFingerMove);
}

void P012_002::cleanFunnelTips() {
    removeFinger(funnelFinger);
    unschedule(ENG_SCHEDULE(P012_002::onFunnelTipsTimer));
}

void P012_002::restartToolTips(int tag) {
    if (tag == kFunnelTag) schedule(ENG_SCHEDULE(P012_002::onFunnelTipsTimer), kToolTipSeconds);
    else schedule(ENG_SCHEDULE(P012_002::onPotTipsTimer), kToolTipSeconds);
}

void P012_002::onToolTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* tool = HXBase::convertToHXBase(node);
    // Nothing to do before the teapot is there, and nothing with a tool used.
    if (!m_toolsReady || !tool || tool->getUserTag() == kUsedTag) return;
    node->getParent()->reorderChild(node, kHeldZOrder);
    setToolShadowVisible(node, false, 0);
    // Whichever tool is taken, both hints go; onToolTouchEnded brings one back if the tool is let
    // go unused.
    cleanFunnelTips();
    Common::sound.play("Common:0002");
    removeFinger(potFinger);
    unschedule(ENG_SCHEDULE(P012_002::onPotTipsTimer));
    if (node->getTag() != kFunnelTag) return;
    HXSprite* lid = layoutSprite(selectedTeapotKey + "_lid");
    const HXSprite* rest = layoutSprite("lidpos");
    // The lid goes off at the first touch of the funnel only; later touches find it marked used
    // and leave it at rest.
    if (!lid || !rest || lid->getUserTag() != kUsableTag || !lid->getParent()) return;
    lid->setUserTag(kUsedTag);
    lid->stopAllActions();
    // The resting place has a parent of its own, so it passes through world space into that of the
    // lid's parent, in which MoveTo works.
    lid->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kLidSeconds, lid->getParent()->convertToNodeSpace(eng::worldPositionOf(rest))),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_002::onCapPotMoveEnded))}));
}

void P012_002::onCapPotMoveEnded(eng::Node* lid) {
    HXSprite* shadow = layoutSprite("lidpos_shadown");
    HXLayer* chosen = chosenTeapot();
    if (!shadow || !chosen) return;
    // Keeps the shadow alive between leaving its old parent and joining the teapot.
    const eng::RefPtr<HXSprite> keep(shadow);
    shadow->removeFromParentAndCleanup(false);
    shadow->setVisible(true);
    // The lid's position is used as it is in the teapot's space, so the lid has to be a child of
    // the chosen teapot. For teapot 4 the shadow lies at the lid's position plus (-3, -35).
    shadow->setPosition(lid->getPosition() + s_teapotOffsets[selectedTeapotNumber]);
    chosen->addChild(shadow, kLidShadowZOrder);
}

// Brings the tool's world rectangle into the teapot's own space and tests it against the teapot's
// rectangle from (0, 0). Any overlap will do, so a tool is taken as soon as its edge reaches into
// the teapot.
bool P012_002::overlapsTeapot(eng::Node* node) const {
    HXLayer* chosen = chosenTeapot();
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!chosen || !tool) return false;
    const eng::Rect inTeapot = chosen->worldToNodeTransform().applyToRect(tool->getContentRectInWorld());
    const eng::Size size = chosen->getContentSize();
    return inTeapot.intersectsRect(eng::Rect(0, 0, size.width, size.height));
}

void P012_002::onToolMoving(eng::Node* node, HXMoveEvent*) {
    HXBase* tool = HXBase::convertToHXBase(node);
    HXLayer* chosen = chosenTeapot();
    if (!m_toolsReady || !tool || !chosen || !overlapsTeapot(node)) return;
    // Taken from the finger for good: the user tag makes onToolTouchEnded ignore the release, so
    // the tool does not fly home over the move started here.
    tool->moveAble = false;
    tool->setUserTag(kUsedTag);
    node->stopAllActions();
    if (node->getTag() == kFunnelTag) {
        cleanFunnelTips();
        // The second half of the offsets, in the teapot's space: for teapot 2 entry 5 + 2 = 7, (5,
        // 130), converted to the funnel's parent's space for MoveTo.
        const eng::Point place = between(chosen, node->getParent(), s_teapotOffsets[kTeapotCount + chosen->getTag()]);
        node->runAction(eng::Sequence::create({eng::MoveTo::create(kFunnelDropSeconds, place),
                                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_002::onFunnelMoveEnded))}));
        return;
    }
    // The pouring place is near the teapot's upper right corner: for a teapot of 300 x 200 it is
    // 210 right of and 305 above its position.
    const eng::Size size = chosen->getContentSize();
    const eng::Point place = between(chosen->getParent(), node->getParent(),
                                     chosen->getPosition() + eng::Point(size.width - 90, size.height + 105));
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kPotToPourSeconds, place),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_002::onPlayPotSkeletonAni))}));
}

void P012_002::onFunnelMoveEnded(eng::Node* funnel) {
    Common::sound.play("P012:0006");
    // As a child of the teapot the funnel goes wherever the teapot goes, without a jump as it
    // changes parents.
    if (HXLayer* chosen = chosenTeapot()) eng::moveIntoParentKeepingPlace(funnel, chosen, kInTeapotZOrder);
    if (HXLayer* pot = layoutLayer("pot")) pot->moveAble = true;
    schedule(ENG_SCHEDULE(P012_002::onPotTipsTimer), kToolTipSeconds);
}

void P012_002::onPlayPotSkeletonAni(eng::Node* pot) {
    Common::sound.play("P012:0007");
    // The pot is only hidden, as its position and size still place the pouring skeleton below.
    pot->setVisible(false);
    if (HXSprite* tea = layoutSprite("tea")) tea->runActionFadeIn(kTeaFadeSeconds, kTeaFadeDelay, true, 0, false);
    HXLayer* chosen = chosenTeapot();
    HXSkeletonAnimation* pouring =
        chosen ? HXSkeletonAnimation::createWithFile(kTeaJson, kTeaAtlas, 1.0f) : nullptr;
    if (!pouring) {
        // Without its skeleton the tea is poured all the same.
        eng::logPrint(eng::LogPriority::Error, kTag, "no pouring skeleton %s", kTeaJson);
        // Waits until the tea has fully faded in, the delay and the fade together, then goes on as
        // the skeleton's exit would.
        callAfter(kTeaFadeDelay + kTeaFadeSeconds, ENG_CALLFUNC(P012_002::gotoNextScene), kNextSceneCall);
        return;
    }
    pouring->setPosition(between(pot->getParent(), chosen, centreOf(pot)));
    pouring->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P012_002::onPlaySkeletonEnded));
    pouring->setUserData(pot);
    chosen->addChild(pouring, kInTeapotZOrder);
    pouring->playAnimation("aniPotwater", false, 0);
}

// Neither track nor animation name is checked, as this skeleton plays just the one pour.
void P012_002::onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int) {
    if (!skeleton) return;
    skeleton->stopAllActions();
    // The next stage is asked for 0.3 + 0.45 + 0.5 = 1.25 s after the pour, half a second after
    // the skeleton has left; only then is it hidden and removed.
    skeleton->runAction(eng::Sequence::create({
        eng::RotateTo::create(kTurnBackSeconds, 0),
        eng::EaseBackIn::create(
            eng::MoveTo::create(kLeaveSeconds, skeleton->getPosition() + eng::Point(kLeaveDistance, 0))),
        eng::DelayTime::create(kBeforeNextScene),
        eng::CallFunc::create(this, ENG_CALLFUNC(P012_002::gotoNextScene)),
        eng::Hide::create(),
        HXActionRemove::create(),
    }));
}

void P012_002::gotoNextScene() { gotoNext(kNextStageDelay); }

// Ends a drag in one of three ways: a used tool is left to its move to the teapot, one that could
// not move yet just gets its shadow and z order back, and one let go elsewhere flies home.
void P012_002::onToolTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!m_toolsReady || !tool || tool->getUserTag() == kUsedTag) return;
    if (!tool->moveAble) {
        // Touched before it could move (the pot before the funnel sits): it
        // lies where it was, as it was, and the hint of the tool to use next
        // comes back.
        setToolShadowVisible(node, true, 0);
        tool->restoreSavedZOrder();
        const HXLayer* funnel = layoutLayer("funnel");
        restartToolTips(funnel && funnel->getUserTag() != kUsedTag ? kFunnelTag : kPotTag);
        return;
    }
    tool->moveAble = false;
    // Place and angle go back together in the same time, so onToolMoveSavedPos finds the tool as
    // it was saved.
    node->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kHomeSeconds, tool->getSavedPosition()),
                             eng::RotateTo::create(kHomeSeconds, tool->getSavedRotate())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_002::onToolMoveSavedPos))}));
    setToolShadowVisible(node, true, kHomeSeconds);
    restartToolTips(node->getTag());
}

void P012_002::onToolMoveSavedPos(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) return;
    // Movable again only now, at home, and lowered to its old z order only after flying above the
    // others.
    tool->moveAble = true;
    tool->restoreSavedZOrder();
    Common::sound.play("Common:0003");
}
