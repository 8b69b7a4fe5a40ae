// The dessert-and-jam stage: set-up, the guest and the dessert step (see
// P001_002.h; the jam step and the completion are in P001_002Jam.cpp).
// Stands on the scene base, the save data's guest row and the room's guest
// model.
#include "activities/activities1/p001/P001_002.h"

#include <array>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// The drags, jar taps and sprite lookups of both steps use the nodes of this one layout.
constexpr const char* kLayout = "game/json/p001.json";
constexpr int kHeldZOrder = 1000;
// Draw order inside the dish's own node, not on the layer: the dessert becomes a child of the dish
// before this applies.
constexpr int kOnDishZOrder = 10;
constexpr float kSettleSeconds = 0.25f;
constexpr float kOnDishScale = 0.7f;
constexpr float kRefuseSeconds = 0.3f;
constexpr float kWishDelay = 0.5f;
constexpr float kJamStepDelay = 0.8f;
constexpr float kThanksDelay = 1.5f;
// A cat or dog sits higher at the table than a boy or a girl.
constexpr eng::Point kPetOffset(0, 190);
constexpr eng::Point kPersonOffset(0, -30);

// The y of a dessert settled on the dish, by dessert number; the same for both places.
constexpr std::array<float, P001_002::kDessertCount> kSlotY = {55, 55, 64, 70, 55, 55, 50, 59};
// Indexed by place minus one, as kSlotY is by dessert minus one.
constexpr std::array<float, 2> kSlotX = {64.5f, 163.5f};

}  // namespace

eng::Scene* P001_002::scene() { return sceneWithLayer<P001_002>(); }

std::string P001_002::dessertName(int number) { return HXUtils::stringAddInt("dessert", number, 3); }

std::string P001_002::jarName(int number) { return HXUtils::stringAddInt("jam", number, 3); }

// The column comes from the place and the height from the dessert: place 2 with dessert 4 gives
// (163.5, 70). A number outside either range falls back to place 1 with dessert 1, (64.5, 55), so
// the arrays are never read out of bounds.
eng::Point P001_002::dishSlotPoint(int place, int dessert) {
    if (place < 1 || place > 2 || dessert < 1 || dessert > kDessertCount) return {kSlotX[0], kSlotY[0]};
    return {kSlotX[static_cast<size_t>(place - 1)], kSlotY[static_cast<size_t>(dessert - 1)]};
}

// A missing layout or an unknown node gives "", which cannot equal the wish drawn in init, so such
// a node is treated as not wished for.
std::string P001_002::nameOf(const eng::Node* node) const {
    const char* name = jsonLayer ? jsonLayer->getSubKeyByNode(node) : nullptr;
    return name ? name : "";
}

bool P001_002::init() {
    placedCount = 0;
    jarBusy = false;
    jamsDone = 0;
    if (!PBase::init()) return false;
    HXUtils::randomize();
    // The first wish is settled before the stage is shown; the bubble only displays it later. The
    // + 1 is there because dessert numbers start at 1.
    wishedDessert = dessertName(HXUtils::randomInt(kDessertCount) + 1);
    // The set-up calls below look their sprites up by layout name, so the layout has to be loaded
    // first.
    initSceneWithJson(kLayout);
    initFoodEvent();
    initJamEvent();
    initModel();
    return true;
}

void P001_002::initFoodEvent() {
    for (int number = 1; number <= kDessertCount; ++number) {
        HXSprite* dessert = layoutSprite(dessertName(number));
        if (!setUpTool(dessert, {.touchAble = HX_TOUCH_HANDLER(P001_002::onFoodTouchAble),
                                 .willMoveTo = HX_MOVE_CHECK(P001_002::onFoodWillMoveTo),
                                 .touchEnded = HX_MOVE_HANDLER(P001_002::onFoodTouchEnded)}))
            continue;
        // The tag keeps the dessert's number for onFoodTouchEnded, which needs it to pick the
        // height on the dish.
        dessert->setUserTag(static_cast<float>(number));
    }
}

void P001_002::initJamEvent() {
    for (int number = 1; number <= kJarCount; ++number) {
        HXSprite* jar = layoutSprite(jarName(number));
        // Jars are tapped, not dragged, so they get a click handler and no move handlers.
        if (!setUpTool(jar, {.click = HX_TOUCH_HANDLER(P001_002::onClickJamSprite), .movable = false})) continue;
        // jarNumber reads this tag back until onClickJamEnded overwrites it with kUsedJarTag.
        jar->setUserTag(static_cast<float>(number));
    }
    jamDish = layoutSprite("dish002");
    // onClickJamSprite measures each slide from this saved position, so the offset of one pour
    // does not add to that of the next.
    if (jamDish) jamDish->saveCurrentPosition();
}

void P001_002::initModel() {
    if (!jsonLayer) return;
    // On failure guest stays null and the stage goes on without it; the methods that make the
    // guest react test for null first.
    guest = GuestModel::create(clickedGuestModelNo(), GuestStateSit);
    if (!guest) {
        eng::logPrint(eng::LogPriority::Error, "P001_002", "no guest at the table");
        return;
    }
    guest->setAddSkeletonAnimal(false);
    jsonLayer->replaceSubNode("role_0", guest, true);
    const int type = guest->getModelType();
    // The offset is added to the position the guest has once it stands in for role_0, so this
    // follows the replacement.
    guest->setPosition(guest->getPosition() + (type == kModelCat || type == kModelDog ? kPetOffset : kPersonOffset));
    guest->playNormalAni();
}

void P001_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("Common:0011");
    if (jsonLayer) jsonLayer->playAnimation("movein1", true);
    // The wish is read when the bubble opens, not when this delay starts.
    runAction(eng::Sequence::create({eng::DelayTime::create(kWishDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P001_002::onPlayShowBubbleAni))}));
}

void P001_002::onPlayShowBubbleAni() {
    Common::sound.play("Common:0010");
    HXSprite* food = layoutSprite("food");
    // The bubble borrows the texture of the wished dessert itself, so the picture follows
    // wishedDessert without a table of its own.
    if (HXSprite* wished = layoutSprite(wishedDessert); food && wished) food->loadSpriteTexture(wished->getSpriteFileName(), false);
    for (const char* name : {"bubble", "food"}) {
        if (HXSprite* sprite = layoutSprite(name)) sprite->runActionFadeIn(0.5f, 0, true, 0, true);
    }
    if (guest) guest->playReaction("aniSmile");
}

void P001_002::onHideBubble() {
    for (const char* name : {"bubble", "food"}) {
        if (HXSprite* sprite = layoutSprite(name)) sprite->runActionFadeOut(0.3f, 0, true, 0, true);
    }
}

// Picking a dessert up only triggers the guest's reaction; whether it is served is decided on
// release in onFoodTouchEnded. While a reaction is playing, another touch still makes its sound
// and lifts the dessert but draws no new response.
void P001_002::onFoodTouchAble(eng::Node* node, eng::Touch*) {
    Common::sound.play("Common:0002");
    // A reaction plays out before the guest reacts again.
    if (guest && guest->playingReaction().empty()) {
        if (nameOf(node) == wishedDessert) {
            guest->playSmileSounds();
            guest->playReaction(HXUtils::randomInt(10) <= 4 ? "aniSmile" : "aniNod");
            // The thanks belong to picking up the right dessert and are spoken 1.5 s later,
            // wherever the dessert is by then.
            runAction(eng::Sequence::create({eng::DelayTime::create(kThanksDelay),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P001_002::onPlayThanksSounds))}));
        } else {
            guest->playShakeHeadSounds();
            guest->playReaction(HXUtils::randomInt(10) <= 4 ? "aniShake" : "aniSad");
        }
    }
    // The held dessert is drawn over its siblings. A refused one gets its saved order back in
    // onFoodTouchEnded, and an accepted one gets a new order inside the dish.
    node->getParent()->reorderChild(node, kHeldZOrder);
}

void P001_002::onPlayThanksSounds() {
    if (guest) guest->playThanksSounds();
}

// No move is held back, so a dessert can be dragged anywhere and is judged only when let go.
bool P001_002::onFoodWillMoveTo(eng::Node*, HXMoveEvent*) { return true; }

void P001_002::onFoodTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* dessert = dynamic_cast<HXSprite*>(node);
    HXSprite* dish = layoutSprite("sweetsdish");
    if (!dessert || !dish) return;
    // Overlapping rectangles are enough; the dessert need not lie fully on the dish. The count is
    // tested as well because wishedDessert keeps its last value after the second serving.
    const bool accepted = placedCount < kDessertsWished && nameOf(dessert) == wishedDessert &&
                          dessert->getContentRectInWorld().intersectsRect(dish->getContentRectInWorld());
    if (!accepted) {
        Common::sound.play("Common:0003");
        dessert->restoreSavedPosition(kRefuseSeconds);
        dessert->getParent()->reorderChild(dessert, dessert->getSavedZOrder());
        return;
    }
    ++placedCount;
    HXSprite* first = layoutSprite("dessertex_001");
    HXSprite* second = layoutSprite("dessertex_002");
    HXSprite* place = first;
    int placeNumber = 1;
    // The first place is taken only if the dessert's position lies inside it and it is free.
    // Otherwise the second is used if free, and failing that the first again. A dessert dropped to
    // the right takes place 2, and the next one then gets place 1 wherever it lands, so the two
    // never share a place.
    const bool inFirst = first && eng::Rect(eng::Point(), first->getContentSize())
                                      .containsPoint(first->convertToNodeSpace(eng::worldPositionOf(dessert)));
    if (!(inFirst && first->getUserTag() != kTakenPlaceTag) && second && second->getUserTag() != kTakenPlaceTag) {
        place = second;
        placeNumber = 2;
    }
    if (place) place->setUserTag(kTakenPlaceTag);

    // dishSlotPoint gives coordinates in the dish's space, so the dessert must be the dish's child
    // before the move below starts.
    eng::moveIntoParentKeepingPlace(dessert, dish, kOnDishZOrder);
    Common::sound.play("P001:0002");
    // A served dessert can no longer be dragged off the dish.
    dessert->moveAble = false;
    dessert->runAction(eng::Spawn::create(
        {eng::MoveTo::create(kSettleSeconds, dishSlotPoint(placeNumber, static_cast<int>(dessert->getUserTag()))),
         eng::ScaleTo::create(kSettleSeconds, dessert->getSavedScale() * kOnDishScale)}));
    onHideBubble();
    if (placedCount < kDessertsWished) {
        // The wish changes at once, but its picture is loaded only after kWishDelay. The old
        // bubble needs 0.3 s to fade and the delay is 0.5 s, so the new dessert does not show in
        // the fading bubble.
        drawNextWish();
        runAction(eng::Sequence::create({eng::DelayTime::create(kWishDelay),
                                         eng::CallFunc::create(this, ENG_CALLFUNC(P001_002::onPlayShowBubbleAni))}));
        return;
    }
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("moveout1", true);
    // The second dessert draws no further wish; the jam step begins 0.8 s later, after moveout1
    // has been started.
    runAction(eng::Sequence::create({eng::DelayTime::create(kJamStepDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P001_002::onPlayShowJam))}));
}

void P001_002::drawNextWish() {
    // Draws are repeated until the name differs from the one just served, which ends only because
    // there is more than one dessert.
    const std::string served = wishedDessert;
    while (wishedDessert == served) wishedDessert = dessertName(HXUtils::randomInt(kDessertCount) + 1);
}
