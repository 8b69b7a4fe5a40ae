// The drink scene's mixture step (see P002.h): the plate of the cup's kind,
// the wished mixture dropped on its target, and its pour from the milk
// skeleton, its fall into the cup or its nozzle wiggled over it.
#include "activities/activities1/p002/P002.h"

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Plays the mixture step from the plate's rise to its departure. toStepTwo raises the plate with
// callbacks that show the wish and give the choices their handlers; a drop is then either sent
// back or passed to placeMixture, which starts the milk, fall or nozzle animation. The fall and
// the nozzle reach animteMixtureDone through their own actions, while the milk path starts the
// skeleton and keeps the poured item in m_pouring. Kind and tag together select the target,
// picture and animation names, so the cup must be settled before this step begins.
constexpr float kSettleSeconds = 0.2f;
constexpr float kPourMoveSeconds = 0.2f;
constexpr float kFallSeconds = 0.2f;
constexpr float kFallFadeSeconds = 0.5f;
constexpr float kPictureWait = 0.5f;
constexpr float kSugarEndDelay = 1.0f;
constexpr float kNozzleSeconds = 0.3f;
constexpr float kNozzleStart = 0.5f;
constexpr float kNozzlePictureFade = 1.2f;
constexpr float kMilkPictureFade = 1.0f;
constexpr float kWiggleSeconds = 0.3f;

}  // namespace

// Wrong drops are counted afresh for this step, and the step is set before the plate starts to
// move.
void P002::toStepTwo() {
    wrongDropCount = 0;
    step = kMixtureStep;
    movePlateUp(CupKind::mixturePlate(cupKind()), ENG_CALLFUNC(P002::showPrincessTipStepTwo),
                ENG_CALLFUNC(P002::readyPlateMixture));
}

void P002::showPrincessTipStepTwo() { showPrincessTip(CupKind::mixtureTip(cupKind())); }

void P002::readyPlateMixture() {
    const int kind = cupKind();
    readyChoices(choicesOf(CupKind::mixturePlate(kind), CupKind::mixtureChoices(kind)),
                 HX_TOUCH_HANDLER(P002::onTouchmixture), HX_MOVE_HANDLER(P002::onTouchEndedmixture));
}

void P002::onTouchmixture(eng::Node* node, eng::Touch*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!isLiveChoice(item)) return;
    holdChoice(item, "Common:0002");
    // The shadow belongs to the item at rest, so it goes while the item is held and comes back in
    // dealWhenMixtureBackToPosition.
    setDecorationVisible(CupKind::milkShadow(cupKind(), item->getTag()), false);
    reactToChoice(item);
}

void P002::onTouchEndedmixture(eng::Node* node, HXMoveEvent*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!isLiveChoice(item)) return;
    if (checkPlaceMixture(item)) {
        placeMixture(item);
    } else {
        selectMixtureWrong(item);
    }
}

// Needs a wished item, a target for its tag and an overlap of the two rectangles. They are
// compared in world coordinates because the item and its target may have different parents. A
// wished item let go beside its target therefore counts as wrong, just like an unwished one on it.
bool P002::checkPlaceMixture(HXSprite* item) const {
    const std::string target = CupKind::mixtureTarget(cupKind(), item->getTag());
    if (!isWished(item) || target.empty()) return false;
    HXSprite* area = layoutSprite(target);
    return area && item->getContentRectInWorld().intersectsRect(area->getContentRectInWorld());
}

void P002::placeMixture(HXSprite* item) {
    placedMixture = item;
    switch (CupKind::mixtureOf(cupKind(), item->getTag())) {
        case CupKind::Mixture::Milk: animteMixtureMilk(item); break;
        case CupKind::Mixture::Fall: animteMixtureFall(item); break;
        case CupKind::Mixture::Nozzle: animteMixtrueNozzle(item); break;
        case CupKind::Mixture::None: break;
    }
    // One mixture is enough for the step, so the choices are shut off while the accepted one
    // plays.
    makeChoicesInert();
}

void P002::selectMixtureWrong(HXSprite* item) {
    returnChoice(item, {item->getContentSize().width / 2, 0}, ENG_CALLFUNC_N(P002::dealWhenMixtureBackToPosition),
                 "Common:0003");
}

// Runs when the flight back has ended, so the shadow does not show under an empty place while the
// item is still on its way.
void P002::dealWhenMixtureBackToPosition(eng::Node* item) {
    setDecorationVisible(CupKind::milkShadow(cupKind(), item->getTag()), true);
    settleChoice(item);
}

// ---- milk

void P002::animteMixtureMilk(HXSprite* item) {
    // Runs beside the move below; both take 0.2 s, so the item reaches its saved scale as it
    // arrives.
    item->runAction(eng::ScaleTo::create(kSettleSeconds, item->getSavedScaleX(), item->getSavedScaleY()));
    // The earlier pour is stopped before its handle is overwritten, since afterwards it could no
    // longer be reached.
    stopEffect(m_pourEffect);
    m_pourEffect = Common::sound.play("P002:0005");
    // The item hides on arrival and the skeleton takes its place. The hidden item is handed on
    // because its tag still selects the animation, skin and picture.
    item->runAction(eng::Sequence::create({
        eng::MoveTo::create(kPourMoveSeconds, pointOf(CupKind::mixtureTarget(cupKind(), item->getTag()), item)),
        eng::Hide::create(),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P002::playMilkAnimation)),
    }));
}

void P002::playMilkAnimation(eng::Node* node) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    const int kind = cupKind();
    const int tag = item->getTag();
    const std::string target = CupKind::mixtureTarget(kind, tag);
    HXSkeletonAnimation* milk = startPour(item, CupKind::milkAnimation(kind, tag), target);
    if (!milk) return;
    // Lifts the skeleton to the held items' order so that the pour is drawn over its lower
    // siblings.
    milk->getParent()->reorderChild(milk, kHeldZOrder);
    // A null skin name leaves the skeleton with the skin it has.
    if (const char* skin = CupKind::milkSkin(kind, tag)) milk->setSkin(skin);
    // Coffee leaves here: its milk pours without the sideways wiggle and fades in its own picture.
    if (kind == CupKind::kCoffee) {
        if (HXSprite* picture = layoutSprite("coffee_milk")) picture->runActionFadeIn(kMilkPictureFade, 0, true, 0, true);
        return;
    }
    // Must follow startPour, which has just placed the skeleton; that position is the centre of
    // the wiggle. An item 100 wide gives a swing of 20.
    wiggle(milk, milk->getPosition(), item->getContentSize().width / 5);
    if (HXSprite* picture = layoutSprite(CupKind::inCupPicture(kind, tag)))
        picture->runActionFadeIn(kMilkPictureFade, 0, true, 0, true);
}

// Returns null when the layout has no milk skeleton, and then m_pouring keeps its earlier value.
HXSkeletonAnimation* P002::startPour(HXSprite* item, const char* animation, const std::string& target) {
    HXSkeletonAnimation* milk = layoutSkeleton("animaMilk");
    if (!milk) return nullptr;
    m_pouring = item;
    milk->setVisible(true);
    milk->playAnimation(animation, false, 0);
    milk->setPosition(pointOf(target, milk));
    return milk;
}

// Three swings to the left and back, six moves of 0.3 s or 1.8 s in all. The moves go to fixed
// points, so the node ends exactly on the given point without drifting.
void P002::wiggle(eng::Node* node, const eng::Point& point, float dx) {
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(eng::MoveTo::create(kWiggleSeconds, point - eng::Point(dx, 0)));
        steps.push_back(eng::MoveTo::create(kWiggleSeconds, point));
    }
    node->runAction(eng::Sequence::create(steps));
}

// ---- falling in

void P002::animteMixtureFall(HXSprite* item) {
    const int kind = cupKind();
    const int tag = item->getTag();
    Common::sound.play("P002:0002");
    const eng::Node* target = layoutNode(CupKind::mixtureTarget(kind, tag));
    // The straight distance is used as a purely downward drop: an item 30 to the side of its
    // target and 40 above it falls 50. Without a target the drop is 0 and the item fades where it
    // is.
    const float drop = target ? eng::worldPositionOf(target).distance(eng::worldPositionOf(item)) : 0;
    // The fall takes 0.2 s and the fade 0.5 s, so the item is still fading after it has landed.
    item->runAction(eng::Spawn::create(
        {eng::MoveBy::create(kFallSeconds, {0, -drop}), eng::FadeOut::create(kFallFadeSeconds)}));
    // Coffee sugar fades its picture in while the item fades out, and the step ends on a timer of
    // 1 s instead of at the end of the picture's action.
    if (CupKind::isCoffeeSugar(kind, tag)) {
        if (HXSprite* sugar = layoutSprite("coffee_sugar")) sugar->runActionFadeIn(kFallFadeSeconds, 0, true, 0, true);
        callAfter(kSugarEndDelay, ENG_CALLFUNC(P002::animteMixtureDone), kMixtureEndCall);
        return;
    }
    HXSprite* picture = layoutSprite(CupKind::inCupPicture(kind, tag));
    if (!picture) return;
    // The item takes the scale of the picture that replaces it, so the change in the cup is less
    // visible.
    item->setScaleX(picture->getScaleX());
    item->setScaleY(picture->getScaleY());
    // The wait equals the item's fade of 0.5 s, so the picture appears just as the item is gone.
    picture->runAction(eng::Sequence::create({eng::DelayTime::create(kPictureWait), eng::Show::create(),
                                              eng::CallFunc::create(this, ENG_CALLFUNC(P002::animteMixtureDone))}));
}

// ---- the nozzle

void P002::animteMixtrueNozzle(HXSprite* item) {
    const eng::Point target = pointOf("nozzle_collision", item);
    const eng::Point dx(item->getContentSize().width / 5, 0);
    // This approach takes 0.3 s and the sequence below waits 0.5 s, so the two never move the item
    // at once.
    item->runAction(eng::MoveTo::create(kNozzleSeconds, target));
    stopEffect(m_nozzleEffect);
    m_nozzleEffect = Common::sound.play("P002:0004");
    item->runAction(eng::Sequence::create({
        eng::DelayTime::create(kNozzleStart),
        eng::MoveTo::create(kNozzleSeconds, target - dx),
        eng::MoveTo::create(kNozzleSeconds, target + dx),
        eng::MoveTo::create(kNozzleSeconds, target - dx),
        eng::MoveTo::create(kNozzleSeconds, target + dx),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P002::nozzleAnimteDone)),
    }));
    // The fade starts with the swings at 0.5 s and lasts 1.2 s, the length of four swings of 0.3
    // s, so both end 1.7 s after the drop. A change to one of these times needs the others to
    // follow.
    if (HXSprite* picture = layoutSprite(CupKind::inCupPicture(cupKind(), item->getTag())))
        picture->runActionFadeIn(kNozzlePictureFade, kNozzleStart, true, 0, true);
}

// Ends the sound with the last swing, then flies the nozzle back to its saved position; the step
// is finished only once it has arrived.
void P002::nozzleAnimteDone(eng::Node* node) {
    stopEffect(m_nozzleEffect);
    const HXBase* item = HXBase::convertToHXBase(node);
    if (!item) return;
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kNozzleSeconds, item->getSavedPosition()),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P002::animteMixtureDone))}));
}

// The next step hangs on the plate's way down, so it begins after this plate has been told to
// leave.
void P002::animteMixtureDone() {
    const int kind = cupKind();
    hidePrincessTip(CupKind::mixtureTip(kind));
    movePlateDown(CupKind::mixturePlate(kind), ENG_CALLFUNC(P002::toStepThree));
}
