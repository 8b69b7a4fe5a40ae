// The pudding cups' ladle, the finger tips and the hand-over to the freezer
// (see P011001.h). Stands on the layout's ladle skeleton, the scene base's
// finger hint and the freezer stage's entry.
#include "activities/activities3/p011/P011001.h"
#include "activities/activities3/p011/P011002.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

// ---- the ladle

void P011001::onBowlTouchAble(eng::Node* node, eng::Touch* touch) {
    HXSprite* ladle = m_soupLadle.get();
    const auto* area = dynamic_cast<HXSprite*>(node);
    // A touch counts only once the bowl has arrived and the ladle rests. While the ladle pours or
    // travels home its tag is busy, so a new touch cannot start a second run on top of the first.
    if (!ladle || !area || area->getUserTag() != kBowlArrived || ladle->getUserTag() != kLadleResting) return;
    setTipsVisible(false);
    setTipsTag(kIsOkNgHeld);
    onUpdateSoupLadleTier(jsonLayer.get(), touch, kHeldLadleZOrder, false);
    // The pick-up can decline, for example when no cup is left to fill, and then leaves the tag at
    // resting. Reading the tag again starts the cup search only for a ladle that was really picked
    // up.
    if (ladle->getUserTag() == kLadleHeld) schedule(ENG_SCHEDULE(P011001::doCheckLadleAndTraySchedule));
}

// The touch is on the bowl, but its movement is passed on to the ladle; returning false refuses
// the move for the bowl itself.
bool P011001::onBowlWillMoveTo(eng::Node*, HXMoveEvent* event) {
    onUpdateSoupLadlePosition(event);
    // The bowl stays where it is.
    return false;
}

void P011001::onBowlTouchEnd(eng::Node*, HXMoveEvent*) {
    HXSprite* ladle = m_soupLadle.get();
    // Only a held ladle is sent home here. A busy one is already pouring or returning, and the end
    // of that run brings it back; a second return would run two sets of moves at once. The tag
    // turns busy before the return so that no touch can grab the ladle on its way.
    if (ladle && ladle->getUserTag() != kLadleResting && ladle->getUserTag() != kLadleBusy) {
        ladle->setUserTag(kLadleBusy);
        onRestoerSoupLadle();
    }
    setTipsTag(kIsOkNgReleased);
    unschedule(ENG_SCHEDULE(P011001::doCheckLadleAndTraySchedule));
}

// Swaps the two pictures of the ladle: the sprite shows while it rests in the bowl, the skeleton
// while it is in use. The sprite still travels with the finger while hidden, because its tag holds
// the state and its own move home ends the return. A null parent changes nothing, not even the
// tag.
void P011001::onUpdateSoupLadleTier(eng::Node* parent, eng::Touch* touch, int zOrder, bool restore) {
    HXSprite* ladle = m_soupLadle.get();
    HXSkeletonAnimation* skeleton = m_ladleSkeleton.get();
    if (!ladle || !skeleton || !parent) return;
    if (restore) {
        onPlayCommon0037();
        ladle->setUserTag(kLadleResting);
        eng::moveIntoParentKeepingPlace(ladle, parent, zOrder);
        ladle->setVisible(true);
        skeleton->setVisible(false);
        return;
    }
    // With nothing left to fill the ladle stays in the bowl, and the tag stays resting, which is
    // how onBowlTouchAble notices.
    if (!someCupUnfilled()) return;
    onPlayCommon0036();
    // Taken in world space before the sprite changes parent, since the sprite and the skeleton
    // each convert this one point into their own parent's space. Without a touch the ladle starts
    // from where it stands.
    const eng::Point world = touch ? touch->getLocation() : eng::worldPositionOf(ladle);
    eng::moveIntoParentKeepingPlace(ladle, parent, zOrder);
    ladle->setPosition(parent->convertToNodeSpace(world));
    ladle->setUserTag(kLadleHeld);
    ladle->setVisible(false);
    skeleton->setPosition(skeleton->getParent()->convertToNodeSpace(world));
    skeleton->setVisible(true);
    skeleton->saveCurrentPosition();
    // The previous pour's animation can leave slots changed; this returns them to the setup pose
    // before the skeleton shows again. The next call brings back the children that
    // onMoveToNearTrayChildDone hid for that pour.
    skeleton->setSlotsToSetupPose();
    setChildVisible(skeleton, true);
}

void P011001::onUpdateSoupLadlePosition(HXMoveEvent* event) {
    HXSprite* ladle = m_soupLadle.get();
    HXSkeletonAnimation* skeleton = m_ladleSkeleton.get();
    // Once a cup is chosen the tag is busy, so further finger movement cannot pull the skeleton
    // off its run to the cup.
    if (!ladle || !skeleton || !event || !event->touch || ladle->getUserTag() != kLadleHeld) return;
    const eng::Point world = event->touch->getLocation();
    ladle->setPosition(ladle->getParent()->convertToNodeSpace(world));
    skeleton->setPosition(skeleton->getParent()->convertToNodeSpace(world));
}

// Polls while the ladle is held and stops itself at the first hit, so one pick-up leads to one
// pour at most.
void P011001::doCheckLadleAndTraySchedule(float) {
    TrayChildLayer* cup = getNearTrayChild();
    if (!cup) return;
    unschedule(ENG_SCHEDULE(P011001::doCheckLadleAndTraySchedule));
    onMoveToNearTrayChild(cup);
}

TrayChildLayer* P011001::getNearTrayChild() const {
    HXSprite* spot = layoutSprite("ladle_spine_rect");
    if (!spot) return nullptr;
    const eng::Rect pouring = spot->getContentRectInWorld();
    // The order of snapping decides, not the distance: if the pouring spot overlaps the second and
    // the fourth cup and both are unfilled, the second is returned.
    for (TrayChildLayer* cup : placedCups()) {
        if (!cup->getIsFinishedEx() && cup->getContentRectInWorld().intersectsRect(pouring)) return cup;
    }
    return nullptr;
}

void P011001::onMoveToNearTrayChild(TrayChildLayer* cup) {
    HXSkeletonAnimation* skeleton = m_ladleSkeleton.get();
    if (!skeleton || !m_soupLadle) return;
    // Busy is set before the move starts, which makes the touch handlers leave the ladle alone
    // until it is back. The cup travels as the skeleton's user object, from which the next two
    // steps of the chain read it.
    m_soupLadle->setUserTag(kLadleBusy);
    skeleton->setUserObject(cup);
    eng::Point to = skeleton->getParent()->convertToNodeSpace(eng::worldPositionOf(cup));
    // Added after the conversion, so the offset is in the units of the skeleton's parent. A cup at
    // (300, 200) there sends the skeleton to (440, 430).
    to += eng::Point(kPourOffsetX, kPourOffsetY);
    skeleton->runAction(eng::Sequence::create({eng::MoveTo::create(kLadleToCupSeconds, to),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P011001::onMoveToNearTrayChildDone))}));
}

void P011001::onMoveToNearTrayChildDone() {
    HXSkeletonAnimation* skeleton = m_ladleSkeleton.get();
    auto* cup = skeleton ? dynamic_cast<TrayChildLayer*>(skeleton->getUserObject()) : nullptr;
    if (!cup) return;
    // The cup counts as filled from the start of the pour, before its filling is visible, so the
    // cup search and the tips pass over it from now on.
    cup->setIsFinishedEx(true);
    skeleton->playAnimation("aniSpoon", false, 0);
    setChildVisible(skeleton, false);
    Common::sound.play("P011:0005");
}

void P011001::onLadleSkeletonComplate(HXSkeletonAnimation* skeleton, int) {
    auto* cup = skeleton ? dynamic_cast<TrayChildLayer*>(skeleton->getUserObject()) : nullptr;
    if (!cup) return;
    // One pour fills one cup, whatever the skeleton reports after it.
    const eng::RefPtr<TrayChildLayer> keep(cup);
    // The local reference keeps the cup alive for the rest of this method, whatever the skeleton
    // gives up here.
    skeleton->setUserObject(nullptr);
    eng::Node* filling = cup->getChildByTag(TrayChildLayer::kFillingTag);
    const eng::Node* target = cup->getChildByTag(TrayChildLayer::kFillingTargetTag);
    // Even without a filling to animate the ladle has to go home, or it would stay busy and no
    // touch could pick it up again. The cup remains marked as filled.
    if (!filling || !target) {
        onRestoerSoupLadle();
        return;
    }
    filling->setVisible(true);
    // Position and scale grow together towards those of the target node, which is only read. The
    // ladle leaves after this 0.5 s and needs another 0.5 s home, so it rests about 1 s after the
    // pour ends.
    filling->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kFillingSeconds, target->getPosition()),
                             eng::ScaleTo::create(kFillingSeconds, target->getScaleX(), target->getScaleY())}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P011001::onRestoerSoupLadle))}));
}

// The saved position is read in the space of bowlT's parent and returned in world space. Callers
// must convert it, because the sprite hangs elsewhere while the ladle is in use.
eng::Point P011001::soupLadleHome() const {
    const HXSprite* ladle = m_soupLadle.get();
    const HXSprite* area = layoutSprite("bowlT");
    if (!ladle || !area || !area->getParent()) return {};
    return area->getParent()->convertToWorldSpace(ladle->getSavedPosition());
}

void P011001::onRestoerSoupLadle() {
    HXSprite* ladle = m_soupLadle.get();
    HXSkeletonAnimation* skeleton = m_ladleSkeleton.get();
    if (!ladle || !skeleton) return;
    const eng::Point home = soupLadleHome();
    // Skeleton and hidden sprite run home side by side for the same time, each in its own parent's
    // space. They arrive together, so the swap of pictures at the end shows no jump. Only the
    // sprite's sequence carries the callback, so the return is completed once.
    skeleton->runAction(eng::MoveTo::create(kLadleHomeSeconds, skeleton->getParent()->convertToNodeSpace(home)));
    ladle->runAction(eng::Sequence::create({eng::MoveTo::create(kLadleHomeSeconds, ladle->getParent()->convertToNodeSpace(home)),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P011001::onRestoreSoupLadleDone))}));
}

void P011001::onRestoreSoupLadleDone() {
    const HXSprite* area = layoutSprite("bowlT");
    onUpdateSoupLadleTier(area ? area->getParent() : nullptr, nullptr, kRestingLadleZOrder, true);
    // Checked after the ladle is back at rest, so the last cup's filling has finished growing
    // before the stage winds down. The schedules stop first, so no tip can appear over the closing
    // effect.
    if (!onCheckIsToNextScene()) return;
    unschedule(ENG_SCHEDULE(P011001::onTipsSchedule));
    unschedule(ENG_SCHEDULE(P011001::doCheckLadleAndTraySchedule));
    unschedule(ENG_SCHEDULE(P011001::onCheckMoveInBowlSchedule));
    setTipsVisible(false);
    onPlayMagicParticle();
}

// ---- tips

void P011001::setTipsVisible(bool visible) {
    if (HXSprite* finger = m_finger.get()) {
        // Ends a hint that is still running, which could otherwise go on moving the finger after
        // this change.
        finger->stopAllActions();
        finger->setVisible(visible);
    }
}

void P011001::setTipsTag(kIsOkNg tag) {
    if (HXSprite* finger = m_finger.get()) finger->setTag(tag);
    // Both press and release restart the idle clock, so a tip needs the full 5 s after the finger
    // lifts.
    onUpdateTipsTimer();
}

void P011001::onUpdateTipsTimer() { m_tipsTime = HXUtils::millisecond(); }

HXLayer* P011001::getTipsNearChildOne(const eng::Node* from) const {
    if (!from) return nullptr;
    const eng::Point start = eng::worldPositionOf(from);
    HXLayer* nearest = nullptr;
    float best = kTipReach;
    for (const eng::WeakRef<HXLayer>& entry : *m_plateSlots) {
        HXLayer* slot = entry.get();
        if (!slot || slot->getUserTag() == TrayChildLayer::kSlotTaken) continue;
        const float distance = eng::worldPositionOf(slot).distance(start);
        // The limit starts at 1000 and shrinks with each hit; equality counts. Distances of 400,
        // 250 and 250 give the third slot, and a slot at exactly 1000 is still in reach.
        if (distance <= best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

TrayChildLayer* P011001::getTipsNearChildTwo(const eng::Node* from) const {
    if (!from) return nullptr;
    const eng::Point start = eng::worldPositionOf(from);
    TrayChildLayer* nearest = nullptr;
    float best = kTipReach;
    for (TrayChildLayer* cup : placedCups()) {
        // Same search as for the slots, with the filled mark in place of the taken tag.
        if (cup->getIsFinishedEx()) continue;
        const float distance = eng::worldPositionOf(cup).distance(start);
        if (distance <= best) {
            best = distance;
            nearest = cup;
        }
    }
    return nearest;
}

void P011001::onMoveOneTips(const eng::Point& fromWorld, const eng::Point& toWorld) {
    HXSprite* finger = m_finger.get();
    if (!finger || !jsonLayer) return;
    showFingerTips(finger, jsonLayer->convertToNodeSpace(fromWorld), jsonLayer->convertToNodeSpace(toWorld), 1,
                   kFingerSpeed);
}

void P011001::onTipsSchedule(float) {
    const HXSprite* finger = m_finger.get();
    if (!finger || finger->getTag() == kIsOkNgHeld || HXUtils::millisecond() - m_tipsTime < kTipIdleMs) return;
    // Restarted before a target is looked for, so a round that finds none also waits another 5 s.
    onUpdateTipsTimer();
    if (m_tipStatus == kTipsStatusCups) {
        const eng::Node* cup = layoutSprite("plateLong")->getChildByTag(kFirstTipCupTag);
        // A missing tray cup is covered by the search, which returns null for a null start, so its
        // position is not read.
        if (const HXLayer* slot = getTipsNearChildOne(cup)) onMoveOneTips(eng::worldPositionOf(cup), eng::worldPositionOf(slot));
    } else if (const HXSprite* bowl = layoutSprite("bowl"); bowl->getUserTag() == kBowlArrived) {
        if (const TrayChildLayer* cup = getTipsNearChildTwo(bowl)) {
            onMoveOneTips(eng::worldPositionOf(bowl), eng::worldPositionOf(cup));
        }
    }
}

// ---- the hand-over

void P011001::onGoToNextScene() { showNextStage(P011002::scene(placedCups()), kNextStageFade); }

void P011001::gotoNextGameScene() { onGoToNextScene(); }
