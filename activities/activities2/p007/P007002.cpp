// The macaron decorating stage (see P007002.h). Stands on the scene base
// and its layout layer, the toolkit's paged list, the decoration copies and
// the keyed sound controller; its completion records the activity's result.
#include "activities/activities2/p007/P007002.h"

#include <algorithm>
#include <utility>

#include "activities/activities2/p007/WidgetSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/Touch.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P007002";
constexpr const char* kLayout = "game/json/p007_002.json";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";

}  // namespace

eng::Scene* P007002::scene() { return sceneWithLayer<P007002>(); }

P007002::~P007002() = default;

// The order matters: the layout must be loaded and the named nodes confirmed before the later
// steps, which use the macarons and arrows without a null check. A list without pages also fails
// the init.
bool P007002::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    if (!layoutHas({"scrollbar", "page_turning_left", "page_turning_right", "parttenput01", "parttenput02",
                    "parttenput03"})) {
        return false;
    }
    auto* list = dynamic_cast<HXScrollLayer*>(layoutNode("pageview"));
    if (!list || list->getItemCount() == 0) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s has no paged list \"pageview\" with pages", kLayout);
        return false;
    }
    pageView = list;
    initScrollEvent();
    initTargetVector();
    initPageTurningEvent();
    return true;
}

// Gives the decorations their numbers and touch handlers, walking the pages in order. A page
// without content and children that are not HXSprite are passed over and use up no number.
void P007002::initScrollEvent() {
    HXScrollLayer* list = pageView.get();
    // The lower value is served first, so a decoration gets the touch before the list that carries
    // it.
    const int priority = list->touchPriority - 2;
    for (int page = 0; page < list->getItemCount(); ++page) {
        const eng::Node* content = list->getItem(page) ? list->getItem(page)->getContentNode() : nullptr;
        if (!content) continue;
        for (eng::Node* child : content->getChildren()) {
            auto* item = dynamic_cast<HXSprite*>(child);
            if (!item) continue;
            m_decorations.emplace_back(item);
            // The tag is the size after the push, so numbering starts at 1 and runs on across
            // pages: with five decorations on the first page, the second page starts at 6.
            // decoration() relies on this when it reads index number - 1.
            item->setTag(static_cast<int>(m_decorations.size()));
            setUpTool(item,
                      {.touchAble = HX_TOUCH_HANDLER(P007002::onWidgetTouchAble),
                       .willMoveTo = HX_MOVE_CHECK(P007002::onWidgetWillMove),
                       .touchEnded = HX_MOVE_HANDLER(P007002::onWidgetTouchEnd),
                       .click = HX_TOUCH_HANDLER(P007002::onWidgetClickAble)},
                      priority);
        }
    }
}

void P007002::initTargetVector() {
    for (int number = 1; number <= kTargetCount; ++number) {
        HXSprite* macaron = target(number);
        macaron->setInvisibleTouchAble(true);
        macaron->setOnClick(this, HX_TOUCH_HANDLER(P007002::onTargetOnClickAble));
        // The initial order is 1, 2, 3. It is also the order in which a tap looks for a free
        // macaron, and onClearWidgetInMaca changes it later.
        targets.emplace_back(macaron);
    }
}

void P007002::initPageTurningEvent() {
    // Before the decorations of the pages out of view, which may lie under them.
    const int priority = pageView->touchPriority - 3;
    for (const auto& [name, click] : {std::pair{"page_turning_left", HX_TOUCH_HANDLER(P007002::onGotoPrePage)},
                                      std::pair{"page_turning_right", HX_TOUCH_HANDLER(P007002::onGotoNextPage)}}) {
        HXSprite* arrow = layoutSprite(name);
        arrow->swallowsTouches = true;
        arrow->touchPriority = priority;
        arrow->setOnClick(this, click);
    }
}

HXSprite* P007002::target(int number) const { return layoutSprite("parttenput", number, 2); }

// An entry is null when its macaron is gone, so callers must check. The order is kept, because
// copies search their targets in it.
std::vector<HXSprite*> P007002::getTargets() const {
    std::vector<HXSprite*> all;
    for (const auto& macaron : targets) all.push_back(macaron.get());
    return all;
}

std::vector<WidgetSprite*> P007002::getWidgets() const {
    std::vector<WidgetSprite*> all;
    for (const auto& copy : widgets) {
        if (copy) all.push_back(copy.get());
    }
    return all;
}

// Numbers start at 1; zero, negative numbers and those past the last decoration give null.
HXSprite* P007002::decoration(int number) const {
    return number >= 1 && number <= getDecorationCount() ? m_decorations[number - 1].get() : nullptr;
}

void P007002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The bar starts to rise after 1 s and needs 0.5 s; the last callback comes 1 s after the
    // start of the rise, so the bar has been at rest for about half a second when updates begin.
    runAction(eng::Sequence::create({eng::DelayTime::create(kMoveInDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P007002::onMoveInScroll)),
                                     eng::DelayTime::create(kHintsDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P007002::onMoveInScrollDone))}));
}

void P007002::onMoveInScroll() {
    if (eng::Node* bar = layoutNode("scrollbar")) {
        // Moves by four fifths of the bar's own height: a bar 200 high rises 160.
        bar->runAction(eng::MoveBy::create(kRiseSeconds, {0, bar->getContentSize().height * 4 / 5}));
    }
}

void P007002::onMoveInScrollDone() {
    // Updates start only here, so neither a hint nor the check for the end runs while the list is
    // still coming in.
    scheduleUpdate();
    setComputeTipsTimer(true);
}

void P007002::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

// The end is found by polling the macarons' state, not reported by the copies. Updates are stopped
// before onFinished, so the sound and the completion are not repeated on the next frame.
void P007002::update(float) {
    if (onCheckAllFinished()) {
        unscheduleUpdate();
        onHideTips();
        onFinished();
        return;
    }
    updateTips();
}

bool P007002::onCheckAllFinished() const {
    // A macaron that no longer exists counts as done, otherwise its loss would keep the stage from
    // ending. A macaron is marked decorated when a copy starts its flight onto it, so the test can
    // hold before the copy has landed.
    return std::all_of(targets.begin(), targets.end(), [](const eng::WeakRef<HXSprite>& macaron) {
        return !macaron || macaron->getUserTag() == WidgetSprite::kTargetDecorated;
    });
}

void P007002::onFinished() {
    Common::sound.play("P007:0007");
    setCompleted(nullptr);
}

// ---- the list

HXLayer* P007002::currentPage() const {
    HXScrollLayer* list = pageView.get();
    HXScrollItem* item = list ? list->getCurrentPageFirstItem() : nullptr;
    return item ? dynamic_cast<HXLayer*>(item->getContentNode()) : nullptr;
}

int P007002::currentPageNumber() const {
    HXScrollLayer* list = pageView.get();
    // The list reports a fractional page while it scrolls; adding one half before the cast rounds
    // it: 1.4 gives 1 and 1.6 gives 2.
    return list ? static_cast<int>(list->getCurrentPage() + 0.5f) : 0;
}

// Both sides of the test are in world coordinates. It keeps decorations on pages scrolled out of
// view from answering a touch outside the visible page.
bool P007002::onCurrentPage(eng::Touch* touch) const {
    HXLayer* page = currentPage();
    return touch && page && page->getContentRectInWorld().containsPoint(touch->getLocation());
}

WidgetSprite* P007002::copyOf(const eng::Node* item) {
    return item ? dynamic_cast<WidgetSprite*>(item->getUserObject()) : nullptr;
}

void P007002::onGotoPrePage(eng::Node*, eng::Touch*) {
    Common::sound.play("Common:0039");
    if (HXScrollLayer* list = pageView.get()) list->showPrevPage();
}

void P007002::onGotoNextPage(eng::Node*, eng::Touch*) {
    Common::sound.play("Common:0039");
    if (HXScrollLayer* list = pageView.get()) list->showNextPage();
}

// Touching a decoration makes the copy at once, before it is known whether the touch becomes a
// drag or a tap; onWidgetTouchEnd and onWidgetClickAble settle what happens to it. The hint timer
// stays off until the touch ends.
void P007002::onWidgetTouchAble(eng::Node* item, eng::Touch* touch) {
    auto* decoration = dynamic_cast<HXSprite*>(item);
    if (!decoration || !onCurrentPage(touch)) return;
    onPlayCommon0002();
    createNewWidget(decoration);
    setComputeTipsTimer(false);
}

// Shared by the drag and the tap. The copy takes the decoration's number as its tag, which is how
// onClearWidgetInMaca finds it again, and the page to which the list returns when the copy flies
// back. It gets the macarons in their present order; later changes to `targets` do not reach it.
WidgetSprite* P007002::makeCopy(HXSprite* item, int page) {
    WidgetSprite* copy = WidgetSprite::create(item);
    if (!copy) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no copy of the decoration %s", item->getSpriteFileName().c_str());
        return nullptr;
    }
    copy->clickEffect = false;
    copy->setTag(item->getTag());
    copy->setCurrPage(page);
    copy->setTargetVector(getTargets());
    copy->setSpriteFileName(item->getSpriteFileName());
    copy->setRestoreCallFunc(this, ENG_CALLFUNC_N(P007002::onRestoreNewWidget));
    copy->setOnClick(this, HX_TOUCH_HANDLER(P007002::onNewWidgetClickAble));
    return copy;
}

// The drag's copy starts exactly over its decoration, at the same scale, and grows to full size
// while it is held. Once all macarons are decorated no further copy is made.
void P007002::createNewWidget(HXSprite* item) {
    HXLayerJson* layout = jsonLayer.get();
    if (!layout || onCheckAllFinished()) return;
    WidgetSprite* copy = makeCopy(item, currentPageNumber());
    if (!copy) return;
    copy->setPosition(layout->convertToNodeSpace(eng::worldPositionOf(item)));
    copy->setScaleX(item->getScaleX());
    copy->setScaleY(item->getScaleY());
    // Position and scale are saved before the growth starts, because the flight back ends at these
    // values.
    copy->saveCurrentPosition();
    copy->saveCurrentScale();
    layout->addChild(copy, kCopyZOrder);
    copy->runAction(eng::ScaleTo::create(kGrowSeconds, 1));
    // Ties the decoration to its newest copy, so that the move and end handlers, which receive
    // only the decoration, can reach it. An older copy already on a macaron stays in `widgets`.
    item->setUserObject(copy);
    widgets.emplace_back(copy);
}

bool P007002::onWidgetWillMove(eng::Node* item, HXMoveEvent* event) {
    WidgetSprite* copy = copyOf(item);
    // Only a copy with status kFree follows the finger. A new one gets that status from its first
    // check for a near macaron, and one in flight or placed is no longer moved by the drag.
    if (copy && event && copy->getCurrStatus() == WidgetSprite::kFree) onUpdateNewWidgetPosition(copy, event->touch);
    // The decoration itself stays in the list.
    return false;
}

void P007002::onUpdateNewWidgetPosition(WidgetSprite* copy, eng::Touch* touch) {
    if (touch && copy->getParent()) copy->setPosition(copy->getParent()->convertTouchToNodeSpace(touch));
}

void P007002::onWidgetTouchEnd(eng::Node* item, HXMoveEvent*) {
    WidgetSprite* copy = copyOf(item);
    // A copy that found no macaron during the drag goes back to the list; one that is flying or
    // placed is left alone. The hints are allowed again in either case.
    if (copy && copy->getCurrStatus() <= WidgetSprite::kFree) onRestoreNewWidget(copy);
    setComputeTipsTimer(true);
}

// A tap works as a switch: it takes the decoration off when a placed copy with its number exists,
// and otherwise puts one on a free macaron.
void P007002::onWidgetClickAble(eng::Node* node, eng::Touch* touch) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item || !onCurrentPage(touch)) return;
    // The copy this touch made to drag goes at once: the tap places its own.
    if (WidgetSprite* dragged = copyOf(item); dragged && dragged->getCurrStatus() <= WidgetSprite::kFree) {
        dropCopy(dragged);
    }
    if (!onClearWidgetInMaca(item)) createNewWidgetEx(item);
}

// True means the tap is used up, and the caller then places nothing. That covers the finished
// stage as well as a copy taken off.
bool P007002::onClearWidgetInMaca(HXSprite* item) {
    if (onCheckAllFinished()) return true;
    const auto placed = std::find_if(widgets.begin(), widgets.end(), [item](const eng::WeakRef<WidgetSprite>& copy) {
        // Compares the number and not the user object, since the decoration may point to a newer
        // copy than the placed one. Copies still in flight do not match.
        return copy && copy->getCurrStatus() == WidgetSprite::kPlaced && copy->getTag() == item->getTag();
    });
    if (placed == widgets.end()) return false;
    WidgetSprite* copy = placed->get();
    // Its own macaron, searched last from now on.
    if (HXSprite* macaron = copy->getPlacedOn(); macaron && macaron->getUserObject() == copy) {
        const auto at = std::find_if(targets.begin(), targets.end(),
                                     [macaron](const eng::WeakRef<HXSprite>& t) { return t.get() == macaron; });
        // Moves the freed macaron to the end: with the order 1, 2, 3, clearing 1 gives 2, 3, 1, so
        // the next tap fills 2 if it is free. This must come before dropCopy, which makes the copy
        // forget its macaron.
        if (at != targets.end()) std::rotate(at, at + 1, targets.end());
    }
    dropCopy(copy);
    return true;
}

// Puts a copy straight onto the first free macaron, without a flight. The macaron's mark, number
// and user object and the copy's own link are all set together, as freeTargetOf needs both
// directions to agree.
void P007002::createNewWidgetEx(HXSprite* item) {
    HXLayerJson* layout = jsonLayer.get();
    const auto free = std::find_if(targets.begin(), targets.end(), [](const eng::WeakRef<HXSprite>& macaron) {
        return macaron && macaron->getUserTag() != WidgetSprite::kTargetDecorated;
    });
    if (!layout || free == targets.end()) return;
    HXSprite* macaron = free->get();
    WidgetSprite* copy = makeCopy(item, currentPageNumber());
    if (!copy) return;
    macaron->setUserTag(WidgetSprite::kTargetDecorated);
    macaron->setTag(item->getTag());
    macaron->setUserObject(copy);
    copy->setPlacedOn(macaron);
    copy->setPosition(layout->convertToNodeSpace(eng::worldPositionOf(macaron)));
    copy->setScaleX(item->getScaleX());
    copy->setScaleY(item->getScaleY());
    // Saves the decoration's scale for the flight back; only then does the copy take the macaron's
    // scale, at which it is shown.
    copy->saveCurrentScale();
    copy->setScaleX(macaron->getScaleX());
    copy->setScaleY(macaron->getScaleY());
    copy->setCurrStatus(WidgetSprite::kPlaced);
    layout->addChild(copy, kCopyZOrder);
    // The saved position is the decoration's place in the list, not the macaron's, so a copy taken
    // off later flies home.
    copy->setSavedPosition(layout->convertToNodeSpace(eng::worldPositionOf(item)));
    copy->onPlayParticle(macaron);
    // Called after addChild, because entering the scene can start the copy's updates; this stops
    // them, so the placed copy does not look for another macaron.
    copy->onWidgetMoveDone(copy);
    widgets.emplace_back(copy);
    item->setUserObject(copy);
}

// ---- copies going back

void P007002::freeTargetOf(WidgetSprite* copy) {
    HXSprite* macaron = copy->getPlacedOn();
    // The link is cut first, so a second call for the same copy finds no macaron and changes
    // nothing.
    copy->setPlacedOn(nullptr);
    // A copy that was replaced leaves its macaron to the new one.
    if (!macaron || macaron->getUserObject() != copy) return;
    macaron->setUserTag(WidgetSprite::kTargetCleared);
    macaron->setUserObject(nullptr);
}

void P007002::dropCopy(WidgetSprite* copy) {
    // Holds the copy to the end of the method, since clearing the links and leaving the parent
    // could otherwise release it while it is still in use.
    const eng::RefPtr<WidgetSprite> keep(copy);
    freeTargetOf(copy);
    // Also sweeps out entries whose copy has gone by other ways.
    widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                                 [copy](const eng::WeakRef<WidgetSprite>& c) { return !c || c.get() == copy; }),
                  widgets.end());
    for (const auto& item : m_decorations) {
        // Without this, copyOf would still return the removed copy for this decoration.
        if (item && item->getUserObject() == copy) item->setUserObject(nullptr);
    }
    copy->removeFromParentAndCleanup(true);
}

// Sends a copy home after a drag that found no macaron, after a tap on a placed copy, and when
// another copy replaces it. The macaron is freed at the start of the flight, so it can be
// decorated again before the copy has arrived.
void P007002::onRestoreNewWidget(eng::Node* node) {
    auto* copy = dynamic_cast<WidgetSprite*>(node);
    if (!copy) return;
    // Brings back the page the copy was taken from, so that the saved position matches its
    // decoration again.
    if (HXScrollLayer* list = pageView.get()) list->showPage(static_cast<float>(copy->getCurrPage()), true, true);
    // A copy still looking for macarons would land on one it passes on the way back.
    copy->unscheduleUpdate();
    freeTargetOf(copy);
    // A flight already under way goes on; a second one would run against it and remove the copy
    // twice.
    if (copy->getActionByTag(kFlyBackTag)) return;
    // Moving and scaling run together for 0.5 s, and only then does the callback drop the copy.
    eng::Action* back = eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kFlyBackSeconds, copy->getSavedPosition()),
                             eng::ScaleTo::create(kFlyBackSeconds, copy->getSavedScaleX(), copy->getSavedScaleY())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P007002::onRemoveNewWidget))});
    back->setTag(kFlyBackTag);
    copy->runAction(back);
}

void P007002::onRemoveNewWidget(eng::Node* node) {
    onPlayCommon0003();
    if (auto* copy = dynamic_cast<WidgetSprite*>(node)) dropCopy(copy);
}

// ---- taps on a decorated macaron

void P007002::onNewWidgetClickAble(eng::Node* node, eng::Touch*) {
    auto* copy = dynamic_cast<WidgetSprite*>(node);
    // A copy on its way back keeps its status kPlaced, so the action's tag is what rules out a
    // second tap here.
    if (!copy || copy->getCurrStatus() != WidgetSprite::kPlaced || copy->getActionByTag(kFlyBackTag) ||
        onCheckAllFinished()) {
        return;
    }
    onPlayCommon0002();
    onRestoreNewWidget(copy);
}

void P007002::onTargetOnClickAble(eng::Node* node, eng::Touch* touch) {
    auto* macaron = dynamic_cast<HXSprite*>(node);
    if (!macaron || onCheckAllFinished()) return;
    // The copy on it, which may not have taken the tap itself, goes back;
    // one still flying onto it keeps it.
    auto* copy = dynamic_cast<WidgetSprite*>(macaron->getUserObject());
    if (copy && copy->getCurrStatus() != WidgetSprite::kPlaced) return;
    if (copy) onNewWidgetClickAble(copy, touch);
    macaron->setUserTag(WidgetSprite::kTargetCleared);
}

// ---- hints

void P007002::setComputeTipsTimer(bool on) { tipsTimerOn = on; }

// Restarts the wait as well as hiding the finger. While a decoration is held, updateTips calls
// this on each update, so the next hint comes a full interval after the release.
void P007002::onHideTips() {
    if (HXSprite* hint = finger.get()) hideFingerTips(hint);
    lastTipTime = HXUtils::millisecond();
}

void P007002::updateTips() {
    HXLayerJson* layout = jsonLayer.get();
    if (!tipsTimerOn || !layout) {
        onHideTips();
        return;
    }
    if (!finger) {
        HXSprite* hint = HXSprite::create(kFingerImage);
        if (!hint) return;
        hint->setVisible(false);
        hint->setAnchorPoint({0, 0.5f});
        layout->addChild(hint, kFingerZOrder);
        finger = hint;
    }
    // The first hint comes as soon as the updates start.
    if (lastTipTime && HXUtils::millisecond() - *lastTipTime < kTipMilliseconds) return;
    // Sets the time before a target is looked for, so a page without a usable decoration also
    // waits the full interval before the next try.
    onHideTips();
    runTipsToMaca();
}

// Collects at most the first kHintChoices sprites of the page in child order: a page with eight
// offers only the first three, one with two offers both. Null when the page has none.
HXSprite* P007002::getRandWidget() const {
    const HXLayer* page = currentPage();
    if (!page) return nullptr;
    std::vector<HXSprite*> choices;
    for (eng::Node* child : page->getChildren()) {
        if (auto* item = dynamic_cast<HXSprite*>(child); item && choices.size() < kHintChoices) choices.push_back(item);
    }
    return choices.empty() ? nullptr : choices[HXUtils::randomInt(static_cast<int>(choices.size()))];
}

// Measures in the space of the decoration's parent, where its position is given. Decorated
// macarons are skipped, and one at kNoHintBeyond or farther is not chosen.
HXSprite* P007002::getNearMaca(HXSprite* item) const {
    const eng::Node* space = item->getParent();
    if (!space) return nullptr;
    HXSprite* nearest = nullptr;
    float best = kNoHintBeyond;
    for (const auto& weak : targets) {
        HXSprite* macaron = weak.get();
        if (!macaron || macaron->getUserTag() == WidgetSprite::kTargetDecorated) continue;
        const float distance = space->convertToNodeSpace(eng::worldPositionOf(macaron)).distance(item->getPosition());
        if (distance < best) {
            best = distance;
            nearest = macaron;
        }
    }
    return nearest;
}

void P007002::runTipsToMaca() {
    HXLayerJson* layout = jsonLayer.get();
    HXSprite* item = getRandWidget();
    HXSprite* macaron = item ? getNearMaca(item) : nullptr;
    if (!layout || !macaron) return;
    showFingerTips(finger.get(), layout->convertToNodeSpace(eng::worldPositionOf(item)),
                   layout->convertToNodeSpace(eng::worldPositionOf(macaron)), 1, kTipSpeed);
    // The pulse of the arrow is timed from the start of the finger's move and runs on the stage,
    // so hiding the finger does not cancel it.
    runAction(eng::Sequence::create({eng::DelayTime::create(kArrowPulseDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P007002::runTipsToMacaDone))}));
}

void P007002::runTipsToMacaDone() {
    HXSprite* arrow = layoutSprite("page_turning_right");
    // The arrow's tag serves as a mark that it has pulsed, so later hints leave it still. The
    // pulse takes 0.5 s and runs three times, 1.5 s in all.
    if (!arrow || arrow->getTag() == 1) return;
    arrow->setTag(1);
    arrow->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.3f, 1.0f)}), 3));
}
