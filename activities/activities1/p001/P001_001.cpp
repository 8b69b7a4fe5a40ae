// The matching stage (see P001_001.h). Stands on the scene base (layout,
// stage end), the keyed sound controller and the scene manager, which
// builds this stage for the room's wish "P001".
#include "activities/activities1/p001/P001_001.h"

#include "activities/activities1/p001/P001_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kSceneId = 1;
constexpr int kPieceTouchPriority = -20;
constexpr int kParticleZOrder = 1000;

// The room's wish "P001" leads here.
const bool kRegistered = SceneManager::registerScene(kSceneId, P001_001::scene);

}  // namespace

eng::Scene* P001_001::scene() { return sceneWithLayer<P001_001>(); }

std::string P001_001::pieceName(int number) { return HXUtils::stringAddInt("t", number, 3); }

// The order matters: randomize comes before the draw of a layout, and the layout is loaded before
// initEvent, which looks its pieces up by name. The draw counts from zero and the files from one,
// hence the + 1.
bool P001_001::init() {
    if (!PBase::init()) return false;
    allPlaced = false;
    HXUtils::randomize();
    m_layoutFile = HXUtils::stringAddInt("game/json/p001_", HXUtils::randomInt(kLayoutCount) + 1, 3) + ".json";
    initSceneWithJson(m_layoutFile.c_str());
    initEvent();
    return true;
}

HXSprite* P001_001::piece(int number) const { return layoutSprite(pieceName(number)); }

// An outline's key is its piece's key with "_1" added. The result is null without a layout or for
// a node the layout does not know; such a piece can never snap.
HXSprite* P001_001::outlineOf(const eng::Node* piece) const {
    const char* name = jsonLayer ? jsonLayer->getSubKeyByNode(piece) : nullptr;
    return name ? layoutSprite(std::string(name) + "_1") : nullptr;
}

void P001_001::initEvent() {
    for (int number = 1; number <= kPieceCount; ++number) {
        setUpTool(piece(number),
                  {.touchAble = HX_TOUCH_HANDLER(P001_001::onSpriteTouchAble),
                   .moving = HX_MOVE_HANDLER(P001_001::onSpriteMoving),
                   .touchEnded = HX_MOVE_HANDLER(P001_001::onSpriteTouchEnded)},
                  kPieceTouchPriority);
    }
}

void P001_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    runAction(eng::Sequence::create({eng::DelayTime::create(kMoveInDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P001_001::onPlayPlateMoveAni))}));
}

void P001_001::onPlayPlateMoveAni() {
    // The wait for the first tip starts together with the animation, not after it, so kTipSeconds
    // includes the time the pieces take to move in.
    if (jsonLayer) jsonLayer->playAnimation("movein", false);
    beginShowTipScheduce();
}

void P001_001::beginShowTipScheduce() {
    unschedule(ENG_SCHEDULE(P001_001::onShowTips));
    schedule(ENG_SCHEDULE(P001_001::onShowTips), kTipSeconds);
}

bool P001_001::isPlaced(const HXSprite* piece) { return piece->getUserTag() == kPlacedTag; }

// Works as a one-shot: it removes its own timer and sets a new one only after a pulse. If no piece
// can pulse, the wait begins again from onSpriteMoveBack or onCheckCompletedPair.
void P001_001::onShowTips(float) {
    unschedule(ENG_SCHEDULE(P001_001::onShowTips));
    if (allPlaced) return;
    // Only a piece lying still at home can pulse: a pulse stops a piece's
    // actions, which would strand one sliding home.
    bool any = false;
    for (int number = 1; number <= kPieceCount; ++number) {
        const HXSprite* sprite = piece(number);
        any = any || (sprite && !isPlaced(sprite) && sprite->moveAble);
    }
    if (!any) return;
    // Draws at random until a loose piece comes up. The scan above has shown that one exists;
    // without it this loop could run forever, for instance while the last loose piece is sliding
    // home.
    HXSprite* sprite = nullptr;
    while (!sprite || isPlaced(sprite) || !sprite->moveAble) sprite = piece(HXUtils::randomInt(kPieceCount) + 1);
    pulseTool(sprite, {1.15f, 1, 1.1f, 1, 1.05f, 1}, 0.3f);
    beginShowTipScheduce();
}

void P001_001::onSpriteTouchAble(eng::Node* node, eng::Touch*) {
    auto* sprite = dynamic_cast<HXSprite*>(node);
    if (!sprite) return;
    Common::sound.play("Common:0036");
    sprite->getParent()->reorderChild(sprite, kHeldZOrder);
    // A tip pulse may be running; stopping it can leave the piece at an in-between scale, so the
    // saved scale is restored afterwards.
    sprite->stopAllActions();
    sprite->restoreSavedScale(0.2f);
    unschedule(ENG_SCHEDULE(P001_001::onShowTips));
}

bool P001_001::isOverItsOutline(HXSprite* piece) const {
    HXSprite* outline = outlineOf(piece);
    if (!outline) return false;
    const eng::Size size = outline->getContentSize();
    // The outline's box in its own coordinates, widened on every side: a 100 by 80 outline with a
    // margin of 20 would accept x from -20 to 120 and y from -20 to 100. Only the piece's position
    // is tested, not its whole picture.
    const eng::Rect area(-kSnapMargin, -kSnapMargin, size.width + 2 * kSnapMargin, size.height + 2 * kSnapMargin);
    return area.containsPoint(outline->convertToNodeSpace(eng::worldPositionOf(piece)));
}

void P001_001::onSpriteMoving(eng::Node* node, HXMoveEvent*) {
    auto* sprite = dynamic_cast<HXSprite*>(node);
    if (sprite && !isPlaced(sprite) && isOverItsOutline(sprite)) snap(sprite);
}

// Callers must have checked isOverItsOutline, since the outline is used here without a null test.
void P001_001::snap(HXSprite* piece) {
    HXSprite* outline = outlineOf(piece);
    // Later moves of the same touch leave the piece alone, and so does every later touch.
    piece->moveAble = false;
    // Set before the slide starts, so that the release that follows does not send the piece home
    // and tips pass it over.
    piece->setUserTag(kPlacedTag);
    // Goes through world coordinates because piece and outline need not share a parent, and MoveTo
    // works in the space of the piece's parent.
    const eng::Point target = piece->getParent()->convertToNodeSpace(eng::worldPositionOf(outline));
    piece->stopAllActions();
    piece->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kSnapSeconds, target),
                             eng::RotateTo::create(kSnapSeconds, outline->getRotation()),
                             eng::ScaleTo::create(kSnapSeconds, outline->getScaleX(), outline->getScaleY())}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P001_001::onCheckCompletedPair))}));
    Common::sound.play("Common:0037", 0, kSnapSeconds, false);
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("particles/magic.plist")) {
        sparkles->setAutoRemoveOnFinish(true);
        sparkles->setPosition(piece->getPosition());
        piece->getParent()->addChild(sparkles, kParticleZOrder);
    }
}

void P001_001::onSpriteTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* sprite = dynamic_cast<HXSprite*>(node);
    if (!sprite || isPlaced(sprite)) return;
    Common::sound.play("Common:0037");
    // Not to be grabbed while it slides home.
    sprite->moveAble = false;
    sprite->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlideHomeSeconds, sprite->getSavedPosition()),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P001_001::onSpriteMoveBack))}));
}

void P001_001::onSpriteMoveBack(eng::Node* node) {
    auto* sprite = dynamic_cast<HXSprite*>(node);
    if (!sprite) return;
    sprite->moveAble = true;
    sprite->getParent()->reorderChild(sprite, sprite->getSavedZOrder());
    beginShowTipScheduce();
}

// Runs when a piece has finished its slide, but counts pieces as placed from the moment snap tags
// them. If the last two slide at once, the first to arrive already finds the stage complete.
// Pieces the layout lacks are skipped, so they do not block the end.
void P001_001::onCheckCompletedPair() {
    Common::sound.play("Common:0008");
    // Two pieces can settle in the same moment: the stage ends once.
    if (allPlaced) return;
    for (int number = 1; number <= kPieceCount; ++number) {
        const HXSprite* sprite = piece(number);
        if (sprite && !isPlaced(sprite)) {
            beginShowTipScheduce();
            return;
        }
    }
    allPlaced = true;
    gotoNext(kNextStageDelay);
}

void P001_001::gotoNextGameScene() { showNextStage(P001_002::scene(), kNextStageFade); }
