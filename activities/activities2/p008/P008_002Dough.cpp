// The scone dough stage's kneading, cutting and tray (see P008_002.h).
#include <string>

#include "activities/activities2/p008/ArrowLayer.h"
#include "activities/activities2/p008/P008_002.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Takes the dough from kneading to the filled tray. Three arrows appear one after another, each
// completed swipe bringing in a dough picture, and timed fades then lead to the cutting step. A
// cutter dragged over an uncut place moves into the bowl, plays its circle and flies off by way of
// onPlaySkeletonEnded, with toolBusy blocking the other cutters meanwhile. After the third cut the
// bowl leaves and the scones can be dragged to the tray, where sconesPlaced picks the place and
// decides when the stage ends.
constexpr const char* kCircleJson = "game/skeleton/P008/circle.json";
constexpr const char* kCircleAtlas = "game/skeleton/P008/circle.atlas";
constexpr const char* kFlatDough = "game/03_minigame/P008/mixstep2/dough_f.png";
constexpr int kLastArrow = 3;
constexpr float kArrowFadeSeconds = 0.5f;
// Longer than the fade of 0.5 s, so the arrow is already invisible when it is removed.
constexpr float kArrowRemoveDelay = 0.8f;
constexpr float kDoughStepSeconds = 0.8f;
constexpr float kCutterLift = 150;

// The layout name of a dough picture by number ("1" .. "6").
std::string doughPicture(int number) { return std::to_string(number); }

// Shown, then faded in from transparent over `seconds`.
eng::FiniteTimeAction* showAndFadeIn(float seconds) {
    // Fading changes only the opacity, so a hidden picture has to be shown first or it would stay
    // unseen.
    return eng::Sequence::create({eng::Show::create(), eng::FadeIn::create(seconds)});
}

}  // namespace

// ---- kneading

void P008_002::intoMakeDough() { addArrow(1); }

void P008_002::addArrow(int type) {
    ArrowLayer* arrow = ArrowLayer::creat(type);
    if (!arrow) return;
    HXSprite* bowl = layoutSprite("bowl");
    arrow->setUserTag(static_cast<float>(type));
    const eng::Size size = bowl->getContentSize();
    // The arrow becomes a child of the bowl, so this is the middle in the bowl's own space: (200,
    // 150) for a bowl of 400 by 300. It moves and scales along with the bowl.
    arrow->setPosition(size.width / 2, size.height / 2);
    arrow->setOnCompletedCallBack(this, ARROW_COMPLETED_HANDLER(P008_002::onCompletedArrow));
    bowl->addChild(arrow, kArrowZOrder);
    // Only a weak reference; the bowl keeps the arrow alive.
    m_arrow = arrow;
}

void P008_002::onCompletedArrow(ArrowLayer* arrow) {
    if (!arrow) return;
    const int type = arrow->getArrowType();
    layoutSprite(doughPicture(type))->runActionFadeIn(kArrowFadeSeconds, 0, true, 0, true);
    arrow->runActionFadeOut(kArrowFadeSeconds, 0, false, 0, false);
    arrow->runActionDelayRemove(kArrowRemoveDelay);
    // Cleared before the next arrow is added, since addArrow stores the new one in the same field.
    m_arrow.reset(nullptr);
    // Types 1 and 2 lead to arrows 2 and 3. The third swipe goes on to the fades below, whose 0.3
    // s are over before initMakeDoughAni starts at 0.4 s.
    if (type < kLastArrow) {
        addArrow(type + 1);
        return;
    }
    layoutSprite("dough")->runActionFadeOut(0.3f, 0, false, 0, true);
    layoutLayer("mixture")->runActionFadeOut(0.3f, 0, false, 0, true);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.4f), eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::initMakeDoughAni))}));
}

// Starts a chain in which picture 4 gives way to 5 and 5 to 6, each call starting the next from
// its own end. Three steps of 0.8 s and a pause of 0.3 s bring intoMakeMode after 2.7 s.
void P008_002::initMakeDoughAni() {
    layoutSprite("4")->runAction(eng::Sequence::create(
        {showAndFadeIn(kDoughStepSeconds), eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onShowDoughSprite2))}));
    for (int n = 1; n <= 3; ++n) layoutSprite(doughPicture(n))->runAction(eng::FadeOut::create(kDoughStepSeconds));
}

void P008_002::onShowDoughSprite2() {
    layoutSprite("5")->runAction(eng::Sequence::create(
        {showAndFadeIn(kDoughStepSeconds), eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onShowDoughSprite3))}));
    HXSprite* before = layoutSprite("4");
    before->stopAllActions();
    before->runAction(eng::FadeOut::create(kDoughStepSeconds));
}

void P008_002::onShowDoughSprite3() {
    layoutSprite("6")->runAction(eng::Sequence::create({showAndFadeIn(kDoughStepSeconds), eng::DelayTime::create(0.3f),
                                                        eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::intoMakeMode))}));
    HXSprite* before = layoutSprite("5");
    before->stopAllActions();
    before->runAction(eng::FadeOut::create(kDoughStepSeconds));
}

// ---- cutting

void P008_002::intoMakeMode() {
    HXSprite* bowl = layoutSprite("bowl");
    // Undoes the enlargement made for kneading while moving to where "bowl_2" stands.
    bowl->runAction(eng::Spawn::create({eng::MoveTo::create(kBowlAsideSeconds, positionOf(layoutSprite("bowl_2"), bowl)),
                                        eng::ScaleTo::create(kBowlAsideSeconds, bowl->getSavedScaleX(),
                                                             bowl->getSavedScaleY())}));
    for (int n = 1; n <= 3; ++n) layoutSprite(doughPicture(n))->runActionFadeOut(0.5f, 0, false, 0, true);
    layoutLayer("mixture")->runActionFadeOut(0.5f, 0, false, 0, true);
    layoutSprite("dough")->loadSpriteTexture(kFlatDough, false);
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("diemovein", false);
}

void P008_002::setMoldDieDashedVisible(bool visible) {
    for (int n = 1; n <= kCuts; ++n) {
        HXSprite* dashed = place(n);
        // A cut place has the used tag and stays hidden even when the others are shown.
        dashed->setVisible(visible && dashed->getUserTag() == kUnusedTag);
    }
}

void P008_002::onMoldTouchAble(eng::Node* node, eng::Touch*) {
    auto* cutter = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !cutter) return;
    Common::sound.play("Common:0002");
    cutter->getParent()->reorderChild(cutter, kHeldZOrder);
    // Also cancels a way home still running: unlike the ingredients, a cutter can be grabbed again
    // while it travels.
    cutter->stopAllActions();
    cutter->restoreSavedScale(0);
    setMoldDieDashedVisible(true);
}

// Refuses every cutter while a cut is under way, the one still under the finger included.
bool P008_002::onModelWillMoveTo(eng::Node*, HXMoveEvent*) { return !toolBusy; }

void P008_002::onMoldMoving(eng::Node* node, HXMoveEvent*) {
    auto* cutter = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !cutter) return;
    for (int n = 1; n <= kCuts; ++n) {
        HXSprite* dashed = place(n);
        // Any cutter fits any place not yet cut; where two places overlap, the lower number wins.
        if (dashed->getUserTag() != kUnusedTag || !isOver(cutter, dashed)) continue;
        // Set at the first hit, so the next move events of this drag cannot count a second cut.
        toolBusy = true;
        ++cutsDone;
        dashed->setUserTag(kUsedTag);
        cutter->moveAble = false;
        // From here on the user tag carries the number of the place, which onPlayCricleSkeleton
        // reads to hide the right one.
        cutter->setUserTag(static_cast<float>(n));
        m_cutter = cutter;
        HXSprite* bowl = layoutSprite("bowl");
        // Has to come before the target is worked out below, because positionOf answers in the
        // space of the cutter's current parent.
        eng::moveIntoParentKeepingPlace(cutter, bowl, kCutterZOrder);
        cutter->stopAllActions();
        HXSprite* stand = layoutSprite(HXUtils::stringAddInt("", n, 3) + "_c");
        cutter->runAction(
            eng::Sequence::create({eng::MoveTo::create(kCutMoveSeconds, positionOf(stand, cutter)),
                                   eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onPlayCricleSkeleton))}));
        return;
    }
}

void P008_002::onPlayCricleSkeleton(eng::Node* node) {
    auto* cutter = dynamic_cast<HXSprite*>(node);
    if (!cutter) return;
    place(static_cast<int>(cutter->getUserTag()))->setVisible(false);
    cutter->setVisible(false);
    // Replaces the home position, which belonged to the former parent, with the place of the cut;
    // onPlaySkeletonEnded starts the flight from it.
    cutter->saveCurrentPosition();
    Common::sound.play("P008:0010");
    if (!playToolSkeletonAni(cutter, kCircleJson, kCircleAtlas, "aniCircle", cutter->getPosition(),
                             HX_SKELETON_COMPLETED(P008_002::onPlaySkeletonEnded))) {
        // No circle to show: the cutter goes on at once.
        onMoldSpriteMoveEnded();
        cutter->runAction(eng::RemoveSelf::create());
    }
}

void P008_002::onMoldSpriteMoveEnded() {
    m_cutter.reset(nullptr);
    // cutsDone was raised when the cut began, but this is reached only after the cutter has gone,
    // so the third circle has been seen in full before the bowl leaves.
    if (cutsDone >= kCuts) {
        // toolBusy stays set until the tray comes.
        runAction(eng::Sequence::create({eng::DelayTime::create(kTrayStepDelay),
                                         eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::intoDoneDieMode))}));
        return;
    }
    toolBusy = false;
    setMoldDieDashedVisible(false);
}

void P008_002::onMoldTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* cutter = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !cutter) return;
    // No callback is needed to make the cutter movable again, as it stays so; the one at the end
    // of the move puts its z-order back.
    if (cutter->moveAble) {
        Common::sound.play("Common:0003");
        cutter->runAction(eng::Sequence::create({eng::MoveTo::create(kMoveBackSeconds, cutter->getSavedPosition()),
                                                 eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onToolMoveBackEnded))}));
    }
    setMoldDieDashedVisible(false);
}

// ---- the tray

void P008_002::intoDoneDieMode() {
    // Has to be cleared here, because onBeginSconeTimer gives no tips while it is set.
    toolBusy = false;
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("bowmoveout", false);
    // The scones and tray come in after 0.8 s and the tip timer starts after 1.6 s, when they have
    // had time to arrive.
    runAction(eng::Sequence::create({eng::DelayTime::create(kTrayStepDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onDoneMoveIn)),
                                     eng::DelayTime::create(kTrayStepDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::beginSconeScheduce))}));
}

void P008_002::onDoneMoveIn() {
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("diedonein", false);
    jsonLayer->playAnimation("bakemovein", false);
}

void P008_002::onSconeTouchAble(eng::Node* node, eng::Touch*) {
    auto* scone = dynamic_cast<HXSprite*>(node);
    if (!scone) return;
    Common::sound.play("Common:0002");
    scone->getParent()->reorderChild(scone, kHeldZOrder);
    scone->stopAllActions();
    scone->restoreSavedScale(0);
    // The tips come back only if the scone is let go away from the tray.
    unschedule(ENG_SCHEDULE(P008_002::onBeginSconeTimer));
}

void P008_002::onSconeMoving(eng::Node* node, HXMoveEvent*) {
    auto* scone = dynamic_cast<HXSprite*>(node);
    if (!scone || !isOver(scone, layoutSprite("bakeware_0"))) return;
    Common::sound.play("P008:0022");
    // Raised before it is used as a number, so the first scone goes to "sconePut_001" and the
    // second to "sconePut_002".
    ++sconesPlaced;
    // With this off, letting go of the scone no longer sends it home in onSconeTouchEnded.
    scone->moveAble = false;
    scone->setUserTag(kUsedTag);
    scone->stopAllActions();
    // The tray fills in placing order, whichever scone it is.
    scone->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSconeMoveSeconds, positionOf(layoutSprite("sconePut_", sconesPlaced, 3), scone)),
         eng::DelayTime::create(kSconeSettleSeconds), eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onFinishGame))}));
}

void P008_002::onSconeTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* scone = dynamic_cast<HXSprite*>(node);
    if (!scone || !scone->moveAble) return;
    Common::sound.play("Common:0003");
    scone->restoreSavedRotate(kMoveBackSeconds);
    // Keeps the scone from being caught on its way back; onToolMoveBackEnded turns it on again.
    scone->moveAble = false;
    scone->runAction(eng::Sequence::create({eng::MoveTo::create(kMoveBackSeconds, scone->getSavedPosition()),
                                            eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onToolMoveBackEnded))}));
    beginSconeScheduce();
}

void P008_002::onFinishGame() {
    if (sconesPlaced < kScones) return;
    // Each scone calls this 3.3 s after it was placed. With scones placed at 0, 1 and 2 s, the
    // call at 3.3 s finds three and ends the stage; those at 4.3 and 5.3 s find 0 and return, so
    // gotoNext runs once.
    sconesPlaced = 0;
    gotoNext(kNextStageDelay);
}
