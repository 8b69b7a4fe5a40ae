// A page of the cake-stand scene's lists (see CakeScrollPage.h): its stands
// or desserts, their places and the stands' shadows.
#include "activities/activities1/p005/CakeScrollPage.h"

#include <algorithm>

#include "activities/activities1/p005/P005.h"
#include "engine/base/Log.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "CakeScrollPage";

// Where an item's centre stands across the page, from the page's centre,
// by its number modulo the items of a page.
float standXOffset(int number) {
    switch (number % CakeScrollPage::kStandsPerPage) {
        case 1: return -330;
        case 2: return 0;
        default: return 330;
    }
}

float dessertXOffset(int number) {
    switch (number % CakeScrollPage::kDessertsPerPage) {
        case 1: return -360;
        case 2: return -180;
        case 3: return 0;
        // Not 180: the art's fourth dessert stands a little further right.
        case 4: return 189;
        default: return 360;
    }
}

// A stand's shadow under it: the fraction of the stand's width across and
// the height in points.
struct ShadowPlace {
    float widthFraction;
    float y;
};
constexpr ShadowPlace kShadowPlaces[P005::kStandCount] = {
    {0.475f, 25}, {0.5f, 30}, {0.5f, 15}, {0.65f, 30}, {0.475f, 40}, {0.5f, 15}};

}  // namespace

CakeScrollPage* CakeScrollPage::create(const eng::Size& pageSize, int pageNumber, bool isRack, P005* target) {
    auto* page = new CakeScrollPage();
    return eng::autoreleasedIfInit(page, page->init(pageSize, pageNumber, isRack, target));
}

bool CakeScrollPage::init(const eng::Size& pageSize, int pageNumber, bool isRack, P005* target) {
    if (!HXLayer::init()) return false;
    m_pageSize = pageSize;
    setContentSize(pageSize);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0});
    noClickMoveEffect();
    const int perPage = isRack ? kStandsPerPage : kDessertsPerPage;
    const int last = std::min(pageNumber * perPage + perPage, isRack ? P005::kStandCount : P005::kDessertCount);
    for (int number = pageNumber * perPage + 1; number <= last; ++number) initItem(number, isRack);
    for (eng::Node* child : getChildren()) {
        HXBase* item = HXBase::convertToHXBase(child);
        if (!item) continue;
        item->touchAble = true;
        item->moveAble = true;
        item->touchPriority = P005::kItemTouchPriority;
        item->swallowsTouches = true;
        item->setOnTouchAble(target, HX_TOUCH_HANDLER(P005::onItemTouchAble));
        item->setOnWillMoveTo(target, HX_MOVE_CHECK(P005::onItemTouchMoved));
        item->setOnTouchEnded(target, HX_MOVE_HANDLER(P005::onItemTouchEnded));
    }
    return true;
}

void CakeScrollPage::initItem(int number, bool isRack) {
    HXSprite* item = HXSprite::create(isRack ? standImage(number) : dessertImage(number));
    if (!item) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no picture for %s %d", isRack ? "stand" : "dessert", number);
        return;
    }
    item->noClickMoveEffect();
    item->setScale(isRack ? kStandScale : kDessertScale);
    // The scale an interrupted idle tip gives back.
    item->saveCurrentScale();
    addChild(item);
    item->setPosition(P005::calcItemPositionRelateOnParentAnchorPoint(
        item, m_pageSize, isRack ? standXOffset(number) : dessertXOffset(number),
        isRack ? kStandYOffset : kDessertYOffset));
    if (isRack) addStandShadow(item, number);
}

std::string CakeScrollPage::standImage(int number) {
    return HXUtils::stringAddInt("game/03_minigame/P005/cakeRack", number, 3) + ".png";
}

std::string CakeScrollPage::dessertImage(int number) {
    return HXUtils::stringAddInt("game/03_minigame/01_common/dessert", number, 3) + ".png";
}

void CakeScrollPage::addStandShadow(eng::Node* stand, int number) {
    if (!stand || number < 1 || number > P005::kStandCount) return;
    HXSprite* shadow = HXSprite::create(HXUtils::stringAddInt("game/03_minigame/P005/cakeRack", number, 3) + "_y.png");
    if (!shadow) return;
    const ShadowPlace& place = kShadowPlaces[number - 1];
    shadow->setPosition(stand->getContentSize().width * place.widthFraction, place.y);
    stand->addChild(shadow, kShadowZOrder);
}
