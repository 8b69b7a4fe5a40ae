// Step 100 of the cupcake scene (see P010.h): the egg, flour, oil and sugar
// into the bowl, then the beater that mixes the batter. Owns the
// ingredients-out count, the mixing beater, the z counter of the batter
// pictures, the beater's arrival and the three sounds of the step. An
// ingredient's container (its parent node) is what leaves the screen with
// it; the four eggs share one.
#include <algorithm>

#include "activities/activities2/p010/P010.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/partner/TZPartner.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kBowl = "bowl01";
constexpr const char* kSugarBowl = "suger_bowl";
constexpr const char* kBeaterBox = "beater";
constexpr const char* kBeaterStop = "beater_e";
// Index of the sugar among the stuff sprites. The sugar bowl's handlers look the sugar up by it,
// because the touch lands on the bowl and not on the sugar.
constexpr int kSugarItem = 6;
constexpr const char* kBeaterSound = "P009:0001";
constexpr const char* kFlourSound = "P010:0011";
constexpr const char* kOilSound = "P010:0010";
// The beater turns for as long as it is held.
constexpr float kBeaterLoopSeconds = 10000;
constexpr float kPourSoundSeconds = 1.5f;
// Numbers handed to callAfter. They differ across the three steps, 2 to 4 here, 5 for the cups and
// 6 for the oven, so a new delayed call should take a number of its own.
constexpr int kFlourSoundCall = 2;
constexpr int kOilSoundCall = 3;
constexpr int kBeaterCall = 4;
constexpr float kReturnSeconds = 0.3f;
constexpr float kBowlAsideSeconds = 0.2f;
constexpr float kBowlBackSeconds = 0.3f;
// Both are relative moves: the bowl makes way by 250 when the beater comes in and gets 150 back
// when it leaves, so it ends 100 to the left of where it began.
const eng::Point kBowlAside(-250, 0);
const eng::Point kBowlBack(150, 0);
const eng::Point kStepOneFingerOffset(-100, -200);
constexpr float kStepOneFingerDelay = 5;
// Added to the egg's pour point, this takes the egg from (260, 80) to (2, 325) from the bowl's
// centre, almost straight above it, as long as the eggs' container is unscaled.
const eng::Point kEggPour(-258, 245);
constexpr float kEggPourSeconds = 0.5f;

// Where an ingredient pours from, from the bowl's centre.
eng::Point pourPointOf(int tag) {
    switch (tag) {
        case P010::kEggTag: return {260, 80};
        case P010::kSugarTag: return {100, 300};
        default: return {300, 350};
    }
}

// How long an ingredient stays at the bowl before it leaves.
float outDelayOf(int tag) {
    // The time starts together with the flight to the pour point, so it covers kToPourSeconds as
    // well as the pour itself. The egg stays longest; its picture also waits longest, 2.2 s,
    // before it shows.
    switch (tag) {
        case P010::kEggTag: return 3;
        case P010::kSugarTag: return 1;
        default: return 2;
    }
}

}  // namespace

HXSprite* P010::stuff(int number) const { return layoutSprite("stuff", number, 1); }

void P010::toStepOne() {
    step = kStepBowl;
    ingredientsOut = 0;
    readyStepOneStuff();
    mixingBeater = nullptr;
    // Each picture that is shown or mixed takes the next number, so whatever came last lies on
    // top.
    zCounter = kFirstBatterZ;
}

void P010::readyStepOneStuff() {
    registerStuffExcept(nullptr);
    creatFingerTips(kStepOneFingerOffset, kStepOneFingerDelay);
}

// Makes everything that is still unused touchable again. It runs at the start of the step, after
// each ingredient has left, and once the beater has arrived; null leaves nothing out. The used tag
// keeps a spent ingredient from coming back, and the beater is passed over until m_beaterArrived
// is set.
void P010::registerStuffExcept(HXSprite* except) {
    for (int number = 0; number < kStuffCount; ++number) {
        HXSprite* item = stuff(number);
        if (!item || item == except || item->getUserTag() == kUsedTag) continue;
        if (item->getTag() == kBeaterTag && !m_beaterArrived) continue;
        setUpTool(item, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchstuff),
                         .moving = HX_MOVE_HANDLER(P010::onMovingstuff),
                         .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedstuff)});
        item->setEnabled(true, false);
    }
    HXSprite* bowl = layoutSprite(kSugarBowl);
    if (!bowl || bowl->getUserTag() == kUsedTag) return;
    setUpTool(bowl, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchsuger_bowl),
                     .willMoveTo = HX_MOVE_CHECK(P010::onWillMovesuger_bowl),
                     .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedsuger_bowl)});
    bowl->setEnabled(true, false);
}

// Counterpart of registerStuffExcept: while one ingredient pours, the others cannot be picked up.
// The item left out is the one pouring, which whenStuffOnBowl has already retired itself.
void P010::unRegisterStuffExcept(HXSprite* except) {
    for (int number = 0; number < kStuffCount; ++number) {
        HXSprite* item = stuff(number);
        if (!item || item == except) continue;
        retireTool(item);
        // Also an item still on its way home stays inert when it gets there.
        item->setEnabled(false, false);
    }
}

void P010::onTouchstuff(eng::Node* node, eng::Touch*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    destroyPulseTips();
    destoryFingerTips();
    reorderStuff(item, kHeldZOrder);
    // This toggles the shadow, so the call here and the one at the end of the way home belong
    // together as a pair. For the sugar it also hides the sprite, which is why the sugar is made
    // visible only afterwards.
    hideOrShowStuffShadow(item);
    if (item->getTag() == kSugarTag) {
        Common::sound.play("Common:0032");
        item->setVisible(true);
        item->saveCurrentPosition();
    } else {
        Common::sound.play("Common:0002");
    }
    if (item->getTag() != kBeaterTag) return;
    stopBeaterSound();
    m_beaterSound = Common::sound.play(kBeaterSound);
    // The queue hides it while the skeleton turns in its place.
    item->setInvisibleTouchAble(true);
    if (TZSkeletonAnimationHelper* queue = skAnimation("beater")) queue->playAnimation("aniBeater", kBeaterLoopSeconds, nullptr);
}

void P010::onTouchsuger_bowl(eng::Node*, eng::Touch* touch) {
    // The start of the touch goes straight to onTouchstuff, while the moves and the end are passed
    // on through the sugar sprite's own touchMoved and touchEnded.
    if (HXSprite* sugar = stuff(kSugarItem)) onTouchstuff(sugar, touch);
}

bool P010::onWillMovesuger_bowl(eng::Node*, HXMoveEvent* event) {
    // The bowl stays; the sugar it holds follows the finger.
    HXSprite* sugar = stuff(kSugarItem);
    if (sugar && event && event->touch) sugar->touchMoved(event->touch, nullptr);
    return false;
}

void P010::onTouchEndedsuger_bowl(eng::Node*, HXMoveEvent* event) {
    HXSprite* sugar = stuff(kSugarItem);
    if (sugar && event && event->touch) sugar->touchEnded(event->touch, nullptr);
}

// Ingredients are taken during the drag, as soon as they come near enough, and not on release. The
// beater is not used up that way: mixingBeater is set while it is within reach of the bowl and
// cleared when it is dragged out again, so mixing can stop and go on.
void P010::onMovingstuff(eng::Node* node, HXMoveEvent*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    const bool beater = item->getTag() == kBeaterTag;
    if (beater) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("beater")) queue->setPosition(item->getPosition());
    }
    if (checkStuffOnBowl(item)) {
        whenStuffOnBowl(item);
    } else if (beater) {
        mixingBeater = nullptr;
    }
}

bool P010::checkStuffOnBowl(eng::Node* item) const {
    eng::Node* bowl = layoutNode(kBowl);
    // A missing bowl or item counts as not on the bowl, so nothing is taken then. A distance of
    // exactly kTakeDistance is still outside.
    return item && bowl && TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(item, bowl) < kTakeDistance;
}

// Takes an ingredient out of play and starts its way through pour and exit. The used tag goes on
// before anything else can call registerStuffExcept, or the item would become touchable again. The
// other items stay off until liveAgain, so one ingredient pours at a time.
void P010::whenStuffOnBowl(HXSprite* item) {
    if (item->getTag() == kBeaterTag) {
        mixingBeater = item;
        return;
    }
    retireTool(item);
    item->setUserTag(kUsedTag);
    if (item->getTag() == kEggTag) {
        // The four eggs are one ingredient.
        for (int number = 0; number < kEggCount; ++number) {
            if (HXSprite* egg = stuff(number)) egg->setUserTag(kUsedTag);
        }
    }
    unRegisterStuffExcept(item);
    if (HXSprite* bowl = layoutSprite(kSugarBowl)) {
        retireTool(bowl);
        bowl->setEnabled(false, false);
        // The bowl is switched off during every pour but is used up only with its own sugar; after
        // another ingredient registerStuffExcept brings it back.
        if (item->getTag() == kSugarTag) bowl->setUserTag(kUsedTag);
    }
    // The first call only starts the flight and returns at once, so the delay runs alongside the
    // flight and the pour. For flour or oil the exit therefore begins 2 s after the item was
    // taken.
    item->runAction(eng::Sequence::create({eng::CallFuncN::create(this, ENG_CALLFUNC_N(P010::moveStuffToAnimaPostion)),
                                           eng::DelayTime::create(outDelayOf(item->getTag())),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P010::movestuffOutScreen))}));
}

void P010::moveStuffToAnimaPostion(eng::Node* item) {
    eng::Node* bowl = layoutNode(kBowl);
    if (!bowl || !item->getParent()) return;
    // The point is worked out in world space and then converted, because the item moves in the
    // space of its container and not in that of the bowl.
    const eng::Point pour = eng::worldPositionOf(bowl) + pourPointOf(item->getTag());
    item->runAction(eng::Sequence::create({eng::MoveTo::create(kToPourSeconds, item->getParent()->convertToNodeSpace(pour)),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P010::playStuffAnimation))}));
}

void P010::playStuffAnimation(eng::Node* item) {
    const int tag = item->getTag();
    float pictureDelay = 0.5f;
    if (tag == kOilTag) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("oil")) {
            queue->startQueue();
            queue->addAnimationToQueue("aniOilcan01", 0, nullptr);
            queue->addAnimationToQueue("aniOilcan02", 0.5f, nullptr);
            queue->addAnimationToQueue("aniOilcan03", 0, nullptr);
            queue->playAnimation(nullptr, 0, nullptr);
        }
        playOilSounds();
        callAfter(kPourSoundSeconds, ENG_CALLFUNC(P010::stopOilSounds), kOilSoundCall);
    } else if (tag == kEggTag) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("egg")) {
            // One skeleton serves all four eggs, so it has to be pointed at the egg that was
            // actually dropped before its queue is built.
            queue->resetTarget(item);
            queue->startQueue();
            queue->addAnimationToQueue("aniEgg2", 0, nullptr);
            queue->addActionToQueue(eng::MoveBy::create(kEggPourSeconds, kEggPour), nullptr, nullptr);
            queue->addAnimationToQueue("aniEgg", 0, nullptr);
            queue->playAnimation(nullptr, 0, nullptr);
        }
        Common::sound.play("Common:0030");
        pictureDelay = 2.2f;
    } else if (tag == kFlourTag) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("flour")) {
            queue->startQueue();
            queue->addAnimationToQueue("aniIn", 0, nullptr);
            queue->addAnimationToQueue("aniLoop", 0.5f, nullptr);
            queue->addAnimationToQueue("aniOut", 0, nullptr);
            queue->playAnimation(nullptr, 0, nullptr);
        }
        playFlourSounds();
        callAfter(kPourSoundSeconds, ENG_CALLFUNC(P010::stopFlourSounds), kFlourSoundCall);
    } else if (tag == kSugarTag) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("sugar")) queue->playAnimation("aniSugar", 0, nullptr);
        Common::sound.play("P010:0009");
        pictureDelay = 0.2f;
    }
    // The picture fades in by its own action, so it can finish after the item has started to
    // leave. Counted from the start of the pour it is full after 2.3 s for egg, 1.7 s for sugar
    // and 2 s for flour and oil.
    eng::Node* picture = layoutNode("material", tag, 1);
    if (!picture || !picture->getParent()) return;
    picture->getParent()->reorderChild(picture, zCounter++);
    picture->setVisible(true);
    picture->setOpacity(0);
    picture->runAction(eng::Sequence::create(
        {eng::DelayTime::create(pictureDelay), eng::FadeIn::create(tag == kEggTag ? 0.1f : 1.5f)}));
}

// Sends a finished item off the screen, and is shared by the ingredients and the beater. The
// beater returns early: it is not counted, the bowl moves back, and the end of its flight starts
// the magic particle that closes the step.
void P010::movestuffOutScreen(eng::Node* item) {
    stopBeaterSound();
    Common::sound.play("Common:0011");
    // With 500 from both random calls the target is (-500, 1500). The vertical part starts at
    // 1000, so the flight heads upwards.
    const eng::Point out(static_cast<float>(HXUtils::randomInt(2000) - 1000),
                         static_cast<float>(HXUtils::randomInt(2000) + 1000));
    if (item->getTag() == kBeaterTag) {
        if (TZSkeletonAnimationHelper* queue = skAnimation("beater")) queue->stopAnimation();
        if (eng::Node* bowl = layoutNode(kBowl)) bowl->runAction(eng::MoveBy::create(kBowlBackSeconds, kBowlBack));
        item->runAction(eng::Sequence::create({eng::MoveTo::create(kOutSeconds, out),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P010::onPlayMagicParticle))}));
        return;
    }
    if (eng::Node* container = item->getParent()) container->runAction(eng::MoveTo::create(kOutSeconds, out));
    // Runs on the item and not on its container, since the callback gets the node that ran the
    // action and liveAgain needs the item.
    item->runAction(eng::Sequence::create({eng::DelayTime::create(kLiveAgainSeconds),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P010::liveAgain))}));
    // The eggs add one together, because all of them were marked used with the first. The last
    // ingredient brings in the beater instead of leaving the player with nothing to pick up.
    if (++ingredientsOut >= kIngredients) callAfter(kLiveAgainSeconds, ENG_CALLFUNC(P010::moveBeaterIn), kBeaterCall);
}

void P010::liveAgain(eng::Node* item) { registerStuffExcept(dynamic_cast<HXSprite*>(item)); }

void P010::moveBeaterIn() {
    eng::Node* box = layoutNode(kBeaterBox);
    eng::Node* stop = layoutNode(kBeaterStop);
    if (!box || !stop) return;
    Common::sound.play("Common:0011");
    // The stop's position is used without conversion, so the beater box and its stop must lie in
    // the same coordinate space.
    box->runAction(eng::Sequence::create({eng::MoveTo::create(kBeaterInSeconds, stop->getPosition()),
                                          eng::CallFunc::create(this, ENG_CALLFUNC(P010::tipBeater))}));
    if (eng::Node* bowl = layoutNode(kBowl)) bowl->runAction(eng::MoveBy::create(kBowlAsideSeconds, kBowlAside));
}

void P010::tipBeater() {
    // Has to be set before the registration below, which would otherwise pass over the beater.
    m_beaterArrived = true;
    registerStuffExcept(nullptr);
    createPulseTips(layoutNode(kBeaterBox));
}

// Items lie in containers, so the container is what must rise above its neighbours. Eggs share one
// container, and a held egg has to be raised inside it as well or it could stay behind another
// egg.
void P010::reorderStuff(HXSprite* item, int zOrder) {
    eng::Node* container = item->getParent();
    if (!container) return;
    if (eng::Node* around = container->getParent()) around->reorderChild(container, zOrder);
    if (item->getTag() == kEggTag) container->reorderChild(item, zOrder);
}

// Called on touch and again when the item has come home. For the sugar, both calls hide the sprite
// and set up the bowl's handlers; on the way home that undoes the retiring in onTouchEndedstuff.
void P010::hideOrShowStuffShadow(eng::Node* item) {
    const int tag = item->getTag();
    if (eng::Node* shadow = jsonLayer ? jsonLayer->getSubNodeByKey(HXUtils::stringAddInt("shadow", tag, 1)) : nullptr)
        shadow->setVisible(!shadow->isVisible());
    if (tag != kSugarTag) return;
    item->setVisible(false);
    if (HXSprite* bowl = layoutSprite(kSugarBowl)) {
        setUpTool(bowl, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchsuger_bowl),
                         .willMoveTo = HX_MOVE_CHECK(P010::onWillMovesuger_bowl),
                         .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedsuger_bowl)});
    }
    if (m_itemReturned) {
        Common::sound.play("Common:0037");
        m_itemReturned = false;
    }
}

void P010::onTouchEndedstuff(eng::Node* node, HXMoveEvent*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    if (item->getTag() == kBeaterTag) {
        stopBeaterSound();
        if (TZSkeletonAnimationHelper* queue = skAnimation("beater")) queue->stopAnimation();
        mixingBeater = nullptr;
    }
    if (item->getTag() == kSugarTag) {
        // Keeps the bowl from being touched while its sugar is still flying back;
        // hideOrShowStuffShadow sets it up again on arrival.
        retireTool(layoutSprite(kSugarBowl));
    } else {
        Common::sound.play("Common:0003");
    }
    m_itemReturned = true;
    restoreSpriteState(item, kReturnSeconds, eng::CallFuncN::create(this, ENG_CALLFUNC_N(P010::hideOrShowStuffShadow)));
    reorderStuff(item, item->getSavedZOrder());
}

void P010::playBeaterAnimation(HXSprite* beater) {
    eng::Node* batter = layoutNode("material", beater->getTag(), 1);
    if (batter && mixStep(batter)) batterDone(beater);
}

// Does one small step of mixing and tells whether the batter is finished. The pictures form a
// chain of first children: with opacities 255, 100 and 0, the first two are raised in z, the
// second gets more opaque and turns, and the third is left alone. The call that fills the last
// picture still returns false; the next one returns true.
bool P010::mixStep(eng::Node* picture) {
    eng::Node* current = picture;
    for (;;) {
        if (eng::Node* parent = current->getParent()) parent->reorderChild(current, zCounter++);
        if (current->getOpacity() < 255) break;
        if (current->getChildren().empty()) return true;
        current = current->getChildren().front();
    }
    // The sum is capped as an int before the cast. Without that, a sum of 260 would wrap to 4 in
    // eight bits and the picture would never settle at 255.
    current->setOpacity(static_cast<uint8_t>(std::min(255, current->getOpacity() + kOpacityStep)));
    current->setRotation(current->getRotation() + kTurnStep);
    return false;
}

void P010::batterDone(HXSprite* beater) {
    // Retired first, so that a finger still holding the beater does not drag it against the flight
    // that movestuffOutScreen starts.
    retireTool(beater);
    mixingBeater = nullptr;
    movestuffOutScreen(beater);
}

void P010::playFlourSounds() {
    // The handle is overwritten next, and a sound still running under the old one could no longer
    // be stopped through it.
    stopSound(flourSound);
    flourSound = Common::sound.play(kFlourSound);
}

void P010::stopFlourSounds() { stopSound(flourSound); }

void P010::playOilSounds() {
    stopSound(oilSound);
    oilSound = Common::sound.play(kOilSound);
}

void P010::stopOilSounds() { stopSound(oilSound); }
