// The batter stage: the beater, the stirring through the four batter
// pictures, the idle timer and the hand-over to the waffle iron (see
// P009_001.h). Stands on the toolkit's skeleton node and the keyed sound
// controller.
#include <algorithm>

#include "activities/activities2/p009/P009_001.h"
#include "activities/activities2/p009/P009_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kBeaterData = "game/skeleton/P009/beater/beater";
// Applied when the skeleton's files are read, so playing and positioning need not care about it.
constexpr float kBeaterScale = 0.8f;
constexpr int kBeaterZOrder = 100;
// A picture turns once a second when the beater comes into the bowl, once
// in two seconds when it starts turning at a stage boundary.
constexpr float kEnteringTurnSeconds = 1;
constexpr float kStageTurnSeconds = 2;

}  // namespace

// ---- the beater

void P009_001::onBeaterTouchAble(eng::Node* node, eng::Touch*) {
    auto* beater = dynamic_cast<HXSprite*>(node);
    if (!beater) return;
    hideTips();
    // This is where onBeaterTouchEnded sends the beater back to. It stays disabled from here until
    // it has returned, so a touch on the way cannot save a place in mid-air as its home.
    beater->saveCurrentPosition();
    beater->setEnabled(false, true);
    // Has to run before the visibility below, which depends on whether there is a skeleton.
    onPlayBeaterAnim();
    hideItemShadow(beater);
    // The skeleton stirs in its place (without one, the beater itself shows).
    beater->setVisible(!beaterSkeleton);
    Common::sound.play("Common:0002");
}

void P009_001::onPlayBeaterAnim() {
    HXSprite* beater = layoutSprite("beater01");
    HXSkeletonAnimation* skeleton = beaterSkeleton.get();
    // Made at the first touch and then kept: between drags it is only hidden and its animation
    // cleared. If its files could not be read, the next touch tries again.
    if (!skeleton) {
        skeleton = makeSkeleton(kBeaterData, kBeaterScale, nullptr);
        if (skeleton) {
            // The same parent as the beater's lets updateBeaterAnimPosition copy the position as
            // it is.
            beater->getParent()->addChild(skeleton, kBeaterZOrder);
            beaterSkeleton = skeleton;
        }
    }
    if (skeleton) {
        updateBeaterAnimPosition();
        skeleton->setVisible(true);
        skeleton->playAnimation("aniBeater", true, 0);
    }
    // Looped, and started even without a skeleton. It plays until the beater is let go or the
    // stage is left.
    Common::sound.play("P009:0001", 0, 0, true);
}

void P009_001::updateBeaterAnimPosition() {
    if (HXSkeletonAnimation* skeleton = beaterSkeleton.get()) skeleton->setPosition(layoutSprite("beater01")->getPosition());
}

bool P009_001::onBeaterTouchMoved(eng::Node* node, HXMoveEvent* event) {
    auto* beater = dynamic_cast<HXSprite*>(node);
    if (!beater) return false;
    // Measured between a point near the beater's lower left corner and the middle of the first
    // batter picture. The picture still serves as a target when it is fully transparent.
    const bool over = isSpriteNearEnough(beater, stagePicture(1), {0.1f, 0.2f}, {0.5f, 0.5f});
    // Only a change between inside and outside acts. Starting the turning on every move would pile
    // one endless rotation upon another.
    if (!stirring && over) {
        stirring = true;
        spinPicturesForStirTime();
    } else if (stirring && !over) {
        stirring = false;
        stopBowlPictures();
        // The stage goes back to 0 but stirTime is kept, so the next entry goes on where this one
        // stopped. With 3 s done, it resumes in stage 2.
        stirStage = 0;
    }
    // The beater is moved after the test, so the test sees where it stood before this event; the
    // skeleton then follows the new place.
    updateToolPosition(beater, event);
    updateBeaterAnimPosition();
    return false;
}

void P009_001::onBeaterTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* beater = dynamic_cast<HXSprite*>(node);
    if (!beater) return;
    beater->setVisible(true);
    // The tool is enabled and the tip timing restarted only when the beater is back home with its
    // shadow shown.
    beater->runAction(eng::Sequence::create({eng::MoveTo::create(kReturnSeconds, beater->getSavedPosition()),
                                             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::showItemShadow)),
                                             eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool)),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetTipTiming))}));
    if (HXSkeletonAnimation* skeleton = beaterSkeleton.get()) {
        skeleton->clearAllAnimation();
        skeleton->setVisible(false);
    }
    Common::sound.stop("P009:0001");
    stopBowlPictures();
    stirStage = 0;
    stirring = false;
    Common::sound.play("Common:0003", 0, 0.5f, false);
}

// ---- the pictures in the bowl

void P009_001::spin(eng::Node* picture, float secondsPerTurn) const {
    // Never ends by itself: stopAllActions on the picture is what halts it.
    picture->runAction(eng::RepeatForever::create(eng::RotateBy::create(secondsPerTurn, 360)));
}

// Starts the turning when the beater comes over the bowl and notes the stage in stirStage, which
// update compares with. Up to 2 s that is the four ingredients and picture 1; at 5 s it is stage
// 3, so pictures 2 and 3.
void P009_001::spinPicturesForStirTime() {
    const float s = stirTime;
    if (s <= kStirStageSeconds) {
        for (int stuff = 0; stuff < kStuffCount; ++stuff) spin(stuffPicture(stuff), kEnteringTurnSeconds);
        spin(stagePicture(1), kEnteringTurnSeconds);
        stirStage = 1;
        return;
    }
    // Stage n turns the pictures n - 1 and n.
    const int stage = s <= 2 * kStirStageSeconds ? 2 : s <= 3 * kStirStageSeconds ? 3 : 4;
    spin(stagePicture(stage - 1), kEnteringTurnSeconds);
    spin(stagePicture(stage), kEnteringTurnSeconds);
    stirStage = stage;
}

void P009_001::stopBowlPictures() {
    for (int stuff = 0; stuff < kStuffCount; ++stuff) stuffPicture(stuff)->stopAllActions();
    for (int n = 1; n <= kStageCount; ++n) stagePicture(n)->stopAllActions();
}

void P009_001::setPictureOpacity(eng::Node* picture, float fraction) {
    // The clamp keeps the value within what a byte can hold before the cast, which cuts off the
    // fraction: 0.5 becomes 127.
    const auto opacity = static_cast<uint8_t>(std::clamp(fraction, 0.0f, 1.0f) * 255);
    if (opacity == 0 && picture->getOpacity() == 0) return;
    picture->setOpacity(opacity);
}

// ---- stirring and the idle timer, frame by frame

void P009_001::update(float dt) {
    // Time counts only while the beater is over the bowl, and stops counting at 8 s, so the finish
    // below is reached once.
    if (stirring && stirTime < kStirSeconds) {
        const float t = stirTime + dt;
        stirTime = t;
        const float stage = kStirStageSeconds;
        if (t <= stage) {
            // The ingredients fade out as the first batter picture fades in. At 0.5 s they stand
            // at 0.75 and the picture at 0.25.
            for (int stuff = 0; stuff < kStuffCount; ++stuff) setPictureOpacity(stuffPicture(stuff), 1 - t / stage);
            setPictureOpacity(stagePicture(1), t / stage);
        } else if (t < kStirSeconds) {
            // Stage n (2 to 4) fades picture n - 1 into picture n.
            const int n = t <= 2 * stage ? 2 : t <= 3 * stage ? 3 : 4;
            // How far this stage has come, from 0 to 1. At 5 s n is 3, so (5 - 4) / 2 = 0.5 and
            // pictures 2 and 3 are both half visible.
            const float into = (t - (n - 1) * stage) / stage;
            // A frame seldom ends exactly on a boundary, so the pictures of the stage before would
            // keep a faint rest of opacity; they are set to 0 here.
            if (n == 2) {
                for (int stuff = 0; stuff < kStuffCount; ++stuff) setPictureOpacity(stuffPicture(stuff), 0);
            } else {
                setPictureOpacity(stagePicture(n - 2), 0);
            }
            setPictureOpacity(stagePicture(n - 1), 1 - into);
            setPictureOpacity(stagePicture(n), into);
            // True only in the frame that crosses into stage n during one stay over the bowl: the
            // faded pictures stop and picture n starts to turn, while picture n - 1 keeps turning.
            // After a new entry stirStage is already n, so nothing is started twice.
            if (stirStage == n - 1) {
                if (n == 2) {
                    for (int stuff = 0; stuff < kStuffCount; ++stuff) stuffPicture(stuff)->stopAllActions();
                } else {
                    stagePicture(n - 2)->stopAllActions();
                }
                spin(stagePicture(n), kStageTurnSeconds);
                stirStage = n;
            }
        } else {
            // Eight seconds, reached exactly or passed: the batter is done.
            setPictureOpacity(stagePicture(3), 0);
            setPictureOpacity(stagePicture(4), 1);
            stagePicture(3)->stopAllActions();
            stagePicture(4)->stopAllActions();
            // Cleared before the stage's end is announced; with stirTime at 8 s or more this
            // branch cannot run again.
            stirring = false;
            onBeaterPhaseFinish();
        }
    }
    if (tipsOn) {
        // Runs only while tipsOn is set, and the tip needs more than 3 s, not exactly 3.
        idleTime += dt;
        if (idleTime > kTipIdleSeconds) showTips();
    }
}

void P009_001::onBeaterPhaseFinish() { gotoNext(kNextStageDelay); }

void P009_001::gotoNextGameScene() {
    // The beater may still be held when the stage ends, so the stirring state and the looping
    // sound are ended here as well and not only in onBeaterTouchEnded.
    stirring = false;
    stirTime = 0;
    Common::sound.stop("P009:0001");
    showNextStage(P009_002::scene(), kNextStageFade);
}
