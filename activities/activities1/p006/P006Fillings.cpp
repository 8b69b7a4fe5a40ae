// The toast-sandwich scene, step 101: the layout swapped in, the plates
// rising and sinking, one copy of an item dragged onto the sandwich at a
// time, the fillings' order and the flying slices (see P006.h).
#include <string>

#include "activities/activities1/p006/P006.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "shell/common/Common.h"
#include "shell/partner/TZPartner.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Runs the filling step as a small state machine on fillingState. Vegetable and meat trays take
// turns, twice each: a tray rises, its items get touch handlers, and a touched item yields a copy
// that follows the finger. A release hands the copy to dealStuffOnBread, which either sends it
// home or shows the matching filling and calls advanceFillings. That call sets the next state
// first and then swaps the trays, since the rising tray reads the state. Fillings and bread slices
// draw their z-order from one shared counter, so whatever lands later lies on top.
constexpr const char* kStepTwoLayout = "game/json/p006_002.json";
constexpr const char* kVegetables = "vgtb";
constexpr const char* kMeats = "meat";
constexpr float kHintInterval = 3;
constexpr int kCopyZOrder = 1000;
constexpr float kPlateDelay = 1;
constexpr float kPlateSeconds = 0.5f;
constexpr float kCopyHomeSeconds = 0.3f;
constexpr float kSliceFlightSeconds = 0.5f;
const eng::Color3B kForbiddenGrey{166, 166, 166};

std::string itemName(const char* stem, int index) { return HXUtils::stringAddInt(stem, index, 1); }

// Items whose copies show their "_q" picture while carried.
bool carriedPictureDiffers(int tag) { return tag == 104 || tag == 105; }

// A crisp vegetable lands with a sound of its own.
const char* vegetableSound(int tag) { return tag == 107 || tag == 109 ? "P006:0006" : "P006:0005"; }

// The walk starts at the node itself, so a node counts as below itself. A null node or a null
// ancestor gives false.
bool isBelow(const eng::Node* node, const eng::Node* ancestor) {
    for (const eng::Node* up = node; up; up = up->getParent()) {
        if (up == ancestor) return true;
    }
    return false;
}

}  // namespace

void P006::toStepTwo() {
    step = kFillingStep;
    fillingZOrder = kFirstFillingZOrder;
    // The hints of step 100 point at its layout, which goes now.
    for (int slot = 0; slot < kTipSlotCount; ++slot) cancelHint(slot);
    if (HXLayerJson* earlier = jsonLayer.get()) earlier->removeFromParentAndCleanup(true);
    initSceneLayerJson(kStepTwoLayout);
    // Checked before anything is set up, so a layout that fails skips to the next stage with no
    // tray moved and no handler attached.
    if (!stepTwoLayoutReady()) {
        showNextStage(nullptr, 0);
        return;
    }
    beginStepInScene();
    hideBackBtn();
    initButton();
    // Must be set before the tray rises: movePlateVgtbUp compares it with kFirstVegetable to
    // choose between a random variant and a swap.
    fillingState = kFirstVegetable;
    movePlateVgtbUp();
}

// Items and fillings are paired by tag: an item is accepted when "toast" has a direct child with
// the item's tag. A null item or a missing sandwich gives false.
bool P006::hasFilling(const eng::Node* item) const {
    const eng::Node* sandwich = jsonLayer ? jsonLayer->getSubNodeByKey("toast") : nullptr;
    return item && sandwich && sandwich->getChildByTag(item->getTag()) != nullptr;
}

bool P006::stepTwoLayoutReady() {
    bool ready = layoutHas({"plateVgtb", "plateMeat"});
    // The lookup stands to the left of "&& ready", so one missing sprite does not stop the
    // remaining names from being looked up.
    for (const char* name : {"toast", "toast2", "toast4", "knife", "stick0", "stick1"})
        ready = layoutSprite(name) != nullptr && ready;
    ready = layoutLayer("tools") != nullptr && layoutLayer("hintLine") != nullptr && ready;
    // A missing knife has already failed the loop above; this catches a knife that is there but
    // has no child.
    if (const HXSprite* knife = jsonLayer ? jsonLayer->getSubSpriteByKey("knife") : nullptr; knife && knife->getChildren().empty()) {
        eng::logPrint(eng::LogPriority::Error, kLogTag, "%s: the knife has no blade point", kStepTwoLayout);
        ready = false;
    }
    // The checks below use jsonLayer without testing it, so they must not run after a failure
    // here.
    if (!ready) return false;
    // An item the sandwich has no filling for is greyed out; each plate
    // variant must still offer one it takes.
    const struct {
        const char* plate;
        const char* stem;
        int count;
    } plates[] = {{"plateVgtb", kVegetables, kVegetableCount}, {"plateMeat", kMeats, kMeatCount}};
    for (const auto& plate : plates) {
        const eng::Node* variants[] = {layoutNode(plate.plate, 0, 1), layoutNode(plate.plate, 1, 1)};
        bool usable[] = {false, false};
        for (int i = 0; i < plate.count; ++i) {
            const HXSprite* item = jsonLayer->getSubSpriteByKey(itemName(plate.stem, i));
            // Items are numbered without gaps: the first missing name ends the list, and any item
            // after a gap would be ignored.
            if (!item) break;
            if (!hasFilling(item)) {
                eng::logPrint(eng::LogPriority::Error, kLogTag, "%s: \"toast\" has no filling tagged %d for \"%s\"",
                              kStepTwoLayout, item->getTag(), itemName(plate.stem, i).c_str());
                forbidStuffOnPlateByTag(plate.stem, plate.count, item->getTag());
                continue;
            }
            // An accepted item counts for the variant it sits under. If every accepted item is
            // under variant 1, usable ends as {false, true} and the layout is refused.
            for (int v = 0; v < 2; ++v) usable[v] = usable[v] || (variants[v] && isBelow(item, variants[v]));
        }
        for (int v = 0; v < 2; ++v) {
            if (usable[v]) continue;
            // A missing variant also fails the layout, but without this message, which is about a
            // variant that exists.
            if (variants[v]) {
                eng::logPrint(eng::LogPriority::Error, kLogTag, "%s: \"%s\" offers nothing the sandwich takes", kStepTwoLayout,
                              itemName(plate.plate, v).c_str());
            }
            ready = false;
        }
    }
    return ready;
}

// ---- the plates

void P006::movePlateUp(const char* plate, bool firstTime, eng::SelCallFunc ready) {
    Common::sound.play("Common:0004");
    eng::Node* tray = layoutNode(plate);
    if (!tray) return;
    // The first rise reveals one variant picked at random. Later rises flip every child of the
    // tray, which is a swap as long as exactly one variant was visible before.
    if (firstTime) {
        if (eng::Node* variant = layoutNode(plate, HXUtils::randomInt(2), 1)) variant->setVisible(true);
    } else {
        // The variant shown before goes, the other one comes.
        for (eng::Node* variant : tray->getChildren()) variant->setVisible(!variant->isVisible());
    }
    // The handlers are attached by the last action, so the items react 1.5 s after this call: 1 s
    // of waiting and 0.5 s of rising.
    tray->runAction(eng::Sequence::create({eng::DelayTime::create(kPlateDelay),
                                           eng::MoveBy::create(kPlateSeconds, {0, tray->getContentSize().height}),
                                           eng::CallFunc::create(this, ready)}));
}

// The move is relative and undoes one movePlateUp: a tray 300 high goes up 300 and down 300. The
// calls must stay paired or the tray drifts from its place.
void P006::movePlateDown(const char* plate) {
    Common::sound.play("Common:0005");
    if (eng::Node* tray = layoutNode(plate))
        tray->runAction(eng::MoveBy::create(kPlateSeconds, {0, -tray->getContentSize().height}));
}

void P006::movePlateVgtbUp() {
    movePlateUp("plateVgtb", fillingState == kFirstVegetable, ENG_CALLFUNC(P006::readyVgtbStuff));
}

void P006::movePlateMeatUp() { movePlateUp("plateMeat", fillingState == kFirstMeat, ENG_CALLFUNC(P006::readyMeatStuff)); }

// The handlers go before the tray sinks, so no item can be picked up on its way out.
void P006::movePlateVatbDown() {
    unReadyVgtbStuff();
    movePlateDown("plateVgtb");
}

void P006::movePlateMeatDown() {
    unReadyMeatStuff();
    movePlateDown("plateMeat");
}

void P006::readyVgtbStuff() { readyStuff(kVegetables, kVegetableCount); }

void P006::readyMeatStuff() { readyStuff(kMeats, kMeatCount); }

void P006::unReadyVgtbStuff() { unReadyStuff(kVegetables, kVegetableCount); }

void P006::unReadyMeatStuff() { unReadyStuff(kMeats, kMeatCount); }

// Attaches the drag handlers to each item the sandwich has a filling for. Greyed items are passed
// over and stay inert. Items of the hidden variant get handlers as well; visibility matters just
// for the hint.
void P006::readyStuff(const char* stem, int count) {
    HXSprite* first = nullptr;
    for (int i = 0; i < count; ++i) {
        HXSprite* item = jsonLayer ? jsonLayer->getSubSpriteByKey(itemName(stem, i)) : nullptr;
        if (!item) break;
        if (!hasFilling(item)) continue;
        setUpTool(item, {.touchAble = HX_TOUCH_HANDLER(P006::onTouchstuff),
                         .willMoveTo = HX_MOVE_CHECK(P006::onWillMovestuff),
                         .touchEnded = HX_MOVE_HANDLER(P006::onTouchEndedstuff)});
        // The hint goes to an item the player can see: one of the variant shown.
        if (!first && HXUtils::isVisibleInParent(item)) first = item;
    }
    pulseHint(kMainTipSlot, first, kHintDelay, kHintInterval);
}

// Covers every item of the tray, including those readyStuff passed over, so it may run on items
// that have no handlers. advanceFillings and onFillingsDone rely on that when they withdraw the
// last meat tray twice.
void P006::unReadyStuff(const char* stem, int count) {
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    for (int i = 0; i < count; ++i) {
        HXSprite* item = jsonLayer ? jsonLayer->getSubSpriteByKey(itemName(stem, i)) : nullptr;
        if (!item) break;
        retireTool(item);
        dispatcher->removeDelegate(item);
    }
}

void P006::forbidStuffOnPlateByTag(const char* stem, int count, int tag) {
    for (int i = 0; i < count; ++i) {
        HXSprite* item = jsonLayer ? jsonLayer->getSubSpriteByKey(itemName(stem, i)) : nullptr;
        if (!item) break;
        if (item->getTag() != tag) continue;
        retireTool(item);
        // The grey tells the player that the item cannot be used; readyStuff skips it by the same
        // hasFilling test.
        item->setColor2(kForbiddenGrey);
        return;
    }
}

// ---- dragging a copy of an item

void P006::onTouchstuff(eng::Node* node, eng::Touch*) {
    // One copy at a time: another finger neither replaces it nor adds one.
    if (draggedCopy) return;
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    Common::sound.play("Common:0002");
    cancelHint(kMainTipSlot);
    HXSprite* copy = TZPartner::cloneMoveableHXSprite(item, false);
    if (!copy) return;
    if (carriedPictureDiffers(item->getTag())) copy->loadSpriteTextureAddSuffix("_", "q", false);
    addChild(copy, kCopyZOrder);
    // Set last, so if no copy could be made the field stays empty and the next touch can try
    // again.
    draggedCopy = copy;
}

bool P006::onWillMovestuff(eng::Node* node, HXMoveEvent* event) {
    // The item stays on its plate; its own finger moves its copy.
    HXSprite* copy = draggedCopy.get();
    // The copy's user object is the item it came from. The comparison keeps a finger on another
    // item from steering this copy.
    if (copy && copy->getUserObject() == node && event && event->touch) copy->touchMoved(event->touch, nullptr);
    return false;
}

void P006::onTouchEndedstuff(eng::Node* node, HXMoveEvent*) {
    HXSprite* copy = draggedCopy.get();
    if (!copy || copy->getUserObject() != node) return;
    // Cleared before the drop is handled, so a new copy can be taken while this one is still
    // flying home.
    draggedCopy = nullptr;
    dealStuffOnBread(copy);
}

void P006::dealStuffOnBread(HXSprite* copy) {
    HXSprite* sandwich = layoutSprite("toast");
    if (sandwich && TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(copy, sandwich) < kDropDistance) {
        // The tag is read before the removal, which may destroy the copy.
        const int tag = copy->getTag();
        copy->removeFromParentAndCleanup(true);
        showStuffOnBreadByTag(tag);
        advanceFillings(tag);
        return;
    }
    // The copy can no longer be dragged during its 0.3 s flight home, after which it removes
    // itself.
    copy->moveAble = false;
    copy->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kCopyHomeSeconds, copy->getSavedPosition()), eng::RemoveSelf::create()}));
    Common::sound.play("Common:0003");
}

void P006::showStuffOnBreadByTag(int tag) {
    HXSprite* sandwich = layoutSprite("toast");
    eng::Node* filling = sandwich ? sandwich->getChildByTag(tag) : nullptr;
    if (!filling) return;
    filling->setVisible(true);
    // Taking a fresh z-order each time stacks the fillings in the order they were dropped. A
    // filling that is already visible is just lifted to the top.
    sandwich->reorderChild(filling, fillingZOrder++);
}

void P006::advanceFillings(int tag) {
    switch (fillingState) {
        case kFirstVegetable:
        case kSecondVegetable:
            Common::sound.play(vegetableSound(tag));
            // The state changes before the trays move. From kFirstVegetable it becomes kFirstMeat,
            // so the meat tray shows a random variant; from kSecondVegetable it becomes
            // kSecondMeat, and the tray shows its other one.
            fillingState = fillingState == kFirstVegetable ? kFirstMeat : kSecondMeat;
            movePlateVatbDown();
            movePlateMeatUp();
            break;
        case kFirstMeat:
            Common::sound.play("P006:0005");
            fillingState = kSecondVegetable;
            // Placed after the meat filling, so the slice gets the higher z-order and covers it.
            putToast("toast2");
            movePlateMeatDown();
            movePlateVgtbUp();
            break;
        case kSecondMeat:
            Common::sound.play("P006:0005");
            fillingState = kFillingsDone;
            putToast("toast4");
            // The items stop reacting at once, while the tray itself stays up for another second
            // until onFillingsDone lowers it.
            unReadyMeatStuff();
            callAfter(1, ENG_CALLFUNC(P006::onFillingsDone), kFillingsDoneCall);
            break;
        default: break;
    }
}

void P006::onFillingsDone() {
    movePlateMeatDown();
    toStepThree();
}

void P006::putToast(const char* name) {
    HXSprite* slice = layoutSprite(name);
    if (!slice || !slice->getParent()) return;
    slice->setVisible(true);
    // Uses the fillings' counter, so the next filling goes above this slice.
    slice->getParent()->reorderChild(slice, fillingZOrder++);
    Common::sound.play("P006:0007");
    const eng::Size size = slice->getContentSize();
    // Swung in from above, landing square on the sandwich.
    const eng::BezierConfig flight{{size.width / 2, size.height / 2}, {0, 0}, {0, 1000}};
    // Both actions last 0.5 s, so the full turn ends as the slice lands and leaves it at its
    // original angle.
    slice->runAction(eng::Spawn::create({eng::BezierTo::create(kSliceFlightSeconds, flight),
                                         eng::RotateBy::create(kSliceFlightSeconds, 360)}));
}
