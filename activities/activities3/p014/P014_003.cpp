// The brewing stage's frame, the spoon and its hint (see P014_003.h). The
// spoonfuls move the cup bar down and end with the kettle raised.
#include "activities/activities3/p014/P014_003.h"

#include "activities/activities3/p014/CoffeeBar.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/progress/ProgressTimer.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kLayout = "game/json/p014_003.json";
constexpr const char* kScoopJson = "game/skeleton/P014/coffeemill.json";
constexpr const char* kScoopAtlas = "game/skeleton/P014/coffeemill.atlas";
constexpr const char* kPourJson = "game/skeleton/P008/powderandsoda.json";
constexpr const char* kPourAtlas = "game/skeleton/P008/powderandsoda.atlas";
constexpr const char* kSpoon = "spoon";
constexpr const char* kMarker = "hit_001";
constexpr const char* kCup = "cup";
constexpr const char* kCupTop = "cup_top";
constexpr const char* kCoffeeTop = "coffeeTop";
constexpr const char* kWhite = "white";
constexpr const char* kKettle = "kettle";
constexpr const char* kHand = "hand";

// Where the spoon rests over the cup before it scoops: from the world
// rectangle of the cup's opening, at its right edge, this share of the
// area over it up (first spoonful, then second).
constexpr float kOverCupFirst = 0.85f;
constexpr float kOverCupSecond = 0.7f;
// The scoop stands this far right of the spoon.
const eng::Point kScoopFromSpoon(25, 0);
// Where the spoon tips its coffee: a point of the white filter's world
// rectangle, as shares of its width and height.
constexpr float kTipAtWidth = 0.85f;
// Above 1, so the point lies over the filter's upper edge by a fifth of its height.
constexpr float kTipAtHeight = 1.2f;
constexpr float kPourScale = 1.5f;
constexpr int kPourZOrder = -1;
constexpr float kMarkerPulse = 0.75f;
constexpr float kTipPulse = 0.7f;
constexpr float kPulseStepSeconds = 0.25f;
constexpr float kPutDownSoundDelay = 1;

// The point (x + w * fx, y + h * fy) of a rectangle.
eng::Point pointOf(const eng::Rect& rect, float fx, float fy) {
    // A rectangle at (100, 200) of 80 by 50 with the shares 0.85 and 1.2 gives (168, 260).
    return {rect.getMinX() + rect.size.width * fx, rect.getMinY() + rect.size.height * fy};
}

}  // namespace

eng::Scene* P014_003::scene() { return sceneWithLayer<P014_003>(); }

P014_003::P014_003() = default;

bool P014_003::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    // Every layout name this stage relies on is checked once here, so later code can use the
    // sprites without testing for null.
    if (!layoutHas({kSpoon, "spoon_shadow", kMarker, kCup, kCupTop, "coffeeBack", kCoffeeTop, "paper", kWhite, "yellow",
                    "brown", "funnel_top", kKettle, kHand, "coffee", "stream", "coffeePot", "coffeepot2"})) {
        return false;
    }
    initDisplay();
    initItemEvents();
    return true;
}

void P014_003::initDisplay() {
    HXSprite* marker = layoutSprite(kMarker);
    marker->setVisible(false);
    // The marker's pulse is later cut off at an arbitrary size; stopCupMarker returns it to this
    // scale.
    marker->saveCurrentScale();
    layoutNode("paper")->setVisible(true);
    layoutSprite(kWhite)->setOpacity(255);
    for (const char* picture : {"yellow", "brown"}) layoutSprite(picture)->setOpacity(0);
    // All three filter pictures are visible and differ only in opacity, so showing another colour
    // takes a change of opacity alone.
    for (const char* picture : {kWhite, "yellow", "brown"}) layoutSprite(picture)->setVisible(true);
    // Kept before onAddCoffeeFinish raises the hand together with the kettle.
    layoutSprite(kHand)->saveCurrentPosition();
    layoutSprite("coffee")->setVisible(false);
    // The picture becomes a gauge that starts full; each scoop then lowers its percentage in
    // onCompleteSpoonAnim.
    m_cupBar = CoffeeBar::replacePicture(layoutSprite("coffeeBack"), 100);
}

void P014_003::initItemEvents() {
    // Both keep their homes, position and rotation, as tools.
    setUpTool(layoutNode(kSpoon), {.touchAble = HX_TOUCH_HANDLER(P014_003::onSpoonTouchAble),
                                   .willMoveTo = HX_MOVE_CHECK(P014_003::onSpoonTouchMoved),
                                   .touchEnded = HX_MOVE_HANDLER(P014_003::onSpoonTouchEnded)});
    HXSprite* kettle = layoutSprite(kKettle);
    setUpTool(kettle, {.touchAble = HX_TOUCH_HANDLER(P014_003::onKettleTouchAble),
                       .willMoveTo = HX_MOVE_CHECK(P014_003::onKettleTouchMoved),
                       .touchEnded = HX_MOVE_HANDLER(P014_003::onKettleTouchEnded)});
    // Inert until both spoonfuls are in: the brewing cannot be skipped.
    kettle->setEnabled(false, true);
}

void P014_003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleUpdate();
    onStartGame();
}

void P014_003::onStartGame() { resetTipTiming(); }

void P014_003::onExit() {
    unscheduleUpdate();
    PBase::onExit();
}

void P014_003::update(float dt) {
    if (!m_tipsOn) return;
    m_idleTime += dt;
    // showTips turns the timer off, so it fires once for each resetTipTiming.
    if (m_idleTime >= kTipSeconds) showTips();
}

HXSkeletonAnimation* P014_003::newSkeleton(const char* json, const char* atlas) {
    // May return null. The callers then call the completion handler themselves with a null
    // skeleton, so the brewing goes on without the animation.
    return HXSkeletonAnimation::createWithFile(json, atlas, 1);
}

bool P014_003::spoonMeetsCup(const eng::Rect& spoon, const eng::Rect& cupTop) {
    // Only the corner at the rectangle's origin counts, a quarter of the spoon's width and height,
    // so the handle passing over the cup does not land it.
    const eng::Rect tip(spoon.origin, {spoon.size.width / 4, spoon.size.height / 4});
    // The target area starts halfway up the opening and ends one opening height above it. For an
    // opening at (200, 100) of 80 by 40 it spans x 200 to 280 and y 120 to 180. A spoon at (150,
    // 110) of 120 by 80 has its tip at x 150 to 180 and misses; at x 175 the tip reaches 205 and
    // meets it.
    const eng::Rect overCup(cupTop.getMinX(), cupTop.getMinY() + 0.5f * cupTop.size.height, cupTop.size.width,
                            1.5f * cupTop.size.height);
    return tip.intersectsRect(overCup);
}

// ---- the spoon

void P014_003::onSpoonTouchAble(eng::Node* node, eng::Touch*) {
    auto* spoon = dynamic_cast<HXSprite*>(node);
    if (!spoon) return;
    // Has to come before the tilt below, because it stops all of the spoon's actions.
    hideTips();
    // A new drag may land once; the flag keeps later moves of the same drag from counting again.
    m_spoonLanded = false;
    spoon->moveAble = true;
    // The drag goes on; no new touch reaches it.
    spoon->setEnabled(false, true);
    spoon->runAction(eng::RotateBy::create(kTurnSeconds, kHeldTurn));
    hideShadow(spoon);
    // The marker over the cup is shown for the first spoonful only.
    if (m_spoonfuls == 0) {
        HXSprite* marker = layoutSprite(kMarker);
        marker->setVisible(true);
        marker->runAction(eng::RepeatForever::create(
            scalePulse(marker->getSavedScaleX(), marker->getSavedScaleY(), {kMarkerPulse, 1}, kPulseStepSeconds)));
    }
    Common::sound.play("P014:0017");
}

bool P014_003::onSpoonTouchMoved(eng::Node* node, HXMoveEvent* event) {
    auto* spoon = dynamic_cast<HXSprite*>(node);
    // Moves that still arrive after the landing are dropped, otherwise they would pull the spoon
    // away from its way to the cup and count another spoonful.
    if (!spoon || m_spoonLanded || m_spoonfuls >= kSpoonfuls) return false;
    // The spoon is placed here, while every path of this handler returns false.
    updateToolPosition(spoon, event);
    const eng::Rect cupTop = layoutSprite(kCupTop)->getContentRectInWorld();
    if (!spoonMeetsCup(spoon->getContentRectInWorld(), cupTop)) return false;
    m_spoonLanded = true;
    // Counted at the landing, before any animation, so during the first spoonful's scoop and pour
    // the count is already 1.
    ++m_spoonfuls;
    // The drag ends here.
    spoon->moveAble = false;
    const float up = m_spoonfuls == 1 ? kOverCupFirst : kOverCupSecond;
    const eng::Point overCup = spoon->getParent()->convertToNodeSpace(
        {cupTop.getMaxX(), cupTop.getMaxY() + 1.5f * cupTop.size.height * up});
    // From here the spoonful runs by itself, each step starting the next: scoop, move to the
    // filter, pour, spoon home, checkAddCoffeeFinish.
    spoon->runAction(eng::Sequence::create({eng::MoveTo::create(kToCupSeconds, overCup),
                                            eng::DelayTime::create(kScoopDelay),
                                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_003::onPlaySpoonAnim))}));
    stopCupMarker();
    return false;
}

void P014_003::onSpoonTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* spoon = dynamic_cast<HXSprite*>(node);
    // After a landing the release means nothing, since the running chain brings the spoon home;
    // only a spoon let go elsewhere is sent back here.
    if (!spoon || m_spoonLanded) return;
    stopCupMarker();
    // Touch was switched off at the grab and returns only after the way home, so the spoon cannot
    // be caught in flight, and the hint's waiting time starts from rest.
    spoonHome(spoon, eng::Sequence::create({eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_003::showShadow)),
                                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool)),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P014_003::resetTipTiming))}));
    Common::sound.play("P014:0018", 0, kPutDownSoundDelay, false);
}

void P014_003::spoonHome(HXSprite* spoon, eng::FiniteTimeAction* then) {
    // Ends a tilt that is still running; the turn back is to the saved rotation and not by an
    // amount, so it comes out right from any angle.
    spoon->stopAllActions();
    spoon->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, spoon->getSavedPosition()),
                                            eng::RotateTo::create(kTurnSeconds, spoon->getSavedRotate()), then}));
}

void P014_003::stopCupMarker() {
    HXSprite* marker = layoutSprite(kMarker);
    marker->stopAllActions();
    marker->setVisible(false);
    marker->setScaleX(marker->getSavedScaleX());
    marker->setScaleY(marker->getSavedScaleY());
}

// Shared by the scoop's move to the filter and by the paths without a skeleton, so the spoon
// returns from the same place in either case.
eng::Point P014_003::filterTipPoint() const {
    return pointOf(layoutSprite(kWhite)->getContentRectInWorld(), kTipAtWidth, kTipAtHeight);
}

void P014_003::onPlaySpoonAnim(eng::Node* spoon) {
    // The scoop skeleton stands in for the spoon until onCompleteSpoonPourAnim shows it again.
    spoon->setVisible(false);
    Common::sound.play("P014:0016");
    eng::Node* cup = layoutNode(kCup);
    // Made at the first spoonful and reused afterwards; the cup owns it and the member is only a
    // weak reference.
    if (!m_spoonSkeleton) {
        HXSkeletonAnimation* scoop = newSkeleton(kScoopJson, kScoopAtlas);
        if (!scoop) {
            // The handler is called directly, so the spoonful still lowers the bar and moves on to
            // the pour.
            onCompleteSpoonAnim(nullptr, 0);
            return;
        }
        cup->addChild(scoop, 0);
        scoop->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_003::onCompleteSpoonAnim));
        m_spoonSkeleton = scoop;
    }
    HXSkeletonAnimation* scoop = m_spoonSkeleton.get();
    // The spoon is hidden but keeps its position, which is converted because the scoop is a child
    // of the cup.
    scoop->setPosition(cup->convertToNodeSpace(eng::worldPositionOf(spoon) + kScoopFromSpoon));
    scoop->setVisible(true);
    scoop->playAnimation("aniliangbei2", false, 0);
}

void P014_003::onCompleteSpoonAnim(HXSkeletonAnimation* skeleton, int track) {
    // Only the end of the scoop animation counts; without this check the end of another one would
    // lower the coffee again.
    if (skeleton && skeleton->getAnimationName(track) != "aniliangbei2") return;
    if (eng::ProgressTimer* bar = m_cupBar.get()) {
        bar->setPercentage(m_spoonfuls < kSpoonfuls ? kFirstSpoonfulPercentage : kSecondSpoonfulPercentage);
    }
    HXSprite* top = layoutSprite(kCoffeeTop);
    // The surface drops by the same amount for each spoonful, along with the bar, so the
    // percentages and this drop have to be changed together.
    top->setPositionY(top->getPositionY() - kCoffeeTopDrop);
    if (!skeleton) {
        onPlaySpoonPourAnim(nullptr);
        return;
    }
    const eng::Point tipAt = skeleton->getParent()->convertToNodeSpace(filterTipPoint());
    // The scoop itself travels to the filter, still as the cup's child, hence the point in its
    // parent's space.
    skeleton->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kToFilterSeconds, tipAt),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P014_003::onPlaySpoonPourAnim))}));
}

void P014_003::onPlaySpoonPourAnim(eng::Node* spoonSkeleton) {
    HXSprite* white = layoutSprite(kWhite);
    // Without a scoop skeleton the pour starts at the point where the scoop would have arrived.
    const eng::Point at = spoonSkeleton ? eng::worldPositionOf(spoonSkeleton) : filterTipPoint();
    if (spoonSkeleton) spoonSkeleton->setVisible(false);
    if (!m_spoonPourSkeleton) {
        HXSkeletonAnimation* pour = newSkeleton(kPourJson, kPourAtlas);
        if (!pour) {
            onCompleteSpoonPourAnim(nullptr, 0);
            return;
        }
        white->addChild(pour, kPourZOrder);
        pour->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P014_003::onCompleteSpoonPourAnim));
        m_spoonPourSkeleton = pour;
    }
    HXSkeletonAnimation* pour = m_spoonPourSkeleton.get();
    // The pour belongs to the filter picture, so the world point is converted into that picture's
    // space.
    pour->setPosition(white->convertToNodeSpace(at));
    pour->setVisible(true);
    pour->setScale(kPourScale);
    pour->playAnimation("aniCoffee", false, 0);
}

void P014_003::onCompleteSpoonPourAnim(HXSkeletonAnimation* skeleton, int track) {
    if (skeleton && skeleton->getAnimationName(track) != "aniCoffee") return;
    // Read before the removal below, after which the skeleton must no longer be used.
    const eng::Point at = skeleton ? eng::worldPositionOf(skeleton) : filterTipPoint();
    if (skeleton) skeleton->setVisible(false);
    // Before the last spoonful the skeletons are only hidden, ready to be played again.
    if (m_spoonfuls >= kSpoonfuls) {
        // Both are done with.
        for (HXSkeletonAnimation* done : {m_spoonSkeleton.get(), m_spoonPourSkeleton.get()}) {
            if (done) done->removeFromParentAndCleanup(true);
        }
        m_spoonSkeleton = nullptr;
        m_spoonPourSkeleton = nullptr;
    }
    HXSprite* spoon = layoutSprite(kSpoon);
    // The spoon reappears where the pour ended, so it seems to go home from the filter and not
    // from the cup where it was hidden.
    spoon->setPosition(spoon->getParent()->convertToNodeSpace(at));
    spoon->setVisible(true);
    spoonHome(spoon, eng::CallFunc::create(this, ENG_CALLFUNC(P014_003::checkAddCoffeeFinish)));
}

void P014_003::checkAddCoffeeFinish() {
    HXSprite* spoon = layoutSprite(kSpoon);
    showShadow(spoon);
    // The spoon is home in both cases; the count decides between offering it again and passing on
    // to the kettle.
    if (m_spoonfuls < kSpoonfuls) {
        Common::sound.play("P014:0018");
        // The landing ended the drag by making it unmovable; a touch on a
        // tool neither movable nor clickable would never reach it again.
        spoon->moveAble = true;
        // Undoes the switching off at the grab, which has lasted through the whole spoonful.
        enableTool(spoon);
        resetTipTiming();
        return;
    }
    Common::sound.play("P014:0017");
    onAddCoffeeFinish();
}

void P014_003::onAddCoffeeFinish() {
    // The spoon is done for good.
    layoutSprite(kSpoon)->setEnabled(false, true);
    const eng::Point rise(0, kKettleRise);
    // Taken once it has risen, from its new place.
    layoutSprite(kKettle)->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kRiseSeconds, rise), eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool))}));
    // The same distance and time as the kettle, so the two rise together.
    layoutSprite(kHand)->runAction(eng::MoveBy::create(kRiseSeconds, rise));
    Common::sound.play("Common:0027");
}

// ---- shadows and hints

void P014_003::hideShadow(eng::Node* tool) { setToolShadowVisible(tool, false, 0); }

void P014_003::showShadow(eng::Node* tool) { setToolShadowVisible(tool, true, 0); }

void P014_003::resetTipTiming() {
    m_tipsOn = true;
    m_idleTime = 0;
}

void P014_003::showTips() {
    m_tipsOn = false;
    // No hint after the last spoonful, when the spoon is no longer to be taken.
    if (m_spoonfuls >= kSpoonfuls) return;
    HXSprite* spoon = layoutSprite(kSpoon);
    // Cannot cut off a way home: the timer is armed only while the spoon rests at its place, and a
    // grab disarms it through hideTips.
    spoon->stopAllActions();
    // The timer is armed again only after the pulse, so the pause between two hints is the full
    // kTipSeconds.
    spoon->runAction(eng::Sequence::create(
        {scalePulse(spoon->getSavedScaleX(), spoon->getSavedScaleY(), {kTipPulse, 1, kTipPulse, 1}, kPulseStepSeconds),
         eng::CallFunc::create(this, ENG_CALLFUNC(P014_003::resetTipTiming))}));
    HXSprite* shadow = layoutSprite("spoon_shadow");
    shadow->stopAllActions();
    // The shadow pulses in step with the spoon but does not arm the timer, which would otherwise
    // be reset twice.
    shadow->runAction(
        scalePulse(shadow->getSavedScaleX(), shadow->getSavedScaleY(), {kTipPulse, 1, kTipPulse, 1}, kPulseStepSeconds));
    Common::sound.play("Common:0006");
}

void P014_003::hideTips() {
    m_tipsOn = false;
    if (m_spoonfuls >= kSpoonfuls) return;
    for (const char* name : {kSpoon, "spoon_shadow"}) {
        HXSprite* sprite = layoutSprite(name);
        // This also drops the resetTipTiming waiting at the end of the spoon's pulse, so no hint
        // can start during a drag.
        sprite->stopAllActions();
        // A pulse stopped halfway leaves the sprite too small, so its size is restored by hand.
        sprite->setScaleX(sprite->getSavedScaleX());
        sprite->setScaleY(sprite->getSavedScaleY());
    }
}
