// The drink scene's accessory step, the end of a pour on the milk skeleton
// and the completion (see P002.h): milk art poured into the coffee, or ice,
// a straw or something else set down by the cup; then the cup on the dish
// goes to the scene base's completion.
#include "activities/activities1/p002/P002.h"

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Takes the drink from its last plate to the completion, and also ends the milk pours of the
// mixture step. A right drop goes one of two ways: the coffee's milk hides its sprite, starts the
// milk skeleton and waits for the completion callback, while another kind shows its picture and is
// done at once. Both ways meet in placeAccessoryDone, whose plate slide leads to
// playFinishAnimation. m_pouring ties the end of a pour to the sprite that began it, and step
// tells the shared callback which way to go on.
constexpr float kSettleSeconds = 0.2f;
constexpr float kPourMoveSeconds = 0.1f;
constexpr float kHomeSeconds = 0.3f;
constexpr float kArtPictureFade = 1.0f;
constexpr float kStepEndDelay = 1.0f;

}  // namespace

void P002::toStepThree() {
    wrongDropCount = 0;
    // Set before the plate comes up, since the smile reads it to leave out the thanks and the
    // skeleton callback reads it to choose its ending.
    step = kAccessoryStep;
    movePlateUp(CupKind::accessoryPlate(cupKind()), ENG_CALLFUNC(P002::showPrincessTipStepThr),
                ENG_CALLFUNC(P002::readyPlateAccessory));
}

void P002::showPrincessTipStepThr() { showPrincessTip(CupKind::accessoryTip(cupKind())); }

void P002::readyPlateAccessory() {
    const int kind = cupKind();
    readyChoices(choicesOf(CupKind::accessoryPlate(kind), CupKind::accessoryChoices(kind)),
                 HX_TOUCH_HANDLER(P002::onTouchaccessory), HX_MOVE_HANDLER(P002::onTouchEndedaccessory));
}

void P002::onTouchaccessory(eng::Node* node, eng::Touch*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!isLiveChoice(item)) return;
    const int kind = cupKind();
    holdChoice(item, kind == CupKind::kTea ? "Common:0036" : "Common:0002");
    // The shadow goes as the jug is lifted and comes back in showShadowIfCoffee; other kinds have
    // an empty name, so nothing changes for them.
    setDecorationVisible(CupKind::accessoryShadow(kind, item->getTag()), false);
    reactToChoice(item);
}

void P002::onTouchEndedaccessory(eng::Node* node, HXMoveEvent*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!isLiveChoice(item)) return;
    if (checkPlaceAccessory(item)) {
        placeAccessory(item);
    } else {
        placeAccessoryWrong(item);
    }
}

bool P002::checkPlaceAccessory(HXSprite* item) const {
    const int kind = cupKind();
    if (!isWished(item)) return false;
    if (CupKind::isAccessoryMilk(kind)) {
        HXSprite* area = layoutSprite("milk_collision");
        return area && item->getContentRectInWorld().intersectsRect(area->getContentRectInWorld());
    }
    const eng::Node* cup = layoutNode(CupKind::cupOnDish(kind));
    // Here the distance between the two positions counts, not an overlap of pictures: 99 is
    // placed, 100 is not.
    return cup && eng::worldPositionOf(cup).distance(eng::worldPositionOf(item)) < kNearCup;
}

void P002::placeAccessory(HXSprite* item) {
    const int kind = cupKind();
    placedAccessory = item;
    if (CupKind::isAccessoryMilk(kind)) {
        animteAccessoryMilk(item);
    } else {
        item->setVisible(false);
        if (HXSprite* picture = layoutSprite(CupKind::inCupPicture(kind, item->getTag()))) picture->setVisible(true);
        Common::sound.play(kind == CupKind::kTea ? "P002:0006" : "P002:0003");
        placeAccessoryDone();
    }
    // placeAccessoryDone has only started the plate's slide, so the choices are inert before
    // playFinishAnimation is called.
    makeChoicesInert();
}

void P002::placeAccessoryWrong(HXSprite* item) {
    returnChoice(item, {item->getContentSize().width / 2, 0}, ENG_CALLFUNC_N(P002::showShadowIfCoffee),
                 cupKind() == CupKind::kTea ? "Common:0037" : "Common:0003");
}

void P002::showShadowIfCoffee(eng::Node* item) {
    // Runs at the end of the way home, so the shadow does not show while its place is still empty.
    setDecorationVisible(CupKind::accessoryShadow(cupKind(), item->getTag()), true);
    settleChoice(item);
}

void P002::animteAccessoryMilk(HXSprite* item) {
    // Takes back the growth from holdChoice while the move below runs beside it.
    item->runAction(eng::ScaleTo::create(kSettleSeconds, item->getSavedScaleX(), item->getSavedScaleY()));
    // The handle is about to be overwritten, and an effect still sounding under it could no longer
    // be stopped.
    stopEffect(m_pourEffect);
    m_pourEffect = Common::sound.play("P002:0005");
    item->runAction(eng::Sequence::create({
        eng::MoveTo::create(kPourMoveSeconds, pointOf("milk_collision", item)),
        eng::Hide::create(),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P002::playAccessoryMilkAnimation)),
    }));
}

void P002::playAccessoryMilkAnimation(eng::Node* node) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    HXSkeletonAnimation* milk = startPour(item, "aniMilk2", "milk_collision");
    if (!milk) return;
    // The swing is a fifth of the jug's width, so a jug 100 wide moves the skeleton by 20. The
    // position is read after startPour has put the skeleton over the target.
    wiggle(milk, milk->getPosition(), item->getContentSize().width / 5);
    milk->setSkin(CupKind::milkArtSkin(item->getTag()));
    // For coffee, kind 100 and tag 200 give "cup100200", which fades in while the milk pours.
    if (HXSprite* picture = layoutSprite(CupKind::inCupPicture(cupKind(), item->getTag())))
        picture->runActionFadeIn(kArtPictureFade, 0, true, 0, true);
}

void P002::onmilkSkeletonAnimationCompleted(HXSkeletonAnimation* skeleton, int) {
    // A skeleton already hidden has had its ending, so a repeated callback does nothing.
    if (!skeleton || !skeleton->isVisible()) return;
    skeleton->setVisible(false);
    stopEffect(m_pourEffect);
    HXSprite* item = m_pouring.get();
    // Cleared before the early return, so no finished pour is left for the next callback.
    m_pouring.reset(nullptr);
    if (!item) return;
    item->setVisible(true);
    item->runAction(eng::ScaleTo::create(kSettleSeconds, item->getSavedScaleX(), item->getSavedScaleY()));
    // Undoes the raised order that holdChoice gave it.
    item->restoreSavedZOrder();
    if (step == kMixtureStep) {
        item->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kHomeSeconds, item->getSavedPosition()),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P002::dealWhenMixtureBackToPosition))}));
        // The way home takes 0.3 s, so the sprite is back on its plate before the step ends at 1
        // s.
        callAfter(kStepEndDelay, ENG_CALLFUNC(P002::animteMixtureDone), kMixtureEndCall);
    } else if (step == kAccessoryStep) {
        item->restoreSavedPosition(kHomeSeconds);
        callAfter(kStepEndDelay, ENG_CALLFUNC(P002::placeAccessoryDone), kAccessoryEndCall);
    }
}

void P002::placeAccessoryDone() {
    const int kind = cupKind();
    hidePrincessTip(CupKind::accessoryTip(kind));
    movePlateDown(CupKind::accessoryPlate(kind), ENG_CALLFUNC(P002::playFinishAnimation));
}

void P002::playFinishAnimation() {
    // The completion gets the picture standing on the dish, not the dragged cup, which was hidden
    // in the cup step.
    setCompleted(layoutSprite(CupKind::cupOnDish(cupKind())));
    Common::sound.play("P002:0009");
    hideBackBtn();
}
