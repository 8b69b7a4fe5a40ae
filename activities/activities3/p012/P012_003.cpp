// The tea activity's serving stage (see P012_003.h): the touches and the
// pourings into the cups, the completion and the finger hints. Stands on
// the scene base (layout, tools, finger hints, completion), the keyed sound
// controller and the game state's chosen teapot.
#include "activities/activities3/p012/P012_003.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "shell/state/GameManager.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P012_003";
constexpr const char* kLayout = "game/json/p012_002.json";
constexpr const char* kFinger = "game/03_minigame/01_common/finger.png";
constexpr const char* kDefaultTeapot = "teapot001";
constexpr int kCompleteCall = 1;
// Added to the cup's own position to give the milk's pouring place. With a cup at (400, 200) the
// milk goes to (595, 450), in the space of the cup's parent.
const eng::Point kMilkPourPlace(195, 250);
const eng::Point kMilkSkeletonOffset(-50, 0);
const eng::Point kTeaSkeletonOffset(-38, 120);
// Both offsets start from the teapot's place in the layout, not from a cup, so they fit only while
// the teapot stands at its home.
const eng::Point kHintTowardsCup1(230, -50);
const eng::Point kHintTowardsCup2(-150, -60);
const eng::Point kHintBesideCup(60, 10);
// Distance past the window's right edge that a used spoon or slice flies to. With a window 1000
// wide it ends at x = 1500 before it is removed.
constexpr float kItemBeyondWindow = 500;
constexpr float kItemWaitBeforeGone = 0.3f;

// The name of cup `number`'s tea: the number in two digits, then "_water".
std::string waterName(int number) { return HXUtils::stringAddInt("", number, 2) + "_water"; }

}  // namespace

// Indexed by teapot number and added to the cup's position: teapot 3 over a cup at (400, 200)
// pours from (241, 405). Entry 0 is filler, as pourIntoCupUnder falls back to entry 1 for an index
// outside 1 to kTeapotCount.
const eng::Point P012_003::s_teapotPourOffsets[kTeapotCount + 1] = {
    {0, 0}, {-128, 165}, {-130, 161}, {-159, 205}, {-170, 160}, {-135, 160},
};

eng::Scene* P012_003::scene() { return sceneWithLayer<P012_003>(); }

// Fails unless every layout piece the stage relies on is there. That is why cup(), the tea sprites
// and the fallback teapot are used further down without a null check; a new piece used that way
// belongs in these lists too.
bool P012_003::init() {
    if (!PBase::init()) return false;
    // Seeds the random choice of addition in onPlayTipsTimer.
    HXUtils::randomize();
    initSceneWithJson(kLayout);
    if (!jsonLayer) return false;
    // Each look-up logs a name missing or of another kind.
    bool complete = true;
    // The look-up stands to the left of && so that it still runs after an earlier failure. One
    // failed start then reports all the missing names, not just the first.
    for (const char* name : {"milkBottle", "sugarPot", "sbowl", "teacup001", "teacup002"})
        complete = layoutLayer(name) && complete;
    for (const char* name : {"01_water", "02_water", "plate", "cupleft", "cupright"})
        complete = layoutSprite(name) && complete;
    complete = layoutLayer(kDefaultTeapot) && complete;
    if (!complete) return false;
    initEvent();
    initTip();
    return true;
}

// Picks the teapot to serve with and hooks up the four tools. An empty key takes the default
// teapot silently, while a key the layout doesn't know is logged first. The key is kept by the
// game manager, so the choice outlives the stage that made it.
void P012_003::initEvent() {
    const std::string& chosen = GameManager::sharedGameManager()->m_teapotKey;
    HXLayer* teapot = chosen.empty() ? nullptr : jsonLayer->getSubLayerByKey(chosen);
    if (!chosen.empty() && !teapot) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no teapot \"%s\" in %s: %s instead", chosen.c_str(), kLayout,
                      kDefaultTeapot);
    }
    if (!teapot) teapot = layoutLayer(kDefaultTeapot);
    teapot->setVisible(true);
    shownTeapot = teapot;
    setToolEvent(teapot, kTeapotTag);
    setToolEvent(layoutLayer("milkBottle"), kMilkTag);
    setToolEvent(layoutLayer("sugarPot"), kSugarTag);
    setToolEvent(layoutLayer("sbowl"), kLemonTag);
    // A cup's user tag is its state: kEmptyCup, then kCupWithTea, then kCupWithAddition.
    // pourIntoCupUnder reads it to decide what the cup takes, so tea goes in once and milk is
    // refused before tea.
    for (int number : {1, 2}) cup(number)->setUserTag(kEmptyCup);
}

// Gives a tool the shared handlers. They tell the tools apart by the tag set here, so a tool that
// setUpTool turns down stays untagged and unhandled.
void P012_003::setToolEvent(eng::Node* node, int tag) {
    if (!setUpTool(node, {.touchAble = HX_TOUCH_HANDLER(P012_003::onToolTouchAble),
                          .willMoveTo = HX_MOVE_CHECK(P012_003::onToolWillMoveTo),
                          .moving = HX_MOVE_HANDLER(P012_003::onToolMoving),
                          .touchEnded = HX_MOVE_HANDLER(P012_003::onToolTouchEnded)})) {
        return;
    }
    node->setTag(tag);
    // Touches come through while a tool cannot move (the additions before
    // both cups have tea, the teapot after): each answers with its sound.
    HXBase* tool = HXBase::convertToHXBase(node);
    tool->clickAble = true;
    tool->noClickMoveEffect();
}

// Makes the one finger that all hints reuse, hidden until the first hint. A missing picture
// doesn't stop the stage: onPlayTipsTimer gives up when there is no finger.
void P012_003::initTip() {
    HXSprite* finger = HXSprite::create(kFinger);
    if (!finger) return;
    finger->setOpacity(0);
    finger->setVisible(false);
    jsonLayer->addChild(finger, kHintZOrder);
    hintFinger = finger;
}

// Starts the first hint's wait and locks the additions. The lock is lifted in
// onTeaPotPlayEndMoveBack once both cups have tea.
void P012_003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    beginToolTipsScheduce();
    for (const char* name : {"milkBottle", "sugarPot", "sbowl"}) {
        if (HXLayer* tool = layoutLayer(name)) tool->moveAble = false;
    }
}

HXLayer* P012_003::cup(int number) const { return layoutLayer(HXUtils::stringAddInt("teacup", number, 3)); }

// Goes through world space because tools and cups may have different parents, while the hint
// finger is a child of the layout itself.
eng::Point P012_003::inLayout(const eng::Node* node) const {
    return jsonLayer->convertToNodeSpace(eng::worldPositionOf(node));
}

// ---- touches

void P012_003::onToolTouchAble(eng::Node* node, eng::Touch* touch) {
    HXBase* tool = HXBase::convertToHXBase(node);
    // isBusy is set from the moment a tool or item is caught by a cup until it has been dealt
    // with, and touches in between are dropped so that two servings can't overlap.
    if (isBusy || !tool) return;
    const int tag = node->getTag();
    // A tool flying home is left to land.
    if (node->getActionByTag(kHomeActionTag)) return;
    Common::sound.play(tag == kTeapotTag ? "Common:0042" : tag == kSugarTag ? "Common:0032" : "Common:0002");
    // Pouring leaves the milk with moveAble off and its way home doesn't turn it on again, so this
    // line is what lets it be used a second time. Before both cups have tea, onToolWillMoveTo
    // still holds it in place.
    if (tag == kMilkTag) tool->moveAble = true;
    const bool additionsOpen = teaProgress >= kTeaInBothCups;
    if (tag == kTeapotTag || (tag == kMilkTag && additionsOpen)) {
        // Raised above its siblings while held. restoreSavedZOrder puts it back, either when it
        // lands or when a fixed teapot is let go.
        node->getParent()->reorderChild(node, kHeldZOrder);
        setToolShadowVisible(node, false, 0);
    } else if (handsOutItems(node) && additionsOpen) {
        makeHeldItem(node, touch);
        setToolShadowVisible(node, false, 0);
    }
    hideHint();
}

// Puts a lemon slice or a spoon of sugar under the finger; the bowl or pot it came from stays
// where it is. The item is not a touch target set up here: onToolWillMoveTo of its tool moves it
// along.
void P012_003::makeHeldItem(eng::Node* tool, eng::Touch* touch) {
    // One spoon or slice at a time, whatever the fingers.
    if (m_heldItem || !touch) return;
    const bool lemon = tool->getTag() == kLemonTag;
    HXSprite* item = HXSprite::create(lemon ? kLemonImage : kSpoonImage);
    if (!item) return;
    item->setPosition(jsonLayer->convertTouchToNodeSpace(touch));
    // The point of the touch becomes the item's home. onToolTouchEnded measures from it to tell a
    // mere tap from a drag.
    item->saveCurrentPosition();
    item->setUserTag(kItemHeld);
    jsonLayer->addChild(item, kItemZOrder, kHeldItemTag);
    if (!lemon) {
        if (HXSprite* heap = HXSprite::create(kSugarHeapImage)) {
            const eng::Size size = item->getContentSize();
            // The heap sits slightly left of and above the spoon's middle: on a spoon of 100 by 40
            // it is at (45, 23). It has to stay the first child, since onPlaingTasteSkeletonAni
            // hides the front child when the sugar is tipped out.
            heap->setPosition(size.width / 2 - 5, size.height / 2 + 3);
            item->addChild(heap);
        }
    }
    m_heldItem = item;
    // Remembered apart from the item so that showItemToolShadow knows whose shadow to bring back
    // once the item is gone.
    m_heldItemTool = tool->getTag();
}

// Answers whether the tool itself may move. For the tools that hand out items the answer is false,
// but the call is also what drags the held item and tests it against the cups. Once m_allAdded is
// set nothing moves any more.
bool P012_003::onToolWillMoveTo(eng::Node* node, HXMoveEvent* event) {
    if (isBusy || m_allAdded) return false;
    if (node->getTag() == kTeapotTag) return true;
    if (node->getTag() == kMilkTag && teaProgress >= kTeaInBothCups) return true;
    // The tool itself stays; a spoon or slice in the hand follows the finger.
    HXSprite* item = m_heldItem.get();
    if (!item || item->getUserTag() != kItemHeld || !event || !event->touch) return false;
    item->setPosition(jsonLayer->convertTouchToNodeSpace(event->touch));
    dropItemIntoCup(item);
    return false;
}

// Catches the held item when it is over a cup. The area is in the cup's own space: for a cup of
// 100 by 80 it spans x 0 to 150 and y 130 to 210, so the item has to be above the cup. Cup 1 is
// tested first and wins if both match.
bool P012_003::dropItemIntoCup(HXSprite* item) {
    for (int number : {1, 2}) {
        HXLayer* target = cup(number);
        const eng::Size size = target->getContentSize();
        const eng::Point at = target->convertToNodeSpace(eng::worldPositionOf(item));
        if (!eng::Rect(0, 130, 1.5f * size.width, size.height).containsPoint(at)) continue;
        isBusy = true;
        // Counted at the catch, before the animation has played. The count is looked at only in
        // checkIsCompleted, which runs when the serving is over.
        ++(number == 1 ? cup1Additions : cup2Additions);
        target->setUserTag(kCupWithAddition);
        // No longer kItemHeld, so later moves of the same touch don't drag the item and letting go
        // doesn't send it home or away.
        item->setUserTag(kItemTaken);
        item->stopAllActions();
        // The spoon stops 85 further right than the slice. For a cup of 100 by 80 the spoon goes
        // to the cup's position plus (135, 180), the slice to plus (50, 180).
        const float aside = m_heldItemTool == kLemonTag ? 0 : 85;
        moveToCup(item, target->getParent(),
                  target->getPosition() + eng::Point(size.width / 2 + aside, size.height + 100),
                  ENG_CALLFUNC_N(P012_003::onPlaingTasteSkeletonAni), false);
        return true;
    }
    return false;
}

void P012_003::onToolMoving(eng::Node* node, HXMoveEvent*) {
    if (isBusy) return;
    if (node->getTag() == kTeapotTag || node->getTag() == kMilkTag) pourIntoCupUnder(node);
}

// Starts a pouring when the dragged teapot or milk is over a cup that can take it. The teapot's
// area is generous: for a cup of 100 by 80, x -100 to 150 and y 0 to 240, and the cup must be
// empty. The milk's is x 0 to 100 and y 130 to 210, and the cup must already have tea. Cup 1 is
// tested first.
void P012_003::pourIntoCupUnder(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    const bool teapot = node->getTag() == kTeapotTag;
    for (int number : {1, 2}) {
        HXLayer* target = cup(number);
        const eng::Size size = target->getContentSize();
        const eng::Point at = target->convertToNodeSpace(eng::worldPositionOf(node));
        const float state = target->getUserTag();
        const bool takes = teapot ? state == kEmptyCup && eng::Rect(-size.width, 0, 2.5f * size.width,
                                                                    3 * size.height).containsPoint(at)
                                  : (state == kCupWithTea || state == kCupWithAddition) &&
                                        eng::Rect(0, 130, size.width, size.height).containsPoint(at);
        if (!takes) continue;
        // From here the serving belongs to the animation: the tool stops following the finger, and
        // onToolTouchEnded ignores the release, so it can't send the tool home in the middle of a
        // pouring.
        isBusy = true;
        tool->moveAble = false;
        // The tool carries the cup's number through the chain of callbacks:
        // onPlaingPourTeaSkeletonAni picks the cup and its tea by it, and addProgress the amount
        // to add.
        tool->setUserTag(static_cast<float>(number));
        node->stopAllActions();
        if (teapot) {
            target->setUserTag(kCupWithTea);
            const int index = getToolIndex(node);
            const eng::Point offset = s_teapotPourOffsets[index >= 1 && index <= kTeapotCount ? index : 1];
            moveToCup(node, target->getParent(), target->getPosition() + offset,
                      ENG_CALLFUNC_N(P012_003::onPlaingPourTeaSkeletonAni), true);
        } else {
            ++(number == 1 ? cup1Additions : cup2Additions);
            target->setUserTag(kCupWithAddition);
            moveToCup(node, target->getParent(), target->getPosition() + kMilkPourPlace,
                      ENG_CALLFUNC_N(P012_003::onPlaingPourMilkSkeletonAni), false);
        }
        return;
    }
}

// Flies the node to a point given in the space of `from`, then calls `then` with the node. The
// point is converted by way of world space since the node usually has another parent: with
// unscaled parents at world (100, 50) and (20, 10), target (30, 30) becomes (110, 70).
void P012_003::moveToCup(eng::Node* node, const eng::Node* from, const eng::Point& target, eng::SelCallFuncN then,
                         bool tilt) {
    const eng::Point place = node->getParent()->convertToNodeSpace(from->convertToWorldSpace(target));
    eng::FiniteTimeAction* move = eng::MoveTo::create(kToCupSeconds, place);
    // Move and tilt take equally long, so the callback finds the teapot both in place and fully
    // tilted.
    if (tilt) move = eng::Spawn::create({move, eng::RotateTo::create(kToCupSeconds, kPourAngle)});
    node->runAction(eng::Sequence::create({move, eng::CallFuncN::create(this, then)}));
}

// Settles a release that no cup caught: the teapot or milk flies home, and a spoon or slice goes
// back or away. After a catch isBusy is set and this returns at once; the end of the serving then
// restarts the hint timer instead.
void P012_003::onToolTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (isBusy || !tool) return;
    const int tag = node->getTag();
    HXSprite* item = m_heldItem.get();
    if (tag == kTeapotTag || (tag == kMilkTag && teaProgress >= kTeaInBothCups)) {
        if (tool->moveAble) {
            // Stays off during the flight home, and the tagged action makes onToolTouchAble ignore
            // new touches, until onLayerMovedSavePos turns moving on again.
            tool->moveAble = false;
            eng::Action* home = eng::Sequence::create(
                {eng::MoveTo::create(kBackSeconds, tool->getSavedPosition()),
                 eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_003::onLayerMovedSavePos))});
            home->setTag(kHomeActionTag);
            node->runAction(home);
        } else {
            // Fixed in place (the teapot once both cups have tea): lowered again.
            tool->restoreSavedZOrder();
        }
        setToolShadowVisible(node, true, kBackSeconds);
    } else if (handsOutItems(node) && item && item->getUserTag() == kItemHeld) {
        // Hardly moved since it was picked up, so it slides back to that point and disappears
        // instead of flying off across the window.
        if (item->getPosition().distance(item->getSavedPosition()) <= kItemHomeDistance) {
            Common::sound.play("Common:0029");
            item->setTag(kLeavingItemTag);
            item->setVisible(true);
            item->runAction(eng::Sequence::create({eng::EaseBackIn::create(eng::MoveTo::create(
                                                       kBackSeconds, item->getSavedPosition())),
                                                   eng::Hide::create(), HXActionRemove::create()}));
            // Cleared at once, not when the slide ends, so that the next spoon or slice can be
            // taken straight away.
            m_heldItem = nullptr;
            showItemToolShadow();
        } else {
            // Let go outside the cups: it flies off and counts for none.
            onPlayTasteSkeletonAniEnded(item);
        }
    }
    beginToolTipsScheduce();
}

void P012_003::onLayerMovedSavePos(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) return;
    tool->moveAble = true;
    tool->restoreSavedZOrder();
    Common::sound.play(node->getTag() == kTeapotTag ? "Common:0043" : "Common:0003");
}

// ---- pourings and additions

void P012_003::onPlaingPourTeaSkeletonAni(eng::Node* teapot) {
    teapot->stopAllActions();
    HXBase* pourer = HXBase::convertToHXBase(teapot);
    const int number = static_cast<int>(pourer->getUserTag());
    HXLayer* target = cup(number);
    HXSprite* water = layoutSprite(waterName(number));
    Common::sound.play("P012:0009");
    // The teapot becomes the cup's child without a visible jump. onPlayPourTeaSkeletonAniEnded
    // takes it out again.
    eng::moveIntoParentKeepingPlace(teapot, target, kTeapotInCupZOrder);
    water->runActionFadeIn(kWaterFadeSeconds, kWaterDelay, true, 0, false);
    isBusy = true;
    HXSkeletonAnimation* pouring =
        HXSkeletonAnimation::createWithFile("game/skeleton/P014/kettle.json", "game/skeleton/P014/kettle.atlas", 1.0f);
    if (!pouring) {
        // Without its skeleton the tea is in the cup all the same.
        eng::logPrint(eng::LogPriority::Error, kTag, "no pouring skeleton for the teapot");
        onPlayPourTeaSkeletonAniEnded(teapot, true);
        return;
    }
    // The skeleton pours in the teapot's place.
    teapot->setVisible(false);
    // The skeleton is placed in the cup's space, from the place of the tea sprite, so it doesn't
    // depend on which teapot was chosen.
    pouring->setPosition(water->getPosition() + kTeaSkeletonOffset);
    pouring->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P012_003::onPlaySkeletonEnded));
    pouring->setUserData(teapot);
    target->addChild(pouring, kPouringZOrder);
    // The names given to playAnimation and playToolSkeletonAni are what onPlaySkeletonEnded goes
    // by, so they have to be changed in both places.
    pouring->playAnimation("aniTea", false, 0);
}

void P012_003::onPlaingPourMilkSkeletonAni(eng::Node* milk) {
    Common::sound.play("Common:0025");
    isBusy = true;
    if (HXSkeletonAnimation* pouring =
            playToolSkeletonAni(milk, "game/skeleton/P002/milk.json", "game/skeleton/P002/milk.atlas", "aniMilk4",
                                milk->getPosition() + kMilkSkeletonOffset,
                                HX_SKELETON_COMPLETED(P012_003::onPlaySkeletonEnded))) {
        pouring->setScale(kMilkSkeletonScale);
        return;
    }
    eng::logPrint(eng::LogPriority::Error, kTag, "no pouring skeleton for the milk");
    onPlayPourMilkSkeletonAniEnded(milk);
}

// Plays the slice or the spoon over the cup. Which of the two it is comes from the picture's file
// name, so a new lemon picture has to go through kLemonImage. Without a skeleton it moves straight
// on to the end, so that isBusy is released.
void P012_003::onPlaingTasteSkeletonAni(eng::Node* node) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    isBusy = true;
    const bool lemon = item->getSpriteFileName() == kLemonImage;
    if (lemon) {
        Common::sound.play("P012:0008");
    } else {
        Common::sound.play("P012:0013");
        if (!item->getChildren().empty()) item->getChildren().front()->setVisible(false);
    }
    if (playToolSkeletonAni(item, lemon ? "game/skeleton/P012/lemon.json" : "game/skeleton/P008/powderandsoda.json",
                            lemon ? "game/skeleton/P012/lemon.atlas" : "game/skeleton/P008/powderandsoda.atlas",
                            lemon ? "aniLemon" : "aniSugar", item->getPosition(),
                            HX_SKELETON_COMPLETED(P012_003::onPlaySkeletonEnded))) {
        return;
    }
    eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton for the %s", lemon ? "lemon" : "sugar");
    onPlayTasteSkeletonAniEnded(item);
}

// The common end of all the skeletons, sorted by animation name. Each branch looks its tool or
// item up afresh and skips the step if it is gone. The item is found through m_heldItem, which
// therefore has to stay set until the animation is over.
void P012_003::onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track) {
    if (track != 0 || !skeleton) return;
    const std::string name = skeleton->getAnimationName(0);
    if (name == "aniTea") {
        if (HXLayer* teapot = shownTeapot.get()) onPlayPourTeaSkeletonAniEnded(teapot, true);
    } else if (name == "aniMilk4") {
        if (HXLayer* milk = layoutLayer("milkBottle")) onPlayPourMilkSkeletonAniEnded(milk);
    } else if (name == "aniSugar" || name == "aniLemon") {
        if (HXSprite* item = m_heldItem.get()) onPlayTasteSkeletonAniEnded(item);
    } else {
        return;
    }
    skeleton->removeFromParentAndCleanup(true);
}

void P012_003::onPlayPourTeaSkeletonAniEnded(eng::Node* teapot, bool) {
    HXSprite* stand = layoutSprite("plate");
    HXBase* pourer = HXBase::convertToHXBase(teapot);
    if (!stand || !pourer) return;
    // Has to come before the move: MoveTo works in the parent's space, and the saved position is
    // used here as a place on "plate", not in the cup.
    eng::moveIntoParentKeepingPlace(teapot, stand, kOnPlateZOrder);
    teapot->setVisible(true);
    teapot->stopAllActions();
    teapot->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateTo::create(kBackSeconds, 0),
                             eng::MoveTo::create(kBackSeconds, pourer->getSavedPosition())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_003::onTeaPotPlayEndMoveBack))}));
}

// Adds 2 for cup 1 and 1 for cup 2, so the sum tells which cup was served. Tea alone gives 2 or 1,
// and both cups 3 in either order; a first milk then makes 5 for cup 1 or 4 for cup 2. Sugar and
// lemon don't count here, only in the cups' additions.
void P012_003::addProgress(eng::Node* pourer) {
    const HXBase* tool = HXBase::convertToHXBase(pourer);
    teaProgress += tool && tool->getUserTag() == 1 ? 2 : 1;
}

void P012_003::onTeaPotPlayEndMoveBack(eng::Node* teapot) {
    HXBase* pourer = HXBase::convertToHXBase(teapot);
    Common::sound.play("Common:0043");
    // Before the test below, which needs the sum with this pouring in it.
    addProgress(teapot);
    beginToolTipsScheduce();
    setToolShadowVisible(teapot, true, 0);
    isBusy = false;
    if (teaProgress < kTeaInBothCups) {
        pourer->moveAble = true;
        return;
    }
    // Fixed on its stand; a touch still clinks and lifts its shadow.
    pourer->moveAble = false;
    for (const char* name : {"milkBottle", "sugarPot", "sbowl"}) {
        if (HXLayer* tool = layoutLayer(name)) tool->moveAble = true;
    }
}

// The milk kept its parent while pouring, so unlike the teapot it can go straight to its saved
// position.
void P012_003::onPlayPourMilkSkeletonAniEnded(eng::Node* milk) {
    HXBase* pourer = HXBase::convertToHXBase(milk);
    if (!pourer) return;
    milk->setVisible(true);
    milk->stopAllActions();
    milk->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateTo::create(kBackSeconds, 0),
                             eng::MoveTo::create(kBackSeconds, pourer->getSavedPosition())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_003::onMilkPlayEndMoveBack))}));
}

void P012_003::onMilkPlayEndMoveBack(eng::Node* milk) {
    if (HXBase* pourer = HXBase::convertToHXBase(milk)) pourer->restoreSavedZOrder();
    addProgress(milk);
    checkIsCompleted();
    beginToolTipsScheduce();
    setToolShadowVisible(milk, true, 0);
    isBusy = false;
}

// Sends the item off to the right and frees the hand. Three paths end here: a finished animation,
// a missing skeleton, and a release away from the cups. The last has raised no count, so the
// completion check is harmless for it.
void P012_003::onPlayTasteSkeletonAniEnded(eng::Node* item) {
    Common::sound.play("Common:0029");
    item->setTag(kLeavingItemTag);
    item->setVisible(true);
    item->stopAllActions();
    const float beyond = eng::Director::shared()->getWinSize().width + kItemBeyondWindow;
    item->runAction(eng::Sequence::create(
        {eng::EaseBackIn::create(eng::MoveTo::create(kItemLeaveSeconds, {beyond, item->getPositionY()})),
         eng::DelayTime::create(kItemWaitBeforeGone), HXActionRemove::create()}));
    // Let go before the item has left the window, so a new one can be taken while the old one is
    // still flying. The item removes itself at the end of its sequence.
    if (m_heldItem.get() == item) m_heldItem = nullptr;
    showItemToolShadow();
    isBusy = false;
    checkIsCompleted();
    beginToolTipsScheduce();
}

// Brings back the shadow of the tool the last item came from and forgets that tool. It needs
// m_heldItemTool as makeHeldItem left it, so it has to run before another item is made.
void P012_003::showItemToolShadow() {
    const char* name = m_heldItemTool == kLemonTag ? "sbowl" : m_heldItemTool == kSugarTag ? "sugarPot" : nullptr;
    if (name) setToolShadowVisible(name, true, 0);
    m_heldItemTool = 0;
}

// The stage is complete once each cup has had at least one addition of whatever kind: three in cup
// 1 and none in cup 2 is not enough. m_allAdded makes it happen once, and the layout is switched
// off during the delay before onCompleted.
void P012_003::checkIsCompleted() {
    if (m_allAdded || cup1Additions == 0 || cup2Additions == 0) return;
    m_allAdded = true;
    isBusy = true;
    hideHint();
    jsonLayer->setEnabled(false, true);
    callAfter(kCompleteDelay, ENG_CALLFUNC(P012_003::onCompleted), kCompleteCall);
}

void P012_003::onCompleted() { setCompleted(this); }

// ---- hints

void P012_003::hideHint() {
    if (HXSprite* finger = hintFinger.get()) hideFingerTips(finger);
    unschedule(ENG_SCHEDULE(P012_003::onPlayTipsTimer));
}

void P012_003::beginToolTipsScheduce() { schedule(ENG_SCHEDULE(P012_003::onPlayTipsTimer), kTipSeconds); }

// Shows one hint per start of the timer, which stops itself first. Until both cups have tea the
// finger goes from the teapot towards a cup still empty, later from a random addition to a cup.
void P012_003::onPlayTipsTimer(float) {
    unschedule(ENG_SCHEDULE(P012_003::onPlayTipsTimer));
    HXSprite* finger = hintFinger.get();
    HXLayer* teapot = shownTeapot.get();
    if (m_allAdded || !finger || !teapot || teaProgress >= kNoHintFrom) return;
    eng::Point from;
    eng::Point to;
    if (teaProgress < kTeaInBothCups) {
        from = inLayout(teapot);
        // A sum of 1 means only cup 2 has tea, so the hint points to cup 1; 0 and 2 point to cup
        // 2. With the teapot at (300, 400) the finger goes to (530, 350) or (150, 340).
        to = from + (teaProgress == 1 ? kHintTowardsCup1 : kHintTowardsCup2);
    } else {
        static constexpr const char* kAdditions[] = {"milkBottle", "sugarPot", "sbowl"};
        const eng::Node* addition = layoutNode(kAdditions[HXUtils::randomInt(3)]);
        // A sum of 4 is tea in both cups plus one milk in cup 2, so the hint turns to the other
        // side. Sugar and lemon leave the sum alone and so don't change the side.
        const eng::Node* beside = layoutNode(teaProgress == 4 ? "cupright" : "cupleft");
        if (!addition || !beside) return;
        from = inLayout(addition);
        to = inLayout(beside) + kHintBesideCup;
        onPlayTipsSound();
    }
    finger->setPosition(from);
    finger->saveCurrentPosition();
    finger->stopAllActions();
    showFingerTips(finger, from, to, 0, kTipSpeed);
}

// No row in the sound table: the addition hint is silent.
void P012_003::onPlayTipsSound() { Common::sound.play("Common:0026"); }
