// The waffle iron: set-up with the layout's checks, the switch and the
// fire, the choice of the iron, the tips and the cover (see P009_002.h; the
// pouring, baking and turning over are in P009_002Baking.cpp). Stands on
// the scene base, the touch cover, the batter stage's nearness test and the
// keyed sound controller.
#include "activities/activities2/p009/P009_002.h"

#include <array>

#include "activities/activities2/p009/P009_001.h"
#include "activities/activities2/p009/P009_003.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/progress/ProgressTimer.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P009_002";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr const char* kFireData = "game/skeleton/fire/fire";
constexpr int kFingerZOrder = 1000;
constexpr int kPlateZOrder = 10;
// Added to the iron's own z order while it is held, so an iron at 3 is dragged at 13 and passes
// over its neighbours.
constexpr int kHeldRise = 10;
constexpr float kHeldScale = 1.1f;
constexpr float kPickUpSeconds = 0.05f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseStepSeconds = 0.25f;

// Ordered by iron number, the first row for iron 1. The digits in the animation names run the
// other way: iron 1 closes with aniClose03, iron 3 with aniClose01.
const std::array<P009_002::Iron, P009_002::kIronCount> kIrons = {{
    {"aniClose03", "aniOverturn03", 2},
    {"aniClose02", "aniOverturn02", 1},
    {"aniClose01", "aniOverturn01", 3},
}};

}  // namespace

eng::Scene* P009_002::scene() { return sceneWithLayer<P009_002>(); }

const P009_002::Iron& P009_002::ironOf(int number) {
    // Numbers count from 1, the array from 0. Anything outside 1 to kIronCount, such as 0 before a
    // choice, gets the row of iron 1 and never reads beyond the array.
    return kIrons[static_cast<size_t>(number >= 1 && number <= kIronCount ? number - 1 : 0)];
}

std::string P009_002::ironName(int number) { return HXUtils::stringAddInt("comal", number, 3); }

// Joins the spot's number and the iron's number into one name, so each iron has its own set of
// spot pictures in the layout.
std::string P009_002::spotName(int spot, int iron) {
    return HXUtils::stringAddInt("Image", spot, 2) + HXUtils::stringAddInt("_", iron, 3);
}

P009_002::P009_002() = default;

P009_002::~P009_002() = default;

HXSprite* P009_002::closedIron(int number) const {
    // The map's key is the open iron's sprite, which the layout finds by name. The result is null
    // when that iron's closed picture could not be made.
    const auto found = closedIronMap.find(layoutSprite(ironName(number) + "_a"));
    return found == closedIronMap.end() ? nullptr : found->second.get();
}

// ---- set-up

bool P009_002::init() {
    if (!PBase::init()) return false;
    // The layout is checked before anything uses it, because initDisplay and initItemEvents take
    // the named sprites without testing for null.
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    initDisplay();
    // Needs the closed irons that initDisplay has made, so the order of the two matters.
    initItemEvents();
    // Every iron bakes closed.
    return closedIronMap.size() == kIronCount;
}

bool P009_002::checkLayout() const {
    bool ok = true;
    for (const char* name : {"onOff", "plateLong", "cooker", "potT", "bar001", "bartxt"}) {
        // The lookup stands before "&& ok", so it runs for every name even after one has failed.
        // The other way round, the first missing name would end the search.
        ok = layoutSprite(name) != nullptr && ok;
    }
    ok = layoutLayer("pot") != nullptr && ok;
    ok = layoutLayer("bar") != nullptr && ok;
    for (int iron = 1; iron <= kIronCount; ++iron) {
        ok = layoutSprite(ironName(iron)) != nullptr && ok;
        ok = layoutSprite(ironName(iron) + "_a") != nullptr && ok;
        // Each iron is checked with all its spots, since initDisplay hides every one of them
        // unconditionally.
        for (int spot = 1; spot <= kSpotCount; ++spot) ok = layoutSprite(spotName(spot, iron)) != nullptr && ok;
    }
    return ok;
}

void P009_002::initDisplay() {
    HXLayer* bar = layoutLayer("bar");
    bar->setVisible(false);
    HXSprite* filling = layoutSprite("bar001");
    // Holds the sprite while it has no parent: removing it from the bar could otherwise free it
    // before the timer has taken it over.
    const eng::RefPtr<HXSprite> kept(filling);
    // Read while the sprite is still in its place, so that the timer can stand exactly there.
    const eng::Point at = filling->getPosition();
    filling->removeFromParentAndCleanup(true);
    if (eng::ProgressTimer* timer = eng::ProgressTimer::create(filling)) {
        timer->setType(eng::ProgressTimer::Type::Bar);
        timer->setPercentage(0);
        // With the midpoint at the left edge and change along x only, the bar fills from left to
        // right: 25 percent shows the left quarter at full height.
        timer->setMidpoint({0, 1});
        timer->setBarChangeRate({1, 0});
        timer->setAnchorPoint({0.5f, 0.5f});
        timer->setPosition(at);
        timer->setVisible(false);
        // Order 2 puts the filling below the caption, which is raised to 3 in the same bar just
        // after.
        bar->addChild(timer, 2);
        progressBar = timer;
    }
    HXSprite* caption = layoutSprite("bartxt");
    caption->getParent()->reorderChild(caption, 3);

    // Each iron on the plate keeps its home and scale as a tool (initItemEvents).
    for (int iron = 1; iron <= kIronCount; ++iron) {
        HXSprite* open = layoutSprite(ironName(iron) + "_a");
        open->setVisible(false);
        for (int spot = 1; spot <= kSpotCount; ++spot) layoutSprite(spotName(spot, iron))->setVisible(false);
        const std::string picture = "game/03_minigame/P009/" + ironName(iron) + "_c.png";
        HXSprite* closed = HXSprite::create(picture);
        if (!closed) {
            eng::logPrint(eng::LogPriority::Error, kTag, "no closed iron %s", picture.c_str());
            // Goes on with the next iron, so every missing picture is logged. The map then stays
            // short, and init fails on its size.
            continue;
        }
        closed->setVisible(false);
        // Same place, same parent and same z order as the open iron, so the one can be swapped for
        // the other without a jump.
        closed->setPosition(open->getPosition());
        open->getParent()->addChild(closed, open->getZOrder());
        closedIronMap[open] = closed;
    }

    // The finger only shows tips, so the stage works without it; the tips that need it test for
    // null.
    if (HXSprite* tip = HXSprite::create(kFingerImage)) {
        tip->setVisible(false);
        addChild(tip, kFingerZOrder);
        finger = tip;
    }
}

void P009_002::initItemEvents() {
    // The switch is clicked and never dragged. onSwitchClick disables it after its one use.
    setUpTool(layoutSprite("onOff"), {.click = HX_TOUCH_HANDLER(P009_002::onSwitchClick), .movable = false});
    for (int iron = 1; iron <= kIronCount; ++iron) {
        setUpTool(layoutSprite(ironName(iron)), {.touchAble = HX_TOUCH_HANDLER(P009_002::onComalTouchAble),
                                                 .willMoveTo = HX_MOVE_CHECK(P009_002::onComalTouchMoved),
                                                 .touchEnded = HX_MOVE_HANDLER(P009_002::onComalTouchEnded)});
        if (HXSprite* closed = closedIron(iron)) {
            setUpTool(closed, {.touchAble = HX_TOUCH_HANDLER(P009_002::onCookingComalClick), .movable = false});
            closed->clickAble = true;
            closed->noClickMoveEffect();
            // The closed irons are set up here but take no touch until they are enabled later.
            closed->setEnabled(false, true);
        }
    }
    HXLayer* jug = layoutLayer("pot");
    setUpTool(jug, {.touchAble = HX_TOUCH_HANDLER(P009_002::onPotTouchAble),
                    .willMoveTo = HX_MOVE_CHECK(P009_002::onPotTouchMoved),
                    .touchEnded = HX_MOVE_HANDLER(P009_002::onPotTouchEnded)});
    // The jug stays locked until an iron stands on the stove; onComalSelectionFinish enables it.
    jug->setEnabled(false, true);
}

void P009_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Started only after the transition, so the first tip does not begin while the scene is still
    // coming in.
    onStartGame();
}

void P009_002::onStartGame() {
    // The phase decides which tip is shown and hidden and which touches count: 1 is the switch, 2
    // the choice of the iron, 3 the jug. It has to be set before showTips.
    phase = 1;
    showTips();
}

// ---- the switch and the fire

void P009_002::onSwitchClick(eng::Node* node, eng::Touch*) {
    // Outside phase 1 a click has no effect, so the fire cannot be lit twice.
    if (phase != 1) return;
    // Has to come before the turn below: in this phase hideTips stops all of the switch's actions
    // and would stop the turn too.
    hideTips();
    disableTool(node);
    node->runAction(eng::Sequence::create({eng::RotateBy::create(kSwitchSeconds, kSwitchTurn),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_002::onPlayFireAnim))}));
    Common::sound.play("Common:0033");
}

void P009_002::onPlayFireAnim(eng::Node*) {
    HXSkeletonAnimation* fire = fireSkeleton.get();
    HXSprite* first = layoutSprite(ironName(1) + "_a");
    if (!fire && (fire = makeSkeleton(kFireData, nullptr))) {
        // One below the first open iron in the same parent, so the flames are drawn behind it.
        first->getParent()->addChild(fire, first->getZOrder() - 1);
        fireSkeleton = fire;
    }
    if (fire) {
        // The stove and the fire may have different parents, so the place is converted through
        // world coordinates.
        fire->setPosition(fire->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("cooker"))));
        fire->setVisible(true);
        // The first animation plays once; the second is queued behind it without delay and loops
        // from then on.
        fire->playAnimation("aniFire01", false, 0);
        fire->addAnimation("aniFire02", true, 0, 0);
    }
    Common::sound.play("Common:0034");
    Common::sound.play("P009:0011", 0, 0, true);
    // Called whether or not there is a fire skeleton, so a missing picture of the flames does not
    // hold up the stage.
    onSwitchFinish();
}

void P009_002::onSwitchFinish() {
    phase = 2;
    moveInComalPlate();
    showTips();
}

void P009_002::moveInComalPlate() {
    HXSprite* plate = layoutSprite("plateLong");
    plate->getParent()->reorderChild(plate, kPlateZOrder);
    // The plate's place before it rises is saved, because onComalSelectionFinish sends it back
    // there. Saving after the move would leave it standing.
    plate->saveCurrentPosition();
    // The plate rises by its own height on screen: one that is 180 high moves up by 180.
    plate->runAction(eng::MoveBy::create(kPlateSeconds, {0, plate->getContentRectInWorld().size.height}));
}

// ---- choosing the iron

void P009_002::onComalTouchAble(eng::Node* node, eng::Touch*) {
    auto* iron = dynamic_cast<HXSprite*>(node);
    if (!iron) return;
    // Comes first because the tips pulse the irons' scale, which would work against the pick-up
    // below.
    hideTips();
    iron->saveCurrentPosition();
    iron->saveCurrentZOrder();
    // The z order is saved just before, so restoreItemZOrder can undo this rise exactly.
    iron->getParent()->reorderChild(iron, iron->getZOrder() + kHeldRise);
    // Reckoned from the saved scale and not from the current one, as the tip may have been stopped
    // in the middle of a pulse. A saved scale of 0.5 always leads to 0.55.
    iron->runAction(eng::ScaleTo::create(kPickUpSeconds, iron->getSavedScaleX() * kHeldScale,
                                         iron->getSavedScaleY() * kHeldScale));
    // From here the cover is up, and both ways out of onComalTouchEnded take it away again.
    disableTouchInGame(iron);
    Common::sound.play("Common:0002");
}

bool P009_002::onComalTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    return false;
}

void P009_002::onComalTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* iron = dynamic_cast<HXSprite*>(node);
    if (!iron) return;
    // The test takes a point three quarters up the iron, in its middle, against the centre of the
    // stove. It counts only while an iron is being chosen.
    if (phase == 2 && P009_001::isSpriteNearEnough(iron, layoutSprite("cooker"), {0.5f, 0.75f}, {0.5f, 0.5f})) {
        ironNumber = getToolIndex(iron);
        onComalSelectionFinish();
        enableTouchInGame(iron);
        return;
    }
    // A very short touch can end while the pick-up is still growing the iron; left running, it
    // would fight with the scaling back.
    iron->stopAllActions();
    // Moving and shrinking run side by side and take equally long, so the iron arrives at its
    // saved size.
    iron->runAction(eng::Spawn::create({eng::MoveTo::create(kIronReturnSeconds, iron->getSavedPosition()),
                                        eng::ScaleTo::create(kIronReturnSeconds, iron->getSavedScaleX(),
                                                             iron->getSavedScaleY())}));
    restoreItemZOrder(iron);
    enableTouchInGame(iron);
    Common::sound.play("Common:0003");
}

void P009_002::onComalSelectionFinish() {
    Common::sound.play("P009:0002");
    // One iron is chosen for good, so all of them are locked, the chosen one included.
    for (int iron = 1; iron <= kIronCount; ++iron) disableTool(layoutSprite(ironName(iron)));
    // The dragged iron is not moved onto the stove: it is hidden, and the open iron prepared there
    // by the layout shows instead. ironNumber must be set before this, as it names both.
    layoutSprite(ironName(ironNumber))->setVisible(false);
    chosenOpenIron()->setVisible(true);
    HXSprite* plate = layoutSprite("plateLong");
    plate->runAction(eng::MoveTo::create(kPlateSeconds, plate->getSavedPosition()));
    enableTool(layoutLayer("pot"));
    // The phase changes before showTips, which then points from the jug to the stove.
    phase = 3;
    showTips();
}

void P009_002::restoreItemZOrder(eng::Node* node) {
    // A node that is no toolkit item has no saved z order and is left alone.
    if (HXBase* item = HXBase::convertToHXBase(node)) item->restoreSavedZOrder();
}

// ---- tips and the cover

void P009_002::showTips() {
    // Each phase has its own tip, and hideTips looks at the same phase to take it away. So tips
    // have to be hidden before the phase changes, not after.
    switch (phase) {
        case 1: {
            HXSprite* button = layoutSprite("onOff");
            const eng::Size scale(button->getSavedScaleX(), button->getSavedScaleY());
            // This pulse has no tag; hideTips ends it by stopping all of the switch's actions and
            // then restores the scale.
            button->runAction(eng::RepeatForever::create(
                scalePulse(scale.width, scale.height, {kPulseScale, 1}, kPulseStepSeconds)));
            break;
        }
        case 2: {
            // The irons pulse one after the other, with a pause after each, over and over. This
            // endless sequence runs on the stage and only starts the pulses, which run on the
            // irons themselves, so stopping the tip means stopping both.
            eng::Action* irons = eng::RepeatForever::create(eng::Sequence::create(
                {eng::CallFunc::create(this, ENG_CALLFUNC(P009_002::onPulseIron1)), eng::DelayTime::create(kIronTipPause),
                 eng::CallFunc::create(this, ENG_CALLFUNC(P009_002::onPulseIron2)), eng::DelayTime::create(kIronTipPause),
                 eng::CallFunc::create(this, ENG_CALLFUNC(P009_002::onPulseIron3)),
                 eng::DelayTime::create(kIronTipPause)}));
            irons->setTag(kTipActionTag);
            runAction(irons);
            break;
        }
        case 3: {
            HXSprite* tip = finger.get();
            if (!tip) break;
            // Both middles are taken in world coordinates and converted to the finger's parent,
            // since the spout, the stove and the finger lie under different nodes.
            const eng::Rect spout = layoutSprite("potT")->getContentRectInWorld();
            const eng::Rect stove = layoutSprite("cooker")->getContentRectInWorld();
            showFingerTips(tip, tip->getParent()->convertToNodeSpace({spout.getMidX(), spout.getMidY()}),
                           tip->getParent()->convertToNodeSpace({stove.getMidX(), stove.getMidY()}), 0, 300);
            break;
        }
        case 4:
        case 5:
            if (HXSprite* tip = finger.get()) {
                // Drops a tip that is still waiting or already moving, so that calling showTips
                // again restarts the delay and does not add a second sequence.
                tip->stopAllActions();
                tip->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(kTappingTipDelay),
                     eng::CallFunc::create(this, ENG_CALLFUNC(P009_002::showComalTappingTip))}));
            }
            break;
        default:
            break;
    }
}

// CallFunc passes no argument, so each iron needs a method of its own for the sequence in
// showTips.
void P009_002::onPulseIron1() { showComalSelectionTip(layoutSprite(ironName(1))); }
void P009_002::onPulseIron2() { showComalSelectionTip(layoutSprite(ironName(2))); }
void P009_002::onPulseIron3() { showComalSelectionTip(layoutSprite(ironName(3))); }

void P009_002::showComalSelectionTip(eng::Node* iron) {
    const HXBase* saved = HXBase::convertToHXBase(iron);
    if (!saved) return;
    eng::Action* pulse = scalePulse(saved->getSavedScaleX(), saved->getSavedScaleY(),
                                    {kPulseScale, 1, kPulseScale, 1}, kPulseStepSeconds);
    // The tag lets hideTips stop this pulse and nothing else on the iron.
    pulse->setTag(kTipActionTag);
    iron->runAction(pulse);
}

void P009_002::showComalTappingTip() {
    HXSprite* tip = finger.get();
    HXSprite* iron = chosenClosedIron();
    // Called after a delay; without the finger or the closed iron there is nothing to point at.
    if (!tip || !iron) return;
    const eng::Size size = iron->getContentSize();
    // The point is the middle of the iron, three quarters up, in the iron's own coordinates: for
    // 200 by 160 that is (100, 120). It then goes through world coordinates to the finger's
    // parent.
    const eng::Point at =
        tip->getParent()->convertToNodeSpace(iron->convertToWorldSpace({0.5f * size.width, 0.75f * size.height}));
    tip->setPosition(at);
    tip->setVisible(true);
    // Place puts the finger back 40 left of the point at the start of each round; without it every
    // round would begin 150 further right. One round ends 110 right of the point and takes about
    // 1.5 s.
    tip->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::Place::create(at - eng::Point(40, 0)), eng::FadeIn::create(0.01f),
                               eng::MoveBy::create(1, {150, 0}), eng::FadeOut::create(0.5f)})));
}

void P009_002::hideTips() {
    switch (phase) {
        case 1: {
            HXSprite* button = layoutSprite("onOff");
            button->stopAllActions();
            // Stopping the pulse leaves the switch at whatever size it had, so its saved scale is
            // put back.
            button->restoreSavedScale(0);
            break;
        }
        case 2:
            // Without this the sequence on the stage would start new pulses on the irons after
            // they had been stopped.
            stopActionByTag(kTipActionTag);
            // Stopped by tag, so an iron's other actions, such as its way back to the plate, go
            // on.
            for (int iron = 1; iron <= kIronCount; ++iron) layoutSprite(ironName(iron))->stopActionByTag(kTipActionTag);
            break;
        case 3:
        case 5:
            hideFingerTips(finger.get());
            break;
        default:
            break;
    }
}

// The node is not used: the cover goes over the whole stage whichever item was touched, and
// enableTouchInGame takes it away for all of them.
void P009_002::disableTouchInGame(eng::Node*) { cover.show(this); }

void P009_002::enableTouchInGame(eng::Node*) { cover.hide(); }
