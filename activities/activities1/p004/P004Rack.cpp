// Step 100 of the clearing scene (see P004.h): the drawn tableware set goes
// into the slots of its drying rack. Owns the slots' user tags (awaited
// while an item flies in, filled once it is in) and the rack's pages'
// visibility; hands over to step 101 when every slot is filled.
#include <climits>

#include "activities/activities1/p004/P004.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr float kRackInDelay = 0.5f;
constexpr float kArrowTipDelay = 0.1f;
constexpr float kRightItemTipDelay = 0.1f;
constexpr float kFlightSeconds = 0.3f;
// How far left of the straight way a placed item swings.
constexpr float kFlightSwing = 200;
constexpr int kHeldZOrder = 999999;

// The pick-up or put-down sound of an item by its kind.
const char* handlingSound(int tag, bool pickUp) {
    // Ironware is tested first, then glassware; a tag that is neither falls through to the general
    // pair of sounds.
    if (P004::isThisIronware(tag)) return pickUp ? "Common:0036" : "Common:0037";
    if (P004::isThisGlassware(tag)) return pickUp ? "Common:0042" : "Common:0043";
    return pickUp ? "Common:0002" : "Common:0003";
}

}  // namespace

void P004::toStepOne() {
    step = kStepRack;
    readyStepOneStuff();
    scheduleIdleTip();
}

void P004::readyStepOneStuff() {
    readyAnrrow();
    // One drawn number names both the item layer and the rack, so the items on the table and the
    // slots in the rack belong to the same set. Drawing twice could leave items without a matching
    // slot.
    const int set = HXUtils::randomInt(kSetCount);
    tablewareSet = layoutLayer(HXUtils::stringAddInt("tableware", set, 1));
    tablewareSet->setVisible(true);
    for (eng::Node* item : tablewareSet->getChildren()) {
        setUpTool(item, {.touchAble = HX_TOUCH_HANDLER(P004::onTouchtableware),
                         .willMoveTo = HX_MOVE_CHECK(P004::onWillMovetableware),
                         .moving = HX_MOVE_HANDLER(P004::onMovingtableware),
                         .touchEnded = HX_MOVE_HANDLER(P004::onTouchEndedtableware)});
    }
    tablewareRack = layoutSprite(HXUtils::stringAddInt("plate_tableware", set, 1));
    HXSprite* rack = tablewareRack.get();
    rack->setVisible(true);
    // The rack keeps its x and rises or sinks to a y of half its height, so one 300 high stops at
    // 150. The arrows appear only after it has arrived.
    rack->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kRackInDelay),
         eng::MoveTo::create(kSlideSeconds, {rack->getPositionX(), rack->getContentSize().height / 2}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P004::showAnrrow))}));
    // The first piece always lies there; each further one with even odds.
    const auto& pieces = layoutLayer("rubbish")->getChildren();
    // Pieces hidden here count as thrown away already: step 101 looks at visibility to decide
    // whether rubbish is left. Keeping the first piece visible guarantees that there is something
    // to throw. With no pieces or just one the loop does nothing.
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (HXUtils::randomInt(2) == 0) pieces[i]->setVisible(false);
    }
}

// ---- the arrows

void P004::readyAnrrow() {
    for (const char* name : {"anrrow0", "anrrow1"}) {
        HXSprite* arrow = layoutSprite(name);
        arrow->clickAble = true;
        arrow->setOnClick(this, HX_TOUCH_HANDLER(P004::onClickanrrow));
    }
}

void P004::showAnrrow() {
    layoutSprite("anrrow0")->setVisible(true);
    layoutSprite("anrrow1")->setVisible(true);
    putTip(kArrowTip, layoutSprite("anrrow1"), kArrowTipDelay, 0);
}

void P004::hideAnrrow() {
    layoutSprite("anrrow0")->setVisible(false);
    layoutSprite("anrrow1")->setVisible(false);
}

void P004::onClickanrrow(eng::Node*, eng::Touch*) {
    Common::sound.play("Common:0039");
    flipRackPages();
}

// Each page's visibility is inverted, so both arrows can share this call. With two pages it swaps
// them, provided exactly one was visible before.
void P004::flipRackPages() {
    if (!tablewareRack) return;
    for (eng::Node* page : tablewareRack->getChildren()) page->setVisible(!page->isVisible());
}

// ---- the items

void P004::onTouchtableware(eng::Node* item, eng::Touch*) {
    Common::sound.play(handlingSound(item->getTag(), true));
    stopTip(kGeneralTip);
    stopTip(kRightItemTip);
    // Pending idle help is cancelled while an item is held; onTouchEndedtableware schedules it
    // afresh on release.
    unschedule(ENG_SCHEDULE(P004::tipLastOne));
    item->getParent()->reorderChild(item, kHeldZOrder);
}

bool P004::onWillMovetableware(eng::Node*, HXMoveEvent*) { return true; }

void P004::onMovingtableware(eng::Node*, HXMoveEvent*) {}

void P004::onTouchEndedtableware(eng::Node* node, HXMoveEvent*) {
    scheduleIdleTip();
    auto* item = dynamic_cast<HXSprite*>(node);
    // A true result means the item is already flying to its slot, so sending it home as well would
    // start a second, conflicting move.
    if (!item || checkTableWare(item)) return;
    restoreSpriteState(item, kSlideSeconds, nullptr);
    Common::sound.play(handlingSound(item->getTag(), false));
}

bool P004::isSlotFree(eng::Node* slot) {
    const float tag = HXBase::convertToHXBase(slot)->getUserTag();
    return tag != kSlotFilledTag && tag != kSlotAwaitedTag;
}

// Tries the slots on the visible pages and returns true only once a flight has begun. A free slot
// of another tag within reach triggers the hint for its own item, but the search goes on: an item
// tagged 5 dropped near slots tagged 3 and 5 still finds the second.
bool P004::checkTableWare(HXSprite* item) {
    if (!tablewareRack) return false;
    const eng::Point at = eng::worldPositionOf(item);
    for (eng::Node* page : tablewareRack->getChildren()) {
        if (!page->isVisible()) continue;
        for (eng::Node* slot : page->getChildren()) {
            // Distance is measured between world positions, as item and slot have different
            // parents. A distance of exactly kSlotReach is already too far.
            if (!(at.distance(eng::worldPositionOf(slot)) < kSlotReach) || !isSlotFree(slot)) continue;
            if (item->getTag() != slot->getTag()) {
                tipsRightTableWare(slot->getTag());
                continue;
            }
            retireTool(item);
            // Taken from now on, so that no second item of its kind flies in.
            HXBase::convertToHXBase(slot)->setUserTag(kSlotAwaitedTag);
            const eng::Point start = item->getPosition();
            const eng::Point end = item->getParent()->convertToNodeSpace(eng::worldPositionOf(slot));
            // The end point was converted into the item's parent space, where the move takes
            // place. The first control point is the start itself, the second lies halfway but 200
            // to the left: from (400, 100) to (600, 300) it is (300, 200).
            const eng::BezierConfig way{
                end, start, {start.x + (end.x - start.x) * 0.5f - kFlightSwing, start.y + (end.y - start.y) * 0.5f}};
            // The slot travels with the item, so that tableWareBezierDone knows which one to fill.
            item->setUserObject(slot);
            item->runAction(
                eng::Sequence::create({eng::Spawn::create({eng::BezierTo::create(kFlightSeconds, way),
                                                           eng::RotateTo::create(kFlightSeconds, slot->getRotation())}),
                                       eng::CallFuncN::create(this, ENG_CALLFUNC_N(P004::tableWareBezierDone))}));
            return true;
        }
    }
    return false;
}

// The item does not stay in the rack: it is hidden, and the slot's own picture, turned to full
// colour and opacity, takes its place. The slot must be tagged filled before the checks below, or
// the last item would not complete the rack.
void P004::tableWareBezierDone(eng::Node* item) {
    Common::sound.play("P004:0001");
    item->setVisible(false);
    auto* slot = dynamic_cast<HXSprite*>(item->getUserObject());
    item->setUserObject(nullptr);
    if (!slot) return;
    slot->setColor(eng::Color3B::white());
    slot->setOpacity(255);
    slot->setUserTag(kSlotFilledTag);
    slot->runAction(eng::CallFuncN::create(this, ENG_CALLFUNC_N(P004::checkRight)));
    if (!checkTableWareDone()) {
        maybeTipsPageNext();
        return;
    }
    HXSprite* rack = tablewareRack.get();
    rack->runAction(eng::Sequence::create({eng::DelayTime::create(kRackLeaveDelay),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P004::hideAnrrow)),
                                           eng::MoveTo::create(kSlideSeconds, rack->getSavedPosition()),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P004::toStepTwo))}));
}

// Hidden pages are examined too. An awaited slot is not yet filled, so the rack cannot leave while
// another item is still in the air.
bool P004::checkTableWareDone() const {
    if (!tablewareRack) return true;
    for (eng::Node* page : tablewareRack->getChildren()) {
        for (eng::Node* slot : page->getChildren()) {
            if (HXBase::convertToHXBase(slot)->getUserTag() != kSlotFilledTag) return false;
        }
    }
    return true;
}

// Turns the page once the visible one is full. It is called only after checkTableWareDone said no,
// which means the rack exists and a slot elsewhere is still open.
void P004::maybeTipsPageNext() {
    for (eng::Node* page : tablewareRack->getChildren()) {
        if (!page->isVisible()) continue;
        for (eng::Node* slot : page->getChildren()) {
            if (HXBase::convertToHXBase(slot)->getUserTag() != kSlotFilledTag) return;
        }
    }
    flipRackPages();
}

// The previous hint ends first, so the latest wrong slot decides which item is pointed out. The
// first suitable item is taken; if there is none, no hint appears.
void P004::tipsRightTableWare(int tag) {
    stopTip(kRightItemTip);
    // An item of the tag still to be put away: one placed already is hidden.
    for (eng::Node* item : tablewareSet->getChildren()) {
        if (item->getTag() != tag || !item->isVisible() || !HXBase::convertToHXBase(item)->moveAble) continue;
        putTip(kRightItemTip, item, kRightItemTipDelay, 0);
        return;
    }
}
