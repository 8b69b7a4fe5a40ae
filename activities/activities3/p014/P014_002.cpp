// The kettle and needle stage (see P014_002.h). Stands on the scene base
// (layout, stage end), the engine's particle systems and the keyed sound
// controller.
#include "activities/activities3/p014/P014_002.h"

#include <vector>

#include "activities/activities3/p014/P014_003.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kLayout = "game/json/p014_002.json";
constexpr const char* kArrowImage = "button/back.png";
// The touch stays on this sprite in both states; the off picture is only shown or hidden over the
// course of the stage, so one click handler serves turning on and turning off.
constexpr const char* kSwitchOn = "switch_on";
constexpr const char* kSwitchOff = "switch_off";
constexpr const char* kNeedle = "hand";
constexpr const char* kFire = "fire";
constexpr const char* kSteam = "stream";
constexpr const char* kSmallFire = "particles/fire.plist";
constexpr const char* kMiddleFire = "particles/fire_mid.plist";
constexpr const char* kBigFire = "particles/fire_big.plist";
// These two names also select the placement: onPlayKettleParticle compares the file it is given
// with them, so a steam file passed under another name would stand unturned at its marker.
constexpr const char* kWhiteSteam = "particles/p014_boil_steam.plist";
constexpr const char* kBlackSteam = "particles/p014_boil_steam_black.plist";

// The pointer at the switch: from the off picture, turned to point at it.
const eng::Point kArrowFromSwitch(-105, 80);
constexpr float kArrowRotation = -135;
// How each steam stands at its marker.
constexpr float kWhiteSteamRotation = -135;
constexpr float kBlackSteamDrop = 30;
constexpr float kBlackSteamRotation = -45;
constexpr float kBlackSteamScale = 0.5f;

}  // namespace

eng::Scene* P014_002::scene() { return sceneWithLayer<P014_002>(); }

// Each zone includes its lower bound and excludes its upper one: 40.9 is too early, 41 is good,
// 122 is already too late. The bounds equal the needle's turn at the end of phase 1 (41) and of
// phase 2 (41 + 81), so a change to a phase's turn needs the same change here.
int P014_002::checkNeedleProgress(float turn) {
    if (turn < kGoodZoneFrom) return kTooEarly;
    if (turn < kGoodZoneTo) return kGoodZone;
    return kTooLate;
}

P014_002::P014_002() = default;

bool P014_002::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    // The code below uses these nodes without null checks, so the names must be confirmed before
    // initDisplay and initItemEvents run.
    if (!layoutHas({kSwitchOn, kSwitchOff, kNeedle, kFire, kSteam})) return false;
    initDisplay();
    initItemEvents();
    return true;
}

void P014_002::initDisplay() {
    if (HXSprite* arrow = HXSprite::create(kArrowImage)) {
        // A world position is used directly as a position in the stage, which holds while the
        // stage itself is neither moved nor scaled.
        arrow->setPosition(eng::worldPositionOf(layoutNode(kSwitchOff)) + kArrowFromSwitch);
        arrow->setRotation(kArrowRotation);
        arrow->setVisible(false);
        arrow->saveCurrentScale();
        addChild(arrow, kArrowZOrder);
        // Stays null when the picture cannot be loaded; each user of the pointer checks for that,
        // and the stage can be played without it.
        m_arrow = arrow;
    }
    HXSprite* needle = layoutSprite(kNeedle);
    needle->setRotation(kNeedleStart);
    // Saved after the start rotation is set, because both needleTurn and the way back in
    // onResetGame refer to this value.
    needle->saveCurrentRotate();
}

void P014_002::initItemEvents() {
    setUpTool(layoutNode(kSwitchOn), {.click = HX_TOUCH_HANDLER(P014_002::onSwitchClick), .movable = false});
}

void P014_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The idle timer starts only after the fade-in, so the transition does not use up the first
    // hint's waiting time.
    scheduleUpdate();
    onStartGame();
}

void P014_002::onStartGame() { resetTipTiming(); }

void P014_002::onExit() {
    unscheduleUpdate();
    PBase::onExit();
}

void P014_002::update(float dt) {
    if (!m_tipsOn) return;
    m_idleTime += dt;
    // showTips clears m_tipsOn, so the hint fires once and the time stands still until
    // resetTipTiming arms it again.
    if (m_idleTime >= (m_tipShown ? kTipSeconds : kFirstTipSeconds)) showTips();
}

float P014_002::needleTurn() const {
    const HXSprite* needle = layoutSprite(kNeedle);
    // With a start of -82, a rotation of -20.75 is a turn of 61.25, which is where the needle
    // stands 3 s after switching on: 41 + 81 / 4.
    return needle ? needle->getRotation() - needle->getSavedRotate() : 0;
}

// ---- the switch

void P014_002::onSwitchClick(eng::Node*, eng::Touch*) {
    // Presses are ignored once the stage has begun to end, so a finished kettle cannot be heated
    // again.
    if (getStageEnd() != StageEnd::None) return;
    if (m_heating) switchOff();
    else switchOn();
}

void P014_002::switchOn() {
    hideTips();
    Common::sound.play("P014:0007");
    m_heating = true;
    layoutSprite(kSwitchOff)->setVisible(false);
    HXSprite* needle = layoutSprite(kNeedle);
    needle->stopAllActions();
    // This sequence is the only clock of the heating: the phases begin at 0, 2 and 6 s, and at 8
    // s, after a turn of 157 degrees, the reset follows. Stopping the needle's actions therefore
    // also cancels every phase still to come. The turns are relative, so the needle has to be at
    // its start when this begins.
    needle->runAction(eng::Sequence::create({
        eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::onEnterBoilingPhase1)),
        eng::RotateBy::create(kPhase1Seconds, kPhase1Turn),
        eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::onEnterBoilingPhase2)),
        eng::RotateBy::create(kPhase2Seconds, kPhase2Turn),
        eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::onEnterBoilingPhase3)),
        eng::RotateBy::create(kPhase3Seconds, kPhase3Turn),
        // Run out.
        eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::onResetGame)),
    }));
}

void P014_002::switchOff() {
    hideTips();
    Common::sound.play("P014:0007");
    m_heating = false;
    layoutSprite(kSwitchOff)->setVisible(true);
    // Stopped before the turn is read, so that neither a later phase nor the run-out reset can
    // follow the decision.
    layoutSprite(kNeedle)->stopAllActions();
    // A press at 1 s gives 20.5 degrees and one at 7 s gives 139.5; both reset. A press at 3 s
    // gives 61.25 and passes.
    if (checkNeedleProgress(needleTurn()) != kGoodZone) {
        onResetGame();
        return;
    }
    // Cleared here because onFinishGame stops only the sounds, while onResetGame clears the
    // particles itself.
    onRemoveKettleParticle(layoutNode(kFire));
    onRemoveKettleParticle(layoutNode(kSteam));
    onFinishGame();
}

void P014_002::onEnterBoilingPhase1() {
    onPlayKettleParticle(layoutNode(kFire), kSmallFire);
    Common::sound.play("P014:0008", 0, 0, true);
}

void P014_002::onEnterBoilingPhase2() {
    onPlayKettleParticle(layoutNode(kFire), kMiddleFire);
    onPlayKettleParticle(layoutNode(kSteam), kWhiteSteam);
    Common::sound.stop("P014:0008");
    Common::sound.play("P014:0009", 0, 0, true);
    // The pointer blinks at the switch: now is the time.
    if (HXSprite* arrow = m_arrow.get()) {
        const float scaleX = arrow->getSavedScaleX();
        const float scaleY = arrow->getSavedScaleY();
        // The pulse starts from the saved scale; if the switch is pressed during the blinking,
        // hideTips stops it and does the hiding that the cut-off sequence no longer reaches.
        arrow->stopAllActions();
        arrow->runAction(eng::Sequence::create(
            {eng::Show::create(),
             eng::Repeat::create(scalePulse(scaleX, scaleY, {0.8f, 1}, 0.15f), 3),
             eng::Hide::create(), eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayCommon0006))}));
    }
}

// Begins at a turn of 122, the first one that counts as too late, so black steam means the good
// moment has passed.
void P014_002::onEnterBoilingPhase3() {
    Common::sound.stop("P014:0009");
    Common::sound.play("P014:0010");
    Common::sound.play("P014:0011", 0, 0, true);
    onPlayKettleParticle(layoutNode(kFire), kBigFire);
    onPlayKettleParticle(layoutNode(kSteam), kBlackSteam);
}

void P014_002::stopHeatingSounds() {
    for (const char* key : {"P014:0008", "P014:0009", "P014:0010", "P014:0011"}) Common::sound.stop(key);
}

// Reached from switchOff and from the end of the needle's own sequence. In the second case nothing
// has been switched off yet, so the heating flag and the off picture are set here even though
// switchOff has already done so in the first.
void P014_002::onResetGame() {
    // Changes what showTips does from now on: it pulses without end and enables the switch.
    m_failedOnce = 1;
    stopHeatingSounds();
    m_heating = false;
    onRemoveKettleParticle(layoutNode(kFire));
    onRemoveKettleParticle(layoutNode(kSteam));
    // Inert while the needle goes back; the hint that follows gives it back.
    layoutSprite(kSwitchOn)->setEnabled(false, true);
    layoutSprite(kSwitchOff)->setVisible(true);
    HXSprite* needle = layoutSprite(kNeedle);
    needle->stopAllActions();
    needle->runAction(eng::Sequence::create({eng::RotateTo::create(kNeedleBackSeconds, needle->getSavedRotate()),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::showTips))}));
}

void P014_002::onFinishGame() {
    // Blocks further presses during the delay before the next stage.
    layoutSprite(kSwitchOn)->setEnabled(false, true);
    stopHeatingSounds();
    Common::sound.play("P014:0021", 0, 0.5f, false);
    gotoNext(kNextStageDelay);
}

void P014_002::gotoNextGameScene() { showNextStage(P014_003::scene(), kNextStageFade); }

// ---- fire and steam

void P014_002::onPlayKettleParticle(eng::Node* layer, const char* particleFile) {
    if (!layer) return;
    // Must come before the children are read: what remains in the layer is then its markers, and
    // no old particle is taken for one.
    onRemoveKettleParticle(layer);
    // A copy, since adding particles below changes the layer's own list of children.
    const std::vector<eng::Node*> markers = layer->getChildren();
    const bool whiteSteam = HXUtils::equals(particleFile, kWhiteSteam);
    const bool blackSteam = HXUtils::equals(particleFile, kBlackSteam);
    for (const eng::Node* marker : markers) {
        eng::ParticleSystem* particle = eng::ParticleSystem::create(particleFile);
        if (!particle) return;
        eng::Point at = marker->getPosition();
        if (whiteSteam) particle->setRotation(kWhiteSteamRotation);
        if (blackSteam) {
            // A marker at y 100 gets its black steam at y 70.
            at.y -= kBlackSteamDrop;
            particle->setRotation(kBlackSteamRotation);
            particle->setScale(kBlackSteamScale);
        }
        particle->setPosition(at);
        // The tag is how onRemoveKettleParticle tells particles from markers.
        layer->addChild(particle, kParticleZOrder, kParticleTag);
    }
}

void P014_002::onRemoveKettleParticle(eng::Node* layer) {
    if (!layer) return;
    // Collected first and removed afterwards, because removing a child while walking the list
    // would disturb the walk.
    std::vector<eng::Node*> particles;
    for (eng::Node* child : layer->getChildren()) {
        if (child->getTag() == kParticleTag) particles.push_back(child);
    }
    for (eng::Node* particle : particles) particle->removeFromParentAndCleanup(true);
}

// ---- the pointer hint

void P014_002::resetTipTiming() {
    m_tipsOn = true;
    m_idleTime = 0;
}

void P014_002::showTips() {
    m_tipsOn = false;
    // From here on the longer waiting time applies in update.
    m_tipShown = 1;
    HXSprite* arrow = m_arrow.get();
    if (arrow) {
        // An earlier pulse may have been cut off halfway, so the saved scale is restored before a
        // new one starts.
        arrow->stopAllActions();
        arrow->setScaleX(arrow->getSavedScaleX());
        arrow->setScaleY(arrow->getSavedScaleY());
        arrow->setVisible(true);
    }
    Common::sound.play("Common:0006");
    if (!m_failedOnce) {
        if (arrow) {
            // Before any failure the hint is short: three pulses, hidden, half a second's rest,
            // then the timer is armed again, so the next one comes 5 s after that.
            arrow->runAction(eng::Sequence::create(
                {eng::Repeat::create(scalePulse(arrow->getSavedScaleX(), arrow->getSavedScaleY(), {0.8f, 1}, 0.25f), 3),
                 eng::Hide::create(), eng::DelayTime::create(0.5f),
                 eng::CallFunc::create(this, ENG_CALLFUNC(P014_002::resetTipTiming))}));
        }
        return;
    }
    if (arrow) {
        arrow->runAction(eng::RepeatForever::create(
            scalePulse(arrow->getSavedScaleX(), arrow->getSavedScaleY(), {0.7f, 1}, 0.25f)));
    }
    // Outside the pointer check on purpose: the switch was made inert by onResetGame and must come
    // back even when there is no pointer picture.
    enableTool(layoutNode(kSwitchOn));
}

void P014_002::hideTips() {
    m_tipsOn = false;
    if (HXSprite* arrow = m_arrow.get()) {
        // Also drops the pending resetTipTiming of a running hint, so the timer stays off while
        // the kettle heats.
        arrow->stopAllActions();
        arrow->setVisible(false);
        arrow->setScaleX(arrow->getSavedScaleX());
        arrow->setScaleY(arrow->getSavedScaleY());
    }
}
