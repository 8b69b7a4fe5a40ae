// The waffle iron: pouring the batter with the jug, closing the iron,
// baking both sides on the bar, turning it over and the hand-over to the
// jam stage (see P009_002.h). Stands on the toolkit's skeleton node, the
// engine's progress timer and the keyed sound controller.
#include "activities/activities2/p009/P009_002.h"
#include "activities/activities2/p009/P009_003.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/progress/ProgressActions.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Takes the chosen iron from the first pour of batter to the hand-over to the jam stage. A jug let
// go inside the open iron claims the next free spot, the end of its pour shows the batter, and its
// return home checks whether all four spots are taken. The last pour sets phase 4, closes the iron
// and bakes side 0; the end of that bake sets phase 5 and side 1 and waits for the tap that turns
// the iron. Completion callbacks lead from step to step, and where a skeleton can't be made the
// same callback is called with null, so the stage still moves on.
constexpr const char* kTag = "P009_002";
constexpr const char* kJugData = "game/skeleton/P009/pot_flour/pot_flour";
constexpr const char* kClosingData = "game/skeleton/P009/comal/comal2";
constexpr const char* kTurningData = "game/skeleton/P009/comal/comal";
constexpr const char* kSteamData = "game/skeleton/P009/waffle_vapour/waffle_vapour";
constexpr int kSkeletonZOrder = 100;

// Where the jug stands over batter spot s + 1 (s = 0 .. 3) to pour into it.
eng::Point pourOffset(int slot) { return {slot % 2 == 1 ? 110.0f : 125.0f, slot > 1 ? 135.0f : 115.0f}; }

}  // namespace

// Gives back null after logging, so callers test the result before they add it to a parent and
// keep a weak reference. The completion may be null, as for the steam, which loops until it is
// hidden.
HXSkeletonAnimation* P009_002::makeSkeleton(const char* data, HXSkeletonCompleted completion) {
    const std::string stem(data);
    HXSkeletonAnimation* skeleton = HXSkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", 1);
    if (!skeleton) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton %s", data);
        return nullptr;
    }
    skeleton->setOnSkeletonCompleted(this, completion);
    return skeleton;
}

// ---- pouring

void P009_002::onPotTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* jug = HXBase::convertToHXBase(node);
    if (!jug) return;
    hideTips();
    // returnJug moves the jug back to this position, so it is saved before the drag shifts it. The
    // jug then stays disabled until onJugHome or onJugMissHome enables it.
    jug->saveCurrentPosition();
    disableTool(node);
    Common::sound.play("Common:0042");
}

bool P009_002::onPotTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    // The spout under the finger.
    node->setPosition(node->getPosition() - layoutSprite("potT")->getPosition());
    return false;
}

// Decides between a pour and a miss by one point: the left edge of the spout picture, 60% of the
// way up, in world coordinates.
void P009_002::onPotTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXSprite* spout = layoutSprite("potT");
    const eng::Point tip = spout->convertToWorldSpace({0, 0.6f * spout->getContentSize().height});
    int slot = -1;
    if (chosenOpenIron()->getContentRectInWorld().containsPoint(tip)) {
        // Takes the lowest spot not yet poured, wherever the spout is inside the iron. With flags
        // 1, 1, 0, 0 the first two turns leave slot at -1, the third sets it to 2 and the loop
        // ends, so the batter goes to spot 3.
        for (int s = 0; s < kSpotCount && slot < 0; ++s) slot = pourFlags[s] == 0 ? s : -1;
    }
    // Still -1 when the spout is outside the iron or no spot is free; no flag changes and the jug
    // goes home.
    if (slot < 0) {
        returnJug(node, false);
        Common::sound.play("Common:0043", 0, 0.5f, false);
        return;
    }
    // The spot is claimed when the jug is let go, not when the batter shows. onCompletePotAnim
    // reads pourSlot later to know which batter picture to reveal.
    pourFlags[slot] = 1;
    pourSlot = slot;
    // Slots count from 0 and the layout's spots from 1. Slot 2 is spot 3, where pourOffset gives
    // 125 across and 135 up. The sum is in world coordinates, so it is converted to the jug's
    // parent for the move.
    const eng::Point over = eng::worldPositionOf(layoutSprite(spotName(slot + 1, ironNumber))) + pourOffset(slot);
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kPourMoveSeconds, node->getParent()->convertToNodeSpace(over)),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_002::onPlayPotAnim))}));
}

// Both ways home take the same time; afterPour only picks the callback at the end, as a miss can't
// have filled the iron and needs no check.
void P009_002::returnJug(eng::Node* jug, bool afterPour) {
    const HXBase* saved = HXBase::convertToHXBase(jug);
    jug->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kJugReturnSeconds, saved->getSavedPosition()),
         eng::CallFuncN::create(this, afterPour ? ENG_CALLFUNC_N(P009_002::onJugHome)
                                                : ENG_CALLFUNC_N(P009_002::onJugMissHome))}));
}

void P009_002::onJugMissHome(eng::Node* jug) { enableTool(jug); }

void P009_002::onJugHome(eng::Node* jug) {
    // Goes before the phase test, because the fourth pour raises phase from 3 to 4 in this call.
    // Enabling the jug after that would let the player grab it while it slides away.
    onCheckComalFilled();
    // Unless the last pour sent it off.
    if (phase == 3) enableTool(jug);
}

// Stands in for the jug during a pour. The skeleton is made at the first pour, hidden at the end
// of each one and used again for the next.
void P009_002::onPlayPotAnim(eng::Node* jug) {
    HXSkeletonAnimation* skeleton = jugSkeleton.get();
    if (!skeleton && (skeleton = makeSkeleton(kJugData, HX_SKELETON_COMPLETED(P009_002::onCompletePotAnim)))) {
        jug->getParent()->addChild(skeleton, kSkeletonZOrder);
        jugSkeleton = skeleton;
    }
    Common::sound.play("P009:0003");
    if (!skeleton) {
        // Without the pour the batter lands all the same.
        onCompletePotAnim(nullptr, 0);
        return;
    }
    jug->setVisible(false);
    skeleton->setPosition(skeleton->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("potT"))));
    skeleton->setVisible(true);
    skeleton->playAnimation("aniPot", false, 0);
}

// Runs at the end of the pour animation, or directly with null when there is no skeleton. The jug
// is shown again before it starts home, since the pour hid it.
void P009_002::onCompletePotAnim(HXSkeletonAnimation* node, int) {
    if (node) node->setVisible(false);
    layoutSprite(spotName(pourSlot + 1, ironNumber))->setVisible(true);
    HXLayer* jug = layoutLayer("pot");
    jug->setVisible(true);
    returnJug(jug, true);
}

void P009_002::onCheckComalFilled() {
    for (const int flag : pourFlags) {
        if (flag != 1) return;
    }
    onComalFillFinish();
}

void P009_002::onComalFillFinish() {
    // Set before the iron closes: cookingWaffle bakes side 0 only in phase 4, and onJugHome reads
    // it to leave the jug disabled.
    phase = 4;
    HXLayer* jug = layoutLayer("pot");
    disableTool(jug);
    // A whole window width to the right takes the jug off the screen from its home. The iron
    // closes meanwhile, without waiting for it.
    jug->runAction(eng::Sequence::create({eng::MoveBy::create(kJugLeaveSeconds, {eng::winSize().width, 0}),
                                          eng::Hide::create()}));
    onPlayComalCloseAnim(chosenOpenIron());
}

// ---- closing the iron and baking

void P009_002::onPlayComalCloseAnim(eng::Node* open) {
    HXSkeletonAnimation* skeleton = closingSkeleton.get();
    if (!skeleton && (skeleton = makeSkeleton(kClosingData, HX_SKELETON_COMPLETED(P009_002::onCompleteComalCloseAnim)))) {
        open->getParent()->addChild(skeleton, kSkeletonZOrder);
        closingSkeleton = skeleton;
    }
    open->setVisible(false);
    if (!skeleton) {
        onCompleteComalCloseAnim(nullptr, 0);
        return;
    }
    const char* closing = ironOf(ironNumber).closing;
    skeleton->setPosition(open->getPosition());
    skeleton->setVisible(true);
    skeleton->playAnimation(closing, false, 0);
    const eng::SkeletonAnimation* animation = skeleton->getAnimation(closing);
    // The third argument follows the animation's length: 0.5 s gives 2 * 0.5 - 0.05 = 0.95.
    Common::sound.play("P009:0005", 0, 2 * (animation ? animation->getDuration() : 0) - 0.05f, false);
}

void P009_002::onCompleteComalCloseAnim(HXSkeletonAnimation* node, int) {
    if (node) {
        node->setVisible(false);
        // It lives until this call returns; the stage holds it no more.
        node->removeFromParentAndCleanup(true);
        closingSkeleton.reset(nullptr);
    }
    HXSprite* closed = chosenClosedIron();
    closed->setVisible(true);
    layoutLayer("bar")->setVisible(true);
    if (eng::ProgressTimer* bar = progressBar.get()) bar->setVisible(true);
    cookingWaffle(closed);
}

// Starts the bake for the current side. Only phase 4 with side 0 and phase 5 with side 1 are
// accepted; a call in another state does nothing. The iron is disabled during the bake, and
// onBakeUpFinish enables it for the tap.
void P009_002::cookingWaffle(eng::Node* iron) {
    if (!((phase == 4 && side == 0) || (phase == 5 && side == 1))) return;
    disableTool(iron);
    const bool firstSide = phase == 4;
    eng::ProgressTimer* bar = progressBar.get();
    if (bar) {
        // The time is scaled to what is left of the bar, so the speed stays the same: from 0 it
        // takes 4 s, from 25 it takes 75 * 4 / 100 = 3 s.
        const float from = bar->getPercentage();
        // Ends a fill that is still running, so that its callback can't finish the side a second
        // time.
        bar->stopAllActions();
        bar->runAction(eng::Sequence::create(
            {eng::ProgressFromTo::create((100 - from) * kBakeSeconds / 100, from, 100),
             eng::CallFunc::create(this, firstSide ? ENG_CALLFUNC(P009_002::onBakeUpFinish)
                                                   : ENG_CALLFUNC(P009_002::onBakeDownFinish))}));
    } else {
        // Without a bar a plain wait of the full time leads to the same callback.
        runAction(eng::Sequence::create({eng::DelayTime::create(kBakeSeconds),
                                         eng::CallFunc::create(this, firstSide ? ENG_CALLFUNC(P009_002::onBakeUpFinish)
                                                                               : ENG_CALLFUNC(P009_002::onBakeDownFinish))}));
    }
    Common::sound.play("P009:0004", kBakeSeconds, 0, false);
    onPlayVapourAnim(iron);
}

void P009_002::onPlayVapourAnim(eng::Node* iron) {
    HXSkeletonAnimation* steam = steamSkeleton.get();
    if (!steam && (steam = makeSkeleton(kSteamData, nullptr))) {
        // A child of the closed iron, so the position below is in the iron's own space: half its
        // width and three quarters of its height. Both sides bake on the same iron, so the second
        // can reuse this skeleton.
        iron->addChild(steam, kSkeletonZOrder);
        steamSkeleton = steam;
    }
    if (!steam) return;
    const eng::Size size = HXBase::convertToHXBase(iron)->getContentRectInWorld().size;
    steam->setPosition(0.5f * size.width, 0.75f * size.height);
    steam->setVisible(true);
    steam->playAnimation("aniVapour", true, 0);
}

// Between the sides the steam is only hidden and its animation cleared, ready for onPlayVapourAnim
// to start it again; on leaving the stage it is removed as well.
void P009_002::onHideVapourAnim(bool remove) {
    HXSkeletonAnimation* steam = steamSkeleton.get();
    if (!steam) return;
    steam->setVisible(false);
    steam->clearAllAnimation();
    if (!remove) return;
    steam->removeFromParentAndCleanup(true);
    steamSkeleton.reset(nullptr);
}

void P009_002::onBakeUpFinish() {
    onHideVapourAnim(false);
    // Phase and side change before the iron is enabled, as onCookingComalClick takes taps only in
    // phase 5 and cookingWaffle needs side 1 for the next bake.
    phase = 5;
    side = 1;
    enableTool(chosenClosedIron());
    // Emptied so that the second side gets the full 4 s; cookingWaffle counts from the bar's
    // present value.
    if (eng::ProgressTimer* bar = progressBar.get()) bar->setPercentage(0);
    showTips();
}

// ---- turning over and the second side

void P009_002::onCookingComalClick(eng::Node* node, eng::Touch*) {
    if (phase != 5 || node != chosenClosedIron()) return;
    hideTips();
    onPlayComalFlipAnim(node);
}

void P009_002::onPlayComalFlipAnim(eng::Node* closed) {
    closed->setVisible(false);
    HXSkeletonAnimation* skeleton = turningSkeleton.get();
    if (!skeleton && (skeleton = makeSkeleton(kTurningData, HX_SKELETON_COMPLETED(P009_002::onCompleteComalFlipAnim)))) {
        closed->getParent()->addChild(skeleton, kSkeletonZOrder);
        turningSkeleton = skeleton;
    }
    if (!skeleton) {
        onCompleteComalFlipAnim(nullptr, 0);
        return;
    }
    skeleton->setPosition(closed->getPosition());
    skeleton->setVisible(true);
    skeleton->playAnimation(ironOf(ironNumber).turning, false, 0);
}

void P009_002::onCompleteComalFlipAnim(HXSkeletonAnimation* node, int) {
    if (node) {
        node->setVisible(false);
        node->removeFromParentAndCleanup(true);
        turningSkeleton.reset(nullptr);
    }
    HXSprite* closed = chosenClosedIron();
    // Toggled rather than set, so the closed iron ends up mirrored from however it stood before
    // the turn.
    closed->setFlipX(!closed->isFlipX());
    closed->setVisible(true);
    layoutLayer("bar")->setVisible(true);
    if (eng::ProgressTimer* bar = progressBar.get()) bar->setVisible(true);
    cookingWaffle(closed);
    Common::sound.play("P009:0005");
}

// phase stays 5 here, but cookingWaffle has left the iron disabled, so no tap turns it again
// during the wait before the next stage.
void P009_002::onBakeDownFinish() {
    Common::sound.stop("P009:0011");
    gotoNext(kNextStageDelay);
}

void P009_002::gotoNextGameScene() {
    onHideVapourAnim(true);
    // Has to be set before the scene is made: P009_003 reads it in init, when it checks and places
    // the pieces of the design.
    P009_003::s_SelectedWaffle = ironOf(ironNumber).waffle;
    showNextStage(P009_003::scene(), kNextStageFade);
}
