// The batter stage: set-up with the layout's checks, the ingredients picked
// up and dropped, the idle tips and the cover (see P009_001.h; the pouring
// is in P009_001Pour.cpp, the stirring in P009_001Stir.cpp). Stands on the
// scene base, the touch cover, the keyed sound controller and the scene
// manager, which builds this stage for the waffles' wish or cake rack.
#include "activities/activities2/p009/P009_001.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kSpoonImage = "game/03_minigame/P013/spoon.png";
constexpr const char* kSpoonSugarImage = "game/03_minigame/P009/sugarPot_q.png";
constexpr float kSpoonSugarRotation = -75;
constexpr float kSpoonRotation = 45;
constexpr int kMilkParentZOrder = 2;
constexpr float kTipScale = 0.8f;
constexpr float kTipStepSeconds = 0.25f;
constexpr int kBeaterLayerZOrder = 100;
// The containers in the order they drop in, and when each starts.
constexpr const char* kContainers[] = {"eggBox", "flourBox", "milkBox", "sugarPot"};
// Matched by index to kContainers, whose size bounds the loop in moveInItems, so a container added
// there needs a delay here.
constexpr float kMoveInDelays[] = {0, 0.5f, 1, 1.5f};

// The waffles' wish and cake rack lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kWaffle, P009_001::scene);

// All the eggs carry the same tag, so this tells an egg from a box, not one egg from another.
bool isEgg(const eng::Node* node) { return node && node->getTag() == P009_001::kStuffTag + P009_001::kEgg; }

}  // namespace

eng::Scene* P009_001::scene() { return sceneWithLayer<P009_001>(); }

std::string P009_001::eggName(int number) { return HXUtils::stringAddInt("egg", number, 2); }

std::string P009_001::stageName(int number) { return HXUtils::stringAddInt("mix", number, 2); }

// p and q are fractions of each sprite's world rectangle, {0.5, 0.5} being its centre. The reach
// comes from b alone, a quarter of its width plus height: a bowl of 400 by 200 accepts points less
// than 150 away. Swapping the sprites can therefore change the result. A missing sprite counts as
// not near.
bool P009_001::isSpriteNearEnough(HXSprite* a, HXSprite* b, const eng::Point& p, const eng::Point& q) {
    if (!a || !b) return false;
    const eng::Rect ra = a->getContentRectInWorld();
    const eng::Rect rb = b->getContentRectInWorld();
    const eng::Point pa(ra.origin.x + p.x * ra.size.width, ra.origin.y + p.y * ra.size.height);
    const eng::Point pb(rb.origin.x + q.x * rb.size.width, rb.origin.y + q.y * rb.size.height);
    return pa.distance(pb) < (rb.size.width + rb.size.height) * 0.25f;
}

P009_001::P009_001() = default;

P009_001::~P009_001() = default;

// ---- set-up

bool P009_001::init() {
    if (!PBase::init()) return false;
    // The check comes before any set-up, because the methods below use the layout's sprites
    // without testing them.
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    // Wired first: a tool's home is taken where the layout puts it.
    initItemEvents();
    initDisplay();
    // Without its spoon the sugar could never be added.
    return spoon.get() != nullptr;
}

// Goes on after a miss, since each lookup stands before `&& ok`, and so covers the whole list in
// one run.
bool P009_001::checkLayout() const {
    bool ok = true;
    for (const char* name : {"eggBox", "flourBox", "milkBox", "sugarPot", "beater01", "bowl01", "bowl02", "egg",
                             "flour", "milk", "sugar", "flourBoxShowdown", "milkBoxShowdown", "beaterShowdown"}) {
        ok = layoutSprite(name) != nullptr && ok;
    }
    for (int n = 1; n <= kEggCount; ++n) ok = layoutSprite(eggName(n)) != nullptr && ok;
    for (int n = 1; n <= kStageCount; ++n) ok = layoutSprite(stageName(n)) != nullptr && ok;
    ok = layoutLayer("beater") != nullptr && ok;
    ok = layoutLayer("add") != nullptr && ok;
    ok = layoutNode("mixstep") != nullptr && ok;
    // The flour's and the milk's boxes are raised with their touchable parents.
    for (const char* name : {"flourBox", "milkBox"}) {
        const HXSprite* box = jsonLayer->getSubSpriteByKey(name);
        // onItemTouchAble saves the z-order on this converted parent without a test, so a plain
        // node as parent has to fail here. A missing box has already cleared ok above.
        if (box && !HXBase::convertToHXBase(box->getParent())) {
            eng::logPrint(eng::LogPriority::Error, "P009_001", "%s: \"%s\" is not inside a touchable node", kLayout,
                          name);
            ok = false;
        }
    }
    return ok;
}

void P009_001::initDisplay() {
    const float raise = eng::winSize().height * kRaise;
    for (const char* name : kContainers) {
        HXSprite* container = layoutSprite(name);
        // The layout position is saved before the raise, and moveInItems brings the container back
        // to it. In the other order the drop would end where it began.
        container->saveCurrentPosition();
        container->saveCurrentScale();
        container->setPositionY(container->getPositionY() + raise);
    }
    eng::Node* milkParent = layoutSprite("milkBox")->getParent();
    milkParent->getParent()->reorderChild(milkParent, kMilkParentZOrder);
    layoutSprite("flourBoxShowdown")->setVisible(false);
    layoutSprite("milkBoxShowdown")->setVisible(false);
    initSpoonAndSugar();

    HXLayer* beater = layoutLayer("beater");
    beater->getParent()->reorderChild(beater, kBeaterLayerZOrder);
    layoutSprite("beater01")->saveCurrentScale();
    HXSprite* beaterShadow = layoutSprite("beaterShowdown");
    beaterShadow->setPositionX(beaterShadow->getPositionX() - kBeaterShift);
    beaterShadow->setVisible(false);
    beaterShadow->saveCurrentScale();

    layoutNode("mixstep")->setVisible(true);
    for (int n = 1; n <= kStageCount; ++n) setPictureOpacity(stagePicture(n), 0);
    // The ingredient pictures are visible nodes at opacity 0, so raising the opacity is enough to
    // reveal them.
    for (int stuff = 0; stuff < kStuffCount; ++stuff) {
        stuffPicture(stuff)->setVisible(true);
        stuffPicture(stuff)->setOpacity(0);
    }
    // Both maps are keyed by the ingredient or tool node. eggBox and sugarPot get no shadow, and a
    // shadow lookup that finds none does nothing. The eggs all share one bowl picture.
    shadowMap[layoutSprite("flourBox")] = layoutSprite("flourBoxShowdown");
    shadowMap[layoutSprite("milkBox")] = layoutSprite("milkBoxShowdown");
    shadowMap[layoutSprite("beater01")] = beaterShadow;
    for (int n = 1; n <= kEggCount; ++n) bowlPictureMap[layoutSprite(eggName(n))] = layoutSprite("egg");
    bowlPictureMap[layoutSprite("flourBox")] = layoutSprite("flour");
    bowlPictureMap[layoutSprite("milkBox")] = layoutSprite("milk");
    bowlPictureMap[layoutSprite("sugarPot")] = layoutSprite("sugar");
}

// When a picture is missing, spoon stays null and init fails because of it. The sugar is a child
// of the spoon and the spoon a child of the pot, so each moves with its parent, and their
// positions are worked out as fractions of the parent's size.
void P009_001::initSpoonAndSugar() {
    HXSprite* pot = layoutSprite("sugarPot");
    HXSprite* newSpoon = HXSprite::create(kSpoonImage);
    HXSprite* sugar = HXSprite::create(kSpoonSugarImage);
    if (!newSpoon || !sugar) {
        eng::logPrint(eng::LogPriority::Error, "P009_001", "no spoon %s or sugar %s", kSpoonImage, kSpoonSugarImage);
        return;
    }
    newSpoon->noClickMoveEffect();
    sugar->noClickMoveEffect();
    const eng::Size spoonSize = newSpoon->getContentRectInWorld().size;
    sugar->setRotation(kSpoonSugarRotation);
    sugar->setPosition(0.45f * spoonSize.width, 0.15f * spoonSize.height);
    newSpoon->addChild(sugar);
    newSpoon->setAnchorPoint({0.5f, 0.15f});
    newSpoon->setRotation(kSpoonRotation);
    newSpoon->setVisible(false);
    const eng::Size potSize = pot->getContentRectInWorld().size;
    newSpoon->setPosition(0.5f * potSize.width, 0.55f * potSize.height);
    pot->addChild(newSpoon);
    spoon = newSpoon;
    spoonSugar = sugar;
}

// Eggs, flour and milk share one set of handlers, which recover the ingredient's number as the tag
// minus kStuffTag. That number indexes addedFlags, so these tools must not be given a tag outside
// its range.
void P009_001::initItemEvents() {
    const ToolHandlers item{.touchAble = HX_TOUCH_HANDLER(P009_001::onItemTouchAble),
                            .willMoveTo = HX_MOVE_CHECK(P009_001::onItemTouchMoved),
                            .touchEnded = HX_MOVE_HANDLER(P009_001::onItemTouchEnded)};
    for (int n = 1; n <= kEggCount; ++n) {
        HXSprite* egg = layoutSprite(eggName(n));
        egg->setTag(kStuffTag + kEgg);
        setUpTool(egg, item);
    }
    layoutSprite("flourBox")->setTag(kStuffTag + kFlour);
    setUpTool(layoutSprite("flourBox"), item);
    layoutSprite("milkBox")->setTag(kStuffTag + kMilk);
    setUpTool(layoutSprite("milkBox"), item);
    layoutSprite("sugarPot")->setTag(kStuffTag + kSugar);
    // The pot has handlers of its own because a drag moves its spoon while the pot stays put.
    setUpTool(layoutSprite("sugarPot"), {.touchAble = HX_TOUCH_HANDLER(P009_001::onSugarPotTouchAble),
                                         .willMoveTo = HX_MOVE_CHECK(P009_001::onSugarPotTouchMoved),
                                         .touchEnded = HX_MOVE_HANDLER(P009_001::onSugarPotTouchEnded)});
    HXSprite* beater = layoutSprite("beater01");
    setUpTool(beater, {.touchAble = HX_TOUCH_HANDLER(P009_001::onBeaterTouchAble),
                       .willMoveTo = HX_MOVE_CHECK(P009_001::onBeaterTouchMoved),
                       .touchEnded = HX_MOVE_HANDLER(P009_001::onBeaterTouchEnded)});
    beater->setEnabled(false, true);
}

HXSprite* P009_001::stuffPicture(int stuff) const {
    static constexpr const char* kNames[kStuffCount] = {"egg", "flour", "milk", "sugar"};
    return stuff >= 0 && stuff < kStuffCount ? layoutSprite(kNames[stuff]) : nullptr;
}

HXSprite* P009_001::stagePicture(int number) const { return layoutSprite(stageName(number)); }

// ---- start and the ingredients

void P009_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleUpdate();
    onStartGame();
}

void P009_001::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

// Phase 1 makes showTips choose among the containers. The idle count starts at once, while they
// are still dropping in.
void P009_001::onStartGame() {
    Common::sound.play("P009:0008");
    moveInItems();
    phase = 1;
    resetTipTiming();
}

void P009_001::moveInItems() {
    Common::sound.play("Common:0029");
    for (size_t i = 0; i < std::size(kContainers); ++i) {
        HXSprite* container = layoutSprite(kContainers[i]);
        // The sequences run side by side, starting at 0, 0.5, 1 and 1.5 s, and a shadow appears
        // once its container has landed.
        container->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kMoveInDelays[i]), eng::MoveTo::create(kMoveInSeconds, container->getSavedPosition()),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::showItemShadow))}));
    }
}

// Picks up an egg, the flour or the milk. The position saved here is where a miss sends a box back
// to. The cover goes up at once and stays until the return sequence in onItemTouchEnded has put
// the item back.
void P009_001::onItemTouchAble(eng::Node* node, eng::Touch*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    hideTips();
    item->saveCurrentPosition();
    hideItemShadow(item);
    disableTouchInGame(item);
    if (isEgg(item)) {
        // The z-order is taken while the egg is still in its box, for its return there. The
        // position is saved a second time after the move into this layer, because the return's
        // MoveTo runs in this layer's coordinates.
        item->saveCurrentZOrder();
        eng::moveIntoParentKeepingPlace(item, this, kHeldZOrder);
        item->saveCurrentPosition();
        draggedEgg = item;
    } else if (eng::Node* parent = item->getParent()) {
        // A box is raised through its parent, among the parent's siblings; restoreParentZOrder
        // puts the saved order back after a miss.
        HXBase::convertToHXBase(parent)->saveCurrentZOrder();
        parent->getParent()->reorderChild(parent, kHeldZOrder);
    }
    Common::sound.play("Common:0002");
}

bool P009_001::onItemTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    return false;
}

void P009_001::onItemTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    HXSprite* bowl = layoutSprite("bowl01");
    const int stuff = item->getTag() - kStuffTag;
    if (isSpriteNearEnough(item, bowl, {0.5f, 0.5f}, {0.5f, 0.5f})) {
        // Marked at the drop, before the animation, so numStuffFinished already counts an
        // ingredient that is still on its way into the bowl.
        addedFlags[stuff] = 1;
        const eng::Rect rect = bowl->getContentRectInWorld();
        if (stuff == kEgg) {
            // A bowl rectangle at (100, 50) of 400 by 200 gives (470, 170): 30 in from the right
            // edge and 20 above the middle. MoveTo works in the parent's coordinates, hence the
            // conversion from the world point.
            const eng::Point over(rect.origin.x + rect.size.width - 30, rect.origin.y + rect.size.height / 2 + 20);
            item->runAction(eng::Sequence::create(
                {eng::MoveTo::create(kDropSeconds, item->getParent()->convertToNodeSpace(over)),
                 eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::onPlayEggAnim))}));
            return;
        }
        // Eggs have been handled above and the sugar pot has its own handler, so what is not flour
        // here is milk.
        const eng::Point offset = stuff == kFlour ? eng::Point(300, 200) : eng::Point(200, 150);
        const eng::Point over = item->getParent()->convertToNodeSpace(eng::worldPositionOf(bowl) + offset);
        item->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kDropSeconds, over),
             eng::CallFuncN::create(this, stuff == kFlour ? ENG_CALLFUNC_N(P009_001::onPlayFlourAnim)
                                                          : ENG_CALLFUNC_N(P009_001::onPlayMilkAnim)),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::showItemInBowl))}));
        return;
    }
    // The order matters: the item reaches home before its owner or z-order is restored, and touch
    // returns after that, so a new pick-up saves settled values. The idle count restarts last.
    item->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kReturnSeconds, item->getSavedPosition()),
         eng::CallFuncN::create(this, stuff == kEgg ? ENG_CALLFUNC_N(P009_001::changeEggOwnerToEggBox)
                                                    : ENG_CALLFUNC_N(P009_001::restoreParentZOrder)),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::enableTouchInGame)),
         eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetTipTiming))}));
    Common::sound.play("Common:0003", 0, 0.5f, false);
}

// Has to follow the return move, whose target was in the stage's coordinates. The egg gets back
// the z-order it had in the box before the pick-up.
void P009_001::changeEggOwnerToEggBox(eng::Node* egg) {
    auto* sprite = dynamic_cast<HXSprite*>(egg);
    HXSprite* box = layoutSprite("eggBox");
    if (!sprite || !box) return;
    eng::moveIntoParentKeepingPlace(sprite, box, sprite->getSavedZOrder());
}

// The argument is the flour or milk box itself, while the order changed at pick-up was its
// parent's.
void P009_001::restoreParentZOrder(eng::Node* box) {
    showItemShadow(box);
    eng::Node* parent = box->getParent();
    if (HXBase* saved = HXBase::convertToHXBase(parent)) parent->getParent()->reorderChild(parent, saved->getSavedZOrder());
}

int P009_001::numStuffFinished() const {
    int count = 0;
    for (const int flag : addedFlags) count += flag == 1 ? 1 : 0;
    return count;
}

// ---- the sugar pot and its spoon

void P009_001::onSugarPotTouchAble(eng::Node* node, eng::Touch*) {
    HXSprite* held = spoon.get();
    if (!node || !held) return;
    hideTips();
    HXBase::convertToHXBase(node)->saveCurrentZOrder();
    node->getParent()->reorderChild(node, kHeldZOrder);
    held->setVisible(true);
    // This is the spoon's place inside the pot, to which a miss returns it. Raising the pot above
    // has lifted the spoon too, as its child.
    held->saveCurrentPosition();
    disableTouchInGame(node);
    Common::sound.play("Common:0032");
}

bool P009_001::onSugarPotTouchMoved(eng::Node*, HXMoveEvent* event) {
    updateToolPosition(spoon.get(), event);
    return false;
}

void P009_001::onSugarPotTouchEnded(eng::Node*, HXMoveEvent*) {
    HXSprite* held = spoon.get();
    if (!held) return;
    HXSprite* bowl = layoutSprite("bowl01");
    if (isSpriteNearEnough(held, bowl, {0.5f, 0.5f}, {0.5f, 0.5f})) {
        addedFlags[kSugar] = 1;
        const eng::Rect rect = bowl->getContentRectInWorld();
        // The target lies 65% along each side: a bowl rectangle at (100, 50) of 400 by 200 gives
        // (360, 180).
        const eng::Point over(rect.origin.x + 0.65f * rect.size.width, rect.origin.y + 0.65f * rect.size.height);
        held->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kDropSeconds, held->getParent()->convertToNodeSpace(over)),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::onPlaySugarAnim)),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::showItemInBowl))}));
        return;
    }
    held->runAction(eng::Sequence::create({eng::MoveTo::create(kReturnSeconds, held->getSavedPosition()), eng::Hide::create()}));
    // Touch comes back after a fixed 1 s timed on the stage, apart from the spoon's own return. A
    // kReturnSeconds above 1 would let touches in before the spoon is home.
    runAction(eng::Sequence::create({eng::DelayTime::create(1),
                                     eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::enableTouchInGame)),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetTipTiming))}));
    Common::sound.play("Common:0037", 0, 0.5f, false);
}

// ---- shadows, tips and the cover

void P009_001::showItemShadow(eng::Node* item) {
    const auto found = shadowMap.find(item);
    if (found != shadowMap.end() && found->second) found->second->setVisible(true);
}

void P009_001::hideItemShadow(eng::Node* item) {
    const auto found = shadowMap.find(item);
    if (found != shadowMap.end() && found->second) found->second->setVisible(false);
}

// showTips switches the tips off while one runs, and the end of its pulse comes back here, so tips
// repeat until hideTips breaks the loop.
void P009_001::resetTipTiming() {
    tipsOn = true;
    idleTime = 0;
}

// Points at the beater in phase 2 and, in phase 1, at the first container in drop order that is
// visible and below the screen's top edge, which passes over those still waiting above it. With no
// candidate, tipNode is cleared and the tips stay off until resetTipTiming is called again.
void P009_001::showTips() {
    tipsOn = false;
    eng::Node* tip = nullptr;
    if (phase == 2) {
        tip = layoutSprite("beater01");
    } else if (phase == 1) {
        const float top = eng::Director::shared()->getVisibleSize().height;
        for (const char* name : kContainers) {
            HXSprite* container = layoutSprite(name);
            if (container->isVisible() && eng::worldPositionOf(container).y < top) {
                tip = container;
                break;
            }
        }
    }
    tipNode.reset(tip);
    if (!tip) return;
    Common::sound.play("Common:0006");
    // The list ends on 1, so the tip finishes at its saved scale.
    const std::initializer_list<float> pulses = {kTipScale, 1, kTipScale, 1, kTipScale, 1};
    const HXBase* saved = HXBase::convertToHXBase(tip);
    eng::Action* pulse = eng::Sequence::create(
        {scalePulse(saved->getSavedScaleX(), saved->getSavedScaleY(), pulses, kTipStepSeconds),
         eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetTipTiming))});
    // The tag lets a pulse be stopped alone, leaving other actions such as the drop-in running.
    // Stopping the old pulse also drops its pending callback.
    pulse->setTag(kPulseActionTag);
    tip->stopActionByTag(kPulseActionTag);
    tip->runAction(pulse);
    const auto shadow = shadowMap.find(tip);
    if (shadow != shadowMap.end() && shadow->second) pulseTool(shadow->second.get(), pulses, kTipStepSeconds);
}

// Leaves the tips off, as stopping the pulse discards the callback that would have switched them
// on again. A pulse can be cut anywhere between 0.8 and full size, so the saved scale is put back
// on the tip and its shadow.
void P009_001::hideTips() {
    tipsOn = false;
    eng::Node* tip = tipNode.get();
    if (!tip) return;
    std::vector<eng::Node*> pulsed = {tip};
    const auto shadow = shadowMap.find(tip);
    if (shadow != shadowMap.end() && shadow->second) pulsed.push_back(shadow->second.get());
    for (eng::Node* node : pulsed) {
        node->stopActionByTag(kPulseActionTag);
        if (HXBase* saved = HXBase::convertToHXBase(node)) saved->restoreSavedScale(0);
    }
}

void P009_001::disableTouchInGame(eng::Node*) { cover.show(this); }

void P009_001::enableTouchInGame(eng::Node*) { cover.hide(); }
