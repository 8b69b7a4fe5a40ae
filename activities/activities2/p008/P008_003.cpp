// The scone oven (see P008_003.h). Stands on the scene base (layout, tool
// pulses, completion), the keyed sound controller and the particle system.
#include "activities/activities2/p008/P008_003.h"

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr int kFingerZOrder = 100;
constexpr int kSteamZOrder = 100;
constexpr int kTipCall = 1;
constexpr int kDoorCall = 2;
constexpr int kCompletionCall = 3;
const eng::Point kFingerOffset(25, 5);

}  // namespace

eng::Scene* P008_003::scene() { return sceneWithLayer<P008_003>(); }

// Fails when the base, the layout or a named sprite is missing. Each lookup stands before `&&
// found`, so a miss does not cut the search short. The later methods use these sprites without
// testing them, so a name they come to need belongs in this list.
bool P008_003::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kLayout);
    bool found = static_cast<bool>(jsonLayer);
    for (const char* name : {"buttom001", "buttom002", "buttom003", "buttom002_click", "clock_b", "light_off",
                             "ovenin_red", "oven_shut", "oven_open", "scone_a", "scone_b", "scone_c"}) {
        found = layoutSprite(name) != nullptr && found;
    }
    if (!found) return false;
    initClock();
    return true;
}

// onClickButton tells the buttons apart by the tags 1 to 3, of which 2 is kStartButton. Without
// its picture the finger stays null and the stage still plays, just without tips.
void P008_003::initClock() {
    dial = layoutSprite("clock_b");
    for (int tag = 1; tag <= 3; ++tag) initEvent(layoutSprite("buttom", tag, 3), tag);
    HXSprite* start = layoutSprite("buttom002");
    finger = HXSprite::create(kFingerImage);
    if (!finger) return;
    finger->setPosition(start->getPosition() + kFingerOffset);
    finger->runAction(eng::FadeOut::create(0.01f));
    // onShowTipsTimer pulses around this saved scale, so it has to be taken before the first tip.
    finger->saveCurrentScale();
    start->getParent()->addChild(finger.get(), kFingerZOrder);
}

void P008_003::initEvent(HXSprite* button, int tag) {
    setUpTool(button, {.click = HX_TOUCH_HANDLER(P008_003::onClickButton), .movable = false});
    button->setTag(tag);
}

void P008_003::onEnter() {
    PBase::onEnter();
    HXUtils::hideAds();
}

void P008_003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    onBeginStartTipsTimer();
    HXUtils::hideAds();
}

void P008_003::onBeginStartTipsTimer() { callAfter(kTipDelay, ENG_CALLFUNC(P008_003::onShowTipsTimer), kTipCall); }

// One turn of the tip loop: the sequence ends by asking for the next wait. Stopping the finger's
// old actions first also drops their closing callback, so an early tip from another button does
// not leave two loops running.
void P008_003::onShowTipsTimer() {
    if (started || !finger) return;
    finger->stopAllActions();
    // Shown first, so that it fades in rather than appearing at the end of its fade.
    finger->runAction(eng::Sequence::create(
        {eng::Show::create(), eng::FadeIn::create(0.5f),
         scalePulse(finger->getSavedScaleX(), finger->getSavedScaleY(), {1.1f, 1, 1.1f, 1, 1.1f, 1}, 0.3f),
         eng::FadeOut::create(0.5f), eng::Hide::create(),
         eng::CallFunc::create(this, ENG_CALLFUNC(P008_003::onBeginStartTipsTimer))}));
}

void P008_003::onClickButton(eng::Node* node, eng::Touch*) {
    Common::sound.play("P008:0011");
    // Cancels the waiting tip whichever button was clicked: another button shows one at once,
    // whose end starts a new wait, and the start button ends the tips.
    cancelCall(kTipCall);
    if (!node || node->getTag() != kStartButton) {
        onShowTipsTimer();
        return;
    }
    // Once only: the button takes no more clicks.
    auto* button = dynamic_cast<HXSprite*>(node);
    if (!button || started) return;
    Common::sound.play("P008:0012");
    started = true;
    if (finger) {
        // A tip may be in mid-sequence; stopping it keeps its last step from scheduling another.
        finger->stopAllActions();
        finger->runAction(eng::FadeOut::create(0.5f));
    }
    button->clickAble = false;
    layoutSprite("light_off")->setVisible(false);
    button->loadSpriteTexture(layoutSprite("buttom002_click")->getSpriteFileName(), false);
    Common::sound.play("P008:0013");
    dial->stopAllActions();
    // Each Spawn starts its callback together with its turn, so browning and dial run side by
    // side: scone_b from 0 s, scone_c from 1.5 s, and the door after 2 * 1.5 + 2 = 5 s. RotateTo
    // aims at the absolute angle 180 and RotateBy adds 180 to it.
    dial->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateTo::create(kHalfTurnSeconds, 180),
                             eng::CallFunc::create(this, ENG_CALLFUNC(P008_003::onTimeSpriteHalf))}),
         eng::Spawn::create({eng::RotateBy::create(kHalfTurnSeconds, 180),
                             eng::CallFunc::create(this, ENG_CALLFUNC(P008_003::onTimeSpriteHalfEnded))}),
         eng::DelayTime::create(kBakedWait), eng::CallFunc::create(this, ENG_CALLFUNC(P008_003::onTimeSpriteEnded))}));
}

bool P008_003::brown(const char* picture) {
    HXSprite* scone = layoutSprite(picture);
    // The sum is an int, capped before the cast: 252 + 4 = 256 would wrap to 0 in eight bits. A
    // picture starting at 0 needs 64 ticks of 0.02 s, or 1.28 s, which fits in the 1.5 s half
    // turn.
    const int opacity = scone->getOpacity() + kBrowningStep;
    scone->setOpacity(static_cast<uint8_t>(opacity < 255 ? opacity : 255));
    return opacity < 255;
}

void P008_003::onTimeSpriteHalf() { schedule(ENG_SCHEDULE(P008_003::onTimeSpriteHalfTimer), kBrowningTick); }

void P008_003::onTimeSpriteHalfTimer(float) {
    if (!brown("scone_b")) unschedule(ENG_SCHEDULE(P008_003::onTimeSpriteHalfTimer));
}

void P008_003::onTimeSpriteHalfEnded() { schedule(ENG_SCHEDULE(P008_003::onTimeSpriteHalfEndedTimer), kBrowningTick); }

void P008_003::onTimeSpriteHalfEndedTimer(float) {
    if (!brown("scone_c")) unschedule(ENG_SCHEDULE(P008_003::onTimeSpriteHalfEndedTimer));
}

void P008_003::onTimeSpriteEnded() {
    Common::sound.play("P008:0014");
    Common::sound.play("P008:0015");
    dial->stopAllActions();
    layoutSprite("oven_shut")->setVisible(false);
    layoutSprite("oven_open")->setVisible(true);
    layoutSprite("light_off")->setVisible(true);
    layoutSprite("ovenin_red")->setVisible(false);
    HXSprite* steamAt = layoutSprite("scone_a");
    // If the steam cannot be created, the door still opens and completion still follows. It joins
    // the parent of scone_a because the copied position is in that parent's coordinates.
    if (eng::ParticleSystem* steam = eng::ParticleSystem::create(kSteam)) {
        steam->setPosition(steamAt->getPosition());
        steamAt->getParent()->addChild(steam, kSteamZOrder);
    }
    callAfter(kDoorSoundDelay, ENG_CALLFUNC(P008_003::onDoorOpenEnd), kDoorCall);
}

// Reached 5.5 s after the start click; the remaining 1.5 s make up the 7 s of kBakingSeconds.
void P008_003::onDoorOpenEnd() {
    Common::sound.play("P008:0016");
    callAfter(kCompletionDelay, ENG_CALLFUNC(P008_003::setGameCompleted), kCompletionCall);
}

void P008_003::setGameCompleted() {
    Common::sound.play("P008:0019");
    setCompleted(nullptr);
}
