// Step 101 of the clearing scene (see P004.h): the rubbish into the bin,
// the washing-up liquid onto the sponge, the stains scrubbed off the plate
// and the foam bubbles wiped away with the rag. Owns the bubbles (children
// of the layout tagged kBubbleTag), the stains' opacity and the rag's form;
// hands over to step 102 when the plate has slid out.
#include <algorithm>
#include <climits>

#include "activities/activities1/p004/P004.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/hints/TZFingerTips.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr float kPlateInDelay = 0.3f;
constexpr float kPartDoneDelay = 0.5f;
constexpr float kFingerDelay = 0.8f;
constexpr float kFingerMoveSeconds = 0.5f;
// The finger points this far above the bin.
constexpr float kFingerAboveBin = 100;
constexpr float kIntoBinDrop = 100;
constexpr float kIntoBinTurn = 1200;
// Marks the bin's wobble so that the next piece landing can find and stop it.
constexpr int kWobbleTag = 4004;
constexpr float kWobbleDegrees = 10;
constexpr float kWobbleStepSeconds = 0.1f;
constexpr unsigned kWobbles = 3;
constexpr float kSpongeToLiquidSeconds = 0.2f;
constexpr float kSquirtDelay = 0.2f;
constexpr float kFoamDelay = 0.3f;
constexpr float kFoamFadeSeconds = 1.2f;
constexpr float kSpongeTipDelay = 3;
constexpr float kRepeatTipSeconds = 5;
constexpr float kHeldSpongeScale = 1.2f;
constexpr float kHeldSpongeSeconds = 0.1f;
constexpr int kHeldZOrder = 999999;
constexpr int kBubbleZOrder = 2;
constexpr uint8_t kBubbleOpacity = 196;
constexpr float kBubbleFadeSeconds = 1.0f;

// An empty parent gives false, so a rubbish layer without children counts as cleared.
bool anyVisible(const eng::Node* parent) {
    const auto& children = parent->getChildren();
    return std::any_of(children.begin(), children.end(), [](const eng::Node* child) { return child->isVisible(); });
}

}  // namespace

void P004::toStepTwo() {
    step = kStepWashing;
    foamSprite = layoutSprite("foam");
    // While this is null, update() does no wiping; readyRag sets it when the rag's turn comes.
    ragSprite = nullptr;
    // Recorded before the sponge moves: moveFoamToTable overwrites the sponge's saved position,
    // and foam_dirty needs the original place to send it back to.
    foamHome = foamSprite->getPosition();
    readyStepTwoStuff();
}

void P004::readyStepTwoStuff() {
    for (eng::Node* piece : layoutLayer("rubbish")->getChildren()) {
        setUpTool(piece, {.touchAble = HX_TOUCH_HANDLER(P004::onTouchrubbish),
                          .willMoveTo = HX_MOVE_CHECK(P004::onWillMoverubbish),
                          .moving = HX_MOVE_HANDLER(P004::onMovingrubbish),
                          .touchEnded = HX_MOVE_HANDLER(P004::onTouchEndedrubbish)});
    }
    washPlate = layoutSprite("plateClean");
    HXSprite* plate = washPlate.get();
    plate->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPlateInDelay),
         eng::MoveTo::create(kSlideSeconds, {plate->getPositionX(), plate->getContentSize().height / 2}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P004::createFingerTips))}));
}

// ---- the rubbish

eng::Point P004::fingerTipsPosition(eng::Node* finger) {
    const auto& pieces = layoutLayer("rubbish")->getChildren();
    // Puts the finger on the first piece if that is still there; otherwise the finger stays where
    // it is. This has to come before the offset is worked out, which starts from the finger's
    // position.
    if (!pieces.empty() && pieces.front()->isVisible())
        finger->setPosition(finger->getParent()->convertToNodeSpace(eng::worldPositionOf(pieces.front())));
    // The stroke is a difference of world positions: with the finger at (300, 200) and the bin at
    // (900, 250) it is (600, 150), ending 100 above the bin.
    return eng::worldPositionOf(layoutSprite("dustbin")) + eng::Point(0, kFingerAboveBin) -
           eng::worldPositionOf(finger);
}

void P004::createFingerTips() {
    // A quick player may have thrown everything in already.
    if (!anyVisible(layoutLayer("rubbish"))) return;
    HXSprite* finger = layoutSprite("finger");
    const eng::Point offset = fingerTipsPosition(finger);
    TZFingerTips* tip = TZFingerTips::createWithFinger(finger);
    if (!tip) return;
    tip->setInfoForMoveLine(offset, kFingerDelay, kFingerMoveSeconds);
    setTipSlot(kFingerTip, tip);
    tip->scheduleTipsInDelay(0.1f, 0);
}

void P004::onTouchrubbish(eng::Node* piece, eng::Touch*) {
    Common::sound.play("Common:0002");
    unschedule(ENG_SCHEDULE(P004::tipLastOne));
    stopTip(kGeneralTip);
    stopTip(kFingerTip);
    // Drawn above its siblings while held; a drop that misses the bin restores the saved order in
    // onTouchEndedrubbish.
    piece->getParent()->reorderChild(piece, INT_MAX);
}

bool P004::onWillMoverubbish(eng::Node*, HXMoveEvent*) { return true; }

void P004::onMovingrubbish(eng::Node*, HXMoveEvent*) {}

void P004::onTouchEndedrubbish(eng::Node* node, HXMoveEvent*) {
    scheduleIdleTip();
    auto* piece = dynamic_cast<HXSprite*>(node);
    if (!piece || checkRubbish(piece)) return;
    piece->restoreSavedZOrder();
    piece->restoreSavedPosition(kSlideSeconds);
    Common::sound.play("Common:0003");
}

bool P004::checkRubbish(HXSprite* piece) {
    HXSprite* bin = layoutSprite("dustbin");
    // Overlap of the two rectangles is enough; the piece need not be centred on the bin.
    if (!piece->getContentRectInWorld().intersectsRect(bin->getContentRectInWorld())) return false;
    retireTool(piece);
    Common::sound.play("P004:0003");
    const eng::Point mouth = piece->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("dustbin_pos")));
    // The piece slides to the mouth, then drops, spins and fades together, and is hidden before
    // checkRubbishDone runs. Fading alone leaves a node visible, so without the Hide step the
    // check would still count this piece and the washing would not go on.
    piece->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlideSeconds, mouth),
         eng::Spawn::create({eng::MoveBy::create(kSlideSeconds, {0, -kIntoBinDrop}),
                             eng::RotateBy::create(kSlideSeconds, kIntoBinTurn), eng::FadeOut::create(kSlideSeconds)}),
         eng::Hide::create(), eng::CallFunc::create(this, ENG_CALLFUNC(P004::checkRubbishDone))}));
    return true;
}

void P004::checkRubbishDone() {
    Common::sound.play("P004:0004");
    // Runs after each landing. Several pieces can be in flight together, and those still count as
    // visible, so only the last one to land opens the way to the washing-up liquid.
    if (!anyVisible(layoutLayer("rubbish"))) {
        stopTip(kFingerTip);
        somethingDoneToCheckRight("checkRight0");
        callAfter(kPartDoneDelay, ENG_CALLFUNC(P004::readyScour), kScourCall);
    }
    HXSprite* bin = layoutSprite("dustbin");
    // Two pieces may land in quick succession; the earlier wobble is stopped so that two rotations
    // do not fight over the bin. The turns are to absolute angles, so an interrupted wobble leaves
    // no lasting tilt: three swings between -10 and 10 degrees, then back to 0, 0.7 s in all.
    bin->stopActionByTag(kWobbleTag);
    eng::Action* wobble = eng::Sequence::create(
        {eng::Repeat::create(eng::Sequence::create({eng::RotateTo::create(kWobbleStepSeconds, -kWobbleDegrees),
                                                    eng::RotateTo::create(kWobbleStepSeconds, kWobbleDegrees)}),
                             kWobbles),
         eng::RotateTo::create(kWobbleStepSeconds, 0)});
    wobble->setTag(kWobbleTag);
    bin->runAction(wobble);
    // Without a row in the sound table: silent until the table gets one.
    Common::sound.play("P004:0006");
}

// ---- the washing-up liquid

void P004::readyScour() {
    HXSkeletonAnimation* scour = layoutSkeleton("scour");
    // This tool is pressed, not dragged: the move check refuses every move, and the touch itself
    // is passed on to onClickscour.
    setUpTool(scour,
              {.touchAble = HX_TOUCH_HANDLER(P004::onTouchScour), .willMoveTo = HX_MOVE_CHECK(P004::onWillMoveScour)});
    putTip(kGeneralTip, scour, 0.1f, -1);
}

void P004::onTouchScour(eng::Node* scour, eng::Touch* touch) {
    HXBase::convertToHXBase(scour)->moveAble = false;
    onClickscour(scour, touch);
}

bool P004::onWillMoveScour(eng::Node*, HXMoveEvent*) { return false; }

void P004::onClickscour(eng::Node* scour, eng::Touch*) {
    stopTip(kGeneralTip);
    // Retired before the sequence starts, so a second press does not send the sponge off again.
    retireTool(scour);
    layoutSprite("foam_shadow")->setVisible(false);
    HXSprite* sponge = foamSprite.get();
    const eng::Point liquid = sponge->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("foam_pos")));
    // The sponge needs 0.2 s to reach the liquid and waits another 0.2 s, so the squirt begins at
    // 0.4 s and the foam at 0.7 s, while the squirt animation may still be playing.
    sponge->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSpongeToLiquidSeconds, liquid), eng::DelayTime::create(kSquirtDelay),
         eng::CallFunc::create(this, ENG_CALLFUNC(P004::playScourAnimation)), eng::DelayTime::create(kFoamDelay),
         eng::CallFunc::create(this, ENG_CALLFUNC(P004::showBubbleInFoam))}));
}

void P004::playScourAnimation() {
    // Without a row in the sound table: silent until the table gets one.
    Common::sound.play("P004:0009");
    HXSkeletonAnimation* scour = layoutSkeleton("scour");
    scour->setVisible(true);
    scour->playAnimation("aniScour", false, 0);
}

void P004::showBubbleInFoam() {
    Common::sound.play("P004:0010");
    for (eng::Node* foam : foamSprite->getChildren()) {
        foam->setVisible(true);
        // Made transparent before the fade, or the foam would show at its old opacity at once.
        foam->setOpacity(0);
        foam->runAction(eng::FadeIn::create(kFoamFadeSeconds));
    }
    // Once, however many pictures of foam the sponge carries.
    callAfter(kFoamFadeSeconds, ENG_CALLFUNC(P004::moveFoamToTable), kSpongeCall);
}

void P004::moveFoamToTable() {
    HXSprite* sponge = foamSprite.get();
    // The table spot becomes the sponge's saved position, so a drop during scrubbing returns it
    // there and not to its first place, which is kept in foamHome. The handlers follow on arrival.
    sponge->setSavedPosition(sponge->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("foam_pos_2"))));
    sponge->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, sponge->getSavedPosition()),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P004::readyFoam))}));
}

void P004::readyFoam() {
    HXSprite* sponge = foamSprite.get();
    setUpTool(sponge, {.touchAble = HX_TOUCH_HANDLER(P004::onTouchfoam),
                       .willMoveTo = HX_MOVE_CHECK(P004::onWillMovefoam),
                       .moving = HX_MOVE_HANDLER(P004::onMovingfoam),
                       .touchEnded = HX_MOVE_HANDLER(P004::onTouchEndedfoam)});
    putTip(kGeneralTip, sponge, kSpongeTipDelay, kRepeatTipSeconds);
}

// ---- the sponge

void P004::onTouchfoam(eng::Node* sponge, eng::Touch*) {
    Common::sound.play("Common:0002");
    stopTip(kGeneralTip);
    sponge->getParent()->reorderChild(sponge, kHeldZOrder);
    // Each axis is multiplied from its own current scale, so an uneven or mirrored sponge keeps
    // its shape: 0.5 becomes 0.6.
    sponge->runAction(eng::ScaleTo::create(kHeldSpongeSeconds, sponge->getScaleX() * kHeldSpongeScale,
                                           sponge->getScaleY() * kHeldSpongeScale));
}

bool P004::onWillMovefoam(eng::Node*, HXMoveEvent*) { return true; }

void P004::onMovingfoam(eng::Node* node, HXMoveEvent*) {
    auto* sponge = dynamic_cast<HXSprite*>(node);
    if (!sponge) return;
    foam_dirty(sponge);
    // The rag uses the same time field for its rubbing sound, so the two tools share one limit.
    playLimited("P004:0007", &lastRubSoundTime);
}

void P004::onTouchEndedfoam(eng::Node* node, HXMoveEvent*) {
    restoreSpriteState(dynamic_cast<HXSprite*>(node), kSlideSeconds, nullptr);
    Common::sound.play("Common:0003");
}

// One move of the sponge leaves a bubble and weakens every stain in reach by one step. When the
// last stain reaches zero, the sponge is retired and sent home and the rag is called up.
void P004::foam_dirty(HXSprite* sponge) {
    const eng::Point at = eng::worldPositionOf(sponge);
    showBubble(at);
    for (eng::Node* stain : layoutNode("dirty")->getChildren()) {
        const uint8_t opacity = stain->getOpacity();
        if (opacity == 0 || !(at.distance(eng::worldPositionOf(stain)) < kStainReach)) continue;
        // Opacity is an unsigned byte, so plain subtraction would wrap round: with a step of 10,
        // an opacity of 4 would become 250 and the stain would return. It is set to 0 instead,
        // which is also the exact value checkFoamDirtyDone waits for.
        stain->setOpacity(opacity < kStainStep ? 0 : static_cast<uint8_t>(opacity - kStainStep));
    }
    if (!checkFoamDirtyDone()) return;
    retireTool(sponge);
    // The held look (a scale-up still running) goes with the sponge home.
    sponge->stopAllActions();
    sponge->setSavedPosition(foamHome);
    sponge->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, foamHome),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P004::showFoamShadow))}));
    // Set directly, because stopAllActions may have halted the scale-up anywhere between the
    // normal and the held size.
    sponge->setScaleX(sponge->getSavedScaleX());
    sponge->setScaleY(sponge->getSavedScaleY());
    sponge->restoreSavedZOrder();
    somethingDoneToCheckRight("checkRight1");
    callAfter(kPartDoneDelay, ENG_CALLFUNC(P004::readyRag), kRagCall);
}

bool P004::checkFoamDirtyDone() const {
    // A node without stains counts as done.
    const auto& stains = layoutNode("dirty")->getChildren();
    return std::all_of(stains.begin(), stains.end(), [](const eng::Node* stain) { return stain->getOpacity() == 0; });
}

void P004::showFoamShadow() { layoutSprite("foam_shadow")->setVisible(true); }

// ---- the bubbles

bool P004::isInWashingArea(const eng::Point& world) const {
    const float upper = eng::worldPositionOf(layoutNode("bounder_pos0")).y;
    const float lower = eng::worldPositionOf(layoutNode("bounder_pos2")).y;
    // Half the sponge's width is kept free at both sides: with a window 1000 wide and a sponge of
    // 100, x may run from 50 to 950. Points exactly on a limit are inside. Without a sponge the
    // margin is zero.
    const float half = foamSprite ? foamSprite->getContentSize().width / 2 : 0;
    return !(world.y > upper || world.x < half || world.y < lower || world.x > eng::winSize().width - half);
}

void P004::showBubble(const eng::Point& world) {
    if (!isInWashingArea(world)) return;
    // Comes before the spacing test, so the sound goes on when the sponge passes over foam that is
    // already there.
    playLimited("P004:0010", &lastBubbleSoundTime);
    HXLayerJson* layout = jsonLayer.get();
    for (eng::Node* child : layout->getChildren()) {
        // Keeps bubbles at least kBubbleSpacing apart. Move events arrive in quick succession, and
        // without this a slow stroke would pile up bubbles on one spot, all of which the rag must
        // wipe away.
        if (child->getTag() == kBubbleTag && eng::worldPositionOf(child).distance(world) < kBubbleSpacing) return;
    }
    HXSprite* bubble = HXSprite::create("game/03_minigame/P004/bubble.png");
    if (!bubble) return;
    bubble->setPosition(layout->convertToNodeSpace(world));
    bubble->setRotation(static_cast<float>(HXUtils::randomInt(360)));
    // The tag is how the spacing test, fadeBubble and checkRagBubbleDone tell bubbles from the
    // layout's other children; an untagged one would not be wiped.
    bubble->setTag(kBubbleTag);
    layout->addChild(bubble, kBubbleZOrder);
    bubble->setOpacity(0);
    bubble->runAction(eng::FadeTo::create(kBubbleFadeSeconds, kBubbleOpacity));
}

// ---- the rag

void P004::readyRag() {
    // From here on update() wipes bubbles every frame.
    ragSprite = layoutSprite("rag");
    setUpTool(ragSprite.get(), {.touchAble = HX_TOUCH_HANDLER(P004::onTouchrag),
                                .willMoveTo = HX_MOVE_CHECK(P004::onWillMoverag),
                                .moving = HX_MOVE_HANDLER(P004::onMovingrag),
                                .touchEnded = HX_MOVE_HANDLER(P004::onTouchEndedrag)});
    putTip(kGeneralTip, ragSprite.get(), 0.1f, -1);
}

void P004::showRagForm(HXSprite* rag, const char* form) {
    // The old suffix comes off before the new one goes on, so the forms replace each other instead
    // of adding up.
    rag->loadSpriteTextureRemoveSuffix("_", true);
    rag->loadSpriteTextureAddSuffix("_", form, false);
}

void P004::onTouchrag(eng::Node* rag, eng::Touch*) {
    Common::sound.play("Common:0002");
    stopTip(kGeneralTip);
    rag->getParent()->reorderChild(rag, kHeldZOrder);
}

bool P004::onWillMoverag(eng::Node*, HXMoveEvent*) { return true; }

void P004::onMovingrag(eng::Node* node, HXMoveEvent*) {
    auto* rag = dynamic_cast<HXSprite*>(node);
    if (!rag) return;
    // The user tag remembers that the form has changed, so the texture is loaded once per trip and
    // not on every move. A missing plate counts as being off it. scheduleRagTips clears the tag
    // when the rag is home.
    if (rag->getUserTag() != kRagOffPlateTag &&
        !(washPlate && rag->getContentRectInWorld().intersectsRect(washPlate->getContentRectInWorld()))) {
        rag->setUserTag(kRagOffPlateTag);
        showRagForm(rag, "a");
    }
    playLimited("P004:0008", &lastRubSoundTime);
}

void P004::onTouchEndedrag(eng::Node* node, HXMoveEvent*) {
    restoreSpriteState(dynamic_cast<HXSprite*>(node), kSlideSeconds,
                       eng::CallFuncN::create(this, ENG_CALLFUNC_N(P004::scheduleRagTips)));
    Common::sound.play("Common:0003");
}

void P004::scheduleRagTips(eng::Node* node) {
    HXSprite* rag = ragSprite.get();
    // Runs when a dropped rag has arrived home. By then update() may have finished the wiping and
    // let go of the rag, in which case no new hint must start.
    if (!rag || rag != node) return;
    putTip(kGeneralTip, rag, kSpongeTipDelay, kRepeatTipSeconds);
    rag->setUserTag(0);
    showRagForm(rag, "b");
}

// Wiping depends on where the rag is, not on whether it is held, so it also wipes while gliding
// home after a drop. Once no bubble is left, the closing part runs a single time.
void P004::update(float) {
    HXSprite* rag = ragSprite.get();
    if (step != kStepWashing || !rag) return;
    fadeBubble(rag);
    if (!checkRagBubbleDone()) return;
    somethingDoneToCheckRight("checkRight2");
    callAfter(kPartDoneDelay, ENG_CALLFUNC(P004::moveCleanPlateOut), kPlateOutCall);
    // Its pulse ends here, and so does a way home from a drop, which would
    // make it draggable again on arrival.
    stopTip(kGeneralTip);
    rag->stopAllActions();
    rag->setUserTag(0);
    showRagForm(rag, "b");
    // Has to follow stopAllActions, which would otherwise cancel this way home as well.
    rag->restoreSavedPosition(kSlideSeconds);
    rag->restoreSavedZOrder();
    retireTool(rag);
    // Ends the wiping: without it the next frame would find no bubbles again and schedule the
    // plate's exit once more.
    ragSprite = nullptr;
}

void P004::fadeBubble(HXSprite* rag) {
    const eng::Rect wiped = rag->getContentRectInWorld();
    for (eng::Node* child : jsonLayer->getChildren()) {
        auto* bubble = dynamic_cast<HXSprite*>(child);
        if (!bubble || bubble->getTag() != kBubbleTag || !(bubble->getScaleX() > 0)) continue;
        if (!bubble->getContentRectInWorld().intersectsRect(wiped)) continue;
        // Bubbles shrink in place and stay in the layout at scale zero. The lower limit matters,
        // since checkRagBubbleDone tests for exactly 0: with a shrink of 0.05, a scale of 0.03
        // becomes 0 and not -0.02.
        bubble->setScale(std::max(0.0f, bubble->getScaleX() - kBubbleShrinkPerFrame));
    }
}

bool P004::checkRagBubbleDone() const {
    // True as well when no bubble was ever made, so the step cannot get stuck on a plate scrubbed
    // without foam.
    const auto& children = jsonLayer->getChildren();
    return std::none_of(children.begin(), children.end(), [](const eng::Node* child) {
        return child->getTag() == kBubbleTag && child->getScaleX() != 0;
    });
}

void P004::moveCleanPlateOut() {
    HXSprite* plate = washPlate.get();
    // The next step starts from the end of this slide, so the perfume does not come in before the
    // plate has gone.
    plate->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, plate->getSavedPosition()),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P004::toStepThree))}));
}
