// The jam stage: set-up with the layout's checks and the chosen design, the
// waffles dropping in, the plate of bottles, the finger tip and the cover
// (see P009_003.h; the bottles and the jam are in P009_003Jam.cpp). Stands
// on the scene base, the touch cover and the keyed sound controller.
#include "activities/activities2/p009/P009_003.h"

#include <algorithm>
#include <cfloat>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Sets up the jam stage and plays its opening. init loads the layout and checks its names first,
// because the later steps use the sprites without testing them; then it measures the chosen
// waffle, lifts its pieces one window height and makes a batch of jam drops for each colour. Once
// the transition is over the pieces fall back to their saved places one after another, the plate
// of bottles rises and the finger tip follows. The design comes from a static value that the stage
// before sets, so it has to be in place before init runs.
constexpr const char* kTag = "P009_003";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr int kPlateZOrder = 10;
constexpr float kPlateRise = 0.85f;  // of its height
constexpr float kTipSpeed = 300;

}  // namespace

// Static, so it can be set before this stage exists. 0 means no choice yet, which selectedDesign
// turns into design 1.
int P009_003::s_SelectedWaffle = 0;

// Gives a design that is always in range: 0, or a number above kDesignCount, becomes 1. Code that
// builds piece names goes through here instead of reading the static value.
int P009_003::selectedDesign() {
    return s_SelectedWaffle >= 1 && s_SelectedWaffle <= kDesignCount ? s_SelectedWaffle : 1;
}

eng::Scene* P009_003::scene() { return sceneWithLayer<P009_003>(); }

std::string P009_003::designName(int design) { return HXUtils::stringAddInt("Waffle", design, 3); }

// Three digits for the design and two for the piece: design 2, piece 3 is "Waffle002_03".
std::string P009_003::pieceName(int design, int piece) {
    return designName(design) + HXUtils::stringAddInt("_", piece, 2);
}

std::string P009_003::bottleName(int number) { return HXUtils::stringAddInt("jam", number, 3); }

std::string P009_003::shadowName(int number) { return HXUtils::stringAddInt("shadow", number, 3); }

std::string P009_003::dropPicture(int colour) {
    return HXUtils::stringAddInt("game/03_minigame/P009/jamBottle", colour, 3) + "_q.png";
}

P009_003::P009_003() = default;

P009_003::~P009_003() = default;

// Colours count from 1 and the batches from 0, so colour 3 is at index 2. A colour outside the
// range gives null, as does any colour before init has made its batch.
eng::SpriteBatchNode* P009_003::jamBatch(int colour) const {
    return colour >= 1 && colour <= static_cast<int>(jamBatches.size()) ? jamBatches[static_cast<size_t>(colour - 1)].get()
                                                                         : nullptr;
}

// ---- set-up

bool P009_003::init() {
    if (!PBase::init()) return false;
    // The check comes straight after loading, since initDisplay and initItemEvents use what they
    // look up without a null test.
    if (!loadLayout(kLayout, kLayoutZOrder) || !checkLayout()) return false;
    initDisplay();
    initItemEvents();
    for (int colour = 1; colour <= kBottleCount; ++colour) {
        eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(dropPicture(colour), kBatchCapacity);
        // A drop picture that can't be loaded fails the whole stage. Batches are therefore added
        // in colour order without gaps, which jamBatch relies on for its index.
        if (!batch) {
            eng::logPrint(eng::LogPriority::Error, kTag, "no jam drops %s", dropPicture(colour).c_str());
            return false;
        }
        batch->setPosition(0, 0);
        addChild(batch, kBatchZOrder);
        jamBatches.emplace_back(batch);
    }
    return true;
}

// Each lookup stands to the left of "&& ok", so one missing name doesn't stop the others from
// being looked up.
bool P009_003::checkLayout() const {
    bool ok = layoutSprite("plateLong") != nullptr;
    ok = layoutSprite("dish") != nullptr && ok;
    for (int design = 1; design <= kDesignCount; ++design) ok = layoutLayer(designName(design)) != nullptr && ok;
    // Only the chosen design's pieces are checked, as no others are moved or measured; of the
    // other designs just the layer is needed, to hide it.
    for (int piece = 1; piece <= kPieceCount; ++piece) ok = layoutSprite(pieceName(selectedDesign(), piece)) != nullptr && ok;
    for (int n = 1; n <= kBottleCount; ++n) {
        ok = layoutSprite(bottleName(n)) != nullptr && ok;
        ok = layoutSprite(shadowName(n)) != nullptr && ok;
    }
    return ok;
}

void P009_003::initDisplay() {
    for (int design = 1; design <= kDesignCount; ++design) layoutLayer(designName(design))->setVisible(false);
    const eng::Size window = eng::winSize();
    // The bounds start inside out, with left and bottom at the far edges and right and top at 0,
    // so that the first piece already narrows them.
    float left = window.width, bottom = window.height, right = 0, top = 0;
    for (int n = 1; n <= kPieceCount; ++n) {
        HXSprite* piece = layoutSprite(pieceName(selectedDesign(), n));
        // Saved and measured before the next loop lifts the pieces. dropWaffles moves them back to
        // this position, and the jam area must describe where they land, not where they wait.
        piece->saveCurrentPosition();
        const eng::Rect rect = piece->getContentRectInWorld();
        left = std::min(left, rect.getMinX());
        bottom = std::min(bottom, rect.getMinY());
        right = std::max(right, rect.getMaxX());
        top = std::max(top, rect.getMaxY());
    }
    for (int n = 1; n <= kPieceCount; ++n) {
        HXSprite* piece = layoutSprite(pieceName(selectedDesign(), n));
        piece->setPositionY(piece->getPositionY() + window.height);
    }
    const float width = right - left, height = top - bottom;
    // The middle 60% of the waffle each way. Pieces reaching from 100 to 600 across are 500 wide,
    // so the area starts at 100 + 100 = 200 and is 300 wide.
    jamArea = eng::Rect(left + 0.2f * width, bottom + 0.2f * height, 0.6f * width, 0.6f * height);

    HXSprite* plate = layoutSprite("plateLong");
    plate->getParent()->reorderChild(plate, kPlateZOrder);
    for (int n = 1; n <= kBottleCount; ++n) shadowMap[layoutSprite(bottleName(n))] = layoutSprite(shadowName(n));
    const eng::Size bottle = layoutSprite(bottleName(1))->getContentSize();
    // In the bottle's own coordinates, measured on bottle 1: the middle of its width, just under
    // the top. A 100 by 200 bottle gives (50, 190).
    nozzlePoint = {0.5f * bottle.width, 0.95f * bottle.height};

    HXSprite* tip = HXSprite::create(kFingerImage);
    // The stage runs without a finger picture: finger stays empty, and showTips and hideTips
    // return at once.
    if (!tip) return;
    addChild(tip, kFingerZOrder);
    HXSprite* second = layoutSprite(bottleName(2));
    const eng::Size size = second->getContentSize();
    // The finger is a child of this layer, so the point beside bottle 2 goes from the bottle's
    // space to world and then to the layer's. hideTips brings the finger back to the position
    // saved here.
    tip->setPosition(convertToNodeSpace(second->convertToWorldSpace({0.5f * size.width + 30, 0.5f * size.height - 10})));
    tip->saveCurrentPosition();
    tip->setVisible(false);
    finger = tip;
}

void P009_003::initItemEvents() {
    for (int n = 1; n <= kBottleCount; ++n) {
        setUpTool(layoutSprite(bottleName(n)), {.touchAble = HX_TOUCH_HANDLER(P009_003::onJamBottleTouchAble),
                                                .willMoveTo = HX_MOVE_CHECK(P009_003::onJamBottleTouchMoved),
                                                .touchEnded = HX_MOVE_HANDLER(P009_003::onJamBottleTouchEnded)});
    }
}

void P009_003::onEnter() {
    PBase::onEnter();
    // Paired with unscheduleUpdate in onExit, so the frame update runs only while the stage is
    // entered.
    scheduleUpdate();
}

void P009_003::onExit() {
    unscheduleUpdate();
    PBase::onExit();
}

void P009_003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Waits for the transition to end, so the waffles don't begin to fall during the fade.
    onStartGame();
}

// ---- the waffles and the plate of bottles

void P009_003::onStartGame() {
    dropWaffles();
    runAction(eng::Sequence::create({eng::DelayTime::create(kPlateDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P009_003::pushJamPlate))}));
    callAfter(kFirstTipDelay, ENG_CALLFUNC(P009_003::showTips), kTipCallTag);
}

void P009_003::dropWaffles() {
    layoutLayer(designName(selectedDesign()))->setVisible(true);
    for (int n = 1; n <= kPieceCount; ++n) {
        HXSprite* piece = layoutSprite(pieceName(selectedDesign(), n));
        // Piece n starts after n * 0.5 s, so piece 1 falls at 0.5 s and piece 3 at 1.5 s. The
        // sound callback comes last in the sequence and so plays as the piece lands.
        piece->runAction(eng::Sequence::create({eng::DelayTime::create(n * 0.5f), eng::Show::create(),
                                                eng::MoveTo::create(kPieceDropSeconds, piece->getSavedPosition()),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P009_003::onPlayDropSound))}));
    }
    Common::sound.play("P009:0009", 0, kPlateDelay, false);
}

void P009_003::playDropWaffleSound() { Common::sound.play("P009:0007"); }

void P009_003::onPlayDropSound() { playDropWaffleSound(); }

void P009_003::pushJamPlate() {
    HXSprite* plate = layoutSprite("plateLong");
    // The scaled height, so the rise fits the plate as drawn: 200 high at scale 0.5 is 100, and
    // the plate goes up 85.
    const float height = plate->getContentSize().height * plate->getScaleY();
    plate->runAction(eng::MoveBy::create(0.5f, {0, kPlateRise * height}));
    Common::sound.play("Common:0004");
}

// ---- tips and the cover

void P009_003::showTips() {
    HXSprite* tip = finger.get();
    if (!tip) return;
    // Points at the bottle of the current colour once there is jam on the waffle, otherwise at
    // bottle 2.
    HXSprite* bottle = layoutSprite(bottleName(jamLength > 0 && jamColour >= 1 ? jamColour : 2));
    const eng::Size size = bottle->getContentSize();
    const eng::Point from =
        tip->getParent()->convertToNodeSpace(bottle->convertToWorldSpace({0.5f * size.width + 40, 0.5f * size.height - 10}));
    // Both ends are in the space of the finger's parent and carry the same shift of 40 and -10, so
    // the finger keeps its offset from the bottle to the dish.
    const eng::Point to =
        tip->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("dish"))) + eng::Point(40, -10);
    showFingerTips(tip, from, to, 0, kTipSpeed);
    Common::sound.play("Common:0026");
}

void P009_003::hideTips() {
    HXSprite* tip = finger.get();
    if (!tip) return;
    hideFingerTips(tip);
    // The tip's movement leaves the finger somewhere on its path, so it is put back at its
    // starting place at once.
    tip->restoreSavedPosition(0);
}

// The item passed in isn't used, here or in enableTouchInGame: the cover belongs to the stage, not
// to one bottle.
void P009_003::disableTouchInGame(eng::Node*) { cover.show(this); }

void P009_003::enableTouchInGame(eng::Node*) { cover.hide(); }
