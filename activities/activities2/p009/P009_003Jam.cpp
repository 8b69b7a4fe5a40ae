// The jam stage: a bottle taken up and turned over, the jam drawn frame by
// frame into the colour's sprite batch, the bottle let go, and the finish
// that hands the bottle to the scene base's completion (see P009_003.h).
// Stands on the engine's sprite batches and the keyed sound controller.
#include "activities/activities2/p009/P009_003.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr float kDropSeconds = 0.25f;
constexpr float kDropGrowth = 1.1f;
constexpr uint8_t kDropOpacity = 192;
constexpr eng::Color3B kGreyed{166, 166, 166};

}  // namespace

eng::Point P009_003::nozzleInWorld(const eng::Node* bottle) const { return bottle->convertToWorldSpace(nozzlePoint); }

void P009_003::showJamShadow(eng::Node* bottle) {
    const auto found = shadowMap.find(bottle);
    if (found != shadowMap.end() && found->second) found->second->setVisible(true);
}

// ---- taking a bottle

void P009_003::onJamBottleTouchAble(eng::Node* node, eng::Touch*) {
    auto* bottle = dynamic_cast<HXSprite*>(node);
    if (!bottle) return;
    heldBottle = bottle;
    jamColour = getToolIndex(bottle);
    const auto shadow = shadowMap.find(bottle);
    if (shadow != shadowMap.end() && shadow->second) shadow->second->setVisible(false);
    eng::moveIntoParentKeepingPlace(bottle, this, kHeldZOrder);
    bottle->saveCurrentPosition();
    bottle->saveCurrentRotate();
    bottle->runAction(eng::RotateTo::create(kTurnSeconds, kPouringRotation));
    lastNozzlePosition = nozzleInWorld(bottle);
    trail.breakStroke();
    cancelCall(kTipCallTag);
    hideTips();
    disableTouchInGame(bottle);
    Common::sound.play("Common:0002");
}

// ---- drawing

bool P009_003::onJamBottleTouchMoved(eng::Node* node, HXMoveEvent* event) {
    updateToolPosition(node, event);
    // Turned over to the degree: no jam while the bottle is still turning.
    const bool flowing = node->getRotation() == kPouringRotation && jamArea.containsPoint(nozzleInWorld(node));
    if (flowing && !drawing) Common::sound.play("P009:0006", 0, 0, true);
    if (!flowing && drawing) Common::sound.stop("P009:0006");
    drawing = flowing;
    return false;
}

void P009_003::update(float) {
    HXSprite* bottle = heldBottle.get();
    if (!bottle) return;
    const eng::Point from = lastNozzlePosition;
    const eng::Point to = nozzleInWorld(bottle);
    lastNozzlePosition = to;
    if (!drawing || !jamArea.containsPoint(from) || jamLength >= kJamLength) {
        trail.breakStroke();
        return;
    }
    greyOtherBottles();
    layDrops(from, to);
    // The whole step counts, also where it leaves the area.
    jamLength += from.distance(to);
    if (jamLength >= kJamLength) {
        bottle->moveAble = false;
        onFinishGame();
    }
}

void P009_003::greyOtherBottles() {
    for (int n = 1; n <= kBottleCount; ++n) {
        HXSprite* other = n == jamColour ? nullptr : layoutSprite(bottleName(n));
        if (!other || !other->isEnabled()) continue;
        other->setEnabled(false, true);
        other->setColor(kGreyed);
    }
}

int P009_003::layDrops(const eng::Point& from, const eng::Point& to) {
    eng::SpriteBatchNode* batch = jamBatch(jamColour);
    if (!batch) return 0;
    dropPoints.clear();
    trail.step(from, to, dropPoints);
    const std::string picture = dropPicture(jamColour);
    int laid = 0;
    for (const eng::Point& at : dropPoints) {
        // A full batch takes no more: the plate is covered long before.
        if (batch->getChildrenCount() >= batch->getCapacity()) break;
        HXSprite* drop = HXSprite::create(picture);
        if (!drop) break;
        drop->setPosition(batch->convertToNodeSpace(at));
        batch->addChild(drop);
        drop->runAction(eng::Spawn::create(
            {eng::ScaleBy::create(kDropSeconds, kDropGrowth), eng::FadeTo::create(kDropSeconds, kDropOpacity)}));
        ++laid;
    }
    return laid;
}

// ---- letting go and the finish

void P009_003::returnBottle(HXSprite* bottle, eng::FiniteTimeAction* then) {
    bottle->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kReturnSeconds, bottle->getSavedPosition()),
                             eng::RotateTo::create(kTurnSeconds, bottle->getSavedRotate())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_003::showJamShadow)), then}));
}

void P009_003::onJamBottleTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* bottle = dynamic_cast<HXSprite*>(node);
    if (!bottle) return;
    if (jamLength >= kJamLength) {
        onFinishGame();
        return;
    }
    drawing = false;
    heldBottle.reset(nullptr);
    returnBottle(bottle, eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_003::enableTouchInGame)));
    Common::sound.stop("P009:0006");
    Common::sound.play("Common:0003", 0, 0.6f, false);
    callAfter(kNextTipDelay, ENG_CALLFUNC(P009_003::showTips), kTipCallTag);
}

void P009_003::onFinishGame() {
    Common::sound.stop("P009:0006");
    HXSprite* bottle = heldBottle.get();
    if (!bottle) return;
    // A second finish (the release) starts the return over from where the bottle is.
    bottle->stopAllActions();
    returnBottle(bottle, eng::Sequence::create({eng::DelayTime::create(kCompletionDelay),
                                                eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_003::onCompleteJam))}));
}

// The scene base records the completion once: a later finish calls nothing.
void P009_003::onCompleteJam(eng::Node* bottle) { setCompleted(bottle); }
