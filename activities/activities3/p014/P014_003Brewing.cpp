// The brewing stage's kettle over the filter, the pour in three phases,
// the coffee pot filling and the finish (see P014_003.h). Owns the kettle,
// coffee pot and coffee drop skeletons (held weakly, children of the
// layout) and the steam, the stage's child tagged 133.
#include "activities/activities3/p014/P014_003.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kKettleJson = "game/skeleton/P014/kettle.json";
constexpr const char* kKettleAtlas = "game/skeleton/P014/kettle.atlas";
// Read twice for one pour: the pot that fills and the falling drops are two animations of this one
// skeleton, each on an instance of its own.
constexpr const char* kCoffeePotJson = "game/skeleton/P014/coffeepot.json";
constexpr const char* kCoffeePotAtlas = "game/skeleton/P014/coffeepot.atlas";
constexpr const char* kSteamFile = "particles/p014_boil_steam.plist";
constexpr const char* kKettle = "kettle";
constexpr const char* kHand = "hand";
constexpr const char* kWhite = "white";
constexpr const char* kCoffee = "coffee";
constexpr const char* kFullPot = "coffeepot2";

constexpr float kKettleScale = 2;
constexpr float kCoffeePotScale = 1.38f;
// The coffee pot stands this far left of and below the marker's foot.
const eng::Point kCoffeePotFromMarker(-10, -10);
// This offset and the steam's are added to world points before the conversion to the parent's
// space; the pot's offset above is applied directly in the parent's space.
const eng::Point kDropBelowFilter(0, -30);
const eng::Point kSteamBelowMarker(0, -60);
constexpr float kSteamRotation = -90;
const eng::Point kKettleLeaves(300, 0);
// The full pot's wobble: turns and their seconds.
constexpr float kWobble[][2] = {{-15, 0.25f}, {30, 0.5f}, {-30, 0.5f}, {15, 0.25f}};
constexpr float kPotSoundDelay = 1;

// The stage's calls and actions of its own (callAfter tags, action tags).
constexpr int kDropEndCall = 11;
// The two ways to time the pour's end: this delayed call on the stage when there is no kettle
// skeleton, the tagged action below on the skeleton when there is one.
constexpr int kPourEndCall = 12;
constexpr int kPourEndAction = 13;

}  // namespace

// With the filter's top at (100, 200) and 80 by 40 in size, the area starts at (80, 220) and
// measures 120 by 50, so it spans x 80 to 200 and y 220 to 270. Touching it with any part of the
// kettle's rectangle is enough.
bool P014_003::kettleMeetsFilter(const eng::Rect& kettle, const eng::Rect& filterTop) {
    const float w = filterTop.size.width;
    const float h = filterTop.size.height;
    const eng::Rect over(filterTop.getMinX() - 0.25f * w, filterTop.getMinY() + 0.5f * h, 1.5f * w, 1.25f * h);
    return kettle.intersectsRect(over);
}

// ---- the kettle

void P014_003::onKettleTouchAble(eng::Node* node, eng::Touch*) {
    auto* kettle = dynamic_cast<HXSprite*>(node);
    if (!kettle) return;
    // The drag goes on; no new touch reaches it.
    kettle->setEnabled(false, true);
    // The place a missed drop moves back to; it has to be taken before the drag shifts the kettle.
    kettle->saveCurrentPosition();
    Common::sound.play("Common:0042");
}

bool P014_003::onKettleTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    return false;
}

// Settles where the drag ends. A miss sends the kettle to its saved position and then calls
// enableTool; a hit leaves it disabled, since the brewing runs once and the kettle is not needed
// again.
void P014_003::onKettleTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* kettle = dynamic_cast<HXSprite*>(node);
    // A living kettle skeleton means that the pour is under way, so another drop must not move the
    // hidden kettle.
    if (!kettle || m_kettleSkeleton) return;
    const eng::Rect filterTop = layoutSprite("funnel_top")->getContentRectInWorld();
    kettle->stopAllActions();
    if (!kettleMeetsFilter(kettle->getContentRectInWorld(), filterTop)) {
        kettle->runAction(eng::Sequence::create({eng::MoveTo::create(kKettleHomeSeconds, kettle->getSavedPosition()),
                                                 eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool))}));
        Common::sound.play("Common:0043", 0, kKettleHomeSeconds, false);
        return;
    }
    // The pouring place is half a width right of the filter's top and half a height above it: for
    // a top at (100, 200) of 80 by 40 this gives (220, 260). It is a world point, while MoveTo
    // works in the parent's space, hence the conversion below.
    const eng::Point overFilter(filterTop.getMinX() + 1.5f * filterTop.size.width,
                                filterTop.getMinY() + 1.5f * filterTop.size.height);
    kettle->runAction(
        eng::Sequence::create({eng::MoveTo::create(kKettleToFilterSeconds, kettle->getParent()->convertToNodeSpace(overFilter)),
                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_003::onPlayKettleAnim))}));
    HXSprite* hand = layoutSprite(kHand);
    hand->stopAllActions();
    hand->runAction(eng::MoveTo::create(kKettleHomeSeconds, hand->getSavedPosition()));
}

// ---- the brewing

void P014_003::onPlayKettleAnim(eng::Node* kettle) {
    if (m_kettleSkeleton) return;
    // Two crossfades of 2.5 s each: white goes out while yellow comes in, then yellow goes out
    // while brown comes in. Brown's delay has to equal yellow's fade-in, or the filter would show
    // a gap or two colours at once.
    HXSprite* white = layoutSprite(kWhite);
    white->runAction(eng::FadeOut::create(kFilterFadeSeconds));
    layoutSprite("yellow")->runAction(
        eng::Sequence::create({eng::FadeIn::create(kFilterFadeSeconds), eng::FadeOut::create(kFilterFadeSeconds)}));
    layoutSprite("brown")->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFilterFadeSeconds), eng::FadeIn::create(kFilterFadeSeconds)}));

    HXSprite* marker = layoutSprite(kCoffee);
    eng::Node* potParent = marker->getParent();
    // The pot is made before the drops and the kettle's skeleton because coffeePotSeconds() reads
    // the filling's length from it, and both the end of the drops and the end of the pour are
    // timed by that length.
    if (HXSkeletonAnimation* pot = newSkeleton(kCoffeePotJson, kCoffeePotAtlas)) {
        const eng::Point at = marker->getPosition();
        pot->setPosition(at.x + kCoffeePotFromMarker.x,
                         at.y - 0.5f * marker->getContentSize().height + kCoffeePotFromMarker.y);
        pot->setScale(kCoffeePotScale);
        pot->setTimeScale(kCoffeePotTimeScale);
        potParent->addChild(pot, marker->getZOrder());
        pot->playAnimation("aniCoffeepot", false, 0);
        m_coffeePotSkeleton = pot;
    }
    if (HXSkeletonAnimation* drop = newSkeleton(kCoffeePotJson, kCoffeePotAtlas)) {
        const eng::Point filterFoot = white->convertToWorldSpace({white->getContentSize().width / 2, 0});
        drop->setPosition(potParent->convertToNodeSpace(filterFoot + kDropBelowFilter));
        drop->setTimeScale(kDropTimeScale);
        // One z order below the marker, and so below the pot, which hides the lower end of the
        // drops.
        potParent->addChild(drop, marker->getZOrder() - 1);
        drop->playAnimation("aniCoffeepot2", true, 0);
        m_coffeeDropSkeleton = drop;
        // The drops stop shortly before the pot is full: a filling that lasts 8 s hides them after
        // 7.6 s. The lower bound of 0 covers a filling shorter than 0.4 s and a pot that could not
        // be made.
        callAfter(std::max(0.0f, coffeePotSeconds() - kDropEndsEarly), ENG_CALLFUNC(P014_003::stopCoffeeDropAnim),
                  kDropEndCall);
    }
    onPlaySteamParticle();
    Common::sound.play("P014:0019", 0, 0, true);

    // The skeleton takes the place of the kettle's sprite until onCompleteKettleAnimPhase3 shows
    // the sprite again. The sprite stays where it was dropped, so its position still serves to
    // place the skeleton.
    kettle->setVisible(false);
    HXSkeletonAnimation* pouring = newSkeleton(kKettleJson, kKettleAtlas);
    if (!pouring) {
        onCompleteKettleAnimPhase1(nullptr, 0);
        return;
    }
    eng::Node* filter = white->getParent();
    pouring->setPosition(filter->convertToNodeSpace(eng::worldPositionOf(kettle)));
    // Connected before the animation starts, so that its end is sure to reach the handler.
    pouring->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_003::onCompleteKettleAnimPhase1));
    pouring->setScale(kKettleScale);
    filter->addChild(pouring, white->getZOrder() - 1);
    pouring->playAnimation("aniKettle", false, 0);
    m_kettleSkeleton = pouring;
}

// An animation of 6 s at a time scale of 0.75 lasts 8 s. Without a pot or its animation the result
// is 0, and the waits built on it end at once instead of holding up the stage.
float P014_003::coffeePotSeconds() const {
    const HXSkeletonAnimation* pot = m_coffeePotSkeleton.get();
    const eng::SkeletonAnimation* filling = pot ? pot->getAnimation("aniCoffeepot") : nullptr;
    return filling ? filling->getDuration() / kCoffeePotTimeScale : 0;
}

void P014_003::onCompleteKettleAnimPhase1(HXSkeletonAnimation* skeleton, int track) {
    if (!skeleton) {
        callAfter(coffeePotSeconds(), ENG_CALLFUNC(P014_003::onStopKettleAnimPhase2), kPourEndCall);
        return;
    }
    if (skeleton->getAnimationName(track) != "aniKettle") return;
    skeleton->playAnimation("aniKettle2", true, 0);
    // One end of the pour, on the skeleton: it goes with it.
    skeleton->stopActionByTag(kPourEndAction);
    // The wait starts when "aniKettle" ends, not when the pot began to fill, so the pour outlasts
    // the filling by the length of that first animation: with 1 s for it and 8 s of filling, the
    // loop stops after 9 s.
    eng::Action* end = eng::Sequence::create({eng::DelayTime::create(coffeePotSeconds()),
                                              eng::CallFunc::create(this, ENG_CALLFUNC(P014_003::onStopKettleAnimPhase2))});
    end->setTag(kPourEndAction);
    skeleton->runAction(end);
}

void P014_003::onStopKettleAnimPhase2() {
    HXSkeletonAnimation* pouring = m_kettleSkeleton.get();
    if (!pouring) {
        onCompleteKettleAnimPhase3(nullptr, 0);
        return;
    }
    // The loop has no end of its own, so it is stopped here. The handler is changed before
    // "aniKettle3" starts, because the one for phase 1 ignores that name and the stage would never
    // go on.
    pouring->stopAnimation(0);
    pouring->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_003::onCompleteKettleAnimPhase3));
    pouring->playAnimation("aniKettle3", false, 0);
}

void P014_003::onCompleteKettleAnimPhase3(HXSkeletonAnimation* skeleton, int track) {
    if (skeleton && skeleton->getAnimationName(track) != "aniKettle3") return;
    if (skeleton) {
        skeleton->setVisible(false);
        skeleton->removeFromParentAndCleanup(true);
    }
    // The kettle, empty, goes off the way it came.
    HXSprite* kettle = layoutSprite(kKettle);
    // The sprite still stands over the filter where the skeleton replaced it, so the exchange does
    // not show as a jump. The finish waits until it has moved away.
    kettle->setVisible(true);
    kettle->runAction(eng::Sequence::create({eng::MoveBy::create(kKettleLeaveSeconds, kKettleLeaves),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P014_003::onFinishGame))}));
    onRemoveSteamParticle();
    // Started with the brewing in onPlayKettleAnim; it must be stopped by the same name.
    Common::sound.stop("P014:0019");
}

// Only hides the drops; onFinishGame takes the node out of the tree.
void P014_003::stopCoffeeDropAnim() {
    if (HXSkeletonAnimation* drop = m_coffeeDropSkeleton.get()) drop->setVisible(false);
}

void P014_003::onPlaySteamParticle() {
    eng::ParticleSystem* steam = eng::ParticleSystem::create(kSteamFile);
    if (!steam) return;
    // The steam is a child of the stage and not of the layout, so the marker's world position is
    // converted to the stage's own space. The tag is the only handle kept for removing it.
    steam->setPosition(convertToNodeSpace(eng::worldPositionOf(layoutNode("stream")) + kSteamBelowMarker));
    steam->setRotation(kSteamRotation);
    addChild(steam, kSteamZOrder, kSteamTag);
}

void P014_003::onRemoveSteamParticle() { removeChildByTag(kSteamTag, true); }

// ---- the finish

void P014_003::onFinishGame() {
    for (HXSkeletonAnimation* done : {m_coffeePotSkeleton.get(), m_coffeeDropSkeleton.get()}) {
        if (!done) continue;
        done->setVisible(false);
        done->removeFromParentAndCleanup(true);
    }
    // Drops the pending hide, if there is one, since its skeleton has just been removed.
    cancelCall(kDropEndCall);
    for (const char* part : {"coffeePot", kKettle, "spoon", "spoon_shadow", "cup"}) layoutNode(part)->setVisible(false);
    HXSprite* pot = layoutSprite(kFullPot);
    pot->setVisible(true);
    std::vector<eng::FiniteTimeAction*> wobble;
    // The turns are relative and add up to -15, 15, -15 and 0 degrees, so after 1.5 s the pot
    // stands at the angle it started from. A changed turn must keep the sum at zero.
    for (const auto& [turn, seconds] : kWobble) wobble.push_back(eng::RotateBy::create(seconds, turn));
    wobble.push_back(eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_003::onServeCoffeePot)));
    pot->runAction(eng::Sequence::create(wobble));
    Common::sound.play("P014:0022", 0, kPotSoundDelay, false);
}

void P014_003::onServeCoffeePot(eng::Node* pot) { setCompleted(pot); }
