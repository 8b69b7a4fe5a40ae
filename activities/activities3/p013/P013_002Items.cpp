// What goes into the juicer (see P013_002.h): the bowl's fruits, which fall
// in and stay there; milk poured from its bottle and honey dripped from a
// spoon, both as often as the player likes. The fifth fruit sends the bowl
// away and wakes the juicer's button.
#include "activities/activities3/p013/P013_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Runs three drags that share one pattern: the touch saves the item's state, opens the lid and
// covers the scene, the release picks a way back or a way in, and a closing callback restores the
// z-order or lifts the cover. Fruits move into the juicer's body, stay there and raise
// m_fruitCount; milk and honey play a skeleton over the juicer, return home and leave the count
// alone. The two skeletons are built at their first use and kept for later rounds. If one can't be
// built, its completion handler is called directly with null, so the item still returns and the
// cover still lifts.
constexpr const char* kTag = "P013_002";
constexpr const char* kMilkJson = "game/skeleton/P002/milk.json";
constexpr const char* kMilkAtlas = "game/skeleton/P002/milk.atlas";
constexpr const char* kMilkPours = "aniMilk3";
constexpr const char* kHoneyJson = "game/skeleton/P013/spoonhoney.json";
constexpr const char* kHoneyAtlas = "game/skeleton/P013/spoonhoney.atlas";
constexpr const char* kHoneyDrips = "aniHoney";
constexpr float kFruitInVoiceDelay = 0.3f;
constexpr float kFruitFall = 200;
constexpr int kFruitInJuicerZOrder = 1;
// A fruit flies to the drop point at 1, in front of the body, and is put to -1 just before it
// falls, so it goes down behind it.
constexpr int kFruitFallenZOrder = -1;
// Where the milk bottle tips over the juicer, from the drop point.
const eng::Point kMilkTipOffset(35, 50);
// Where the milk stream stands, from the bottle; drawn larger than the bottle.
const eng::Point kMilkStreamOffset(150, -25);
constexpr float kMilkStreamScale = 2.5f;
const eng::Point kBowlAway(0, -500);
constexpr float kButtonPulse = 1.2f;
constexpr float kButtonPulseSeconds = 0.25f;
constexpr int kHoneyInJuicerZOrder = 1;
constexpr float kHoneyVoiceDelay = 0.9f;
constexpr float kSpoonBackSeconds = 0.5f;
constexpr float kSpoonHideDelay = 0.15f;
constexpr float kHoneyBottleWait = 0.7f;
constexpr float kSpoonBackVoiceDelay = 0.65f;
// Where the honey drop goes back to, from the spoon's place.
const eng::Point kHoneyHome(30, 20);
constexpr float kHoneyBackSeconds = 0.5f;

}  // namespace

// ---- fruits and milk

void P013_002::onItemTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* item = HXBase::convertToHXBase(node);
    if (!item) return;
    hideTips();
    // Scale and position are saved before the growth starts, as the way back aims at them. An item
    // at scale 0.8 grows to 0.88 and later returns to 0.8.
    item->saveCurrentScale();
    item->saveCurrentPosition();
    node->runAction(eng::ScaleTo::create(kGrowSeconds, item->getSavedScaleX() * kGrowFactor,
                                         item->getSavedScaleY() * kGrowFactor));
    openJuicerLid();
    // Has to come before the reorder in either branch, or the held z-order would be saved as the
    // item's own.
    item->saveCurrentZOrder();
    if (node->getTag() == kMilkBottleTag) {
        // The shadow belongs to the standing bottle; it comes back when the bottle does.
        hideMilkBottleShadow();
        node->getParent()->reorderChild(node, kBottleHeldZOrder);
        Common::sound.play("Common:0002");
    } else {
        node->getParent()->reorderChild(node, kHeldZOrder);
        Common::sound.play("P013:0001");
    }
    disableTouchInGame();
}

bool P013_002::onItemTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    return false;
}

// A release ends in one of three ways: a miss sends the item home, milk tips over the juicer and
// pours, and a fruit is counted and falls in.
void P013_002::onItemTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* item = HXBase::convertToHXBase(node);
    if (!item) return;
    // A growth still under way would undo the scale the item goes back to.
    node->stopAllActions();
    const eng::Point dropPoint = juicerDropPoint();
    const auto scaleBack = [item](float seconds) {
        return eng::ScaleTo::create(seconds, item->getSavedScaleX(), item->getSavedScaleY());
    };
    if (!meets(node, juicerDropArea())) {
        // The item keeps its held z-order on the way; onItemBack restores it on arrival and lifts
        // the cover.
        node->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::MoveTo::create(kReturnSeconds, item->getSavedPosition()), scaleBack(kReturnSeconds)}),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onItemBack))}));
        Common::sound.play("Common:0003");
        return;
    }
    if (node->getTag() == kMilkBottleTag) {
        // The drop point is a world point and is converted first, then the offset is added in the
        // parent's space: (175, 400) there becomes (210, 450).
        const eng::Point tip = node->getParent()->convertToNodeSpace(dropPoint) + kMilkTipOffset;
        node->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::MoveTo::create(kIntoJuicerSeconds, tip), scaleBack(kIntoJuicerSeconds)}),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onPlayMilkAnim))}));
        return;
    }
    // Counted on release, ahead of the fall, so checkAllFruitAdd at the end of the sequence
    // already sees this fruit. The cover keeps a second one from being dropped meanwhile.
    ++m_fruitCount;
    // Must come before the sequence is built. The target below is converted through the fruit's
    // parent, which has to be the juicer's body by then and not the bowl.
    changeFruitOwnerToJuicerBody(node);
    Common::sound.play("P013:0010", 0, kFruitInVoiceDelay, false);
    // 0.3 s to the drop point, then 200 down in 0.1 s, then hidden. The check runs before the
    // cover lifts, so after the fifth fruit the button is already awake when touches return.
    node->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveTo::create(kIntoJuicerSeconds, node->getParent()->convertToNodeSpace(dropPoint)),
                            scaleBack(kIntoJuicerSeconds)}),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::resetZOrderToMinusOne)),
        eng::MoveBy::create(kFallSeconds, {0, -kFruitFall}),
        eng::Hide::create(),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::checkAllFruitAdd)),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::enableTouchInGame)),
    }));
}

void P013_002::onItemBack(eng::Node* item) {
    restoreItemZOrder(item);
    if (item->getTag() == kMilkBottleTag) showMilkBottleShadow();
    enableTouchInGame();
    resetTipTiming();
}

// The fruit keeps its place on screen while it changes parents. It also leaves the bowl's
// children, so neither the hint nor the bowl's departure takes it along.
void P013_002::changeFruitOwnerToJuicerBody(eng::Node* node) {
    eng::moveIntoParentKeepingPlace(node, layoutSprite("juicer01"), kFruitInJuicerZOrder);
}

void P013_002::resetZOrderToMinusOne(eng::Node* node) { node->getParent()->reorderChild(node, kFruitFallenZOrder); }

void P013_002::restoreItemZOrder(eng::Node* node) {
    if (HXBase* item = HXBase::convertToHXBase(node)) item->restoreSavedZOrder();
}

void P013_002::checkAllFruitAdd() {
    // Fruits one to four restart the idle timer. The fifth doesn't, and the timer stays off as
    // hideTips left it at the touch.
    if (m_fruitCount < kFruitsToJuice) {
        resetTipTiming();
        return;
    }
    onAddFruitFinish();
}

void P013_002::onAddFruitFinish() {
    HXLayer* bowl = layoutLayer("glassBowl");
    bowl->runAction(eng::MoveTo::create(kReturnSeconds, bowl->getPosition() + kBowlAway));
    HXSprite* button = layoutSprite("juicerButton");
    button->setEnabled(true, true);
    // Saved before the pulse begins, as both halves of it are worked out from this scale.
    button->saveCurrentScale();
    // Up to 1.2 times the saved scale and back in 0.5 s, over and over. Both targets are fixed
    // values, so the size doesn't drift.
    button->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(kButtonPulseSeconds, button->getSavedScaleX() * kButtonPulse,
                             button->getSavedScaleY() * kButtonPulse),
        eng::ScaleTo::create(kButtonPulseSeconds, button->getSavedScaleX(), button->getSavedScaleY()),
    })));
}

void P013_002::onPlayMilkAnim(eng::Node* bottle) {
    HXSprite* body = layoutSprite("juicer01");
    if (!m_milk) {
        if (HXSkeletonAnimation* milk = HXSkeletonAnimation::createWithFile(kMilkJson, kMilkAtlas, 1)) {
            // One below the body, so the stream passes behind the juicer's picture.
            body->getParent()->addChild(milk, body->getZOrder() - 1);
            // Connected once, when the skeleton is made; connecting it at each pour isn't needed,
            // as the node is kept.
            milk->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P013_002::onCompleteMilkAnim));
            m_milk = milk;
        } else {
            eng::logPrint(eng::LogPriority::Error, kTag, "no milk pouring: %s", kMilkJson);
        }
    }
    HXSkeletonAnimation* milk = m_milk.get();
    if (!milk) {
        // Without its pouring the bottle goes straight back.
        onCompleteMilkAnim(nullptr, 0);
        return;
    }
    // The bottle is hidden while the skeleton plays, but its place is still read for the stream,
    // so it must not be moved before that.
    bottle->setVisible(false);
    milk->setPosition(milk->getParent()->convertToNodeSpace(eng::worldPositionOf(bottle) + kMilkStreamOffset));
    milk->setScale(kMilkStreamScale);
    milk->setVisible(true);
    // Played once and not looped: its end calls onCompleteMilkAnim, which brings the bottle back.
    milk->playAnimation(kMilkPours, false, 0);
    Common::sound.play("Common:0025");
}

// Also serves the case without a skeleton, where null is passed and only the bottle's return is
// left to do.
void P013_002::onCompleteMilkAnim(HXSkeletonAnimation* skeleton, int) {
    if (skeleton) {
        skeleton->setVisible(false);
        // Puts the pose back so that the next pour doesn't begin from the last frame of this one.
        skeleton->setToSetupPose();
    }
    HXSprite* bottle = layoutSprite("milkBottle");
    bottle->setVisible(true);
    // Scale needs no step here, since it went back to normal on the way to the juicer.
    bottle->runAction(eng::Sequence::create({eng::MoveTo::create(kReturnSeconds, bottle->getSavedPosition()),
                                             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onMilkBack))}));
}

void P013_002::onMilkBack(eng::Node* bottle) {
    restoreItemZOrder(bottle);
    showMilkBottleShadow();
    enableTouchInGame();
}

void P013_002::showMilkBottleShadow() { layoutSprite("shadow")->setVisible(true); }

void P013_002::hideMilkBottleShadow() { layoutSprite("shadow")->setVisible(false); }

// ---- honey: the bottle stays, the spoon travels

void P013_002::onHoneyBottleTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* bottle = HXBase::convertToHXBase(node);
    HXSprite* spoon = m_spoon.get();
    if (!bottle) return;
    hideTips();
    Common::sound.play("P013:0011");
    // Only the z-order is saved for the bottle, because it doesn't move; the spoon's position is
    // saved instead, a few lines down.
    bottle->saveCurrentZOrder();
    node->getParent()->reorderChild(node, kBottleHeldZOrder);
    if (spoon) {
        spoon->setVisible(true);
        spoon->saveCurrentPosition();
    }
    // Shown again at each touch, because onCompleteHoneyAnim hides it once the honey has been
    // used.
    if (m_honeyOnSpoon) m_honeyOnSpoon->setVisible(true);
    openJuicerLid();
    disableTouchInGame();
}

bool P013_002::onHoneyBottleTouchMoved(eng::Node*, HXMoveEvent* event) {
    // The touch belongs to the bottle, but its moves are passed on to the spoon.
    if (m_spoon) updateToolPosition(m_spoon.get(), event);
    return false;
}

void P013_002::onHoneyBottleTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXSprite* spoon = m_spoon.get();
    if (spoon) {
        // Only the spoon's bowl, its lower-left quarter, counts.
        const eng::Rect rect = spoon->getContentRectInWorld();
        // A spoon rectangle at (200, 300) of 80 by 120 gives a bowl at (200, 300) of 40 by 60.
        // With the handle over the juicer and the bowl beside it, nothing is poured.
        const eng::Rect bowl(rect.origin.x, rect.origin.y, rect.size.width / 2, rect.size.height / 2);
        if (bowl.intersectsRect(juicerDropArea())) {
            spoon->runAction(eng::Sequence::create(
                {eng::MoveTo::create(kIntoJuicerSeconds, spoon->getParent()->convertToNodeSpace(juicerDropPoint())),
                 eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onPlayHoneyAnim))}));
            // Leaves before the bottle's wait below; in this case onHoneySettled frees the bottle
            // after the honey is done.
            return;
        }
        spoon->runAction(eng::Sequence::create({eng::MoveTo::create(kSpoonBackSeconds, spoon->getSavedPosition()),
                                                eng::DelayTime::create(kSpoonHideDelay), eng::Hide::create()}));
    }
    // The spoon needs 0.5 s to return and 0.15 s more until it hides. Waiting 0.7 s lifts the
    // cover just after that, so the bottle can't be touched with the spoon still out. Without a
    // spoon the wait still runs and lifts the cover.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(kHoneyBottleWait),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onHoneyBottleBack))}));
    Common::sound.play("Common:0037", 0, kSpoonBackVoiceDelay, false);
}

void P013_002::onHoneyBottleBack(eng::Node* bottle) {
    restoreItemZOrder(bottle);
    enableTouchInGame();
    resetTipTiming();
}

void P013_002::onPlayHoneyAnim(eng::Node* spoon) {
    HXLayer* juicer = layoutLayer("juicer");
    if (HXSkeletonAnimation* honey = m_honey.get()) {
        // The last round left the skeleton as a child of the honey bottle, so it has to come back
        // into the juicer's layer before it is placed there.
        eng::moveIntoParentKeepingPlace(honey, juicer, kHoneyInJuicerZOrder);
    } else if ((honey = HXSkeletonAnimation::createWithFile(kHoneyJson, kHoneyAtlas, 1))) {
        juicer->addChild(honey, kHoneyInJuicerZOrder);
        honey->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P013_002::onCompleteHoneyAnim));
        m_honey = honey;
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no honey dripping: %s", kHoneyJson);
    }
    spoon->setVisible(false);
    HXSkeletonAnimation* honey = m_honey.get();
    if (!honey) {
        onCompleteHoneyAnim(nullptr, 0);
        return;
    }
    // The drip starts where the spoon was. The spoon is hidden by now but hasn't been moved yet;
    // onCompleteHoneyAnim sends it home later.
    honey->setPosition(juicer->convertToNodeSpace(eng::worldPositionOf(spoon)));
    honey->setVisible(true);
    honey->playAnimation(kHoneyDrips, false, 0);
    Common::sound.play("P013:0017", 0, kHoneyVoiceDelay, false);
}

void P013_002::onCompleteHoneyAnim(HXSkeletonAnimation* honey, int) {
    HXSprite* spoon = m_spoon.get();
    if (m_honeyOnSpoon) m_honeyOnSpoon->setVisible(false);
    // Put home without a glide, as the spoon is already hidden.
    if (spoon) spoon->setPosition(spoon->getSavedPosition());
    HXSprite* bottle = layoutSprite("honeyBottle");
    if (honey && spoon) {
        // The drop goes back to the bottle, where the spoon came from.
        eng::moveIntoParentKeepingPlace(honey, bottle, spoon->getZOrder());
        // The saved place is in the bottle's space. It goes to world space for the offset and back
        // again for the move, so the offset is in world units whatever the bottle's scale: (500,
        // 300) becomes (530, 320).
        const eng::Point home = bottle->convertToWorldSpace(spoon->getSavedPosition()) + kHoneyHome;
        honey->runAction(eng::Sequence::create({eng::MoveTo::create(kHoneyBackSeconds, bottle->convertToNodeSpace(home)),
                                                eng::Hide::create(),
                                                eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onHoneyPutAway))}));
    }
    // Waits as long as the drop's flight takes, and runs with or without a drop, so the cover
    // comes off in both cases.
    bottle->runAction(eng::Sequence::create({eng::DelayTime::create(kHoneyBackSeconds),
                                             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onHoneySettled))}));
}

void P013_002::onHoneyPutAway(eng::Node* honey) {
    // Runs after the hide step, so the jump back to the first pose isn't seen.
    if (auto* skeleton = dynamic_cast<HXSkeletonAnimation*>(honey)) skeleton->setToSetupPose();
}

void P013_002::onHoneySettled(eng::Node* bottle) {
    restoreItemZOrder(bottle);
    enableTouchInGame();
}
