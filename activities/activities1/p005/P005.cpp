// The cake-stand scene's frame (see P005.h): its layout and the check of
// its stands' slots, the two paged lists, the start, the idle tips and the
// paging arrows. Owns the lists and the tip state; the scene manager builds
// it for a cake rack that drew "P005".
#include "activities/activities1/p005/P005.h"

#include "activities/activities1/p005/CakeScrollPage.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXHScrollLayer.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P005";
constexpr const char* kSlotImage = "game/03_minigame/P005/tip.png";
// Both lists divide into exactly this many pages: 6 stands at three a page and 10 desserts at
// five. Other counts or page sizes need another number here, or items are left out or a page stays
// empty.
constexpr int kPageCount = 2;
// The lists' windows in their trays: the stands' inset 100 points each side
// and 330 high, the desserts' inset 160 and the tray's height.
constexpr float kRackInset = 100;
constexpr float kRackViewHeight = 330;
constexpr float kDessertInset = 160;
// The idle tips: the placemats pulse by 0.2 s steps, list items by 0.25 s.
constexpr float kPlacematPulseStep = 0.2f;
constexpr float kItemPulseStep = 0.25f;

// A cake rack that drew the cake stand leads here.
const bool kRegistered = SceneManager::registerScene(SceneId::kCakeStand, P005::scene);

}  // namespace

eng::Scene* P005::scene() { return sceneWithLayer<P005>(); }

P005::P005() = default;

P005::~P005() = default;

// The index is the number less one, so stand 3 reads entry 2, which is 5. The range check lets a
// rack number still at -1 give 0 instead of reading outside the table.
int P005::slotCount(int number) {
    return number >= 1 && number <= kStandCount ? kSlotCounts[static_cast<size_t>(number - 1)] : 0;
}

HXSprite* P005::layoutStand(int number) const { return layoutSprite("cakeRack", number, 3); }

// Half the scaled height is added so that pictures of different heights share one base line. With
// a page 330 high, a y offset of -152 and a stand 200 high at scale 0.7, the centre is at 165 -
// 152 + 70 = 83 and the bottom edge at 13. The node needs its final scale before the call, and the
// result suits a centre anchor.
eng::Point P005::calcItemPositionRelateOnParentAnchorPoint(eng::Node* node, const eng::Size& pageSize, float xOffset,
                                                           float yOffset) {
    const float height = node->getContentSize().height * node->getScaleY();
    return {pageSize.width * 0.5f + xOffset, pageSize.height * 0.5f + yOffset + height * 0.5f};
}

// The order matters: the layout is loaded, then checked, and then set up, because initDisplay and
// initToolEvents use the named sprites without testing them for null. A list that could not be
// built is null and fails the scene at the end.
bool P005::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    if (!layoutHas({"plateLong001", "plateLong002", "placemat001", "placemat002", "placemat003", "placemat_ex",
                    "cakeRack001", "cakeRack002", "cakeRack003", "cakeRack004", "cakeRack005", "cakeRack006",
                    "anrrow0", "anrrow1"}) ||
        !hasEverySlot()) {
        return false;
    }
    initDisplay();
    initToolEvents();
    return rackList && dessertList;
}

bool P005::hasEverySlot() const {
    bool all = true;
    for (int number = 1; number <= kStandCount; ++number) {
        int slots = 0;
        // Children that are not sprites are passed over, as in initDisplay and in the drop check,
        // so the three agree on what a slot is.
        for (eng::Node* child : layoutStand(number)->getChildren()) slots += dynamic_cast<HXSprite*>(child) != nullptr;
        if (slots != slotCount(number)) {
            // A stand with fewer slots would never complete, one with more never fill.
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: the stand cakeRack%03d has %d slots, not %d", kLayout,
                          number, slots, slotCount(number));
            // The loop goes on after a mismatch, so one run logs each stand that is wrong.
            all = false;
        }
    }
    return all;
}

void P005::initDisplay() {
    for (const char* name : {"plateLong001", "plateLong002"}) {
        HXSprite* tray = layoutSprite(name);
        // Saved before the tray is lowered: this is the raised place that onStartGame and
        // bringTrayUp later move it to. Saved after the next line, the tray would stay below.
        tray->saveCurrentPosition();
        tray->setPositionY(tray->getPositionY() - tray->getContentSize().height);
        tray->setVisible(false);
    }
    layoutSprite("placemat_ex")->setVisible(false);
    for (int number = 1; number <= kStandCount; ++number) {
        HXSprite* stand = layoutStand(number);
        stand->setVisible(false);
        for (eng::Node* child : stand->getChildren()) {
            auto* slot = dynamic_cast<HXSprite*>(child);
            if (!slot) continue;
            slot->loadSpriteTexture(kSlotImage, false);
            slot->setScale(kSlotScale);
            // The marker sits lower than the layout's place, and a landing dessert adds kSlotDrop
            // back. A slot laid out at y 100 shows its marker at 85, and its dessert comes to rest
            // at 100.
            slot->setPositionY(slot->getPositionY() - kSlotDrop);
            slot->setOpacity2(kSlotOpacity);
            slot->setVisible(true);
        }
    }
    for (const char* name : {"anrrow1", "anrrow0"}) {
        HXSprite* arrow = layoutSprite(name);
        arrow->setVisible(false);
        // Above the tray, which onFinishTableClothPhase raises to 21 and which would otherwise
        // cover the arrows.
        arrow->setZOrder(kArrowZOrder);
    }
    rackList = initItemList(true);
    dessertList = initItemList(false);
}

// Builds the pages first, then the list around them, and hangs the list in its tray so that it
// slides along with it. It stays hidden until showItemScroll. One page that fails gives up the
// whole list, and init then fails.
HXScrollLayer* P005::initItemList(bool isRack) {
    HXSprite* tray = layoutSprite(isRack ? "plateLong001" : "plateLong002");
    const eng::Size traySize = tray->getContentSize();
    // In the tray's own coordinates. A tray 1000 wide gives the stands a window from x 100, 800
    // wide, and the desserts one from x 160, 680 wide. The pages are made to the same size, so one
    // page fills the window.
    const eng::Rect view = isRack ? eng::Rect(kRackInset, 0, traySize.width - 2 * kRackInset, kRackViewHeight)
                                  : eng::Rect(kDessertInset, 0, traySize.width - 2 * kDessertInset, traySize.height);
    eng::Array* items = eng::Array::create();
    for (int page = 0; page < kPageCount; ++page) {
        CakeScrollPage* content = CakeScrollPage::create(view.size, page, isRack, this);
        HXScrollItem* item = content ? HXScrollItem::create(content, view.size.width, view.size.height) : nullptr;
        if (!item) {
            eng::logPrint(eng::LogPriority::Error, kTag, "page %d of the %s list cannot be made", page,
                          isRack ? "stand" : "dessert");
            return nullptr;
        }
        items->addObject(item);
    }
    auto* list = new HXHScrollLayer();
    if (!list->init()) {
        // Not yet handed to autorelease, so it is still this method's to delete.
        delete list;
        eng::logPrint(eng::LogPriority::Error, kTag, "the %s list cannot be made", isRack ? "stand" : "dessert");
        return nullptr;
    }
    eng::autoreleased(list);
    // A tapped item is the list's selection; the stands' press tint is
    // yellow, the desserts have none.
    list->selectAble = true;
    list->touchPriority = kListTouchPriority;
    list->setIgnoreAnchorPointForPosition(false);
    list->setAnchorPoint({0, 0});
    const eng::Color3B press = isRack ? eng::Color3B{255, 255, 0} : eng::Color3B::white();
    list->initWithItems(items, view, nullptr, false, this, nullptr, 255, press, false, true, true, 0, false);
    list->pageMode = true;
    list->setFirstPageLoaded(true);
    // showItemScroll finds the list among the tray's children by this tag and hides the others.
    list->setTag(kListTag);
    tray->addChild(list, kListZOrder);
    list->setVisible(false);
    list->setPosition(list->getMaxPosition(), 0);
    list->setOnPageChange(this, HX_PAGE_CHANGE_HANDLER(P005::onScrollPageChange));
    return list;
}

// The placemats get the same three callbacks as the lists' items, which CakeScrollPage sets; the
// callbacks tell them apart by the phase. Of the arrows, anrrow1 goes back a page and anrrow0 goes
// forward.
void P005::initToolEvents() {
    for (int number = 1; number <= 3; ++number) {
        setUpTool(layoutSprite("placemat", number, 3), {.touchAble = HX_TOUCH_HANDLER(P005::onItemTouchAble),
                                                        .willMoveTo = HX_MOVE_CHECK(P005::onItemTouchMoved),
                                                        .touchEnded = HX_MOVE_HANDLER(P005::onItemTouchEnded)});
    }
    for (const auto& [name, click] : {std::pair{"anrrow1", HX_TOUCH_HANDLER(P005::onScrollLeftButtonClicked)},
                                      std::pair{"anrrow0", HX_TOUCH_HANDLER(P005::onScrollRightButtonClicked)}}) {
        HXSprite* arrow = layoutSprite(name);
        arrow->noClickMoveEffect();
        arrow->clickAble = true;
        arrow->touchPriority = kArrowTouchPriority;
        arrow->swallowsTouches = true;
        arrow->setOnClick(this, click);
    }
}

void P005::onEnter() {
    PBase::onEnter();
    HXUtils::randomize();
}

// The idle clock and the first tray wait for the transition to end, so no tip time is used up
// while the scene is still coming in.
void P005::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleUpdate();
    onStartGame();
}

void P005::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

// Tray 1 rises with its placemats showing, since its list is still hidden. The phase is set here
// because the tips and the touch callbacks choose what to do by it.
void P005::onStartGame() {
    tipTimingOn = true;
    phase = kPhaseTableCloth;
    Common::sound.play("P005:0003", 0, 0.3f, false);
    HXSprite* tray = layoutSprite("plateLong001");
    tray->setVisible(true);
    tray->runAction(eng::MoveTo::create(kTrayMoveSeconds, tray->getSavedPosition()));
}

// ---- the lists of the phases

HXSprite* P005::phaseTray() const {
    if (phase == kPhaseCakeRack) return layoutSprite("plateLong001");
    if (phase == kPhaseDesserts) return layoutSprite("plateLong002");
    return nullptr;
}

HXScrollLayer* P005::phaseList() const {
    if (phase == kPhaseCakeRack) return rackList.get();
    if (phase == kPhaseDesserts) return dessertList.get();
    return nullptr;
}

// Reads the phase when the action runs, so the phase must be set before the tray is brought up. It
// runs while the tray is below, which keeps the exchange out of sight.
void P005::showItemScroll() {
    HXSprite* tray = phaseTray();
    if (!tray) return;
    // The list takes the place of what the tray held.
    for (eng::Node* child : tray->getChildren()) child->setVisible(child->getTag() == kListTag);
}

// Just the forward arrow: a list starts on its first page, and onScrollPageChange shows the other
// one once there is a page to go back to.
void P005::showRightButton() { layoutSprite("anrrow0")->setVisible(true); }

// `before` gets the tray ready below: tray 1 first moves down, while tray 2 is already there and
// merely waits. The touch cover, up since the item was picked, is lifted last, so nothing can be
// picked from a moving tray.
void P005::bringTrayUp(HXSprite* tray, eng::FiniteTimeAction* before) {
    tray->runAction(eng::Sequence::create({
        before,
        eng::CallFunc::create(this, ENG_CALLFUNC(P005::showItemScroll)),
        eng::MoveTo::create(kTrayMoveSeconds, tray->getSavedPosition()),
        eng::CallFunc::create(this, ENG_CALLFUNC(P005::showRightButton)),
        eng::CallFunc::create(this, ENG_CALLFUNC(P005::resetTipTiming)),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P005::enableTouchInGame)),
    }));
}

// Undoes the pause made when an item was picked. It is called after a delay, so it asks for the
// list of the phase at that moment.
void P005::resumePhaseList() {
    if (HXScrollLayer* list = phaseList()) list->resumeScroll();
}

void P005::onScrollLeftButtonClicked(eng::Node*, eng::Touch*) {
    HXScrollLayer* list = phase == kPhaseCakeRack ? rackList.get() : dessertList.get();
    if (list) list->showPrevPage();
}

void P005::onScrollRightButtonClicked(eng::Node*, eng::Touch*) {
    HXScrollLayer* list = phase == kPhaseCakeRack ? rackList.get() : dessertList.get();
    if (list) list->showNextPage();
}

void P005::onScrollPageChange(eng::Node* node, int page, int) {
    auto* list = dynamic_cast<HXScrollLayer*>(node);
    if (!list) {
        eng::logFault(kTag, "a page change from a node that is no list");
        return;
    }
    layoutSprite("anrrow1")->setVisible(page != 0);
    // With two pages, page 0 shows just the forward arrow and page 1 just the back arrow.
    layoutSprite("anrrow0")->setVisible(page != static_cast<int>(list->getPageCount()) - 1);
    resetTipTiming();
}

// ---- idle tips

void P005::update(float dt) {
    if (!tipTimingOn) return;
    idleTime += dt;
    if (idleTime >= kTipSeconds) showTips();
}

// Sets both fields because hideTips stops the clock without clearing it; starting it by the flag
// alone would carry over old idle time.
void P005::resetTipTiming() {
    tipTimingOn = true;
    idleTime = 0;
}

void P005::showTips() {
    // Stops the clock so that update does not start another tip on the next frame. The end of the
    // pulse starts it again, so tips repeat while nobody touches.
    tipTimingOn = false;
    HXSprite* tip = nullptr;
    float step = kItemPulseStep;
    if (phase == kPhaseTableCloth) {
        // The random number starts at 0, so adding 1 gives placemats 1 to 3.
        tip = layoutSprite("placemat", HXUtils::randomInt(3) + 1, 3);
        step = kPlacematPulseStep;
    } else if (HXScrollLayer* list = phaseList()) {
        HXScrollItem* item = list->getCurrentPageFirstItem();
        const eng::Node* page = item ? item->getContentNode() : nullptr;
        const size_t count = page ? page->getChildren().size() : 0;
        if (count > 0) {
            const auto pick = static_cast<size_t>(HXUtils::randomInt(static_cast<int>(count)));
            tip = dynamic_cast<HXSprite*>(page->getChildren().at(pick));
        }
    }
    Common::sound.play("Common:0006");
    // With nothing to pulse, no action would restart the clock, so it is restarted here and the
    // next try comes after kTipSeconds.
    if (!tip) {
        resetTipTiming();
        return;
    }
    tipNode = tip;
    // Around the item's own scale, saved when it was set up: a pulse cut
    // short gives it back (hideTips), so the item never grows.
    eng::Action* pulse = eng::Sequence::create(
        {PBase::scalePulse(tip->getSavedScaleX(), tip->getSavedScaleY(),
                           {kCopyGrowth, 1, kCopyGrowth, 1, kCopyGrowth, 1}, step),
         eng::CallFunc::create(this, ENG_CALLFUNC(P005::resetTipTiming))});
    pulse->setTag(kTipActionTag);
    tip->runAction(pulse);
}

// Stopping the pulse also drops the restart at its end, so the clock stays off while the item is
// carried, until resetTipTiming. tipNode is not cleared after a finished pulse; the missing tagged
// action shows that there is nothing to put back.
void P005::hideTips() {
    tipTimingOn = false;
    eng::Node* tip = tipNode.get();
    const HXBase* saved = HXBase::convertToHXBase(tip);
    if (!saved || !tip->getActionByTag(kTipActionTag)) return;
    tip->stopActionByTag(kTipActionTag);
    tip->setScaleX(saved->getSavedScaleX());
    tip->setScaleY(saved->getSavedScaleY());
}
