// The washing step of the fruit stage (see P013_001.h): a basket fruit
// dragged to the sink is washed under the running tap, loses its unwashed
// picture, gets two water drops and flies into its bowl slot; the fifth
// ends the stage.
#include "activities/activities3/p013/P013_001.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "engine/sprites/Sprite.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Takes a basket fruit from touch to bowl through a chain of handlers joined by action sequences.
// The touch saves the fruit's place, scale and z-order and shuts off further touches; a release
// over the sink counts the fruit and starts the wash, whose last step starts the flight to the
// bowl. Touches come back when a missed fruit is home again or when a flight ends with fruits
// still to wash. Because of that, m_fruitCount keeps its value through a wash, and the steps
// derive z-orders and the bowl slot from it.
constexpr const char* kWaterJson = "game/skeleton/P013/scullery.json";
constexpr const char* kWaterAtlas = "game/skeleton/P013/scullery.atlas";
constexpr const char* kWaterOpens = "aniSculleryopen";
constexpr const char* kWaterRuns = "aniScullerycircle";
constexpr const char* kRunningWater = "P013:0006";
constexpr float kGrowFactor = 1.1f;
constexpr float kShrinkSeconds = 0.05f;
constexpr float kBeforeWaterSeconds = 0.05f;
constexpr float kWashedVoiceDelay = 0.75f;
// From the tap's left edge to where a fruit lies in the sink.
constexpr float kSinkInset = 25;
// Where a fruit lies in the sink, up its height: the wide fruit higher.
constexpr float kSinkRow = 0.25f;
constexpr float kWideFruitSinkRow = 0.4f;
constexpr int kWideFruit = 7;
const eng::Point kWaterOffset(35, -130);
// Above both sink z-orders, 10 and 11, so the stream is drawn in front of the fruit lying under
// it.
constexpr int kWaterZOrder = 13;
constexpr int kOddSinkZOrder = 10;
constexpr int kEvenSinkZOrder = 11;
constexpr int kFirstBowlZOrder = 15;
constexpr int kLaterBowlZOrder = 10;
constexpr int kTopBowlFruits = 2;
constexpr float kBowlMiddleRows = 0.5f;
const eng::Point kRise(0, 100);

// A water drop of the picture, `width` points wide on screen on a fruit of
// that scale, at that fraction of the fruit's size.
void addDrop(eng::Node* fruit, const char* picture, float width, const eng::Point& at) {
    eng::Sprite* drop = eng::Sprite::create(std::string("game/03_minigame/P013/") + picture);
    if (!drop) return;
    // The drop inherits the fruit's scale, so that scale is divided out. A 60 wide picture asked
    // to be 30 wide on a fruit scaled 0.5 gets 30 / 60 / 0.5 = 1, and shows 60 * 0.5 = 30 wide.
    drop->setScale(width / drop->getContentSize().width / fruit->getScaleX());
    const eng::Size size = fruit->getContentSize();
    // Fractions of the unscaled size, as a child's place is in the fruit's own space: on a 200 by
    // 160 fruit, (0.75, 0.45) becomes (150, 72).
    drop->setPosition(size.width * at.x, size.height * at.y);
    fruit->addChild(drop);
}

}  // namespace

void P013_001::onFruitTouchAble(eng::Node* node, eng::Touch*) {
    auto* fruit = dynamic_cast<HXSprite*>(node);
    if (!fruit) return;
    hideTips();
    Common::sound.play("P013:0001");
    // The three saves come before the growth and the reorder below. Saved later, they would hold
    // the enlarged scale and the held z-order, and a missed fruit would return to those.
    fruit->saveCurrentPosition();
    fruit->saveCurrentScale();
    fruit->saveCurrentZOrder();
    fruit->runAction(eng::ScaleTo::create(kGrowSeconds, fruit->getSavedScaleX() * kGrowFactor,
                                          fruit->getSavedScaleY() * kGrowFactor));
    fruit->getParent()->reorderChild(fruit, kHeldZOrder);
    disableTouchInGame();
}

bool P013_001::onFruitTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    return false;
}

// A release has two outcomes: away from the sink the fruit glides home uncounted, over the sink it
// is counted and washed.
void P013_001::onFruitTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* fruit = dynamic_cast<HXSprite*>(node);
    if (!fruit) return;
    // A growth still under way would undo the scale the fruit goes back to.
    fruit->stopAllActions();
    if (!meets(fruit, "scullery01")) {
        // Move and shrink run side by side, and onFruitBack follows once both are done, so the
        // fruit keeps its held z-order while it flies.
        fruit->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::MoveTo::create(kReturnSeconds, fruit->getSavedPosition()),
                                 eng::ScaleTo::create(kReturnSeconds, fruit->getSavedScaleX(), fruit->getSavedScaleY())}),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::onFruitBack))}));
        Common::sound.play("Common:0003", 0, kReturnSeconds, false);
        return;
    }
    // Counted before the sequence starts, since the later steps read the count as this fruit's
    // number, starting at 1.
    ++m_fruitCount;
    m_fruitInSink = fruit;
    const eng::Rect tap = layoutSprite("scullery03")->getContentRectInWorld();
    const eng::Rect sink = layoutSprite("scullery01")->getContentRectInWorld();
    const bool wide = FruitSlots::fruitNumberOf(fruit->getSpriteFileName()) == kWideFruit;
    // A world point. With the tap's left edge at 300 and a sink 200 high standing at y 100, a
    // fruit goes to (325, 150) and the wide one to (325, 180).
    const eng::Point place(tap.getMinX() + kSinkInset,
                           sink.getMinY() + sink.size.height * (wide ? kWideFruitSinkRow : kSinkRow));
    // Disabled before it moves, so a counted fruit can't be picked up from the sink and counted
    // twice.
    fruit->setEnabled(false, true);
    // The sink place is converted into the space of the parent the fruit has now. The move must
    // therefore end before changeFruitOwnerToScullery gives it another parent, or it would head
    // for the wrong spot.
    fruit->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kShrinkSeconds, fruit->getSavedScaleX(), fruit->getSavedScaleY()),
        eng::MoveTo::create(kToSinkSeconds, fruit->getParent()->convertToNodeSpace(place)),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::changeFruitOwnerToScullery)),
        eng::DelayTime::create(kBeforeWaterSeconds),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::onPlaySculleryAnim)),
        eng::DelayTime::create(kWaterSeconds),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::onCompleteSculleryAnim)),
    }));
}

void P013_001::onFruitBack(eng::Node* fruit) {
    restoreItemZOrder(fruit);
    enableTouchInGame();
    resetTipTiming();
}

// Neighbouring fruits alternate in depth: counts 1, 3 and 5 get 10, counts 2 and 4 get 11.
void P013_001::changeFruitOwnerToScullery(eng::Node* node) {
    eng::moveIntoParentKeepingPlace(node, layoutSprite("scullery01"),
                                    m_fruitCount % 2 == 1 ? kOddSinkZOrder : kEvenSinkZOrder);
}

void P013_001::onPlaySculleryAnim(eng::Node* node) {
    HXSprite* tap = layoutSprite("scullery03");
    layoutSprite("off")->setVisible(false);
    tap->setVisible(false);
    // The skeleton is built for the first fruit that needs it and used again for later ones. It
    // joins the fruit's parent, which is the sink by this step.
    if (!m_water) {
        HXSkeletonAnimation* water = HXSkeletonAnimation::createWithFile(kWaterJson, kWaterAtlas, 1);
        if (!water) {
            eng::logPrint(eng::LogPriority::Error, "P013_001", "no running water: %s", kWaterJson);
        } else {
            node->getParent()->addChild(water, kWaterZOrder);
            m_water = water;
        }
    }
    // Stays 0 when the skeleton or its opening animation is missing; the running sound then starts
    // without waiting.
    float opening = 0;
    if (HXSkeletonAnimation* water = m_water.get()) {
        water->setPosition(water->getParent()->convertToNodeSpace(eng::worldPositionOf(tap) + kWaterOffset));
        water->setVisible(true);
        water->playAnimation(kWaterOpens, false, 0);
        // Queued behind the opening, the loop takes over when that ends and runs until
        // onCompleteSculleryAnim stops it.
        water->addAnimation(kWaterRuns, true, 0, 0);
        if (const eng::SkeletonAnimation* opens = water->getAnimation(kWaterOpens)) opening = opens->getDuration();
    }
    Common::sound.play("P013:0004");
    Common::sound.play("P013:0005");
    // Delayed by the opening's length so that the sound sets in with the running water.
    Common::sound.play(kRunningWater, 0, opening, true);
}

void P013_001::onCompleteSculleryAnim(eng::Node* node) {
    if (HXSkeletonAnimation* water = m_water.get()) {
        water->setVisible(false);
        water->stopAnimation(0);
    }
    layoutSprite("off")->setVisible(true);
    layoutSprite("scullery03")->setVisible(true);

    HXLayer* bowl = layoutLayer("glassbowl");
    // The first two fruits get 15 and later ones 10, so the later ones are drawn behind them.
    eng::moveIntoParentKeepingPlace(node, bowl, m_fruitCount <= kTopBowlFruits ? kFirstBowlZOrder : kLaterBowlZOrder);
    // The count starts at 1 and the table at 0: the third fruit reads kBowlOrder[2]. The release
    // has already raised the count, so the index can't be negative here.
    const int slot = kBowlOrder[static_cast<size_t>(m_fruitCount - 1)];
    const auto* fruit = dynamic_cast<HXSprite*>(node);
    const int fruitNumber = fruit ? FruitSlots::fruitNumberOf(fruit->getSpriteFileName()) : 0;
    const float jitter = FruitSlots::jitter(fruitNumber, slot, {1, 8});
    const eng::Rect frame = layoutSprite("glassbowl01")->getContentRectInWorld();
    // Worked out in world space, then converted into the bowl's, because the fruit became the
    // bowl's child just above and MoveTo works in the parent's space.
    const eng::Point target = bowl->convertToNodeSpace(FruitSlots::target(frame, slot, jitter, kBowlMiddleRows));
    node->runAction(eng::Sequence::create({
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::addDropsToFruit)),
        eng::MoveBy::create(kRiseSeconds, kRise),
        eng::MoveTo::create(kToBowlSeconds, target),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_001::checkWashFruitFinish)),
    }));
    Common::sound.stop(kRunningWater);
    Common::sound.play("P013:0007", 0, kWashedVoiceDelay, false);
}

void P013_001::addDropsToFruit(eng::Node* node) {
    auto* fruit = dynamic_cast<HXSprite*>(node);
    if (!fruit) return;
    // The picture is changed before the file name is read for the fruit's number and before the
    // drops are added.
    fruit->loadSpriteTextureRemoveSuffix("_", false);
    const int number = FruitSlots::fruitNumberOf(fruit->getSpriteFileName());
    // The bigger drop sits where each fruit's picture leaves room for it.
    const eng::Point big = number == kWideFruit ? eng::Point(0.25f, 0.3f)
                           : number == 8        ? eng::Point(0.35f, 0.5f)
                                                : eng::Point(0.25f, 0.65f);
    addDrop(fruit, "dropWater001.png", 30, big);
    addDrop(fruit, "dropWater002.png", 20, {0.75f, 0.45f});
}

void P013_001::checkWashFruitFinish() {
    // After fruits one to four the player gets touches and the idle timer back; after the last,
    // neither returns.
    if (m_fruitCount < kFruitsToPick) {
        enableTouchInGame();
        resetTipTiming();
        return;
    }
    onWashFruitFinish();
}

void P013_001::onWashFruitFinish() {
    // The cover stays until the stage is left.
    gotoNext(kNextStageDelay);
}
