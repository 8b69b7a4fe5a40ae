// Step 102 of the clearing scene (see P004.h): four sprays of perfume, the
// bottle leaves, the finishing sparkles, and the completion 2 s later.
// Owns sprayCount; the skeleton queue "perfume" stands in for the bottle
// while it sprays.
#include <climits>

#include "activities/activities1/p004/P004.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr float kArriveSeconds = 0.2f;
constexpr float kHandBackSeconds = 0.3f;
constexpr float kFingerDelay = 0.8f;
constexpr float kFingerMoveSeconds = 0.5f;
constexpr float kFingerTipDelay = 3;
constexpr float kPerfumeTipSeconds = 3;
// The finger's stroke from the bottle, and the bottle's way out.
const eng::Point kSprayStroke(-350, 100);
const eng::Point kLeaveBy(1000, 0);
constexpr float kClearScale = 1.5f;
constexpr float kClearSeconds = 1.5f;

}  // namespace

// The bottle's saved position is set to the mark before restoreSavedPosition runs, so that call
// brings the bottle in. Bottle and hand both take 0.2 s. The handlers are installed from the end
// of the hand's move, so the bottle does not react to a drag while it is still arriving.
void P004::toStepThree() {
    step = kStepPerfume;
    HXSprite* perfume = layoutSprite("perfume");
    perfume->setSavedPosition(layoutSprite("perfume_pos")->getPosition());
    perfume->restoreSavedPosition(kArriveSeconds);
    layoutSprite("hand")->runAction(
        eng::Sequence::create({eng::MoveTo::create(kArriveSeconds, layoutSprite("hand_pos")->getPosition()),
                               eng::CallFunc::create(this, ENG_CALLFUNC(P004::readyStepThreeStuff))}));
    Common::sound.play("Common:0011");
}

void P004::readyStepThreeStuff() {
    sprayCount = 0;
    HXSprite* perfume = layoutSprite("perfume");
    // The skeleton stands in for the bottle while it sprays: the drag goes on.
    perfume->setInvisibleTouchAble(true);
    setUpTool(perfume, {.touchAble = HX_TOUCH_HANDLER(P004::onTouchperfume),
                        .willMoveTo = HX_MOVE_CHECK(P004::onWillMoveperfume),
                        .moving = HX_MOVE_HANDLER(P004::onMovingperfume),
                        .touchEnded = HX_MOVE_HANDLER(P004::onTouchEndedperfume)});
    perfume->clickAble = true;
    HXSprite* finger = layoutSprite("finger");
    // The finger starts at the bottle's saved position, which toStepThree set to the mark, so the
    // hint's stroke begins at the bottle's home.
    finger->setPosition(perfume->getSavedPosition());
    TZFingerTips* tip = TZFingerTips::createWithFinger(finger);
    // Only the hint is lost here: the count and the handlers are set by now, so the step can be
    // played without the finger.
    if (!tip) return;
    tip->setInfoForMoveLine(kSprayStroke, kFingerDelay, kFingerMoveSeconds);
    setTipSlot(kFingerTip, tip);
    tip->scheduleTipsInDelay(kFingerTipDelay, 0);
}

void P004::onTouchperfume(eng::Node* perfume, eng::Touch*) {
    stopTip(kGeneralTip);
    stopTip(kFingerTip);
    perfume->setVisible(true);
    layoutSprite("hand")->restoreSavedPosition(kHandBackSeconds);
}

bool P004::onWillMoveperfume(eng::Node*, HXMoveEvent*) { return true; }

void P004::onMovingperfume(eng::Node*, HXMoveEvent*) { playPerfumeAnimation(); }

// A released bottle is not sent home by this handler; it only gets the general tip, first after 3
// s and then repeating.
void P004::onTouchEndedperfume(eng::Node* perfume, HXMoveEvent*) {
    putTip(kGeneralTip, perfume, kPerfumeTipSeconds, kPerfumeTipSeconds);
}

void P004::playPerfumeAnimation() {
    TZSkeletonAnimationHelper* queue = skAnimation("perfume");
    if (!queue) {
        // Without its skeleton the bottle cannot spray: the step ends here
        // rather than wait for sprays that never come.
        eng::logPrint(eng::LogPriority::Error, "P004", "no perfume skeleton: the perfume step ends unsprayed");
        // The null argument is fine because the completion ignores its parameter.
        perfumeAnimationCompelet(nullptr);
        return;
    }
    // Move events come far faster than a spray ends. Without this test each one would restart the
    // animation and raise the count, so a single short drag would use up the sprays.
    if (queue->isPlaying()) return;
    queue->playAnimation("aniPerfume", 0, "P004:0011");
    queue->setSYN(true);
    // The count goes up when a spray starts. With four sprays, the first three leave no listener;
    // the fourth brings the count to 4 and hooks the completion, so the bottle leaves when that
    // last spray ends, not when it begins.
    if (++sprayCount >= kSprays)
        queue->setOnAnimationComplete(this, nullptr, TZ_SK_ALL_DONE(P004::perfumeAnimationCompelet));
}

void P004::perfumeAnimationCompelet(TZSkeletonAnimationHelper*) {
    HXSprite* perfume = layoutSprite("perfume");
    // Retired before the slide so that a drag does not compete with the move. The move is
    // relative: a bottle dropped at x 300 ends at x 1300.
    retireTool(perfume);
    Common::sound.play("Common:0011");
    perfume->runAction(eng::Sequence::create({eng::MoveBy::create(kSlideSeconds, kLeaveBy),
                                              eng::CallFunc::create(this, ENG_CALLFUNC(P004::playFinishAnimation))}));
}

void P004::playFinishAnimation() {
    // The sparkles are optional. If the particle file gives no system, the sounds and the delayed
    // gameFinished below still run, because they stand outside this block.
    if (eng::ParticleSystem* clear = eng::ParticleSystem::create("particles/p004_clear.plist")) {
        clear->setScale(kClearScale);
        clear->setDuration(kClearSeconds);
        clear->setAutoRemoveOnFinish(true);
        clear->setPosition(eng::winSize().width / 2, eng::winSize().height / 2);
        addChild(clear, INT_MAX);
    }
    Common::sound.play("Common:0007");
    callAfter(kFinishSeconds, ENG_CALLFUNC(P004::gameFinished), kFinishCall);
    Common::sound.play("P004:0014");
    Common::sound.play("P004:0012");
    hideBackBtn();
}

void P004::gameFinished() { setCompleted(nullptr); }
