// The juicer stage's set-up, the bowl it takes over, its idle hints, the
// juicer's lid and the touch cover (see P013_002.h). Stands on the scene
// base and its layout layer, the touch cover and the keyed sound controller.
#include "activities/activities3/p013/P013_002.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "engine/sprites/Sprite.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Builds the juicer stage from a layout, adds the nodes the layout lacks (lid shadow, spoon, jug
// clipper, finger) and connects touches to handlers. init gives up early if a node it needs is
// absent, so later code uses layout nodes unchecked, while the added ones may be null and are
// tested. A bowl handed over is put in after the scene is built, and its fruits answer touches
// once the entering transition is over. From then on update counts idle time towards a hint, with
// m_tipsOn and m_idleTime shared by the timer and the handlers that pause or restart it.
constexpr const char* kTag = "P013_002";
constexpr const char* kLayout = "game/json/p013_001.json";
constexpr const char* kPictures = "game/03_minigame/P013/";
constexpr const char* kFinger = "game/03_minigame/01_common/finger.png";
constexpr int kLayoutZOrder = 3;
// The lid lifts off to the right, turning over, and comes down beside the juicer.
const eng::Point kLidAside(250, 0);
constexpr float kLidTurn = 180;
// Together with kLidAside this leaves the open lid at (250, -350) from its place; the shadow, at
// (250, -390), lies 40 lower.
constexpr float kLidDrop = 350;
constexpr float kLidCloseSoundDelay = 0.5f;
// Where the lid's shadow lies, from the lid's place.
const eng::Point kLidShadowOffset(250, -390);
constexpr int kSpoonZOrder = 3;
constexpr float kSpoonTurn = 45;
constexpr float kHoneyOnSpoonTurn = -60;
// The call that turns the idle timer on again after a finger hint.
constexpr int kTipTimerTag = 1302;

std::string picture(const char* name) { return std::string(kPictures) + name; }

}  // namespace

eng::Scene* P013_002::scene() { return sceneWithLayer<P013_002>(); }

eng::Scene* P013_002::scene(HXLayer* bowl) {
    eng::Scene* next = scene();
    // The stage is looked for as the scene's first child. A null scene, an empty one or a child of
    // another type gives null, and the bowl is then not touched.
    auto* stage = next && !next->getChildren().empty() ? dynamic_cast<P013_002*>(next->getChildren().front()) : nullptr;
    if (stage && bowl) stage->receiveBowl(bowl);
    return next;
}

// A pour of 3 s gives 1.75 s; one of 1 s would give -0.25 and is held at 0.
float P013_002::juiceRiseSeconds(float pourSeconds) { return std::max(0.0f, pourSeconds - kRiseShorterBy); }

bool P013_002::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    // What the steps look up, and of the kinds they use.
    bool complete = layoutLayer("glassBowl") && layoutLayer("juicer") && layoutLayer("juicepot");
    // The call stands before "&& complete" so that it runs even when a layer is already known to
    // be missing.
    complete = layoutHas({"juicer01", "juicer02", "juicer03", "juicer04", "juicerButton", "milkBottle", "shadow",
                          "honeyBottle", "juicepot02", "juicepot03"}) &&
               complete;
    // Must come before initDisplay and initItemEvents, which use these nodes without a null check.
    if (!complete) return false;
    initDisplay();
    initItemEvents();
    return true;
}

void P013_002::initDisplay() {
    HXSprite* body = layoutSprite("juicer01");
    // The way from the body to juicer04, measured while both still stand where the layout put
    // them. A body at (300, 200) and a part at (320, 150) give (20, -50).
    m_bodyOffset = layoutSprite("juicer04")->getPosition() - body->getPosition();

    HXSprite* lid = layoutSprite("juicer03");
    if (HXSprite* shadow = HXSprite::create(picture("lid_y.png"))) {
        shadow->setVisible(false);
        shadow->setPosition(lid->getPosition() + kLidShadowOffset);
        // One below the lid, so that the lid is drawn over its shadow.
        lid->getParent()->addChild(shadow, lid->getZOrder() - 1);
        m_lidShadow = shadow;
    }

    HXSprite* honey = layoutSprite("honeyBottle");
    honey->setTag(kHoneyBottleTag);
    if (HXSprite* spoon = HXSprite::create(picture("spoon.png"))) {
        const eng::Size bottle = honey->getContentRectInWorld().size;
        // The spoon turns about a point near its lower end, in the middle of its width.
        spoon->setAnchorPoint({0.5f, 0.1f});
        spoon->moveEffect = false;
        // Halfway across and 85% of the way up: a bottle measuring 100 by 200 puts the spoon at
        // (50, 170).
        spoon->setPosition(bottle.width * 0.5f, bottle.height * 0.85f);
        honey->addChild(spoon, kSpoonZOrder);
        if (HXSprite* onSpoon = HXSprite::create(picture("spoon_honey.png"))) {
            // Measured while the spoon is still upright; it gets its turn further down, after the
            // honey has been placed.
            const eng::Size size = spoon->getContentRectInWorld().size;
            onSpoon->moveEffect = false;
            onSpoon->setPosition(size.width * 0.45f + 5, size.height * 0.15f);
            onSpoon->setRotation(kHoneyOnSpoonTurn);
            onSpoon->setTag(kHoneyOnSpoonTag);
            onSpoon->saveCurrentPosition();
            spoon->addChild(onSpoon);
            m_honeyOnSpoon = onSpoon;
        }
        spoon->setRotation(kSpoonTurn);
        // Hidden until onHoneyBottleTouchAble brings it out.
        spoon->setVisible(false);
        m_spoon = spoon;
    }

    layoutSprite("milkBottle")->setTag(kMilkBottleTag);

    // The juice shows only inside the jug's outline; it starts below it.
    HXSprite* juice = layoutSprite("juicepot03");
    eng::Sprite* stencil = eng::Sprite::create(picture("juicepot_b.png"));
    // Without the stencil picture there is no clipper, and the juice stays where the layout has
    // it.
    eng::ClippingNode* clipper = stencil ? eng::ClippingNode::create(stencil) : nullptr;
    if (clipper) {
        clipper->setContentSize(juice->getContentSize());
        clipper->setAlphaThreshold(kStencilAlphaThreshold);
        clipper->setAnchorPoint({0, 0});
        // The anchor has to count here, so that the clipper's lower left corner stands on the
        // juice's layout position.
        clipper->setIgnoreAnchorPointForPosition(false);
        clipper->setPosition(juice->getPosition());
        // The clipper takes over the juice's parent and z-order, which keeps the juice at the same
        // depth among its neighbours.
        juice->getParent()->addChild(clipper, juice->getZOrder());
        // Holds the juice while it has no parent. Removal drops the old parent's reference, and
        // without this one the node could be destroyed before the clipper takes it.
        const eng::RefPtr<eng::Node> keep(juice);
        juice->removeFromParentAndCleanup(false);
        // Relative to the clipper now, and down by the juice's own height: a picture 300 high
        // starts at y -300.
        juice->setPosition(0, -juice->getContentSize().height);
        clipper->addChild(juice, juice->getZOrder());
        m_jugClipper = clipper;
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no stencil %s: the juice shows unclipped", "juicepot_b.png");
    }

    if (HXSprite* finger = HXSprite::create(kFinger)) {
        finger->setVisible(false);
        addChild(finger, kFingerZOrder);
        m_finger = finger;
    }
}

// Connects the layout's own items. The fruits are left to onStartGame, since the bowl may still be
// exchanged after init.
void P013_002::initItemEvents() {
    setUpTool(layoutSprite("milkBottle"), {.touchAble = HX_TOUCH_HANDLER(P013_002::onItemTouchAble),
                                           .willMoveTo = HX_MOVE_CHECK(P013_002::onItemTouchMoved),
                                           .touchEnded = HX_MOVE_HANDLER(P013_002::onItemTouchEnded)});
    setUpTool(layoutSprite("honeyBottle"), {.touchAble = HX_TOUCH_HANDLER(P013_002::onHoneyBottleTouchAble),
                                            .willMoveTo = HX_MOVE_CHECK(P013_002::onHoneyBottleTouchMoved),
                                            .touchEnded = HX_MOVE_HANDLER(P013_002::onHoneyBottleTouchEnded)});
    HXSprite* button = layoutSprite("juicerButton");
    setUpTool(button, {.click = HX_TOUCH_HANDLER(P013_002::onJuicerButtonClick), .movable = false});
    // Inert until onAddFruitFinish turns it on after the fifth fruit.
    button->setEnabled(false, true);
    HXSprite* body = layoutSprite("juicer01");
    setUpTool(body, {.touchAble = HX_TOUCH_HANDLER(P013_002::onJuicerBodyTouchAble),
                     .willMoveTo = HX_MOVE_CHECK(P013_002::onJuicerBodyTouchMoved),
                     .touchEnded = HX_MOVE_HANDLER(P013_002::onJuicerBodyTouchEnded)});
    body->setEnabled(false, true);
}

void P013_002::receiveBowl(HXLayer* bowl) {
    jsonLayer->replaceSubNode("glassBowl", bowl, true);
    // The lookup by name shows whether the exchange worked. If it didn't, the fruits of the bowl
    // handed in are left as they are.
    if (layoutLayer("glassBowl") != bowl) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the glass bowl could not take its place");
        return;
    }
    // Its fruits answered the fruit stage; they wait for this one's start.
    for (eng::Node* child : bowl->getChildren()) {
        if (child->getTag() == kFruitTag) retireTool(child);
    }
}

// Fruits are connected and the idle clock started here and not in init, so neither works while the
// scene is still coming in.
void P013_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    onStartGame();
    scheduleUpdate();
}

void P013_002::onStartGame() {
    // A copy of the child list, so the loop doesn't depend on the bowl's own list staying
    // unchanged while tools are set up.
    const std::vector<eng::Node*> fruits(layoutLayer("glassBowl")->getChildren().begin(),
                                         layoutLayer("glassBowl")->getChildren().end());
    for (eng::Node* fruit : fruits) {
        if (fruit->getTag() != kFruitTag) continue;
        // The same three handlers as the milk bottle's; they tell the two apart by node tag.
        setUpTool(fruit, {.touchAble = HX_TOUCH_HANDLER(P013_002::onItemTouchAble),
                          .willMoveTo = HX_MOVE_CHECK(P013_002::onItemTouchMoved),
                          .touchEnded = HX_MOVE_HANDLER(P013_002::onItemTouchEnded)});
        enableTool(fruit);
    }
    resetTipTiming();
}

void P013_002::onExit() {
    unscheduleUpdate();
    PBase::onExit();
}

bool P013_002::meets(eng::Node* node, const eng::Rect& area) {
    // A node that is no HXBase counts as not meeting the area.
    HXBase* item = HXBase::convertToHXBase(node);
    return item && item->getContentRectInWorld().intersectsRect(area);
}

eng::Rect P013_002::juicerDropArea() const {
    const eng::Rect body = layoutSprite("juicer01")->getContentRectInWorld();
    // A body at (100, 50) measuring 200 by 300 gives an area at (100, 50) of 150 by 400.
    return {body.getMinX(), body.getMinY(), body.size.width * 0.75f, body.size.height + 100};
}

eng::Point P013_002::juicerDropPoint() const {
    const eng::Rect area = juicerDropArea();
    // For that same body the point is (175, 400), which is 50 above the body's top edge.
    return {area.getMidX(), area.getMaxY() - 50};
}

eng::Rect P013_002::jugPourArea() const {
    const eng::Rect frame = layoutSprite("juicepot02")->getContentRectInWorld();
    // A frame at (0, 0) of 200 by 400 gives (20, 100) with 100 by 300: the upper three quarters,
    // mostly on the left.
    return {frame.getMinX() + frame.size.width * 0.1f, frame.getMinY() + frame.size.height * 0.25f,
            frame.size.width * 0.5f, frame.size.height * 0.75f};
}

// ---- the lid

void P013_002::openJuicerLid() {
    // Item touches call this each time. Without the guard a second call would save the open place
    // as the lid's home, and closeJuicerLid would bring it back there.
    if (m_lidOpen) return;
    HXSprite* lid = layoutSprite("juicer03");
    Common::sound.play("P013:0008");
    lid->saveCurrentPosition();
    lid->saveCurrentRotate();
    lid->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveTo::create(kLidStepSeconds, lid->getPosition() + kLidAside),
                            eng::RotateBy::create(kLidStepSeconds, kLidTurn)}),
        eng::MoveBy::create(kLidStepSeconds, {0, -kLidDrop}),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::showJuicerLidShadow)),
    }));
    // Set at once and not when the 0.5 s of movement end, so a touch during the opening doesn't
    // start another.
    m_lidOpen = true;
}

void P013_002::closeJuicerLid() {
    HXSprite* lid = layoutSprite("juicer03");
    Common::sound.play("P013:0009", 0, kLidCloseSoundDelay, false);
    lid->stopAllActions();
    // The opening in reverse: shadow off, straight up, then back and over. The last step aims at
    // the saved place and angle, not at a distance, so the lid ends exactly where it began.
    lid->runAction(eng::Sequence::create({
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::hideJuicerLidShadow)),
        eng::MoveBy::create(kLidStepSeconds, {0, kLidDrop}),
        eng::Spawn::create({eng::MoveTo::create(kLidStepSeconds, lid->getSavedPosition()),
                            eng::RotateTo::create(kLidStepSeconds, lid->getSavedRotate())}),
    }));
    m_lidOpen = false;
}

void P013_002::showJuicerLidShadow() {
    if (m_lidShadow) m_lidShadow->setVisible(true);
}

void P013_002::hideJuicerLidShadow() {
    if (m_lidShadow) m_lidShadow->setVisible(false);
}

// ---- cover and hints

void P013_002::disableTouchInGame() { m_cover.show(this); }

void P013_002::enableTouchInGame() { m_cover.hide(); }

void P013_002::resetTipTiming() {
    m_tipsOn = true;
    m_idleTime = 0;
}

void P013_002::update(float dt) {
    if (!m_tipsOn) return;
    m_idleTime += dt;
    // showTips clears m_tipsOn first, so the next frame doesn't start a second hint.
    if (m_idleTime > kIdleSeconds) showTips();
}

HXSprite* P013_002::firstBowlFruit() const {
    for (eng::Node* child : layoutLayer("glassBowl")->getChildren()) {
        // A fruit dropped into the juicer has changed parents and is no longer found here, so the
        // hint moves on to one still waiting.
        if (child->getTag() == kFruitTag) return dynamic_cast<HXSprite*>(child);
    }
    return nullptr;
}

void P013_002::showTips() {
    m_tipsOn = false;
    if (m_fruitCount >= kFruitsToJuice) return;
    // A bowl without fruits (the stage built on its own with an empty one) has nothing to point at.
    HXSprite* fruit = firstBowlFruit();
    if (!fruit || !m_finger) return;
    // Both ends are converted to this layer's space because the finger is its child.
    const float seconds = showFingerTips(m_finger.get(), convertToNodeSpace(eng::worldPositionOf(fruit)),
                                         convertToNodeSpace(eng::worldPositionOf(layoutSprite("juicer01"))),
                                         kTipPasses, kTipSpeed);
    // The timer starts again from 0 when the finger has finished, so the next hint comes over 3 s
    // after this one's end.
    callAfter(seconds, ENG_CALLFUNC(P013_002::resetTipTiming), kTipTimerTag);
}

void P013_002::hideTips() {
    m_tipsOn = false;
    // A hint's end would turn the timer on again while an item is held.
    cancelCall(kTipTimerTag);
    hideFingerTips(m_finger.get());
}
