// Step 101 of the cupcake scene (see P010.h): copies of the shelf's paper
// cups onto the tray's free places, then batter spooned into every cup.
// Owns the cup copy being carried and the spoon, whose node tag is its
// state (ready, held, pouring, just poured) and whose user object is the
// cup it pours into. A place or cup copy on the tray carries the taken tag.
#include <vector>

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

constexpr const char* kCupsLayout = "game/json/p010_001.json";
constexpr const char* kShelf = "plateLong";
constexpr const char* kTray = "plate";
constexpr const char* kBowl = "bowl";
constexpr const char* kSpoon = "spoon";
constexpr const char* kSpoonQueue = "spoonflour";
const eng::Point kStepTwoFingerOffset(300, 200);
constexpr float kStepTwoFingerDelay = 3;
constexpr float kShelfUpDelay = 1;
constexpr float kShelfDownDelay = 0.1f;
constexpr float kSlideSeconds = 0.3f;
// The tray's hint comes 0.2 + 0.2 = 0.4 s after the last cup was placed, later than the 0.3 s that
// cup needs to slide onto its spot.
constexpr float kTrayAsideDelay = 0.2f;
constexpr float kTrayAsideSeconds = 0.2f;
const eng::Point kTrayAside(-200, -100);
constexpr float kToCupSeconds = 0.2f;
const eng::Point kPourOffset(140, 210);
constexpr int kPourCall = 5;
constexpr float kPuffGrowSeconds = 0.3f;

// Every HXSprite child of the node, in order.
std::vector<HXSprite*> spriteChildren(const eng::Node* node) {
    std::vector<HXSprite*> sprites;
    // The result is a list of its own, so a caller may add or remove children while it walks
    // through it. A missing node gives an empty list, and loops over it simply do nothing.
    if (!node) return sprites;
    for (eng::Node* child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<HXSprite*>(child)) sprites.push_back(sprite);
    }
    return sprites;
}

bool isTaken(const eng::Node* node) {
    const auto* sprite = dynamic_cast<const HXSprite*>(node);
    return sprite && sprite->getUserTag() == P010::kTakenTag;
}

// Where the held spoon hangs from the drag point: below and left of it.
eng::Point spoonHang(const HXSprite* spoon) {
    const eng::Size size = spoon->getContentSize();
    return {-size.width / 4, -size.height};
}

}  // namespace

void P010::toStepTwo() {
    // Everything below relies on the nodes of the new layout. If the swap fails, step and the held
    // references keep their values.
    if (!swapLayout(kCupsLayout, {kShelf, kTray, kBowl, "bowl_pos", kSpoon, "finger"})) return;
    cupClone = nullptr;
    step = kStepCups;
    // Stays null until readySpoon, which runs once the bowl has arrived; the spoon callbacks that
    // read it do nothing before that.
    spoon = nullptr;
    readyStepTwoStuff();
    creatFingerTips(kStepTwoFingerOffset, kStepTwoFingerDelay);
    createSkeletonAnimation("game/skeleton/P009/pot_flour/pot_flour.json", "game/skeleton/P009/pot_flour/pot_flour.atlas",
                            kSpoonQueue, kSpoon);
}

// The shelf rises by its own height after 1 s, and movePlateDown later lowers it by the same
// amount. The cups on it get handlers but never move themselves; touching one creates the copy
// that is dragged.
void P010::readyStepTwoStuff() {
    eng::Node* shelf = layoutNode(kShelf);
    if (!shelf) return;
    shelf->runAction(eng::Sequence::create({eng::DelayTime::create(kShelfUpDelay),
                                            eng::MoveBy::create(kSlideSeconds, {0, shelf->getContentSize().height})}));
    const std::vector<HXSprite*> cups = spriteChildren(shelf);
    for (HXSprite* cup : cups) {
        setUpTool(cup, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchcup),
                        .willMoveTo = HX_MOVE_CHECK(P010::onWillMovecup),
                        .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedcup)});
    }
    if (!cups.empty()) createPulseTips(cups.front());
}

// ---- placing cups

void P010::onTouchcup(eng::Node* node, eng::Touch*) {
    auto* cup = dynamic_cast<HXSprite*>(node);
    if (!cup) return;
    Common::sound.play("Common:0002");
    destroyPulseTips();
    destoryFingerTips();
    createCloneCup(cup);
    switchPositionTips(true);
}

void P010::createCloneCup(HXSprite* cup) {
    HXSprite* clone = TZPartner::cloneMoveableHXSprite(cup, true);
    if (!clone) return;
    // The copy hangs on the scene and not on the shelf while it is carried, so it is drawn at the
    // held z order and does not follow the shelf's slide.
    addChild(clone, kHeldZOrder);
    cupClone = clone;
}

void P010::switchPositionTips(bool show) {
    if (eng::Node* tray = layoutNode(kTray)) {
        for (HXSprite* place : spriteChildren(tray)) {
            // The tray holds free places and placed cups side by side. Skipping the taken ones
            // keeps placed cups visible when the places are hidden again.
            if (!isTaken(place)) place->setVisible(show);
        }
    }
}

bool P010::onWillMovecup(eng::Node*, HXMoveEvent* event) {
    // The shelf cup stays; its copy follows the finger.
    HXSprite* clone = cupClone.get();
    if (clone && event && event->touch) {
        clone->touchMoved(event->touch, nullptr);
        positionCupMaybe(clone);
    }
    return false;
}

// Runs on every move of the drag, so a cup snaps in as soon as it is near a free place and not on
// release. It takes the first place within reach in child order, which need not be the nearest.
// When no free place is left, the shelf, the bowl and the tray all start to move.
void P010::positionCupMaybe(HXSprite* clone) {
    // A placed copy is done with: it never takes a second place.
    if (isTaken(clone)) return;
    eng::Node* tray = layoutNode(kTray);
    if (!tray) return;
    for (HXSprite* place : spriteChildren(tray)) {
        if (isTaken(place) || TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(place, clone) >= kPlaceDistance) continue;
        // Stops the finger from pulling the copy any further while it slides to its spot.
        clone->moveAble = false;
        // The z order and target are read before the place is removed, since the place may not
        // outlive its removal. The target lies half a place height above its position: a place 80
        // high puts the cup 40 higher.
        const int zOrder = place->getZOrder();
        const eng::Point target = place->getPosition() + eng::Point(0, place->getContentSize().height / 2);
        place->removeFromParentAndCleanup(true);
        eng::moveIntoParentKeepingPlace(clone, tray, zOrder);
        clone->setUserTag(kTakenTag);
        clone->runAction(eng::Spawn::create(
            {eng::MoveTo::create(kSlideSeconds, target), eng::ScaleTo::create(kSlideSeconds, kOnTrayScale)}));
        Common::sound.play("P010:0005");
        break;
    }
    // Reached on moves that placed nothing too. Once a copy is placed, the return at the top ends
    // further moves of the same drag, so the slides below start only once.
    if (!checkPositionCupDone()) return;
    movePlateDown();
    bowlMoveIn();
    plateCupsMoveLeft();
}

bool P010::checkPositionCupDone() const {
    // Places are removed as cups replace them, so the tray is full when only taken sprites are
    // left. A tray without sprites also counts as full; positionCupMaybe returns before this if
    // there is no tray.
    for (HXSprite* place : spriteChildren(layoutNode(kTray))) {
        if (!isTaken(place)) return false;
    }
    return true;
}

void P010::onTouchEndedcup(eng::Node* node, HXMoveEvent*) {
    destoryCloneCup();
    switchPositionTips(false);
    createPulseTips(node);
}

void P010::destoryCloneCup() {
    HXSprite* clone = cupClone.get();
    // Cleared first, so a later move cannot find the copy while it is flying back to the shelf.
    // The local pointer is enough here, because the copy is still a child of the scene until
    // RemoveSelf.
    cupClone = nullptr;
    // A placed copy stays on the tray.
    if (!clone || isTaken(clone)) return;
    Common::sound.play("Common:0003");
    clone->moveAble = false;
    clone->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlideSeconds, clone->getSavedPosition()), eng::RemoveSelf::create()}));
}

void P010::movePlateDown() {
    Common::sound.play("Common:0005");
    // The finger may still be down after the last cup. Without a copy to find, its remaining moves
    // have no effect.
    cupClone = nullptr;
    eng::Node* shelf = layoutNode(kShelf);
    if (!shelf) return;
    shelf->runAction(eng::Sequence::create({eng::DelayTime::create(kShelfDownDelay),
                                            eng::MoveBy::create(kSlideSeconds, {0, -shelf->getContentSize().height})}));
    for (HXSprite* cup : spriteChildren(shelf)) retireTool(cup);
}

void P010::bowlMoveIn() {
    eng::Node* bowl = layoutNode(kBowl);
    eng::Node* stop = layoutNode("bowl_pos");
    if (!bowl || !stop) return;
    // The spoon gets its handlers only when the bowl has stopped, so it cannot be picked up on the
    // way in.
    bowl->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, stop->getPosition()),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P010::readySpoon))}));
}

void P010::plateCupsMoveLeft() {
    // The hint on the first cup once the tray has stopped and its cups have settled.
    if (eng::Node* tray = layoutNode(kTray)) {
        tray->runAction(eng::Sequence::create({eng::DelayTime::create(kTrayAsideDelay),
                                               eng::MoveBy::create(kTrayAsideSeconds, kTrayAside),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P010::tipFirstCup))}));
    }
}

// Points at the first cup in child order that still lacks batter. It is called when the tray has
// stopped and again after every pour that leaves a cup empty.
void P010::tipFirstCup() {
    const std::vector<HXSprite*> cups = spriteChildren(layoutNode(kTray));
    for (HXSprite* cup : cups) {
        if (!isPuffShow(cup)) {
            createPulseTips(cup);
            return;
        }
    }
}

// ---- filling cups

void P010::readySpoon() {
    HXSprite* tool = layoutSprite(kSpoon);
    if (!tool) return;
    spoon = tool;
    setUpTool(tool, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchspoon),
                     .willMoveTo = HX_MOVE_CHECK(P010::onWillMovespoon),
                     .moving = HX_MOVE_HANDLER(P010::onMovingspoon),
                     .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedspoon)});
    // The tag drives the rest: a touch makes it held, a cup within reach makes it pouring, and the
    // end of the pour makes it poured. From there only a new touch makes it held again.
    tool->setTag(kSpoonReady);
}

void P010::onTouchspoon(eng::Node* node, eng::Touch*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (!tool) return;
    Common::sound.play("Common:0036");
    destroyPulseTips();
    tool->loadSpriteTextureRemoveSuffix("_", false);
    // The hang is taken from the sprite's size after the texture change. A spoon of 120 by 200 is
    // shifted by (-30, -200).
    tool->setPosition(tool->getPosition() + spoonHang(tool));
    tool->setTag(kSpoonHeld);
}

// After a pour the spoon is on its way home, and a finger that never let go must not drag it
// along. Lifting and touching again changes the tag and allows the move.
bool P010::onWillMovespoon(eng::Node* node, HXMoveEvent*) { return node->getTag() != kSpoonPoured; }

void P010::onMovingspoon(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (!tool) return;
    tool->setPosition(tool->getPosition() + spoonHang(tool));
    pullPuff(tool);
}

// Looks for the first unfilled cup within reach and locks the spoon to it. The spoon is retired,
// so the finger has no more say until changeSpoonTexture sets it up again, and the cup is
// remembered as user object for the end of the pour.
void P010::pullPuff(HXSprite* tool) {
    if (tool->getTag() == kSpoonPoured || !tool->getParent()) return;
    for (HXSprite* cup : spriteChildren(layoutNode(kTray))) {
        if (isPuffShow(cup) || TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(cup, tool) >= kPourDistance) continue;
        tool->setUserObject(cup);
        retireTool(tool);
        if (tool->getTag() != kSpoonPouring) {
            const eng::Point above = cup->getPosition() + eng::Point(0, cup->getContentSize().height / 5);
            // The cup's point is in the tray's space, while the spoon moves in that of its own
            // parent, so it goes through world space.
            spoonMoveTo(tool->getParent()->convertToNodeSpace(cup->getParent()->convertToWorldSpace(above)));
        }
        tool->setTag(kSpoonPouring);
        return;
    }
}

void P010::spoonMoveTo(const eng::Point& point) {
    if (HXSprite* tool = spoon.get()) {
        tool->runAction(eng::Sequence::create({eng::MoveTo::create(kToCupSeconds, point),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P010::playSpoonAnimation))}));
    }
}

void P010::playSpoonAnimation() {
    HXSprite* tool = spoon.get();
    if (!tool) return;
    // The jump happens on arrival at the cup, just before the skeleton starts. For a cup 100 high,
    // the spoon first stops 20 above the cup's position and then stands (140, 230) from it, if
    // both spaces share one scale.
    tool->setPosition(tool->getPosition() + kPourOffset);
    if (TZSkeletonAnimationHelper* queue = skAnimation(kSpoonQueue)) queue->playAnimation("aniSpoon", 0, nullptr);
    Common::sound.play("P010:0006");
    callAfter(kPourSeconds, ENG_CALLFUNC(P010::spoonAnimationDone), kPourCall);
}

void P010::spoonAnimationDone() {
    HXSprite* tool = spoon.get();
    if (!tool) return;
    // The spoon shows again where the pour left it, whatever the skeleton's length.
    if (TZSkeletonAnimationHelper* queue = skAnimation(kSpoonQueue)) queue->stopAnimation();
    tool->loadSpriteTextureAddSuffix("_", "paste", false);
    // Must come before the tag is set to poured, because onTouchEndedspoon returns at once in that
    // state and the spoon would never go home.
    onTouchEndedspoon(tool, nullptr);
    // The batter has to become visible before checkPullPuffDone below, which judges a cup by that.
    if (auto* cup = dynamic_cast<eng::Node*>(tool->getUserObject())) showPuff(cup);
    tool->setUserObject(nullptr);
    tool->setTag(kSpoonPoured);
    if (checkPullPuffDone()) {
        bowlMoveOut();
    } else {
        tipFirstCup();
    }
}

// Serves both a finger lifting without a pour and the end of a pour, which passes a null event.
// Either way the spoon goes home and changeSpoonTexture makes it usable again.
void P010::onTouchEndedspoon(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (!tool || tool->getTag() == kSpoonPoured) return;
    restoreSpriteState(tool, kSlideSeconds, eng::CallFunc::create(this, ENG_CALLFUNC(P010::changeSpoonTexture)));
}

void P010::changeSpoonTexture() {
    HXSprite* tool = spoon.get();
    if (!tool) return;
    tool->loadSpriteTextureAddSuffix("_", "h", false);
    setUpTool(tool, {.touchAble = HX_TOUCH_HANDLER(P010::onTouchspoon),
                     .willMoveTo = HX_MOVE_CHECK(P010::onWillMovespoon),
                     .moving = HX_MOVE_HANDLER(P010::onMovingspoon),
                     .touchEnded = HX_MOVE_HANDLER(P010::onTouchEndedspoon)});
    Common::sound.play("Common:0037");
}

void P010::showPuff(eng::Node* cup) {
    for (eng::Node* child : cup->getChildren()) {
        if (child->getTag() != kBatterTag) continue;
        child->setVisible(true);
        // Visible at once but grown from nothing, so the cup already counts as filled while its
        // batter is still swelling up.
        child->setScale(0);
        child->runAction(eng::ScaleTo::create(kPuffGrowSeconds, 1));
    }
}

bool P010::isPuffShow(eng::Node* cup) {
    const eng::Node* batter = nullptr;
    for (const eng::Node* child : cup->getChildren()) {
        if (child->getTag() == kBatterTag) batter = child;
    }
    // A cup with no batter to show takes none.
    return !batter || batter->isVisible();
}

bool P010::checkPullPuffDone() const {
    for (HXSprite* cup : spriteChildren(layoutNode(kTray))) {
        if (!isPuffShow(cup)) return false;
    }
    return true;
}

// Ends the step: the bowl returns to its saved position, and only then does the magic particle
// start.
void P010::bowlMoveOut() {
    if (HXSprite* bowl = layoutSprite(kBowl)) {
        bowl->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, bowl->getSavedPosition()),
                                               eng::CallFunc::create(this, ENG_CALLFUNC(P010::onPlayMagicParticle))}));
    }
}
