// The coffee grinding stage (see P014_001.h). Stands on the scene base
// (layout, tools, finger hint, stage end), the coffee bar, the keyed sound
// controller and the scene manager, which builds this stage for the room's
// wish "P014" and its empty coffee pot.
#include "activities/activities3/p014/P014_001.h"

#include <algorithm>

#include "activities/activities3/p014/CoffeeBar.h"
#include "activities/activities3/p014/P014_002.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kLayout = "game/json/p014_001.json";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr const char* kMillJson = "game/skeleton/P014/coffeemill.json";
constexpr const char* kMillAtlas = "game/skeleton/P014/coffeemill.atlas";
constexpr const char* kBeans = "coffee";
constexpr const char* kFunnel = "funnel";
constexpr const char* kLid = "lid";
constexpr const char* kSwitch = "switch";
constexpr const char* kSwitchOn = "switch_on";
constexpr const char* kLightOff = "light_off";
constexpr const char* kCup = "cup";
constexpr const char* kCoffeeBack = "coffeeBack";
constexpr const char* kCoffeeTop = "coffeeTop";

// Where things go, from the world position of the funnel or the cup.
const eng::Point kBeansAboveFunnel(-300, 250);
const eng::Point kMillInFunnel(10, -105);
const eng::Point kLidOnFunnel(0, 115);
// Unlike its neighbours this is no offset from the funnel or the cup but a distance for MoveBy,
// counted from wherever the lid stands.
const eng::Point kLidLift(0, 400);
const eng::Point kFingerAtFunnel(0, 50);
const eng::Point kPowderAboveCup(0, 50);
// The drop area over the funnel: its world rectangle widened by this on
// each side, from half its height up, 0.65 of its height tall.
constexpr float kDropMargin = 30;
constexpr float kDropHeight = 0.65f;

// The layer's calls and actions of its own (callAfter tags, action tags).
constexpr int kFingerRestCall = 1;
constexpr int kFinishCall = 2;
constexpr int kPowderEndAction = 3;

// The room's wish "P014" and its empty coffee pot lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kCoffee, P014_001::scene);

}  // namespace

eng::Scene* P014_001::scene() { return sceneWithLayer<P014_001>(); }

P014_001::P014_001() = default;

bool P014_001::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    // The rest of the stage uses these nodes without null checks, so a layout lacking one of them
    // has to fail here, before any handler is set up.
    if (!layoutHas({kBeans, "coffee_shadow", kFunnel, kLid, "lid_shadow", kSwitch, kSwitchOn, kLightOff, kCup,
                    kCoffeeBack, kCoffeeTop})) {
        return false;
    }
    initDisplay();
    initItemEvents();
    return true;
}

// The fill level at which the coffee meets the heap: how far the bottom edge of `top` lies above
// the bottom edge of `back`, as a percentage of the height of `back`. With `back` starting at y
// 100 and 200 tall, and `top` starting at y 250, the result is 75. A `back` without height gives 0
// instead of a division by zero.
float P014_001::targetPercentage(const eng::Rect& back, const eng::Rect& top) {
    if (!(back.size.height > 0)) return 0;
    return std::clamp((top.getMinY() - back.getMinY()) / back.size.height * 100, 0.0f, 100.0f);
}

void P014_001::initDisplay() {
    if (HXSprite* finger = HXSprite::create(kFingerImage)) {
        finger->setPosition(eng::worldPositionOf(layoutNode(kBeans)));
        // The saved position is the start of the hint's path in showTips and the place hideTips
        // puts the finger back to.
        finger->saveCurrentPosition();
        finger->setVisible(false);
        addChild(finger, kFingerZOrder);
        m_finger = finger;
    }
    layoutSprite(kSwitchOn)->setVisible(false);

    // The heap's top drops to the bottom of the empty cup and rides up
    // with the coffee as it is ground.
    HXSprite* back = layoutSprite(kCoffeeBack);
    HXSprite* top = layoutSprite(kCoffeeTop);
    // Saved before the heap is lowered below, because the grinding moves it back up to exactly
    // this position.
    top->saveCurrentPosition();
    const eng::Rect backRect = back->getContentRectInWorld();
    const eng::Rect topRect = top->getContentRectInWorld();
    // Both rectangles must be measured while the two pictures still stand as laid out, before the
    // heap moves and before the bar takes over the back picture.
    m_targetPercentage = targetPercentage(backRect, topRect);
    const eng::Point topWorld = eng::worldPositionOf(top);
    // Lowers the heap by the gap between the two bottom edges, so they coincide when the cup is
    // empty: edges at 250 and 100 move it down by 150. The sum is done in world coordinates and
    // converted to the parent's space afterwards.
    const eng::Point lowered(topWorld.x, topWorld.y - (topRect.getMinY() - backRect.getMinY()));
    top->setPosition(top->getParent()->convertToNodeSpace(lowered));
    top->setVisible(false);
    // Comes last because replacePicture takes the picture out of its parent. From here on the
    // coffee is driven through m_coffeeBar, starting at 0 percent.
    m_coffeeBar = CoffeeBar::replacePicture(back, 0);
}

void P014_001::initItemEvents() {
    setUpTool(layoutNode(kBeans), {.touchAble = HX_TOUCH_HANDLER(P014_001::onCoffeeBeanTouchAble),
                                   .willMoveTo = HX_MOVE_CHECK(P014_001::onCoffeeBeanTouchMoved),
                                   .touchEnded = HX_MOVE_HANDLER(P014_001::onCoffeeBeanTouchEnded)});
    HXSprite* power = layoutSprite(kSwitch);
    setUpTool(power, {.click = HX_TOUCH_HANDLER(P014_001::onSwitchClick), .movable = false});
    // Inert until the beans are in.
    power->setEnabled(false, true);
}

void P014_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleUpdate();
    onStartGame();
}

void P014_001::onStartGame() {
    m_step = kStepBeans;
    resetTipTiming();
    Common::sound.play("P014:0020");
}

void P014_001::onExit() {
    unscheduleUpdate();
    PBase::onExit();
}

void P014_001::update(float dt) {
    // Idle time only adds up while hints are on. showTips and hideTips switch them off, and
    // resetTipTiming starts a new wait from zero, so a hint is triggered once per wait and not on
    // each frame after the limit.
    if (!m_tipsOn) return;
    m_idleTime += dt;
    if ((m_step == kStepBeans && m_idleTime >= kBeanTipSeconds) ||
        (m_step == kStepSwitch && m_idleTime >= kSwitchTipSeconds)) {
        showTips();
    }
}

// The offset is added in world coordinates before the conversion. The result is a position for a
// child of `node`, which is why callers pass the parent of the thing they move.
eng::Point P014_001::funnelPointIn(const eng::Node* node, const eng::Point& offset) const {
    return node->convertToNodeSpace(eng::worldPositionOf(layoutNode(kFunnel)) + offset);
}

// The same skeleton files hold the bean, mill and powder animations, and each call builds a
// separate instance. Callers handle null, so that a failed load does not stop the stage.
HXSkeletonAnimation* P014_001::newMillSkeleton() {
    return HXSkeletonAnimation::createWithFile(kMillJson, kMillAtlas, 1);
}

// ---- the beans

void P014_001::onCoffeeBeanTouchAble(eng::Node* node, eng::Touch*) {
    auto* beans = dynamic_cast<HXSprite*>(node);
    if (!beans) return;
    hideTips();
    Common::sound.play("Common:0002");
    // Position and scale are saved before the lift begins. Both ways home, after a miss and after
    // the pouring, return to these values.
    beans->saveCurrentPosition();
    beans->saveCurrentScale();
    // The drag goes on; no new touch reaches it.
    beans->setEnabled(false, true);
    beans->runAction(eng::ScaleTo::create(kLiftSeconds, beans->getSavedScaleX() * kHeldScale,
                                          beans->getSavedScaleY() * kHeldScale));
    hideShadow(beans);
}

bool P014_001::onCoffeeBeanTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    // The beans merely follow the finger here; whether they hit the funnel is decided on release,
    // in onCoffeeBeanTouchEnded.
    return false;
}

void P014_001::onCoffeeBeanTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* beans = dynamic_cast<HXSprite*>(node);
    if (!beans) return;
    const eng::Rect funnel = layoutSprite(kFunnel)->getContentRectInWorld();
    // For a funnel at x 100, y 200, 120 wide and 100 tall, the area starts at x 70, y 250 and is
    // 180 wide and 65 tall. It thus reaches up to y 315, 15 above the funnel's own top edge.
    const eng::Rect drop(funnel.getMinX() - kDropMargin, funnel.getMinY() + 0.5f * funnel.size.height,
                         funnel.size.width + 2 * kDropMargin, kDropHeight * funnel.size.height);
    // Ends a lift that may still be running, which would otherwise compete with the scaling on the
    // way home.
    beans->stopAllActions();
    // Any overlap with the area counts; the middle of the beans need not be inside it.
    if (beans->getContentRectInWorld().intersectsRect(drop)) {
        // The beans have been disabled since the touch began, so they cannot be picked up again
        // during this move. Its end starts the pouring.
        beans->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kIntoFunnelSeconds, funnelPointIn(beans->getParent(), kBeansAboveFunnel)),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_001::onPlayCoffeeBeanAnim))}));
        return;
    }
    Common::sound.play("Common:0003");
    // Taken again only once it is home.
    beans->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kHomeSeconds, beans->getSavedPosition()),
                             eng::ScaleTo::create(kHomeSeconds, beans->getSavedScaleX(), beans->getSavedScaleY())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_001::showShadow)),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P014_001::resetTipTiming))}));
}

// Hides the bean picture and puts two skeletons in its stead: one inside the funnel, which stays
// there until the mill starts, and one pouring at the spot where the beans stood. Only the end of
// the pouring one carries the stage on.
void P014_001::onPlayCoffeeBeanAnim(eng::Node* beans) {
    beans->setVisible(false);
    Common::sound.play("P014:0001");
    if (HXSkeletonAnimation* funnelBeans = newMillSkeleton()) {
        eng::Node* funnel = layoutNode(kFunnel);
        funnelBeans->setPosition(funnelPointIn(funnel, kMillInFunnel));
        funnel->addChild(funnelBeans, 0);
        funnelBeans->playAnimation("aniIn2", false, 0);
        m_funnelSkeleton = funnelBeans;
    }
    HXSkeletonAnimation* pouring = newMillSkeleton();
    if (!pouring) {
        // With no skeleton to report its end, the completion is called directly; otherwise the
        // stage would stop here with the beans hidden.
        onCompleteCoffeeBeanAnim(nullptr, 0);
        return;
    }
    // The skeleton gets the same parent as the beans, so their position can be taken over without
    // conversion.
    pouring->setPosition(beans->getPosition());
    pouring->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_001::onCompleteCoffeeBeanAnim));
    beans->getParent()->addChild(pouring, kBeanSkeletonZOrder);
    pouring->playAnimation("aniIn", false, 0);
    m_beanSkeleton = pouring;
}

void P014_001::onCompleteCoffeeBeanAnim(HXSkeletonAnimation* skeleton, int) {
    // Null when the pouring skeleton could not be created; the beans then simply fly home.
    if (skeleton) {
        skeleton->setVisible(false);
        skeleton->removeFromParentAndCleanup(true);
    }
    auto* beans = layoutSprite(kBeans);
    // The picture reappears where it was hidden, above the funnel, and moves home from there at
    // its saved position and scale.
    beans->setVisible(true);
    // Home for good: it stays disabled.
    beans->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kHomeSeconds, beans->getSavedPosition()),
                             eng::ScaleTo::create(kHomeSeconds, beans->getSavedScaleX(), beans->getSavedScaleY())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_001::showShadow)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P014_001::onAddCoffeeBeanFinish))}));
}

// Moves the stage to the switch step. Hints stay off until the switch has finished its first
// pulse, whose last action starts the waiting time.
void P014_001::onAddCoffeeBeanFinish() {
    m_step = kStepSwitch;
    m_tipsOn = false;
    HXSprite* lid = layoutSprite(kLid);
    // Wait, lift and descent take 0.25 s each, so the lid lands after 0.75 s, which is also the
    // delay given to the sound below. The landing point is worked out now, when the sequence is
    // built.
    lid->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f),
                                          eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_001::hideShadow)),
                                          eng::MoveBy::create(0.25f, kLidLift),
                                          eng::MoveTo::create(0.25f, funnelPointIn(lid->getParent(), kLidOnFunnel))}));
    Common::sound.play("P014:0002", 0, 0.75f, false);
    HXSprite* power = layoutSprite(kSwitch);
    power->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSwitchPulseDelay),
         scalePulse(power->getSavedScaleX(), power->getSavedScaleY(), {kPulseFactor, 1, kPulseFactor, 1},
                    kPulseStepSeconds),
         eng::CallFunc::create(this, ENG_CALLFUNC(P014_001::resetTipTiming))}));
    // Enabled at once, so a click can arrive during the delay or the pulse. hideTips then stops
    // the sequence, which also drops its pending resetTipTiming.
    power->setEnabled(true, true);
}

// ---- the grinding

void P014_001::onSwitchClick(eng::Node* node, eng::Touch*) {
    // Pressed once, in the switch step.
    if (m_step != kStepSwitch || m_millSkeleton) return;
    // Must run while m_step is still the switch step, since that selects the branch that ends the
    // pulse and restores the switch's scale.
    hideTips();
    if (auto* power = dynamic_cast<HXSprite*>(node)) power->setEnabled(false, true);
    layoutSprite(kSwitchOn)->setVisible(true);
    Common::sound.play("P014:0004");
    onPlayCoffeeMillAnim(node);
}

void P014_001::onPlayCoffeeMillAnim(eng::Node*) {
    layoutSprite(kLightOff)->setVisible(false);
    // The beans resting in the funnel make way for the mill, which is placed at the same point.
    if (HXSkeletonAnimation* funnelBeans = m_funnelSkeleton.get()) {
        funnelBeans->setVisible(false);
        funnelBeans->removeFromParentAndCleanup(true);
    }
    HXSkeletonAnimation* mill = newMillSkeleton();
    if (mill) {
        eng::Node* funnel = layoutNode(kFunnel);
        mill->setPosition(funnelPointIn(funnel, kMillInFunnel));
        mill->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_001::onCompleteCoffeeMillAnim));
        mill->setTimeScale(kMillTimeScale);
        funnel->addChild(mill, 0);
        mill->playAnimation("aniOpen04", false, 0);
        m_millSkeleton = mill;
    }

    // The bar and the heap's top both take kGrindSeconds: starting from 0 percent, riseSeconds
    // returns the full time. Changing one duration without the other would part the heap from the
    // coffee's surface.
    CoffeeBar::riseTo(m_coffeeBar.get(), m_targetPercentage, kGrindSeconds);
    HXSprite* top = layoutSprite(kCoffeeTop);
    top->setVisible(true);
    top->runAction(eng::MoveTo::create(kGrindSeconds, top->getSavedPosition()));
    onPlayCoffeePowderAnim(nullptr);
    Common::sound.play("P014:0005", 2.8f, 0, true);
    // The end of the mill's animation is what finishes the stage, so without a mill that step is
    // called directly.
    if (!mill) onCompleteCoffeeMillAnim(nullptr, 0);
}

// Starts the powder, which runs in three parts: "aniOpen01" once, "aniOpen02" in a loop, then
// "aniOpen03" once. The skeleton is created on the first call and kept in m_powderSkeleton, where
// the last part finds it. Without a skeleton the grinding goes on with no powder.
void P014_001::onPlayCoffeePowderAnim(eng::Node*) {
    if (!m_powderSkeleton) {
        HXSkeletonAnimation* powder = newMillSkeleton();
        if (!powder) return;
        layoutNode(kCup)->addChild(powder, 0);
        m_powderSkeleton = powder;
    }
    HXSkeletonAnimation* powder = m_powderSkeleton.get();
    eng::Node* cup = layoutNode(kCup);
    powder->setPosition(cup->convertToNodeSpace(eng::worldPositionOf(cup) + kPowderAboveCup));
    powder->setTimeScale(kPowderTimeScale);
    powder->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_001::onCompleteCoffeePowderAnim1));
    powder->setVisible(true);
    powder->playAnimation("aniOpen01", false, 0);
}

void P014_001::onCompleteCoffeePowderAnim1(HXSkeletonAnimation* skeleton, int track) {
    // This handler stays attached while the later two animations play, so their completions are
    // turned away by name. Otherwise each would restart the loop and its timer.
    if (!skeleton || skeleton->getAnimationName(track) != "aniOpen01") return;
    skeleton->setTimeScale(kPowderTimeScale);
    skeleton->playAnimation("aniOpen02", true, 0);
    const eng::SkeletonAnimation* first = skeleton->getAnimation("aniOpen01");
    const eng::SkeletonAnimation* last = skeleton->getAnimation("aniOpen03");
    // The loop fills what the first and last parts leave of the grinding time. If that were 6 s
    // and the parts lasted 0.5 s and 1 s, it would run for 4.5 s. An animation that is not found
    // counts as 0, and parts longer than the grinding give no negative delay.
    const float falling =
        std::max(0.0f, kGrindSeconds - (first ? first->getDuration() : 0) - (last ? last->getDuration() : 0));
    // One end of the fall, on the skeleton: it goes with it.
    skeleton->stopActionByTag(kPowderEndAction);
    eng::Action* end = eng::Sequence::create(
        {eng::DelayTime::create(falling), eng::CallFunc::create(this, ENG_CALLFUNC(P014_001::onPlayCoffeePowderAnim3))});
    // The tag has to be set for stopActionByTag above to find this sequence, should the handler
    // get here again.
    end->setTag(kPowderEndAction);
    skeleton->runAction(end);
}

void P014_001::onPlayCoffeePowderAnim3() {
    HXSkeletonAnimation* powder = m_powderSkeleton.get();
    if (!powder) return;
    // The looping animation has no end of its own, so it is cleared before the closing part
    // starts.
    powder->clearAllAnimation();
    powder->setTimeScale(kPowderTimeScale);
    powder->playAnimation("aniOpen03", false, 0);
}

void P014_001::onCompleteCoffeeMillAnim(HXSkeletonAnimation* skeleton, int track) {
    // A null skeleton means there was no mill and passes straight through; a real one must have
    // finished "aniOpen04".
    if (skeleton && skeleton->getAnimationName(track) != "aniOpen04") return;
    layoutSprite(kLightOff)->setVisible(true);
    layoutSprite(kSwitchOn)->setVisible(false);
    // The mill skeleton is left in the funnel and m_millSkeleton stays set, so onSwitchClick keeps
    // refusing further presses while the stage waits to end.
    callAfter(kFinishDelay, ENG_CALLFUNC(P014_001::onFinishGame), kFinishCall);
}

void P014_001::onFinishGame() { gotoNext(kNextStageDelay); }

void P014_001::gotoNextGameScene() { showNextStage(P014_002::scene(), kNextStageFade); }

// ---- shadows and hints

void P014_001::hideShadow(eng::Node* tool) { setToolShadowVisible(tool, false, 0); }

void P014_001::showShadow(eng::Node* tool) { setToolShadowVisible(tool, true, 0); }

void P014_001::resetTipTiming() {
    m_tipsOn = true;
    m_idleTime = 0;
}

// Shows the hint for the current step and stops the idle count while it runs. Each branch arranges
// its own resetTipTiming: the finger through a delayed call, the switch at the end of its pulse.
// Without a finger picture the bean step returns early and no further wait is started from here.
void P014_001::showTips() {
    m_tipsOn = false;
    if (m_step == kStepBeans) {
        HXSprite* finger = m_finger.get();
        if (!finger) return;
        hideFingerTips(finger);
        showFingerTips(finger, finger->getSavedPosition(), funnelPointIn(this, kFingerAtFunnel), kFingerPasses,
                       kFingerSpeed);
        callAfter(kFingerRestSeconds, ENG_CALLFUNC(P014_001::resetTipTiming), kFingerRestCall);
    } else if (m_step == kStepSwitch) {
        HXSprite* power = layoutSprite(kSwitch);
        // Two pulses at once would compete for the scale, so an earlier one is stopped. The new
        // one works from the saved scale, not from a half-pulsed one.
        power->stopAllActions();
        power->runAction(eng::Sequence::create(
            {scalePulse(power->getSavedScaleX(), power->getSavedScaleY(), {kPulseFactor, 1, kPulseFactor, 1},
                        kPulseStepSeconds),
             eng::CallFunc::create(this, ENG_CALLFUNC(P014_001::resetTipTiming))}));
        Common::sound.play("Common:0006");
    }
}

// Called when the child acts on the beans or the switch. It works by m_step, so it has to be
// called before the step changes. Hints remain off until something calls resetTipTiming.
void P014_001::hideTips() {
    m_tipsOn = false;
    if (m_step == kStepBeans) {
        // Its rest would start the wait again while the beans are held.
        cancelCall(kFingerRestCall);
        if (HXSprite* finger = m_finger.get()) {
            hideFingerTips(finger);
            finger->setPosition(finger->getSavedPosition());
        }
    } else if (m_step == kStepSwitch) {
        HXSprite* power = layoutSprite(kSwitch);
        // Stopping the pulse also removes the resetTipTiming at its end. It may stop at any size,
        // hence the return to the saved scale.
        power->stopAllActions();
        power->setScaleX(power->getSavedScaleX());
        power->setScaleY(power->getSavedScaleY());
    }
}
