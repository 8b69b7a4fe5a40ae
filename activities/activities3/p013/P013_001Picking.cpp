// The picking step of the fruit stage (see P013_001.h): a copy of the
// touched table fruit follows the finger and drops into a basket slot; at
// five the table is done with and the view slides to the sink.
#include <vector>

#include "activities/activities3/p013/P013_001.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kPictures = "game/03_minigame/P013/";
// The rows of the basket's middle slots, as a fraction of its height.
constexpr float kBasketMiddleRows = 0.58f;
constexpr int kFrontZOrder = 20;
constexpr int kBackZOrder = 10;

}  // namespace

void P013_001::onFruitBasketTouchAble(eng::Node* node, eng::Touch* touch) {
    hideTips();
    Common::sound.play("P013:0001");
    const char* name = jsonLayer ? jsonLayer->getSubKeyByNode(node) : nullptr;
    m_pickedFruit = getFruitIndexByNodeName(name ? name : "");
    HXSprite* copy = HXSprite::create(std::string(kPictures) + HXUtils::stringAddInt("fruit", m_pickedFruit, 3) + "_z.png");
    m_copyDropped = false;
    m_draggedCopy = copy;
    disableTouchInGame();
    if (!copy) return;
    copy->moveEffect = false;
    copy->setScale(kCopyWidth / copy->getContentSize().width);
    copy->setPosition(convertTouchToNodeSpace(touch));
    addChild(copy, kCopyZOrder);
    copy->saveCurrentPosition();
}

bool P013_001::onFruitBasketTouchMoved(eng::Node* node, HXMoveEvent* event) {
    HXSprite* copy = m_draggedCopy.get();
    if (!copy || m_copyDropped) return false;
    updateToolPosition(copy, event);
    if (meets(copy, "smallbasket02")) dropCopy(node);
    // The table fruit itself stays where it lies.
    return false;
}

void P013_001::onFruitBasketTouchEnded(eng::Node* node, HXMoveEvent*) {
    // A copy made over the basket and let go without a move drops there too.
    if (!m_copyDropped && m_draggedCopy && meets(m_draggedCopy.get(), "smallbasket02")) dropCopy(node);
    if (m_copyDropped) {
        // The same table fruit may be picked again.
        if (HXBase* fruit = HXBase::convertToHXBase(node)) fruit->moveAble = true;
        return;
    }
    sendCopyBack();
}

int P013_001::findFruitSlot(float fraction) {
    return FruitSlots::choose(m_basketSlots, fraction, [] { return HXUtils::randomInt(2); });
}

bool P013_001::dropCopy(eng::Node* tableFruit) {
    HXSprite* copy = m_draggedCopy.get();
    HXLayer* basket = layoutLayer("smallBasket");
    const eng::Rect frame = layoutSprite("smallbasket02")->getContentRectInWorld();
    const float left = basket->convertToNodeSpace(frame.origin).x;
    const float x = basket->convertToNodeSpace(eng::worldPositionOf(copy)).x;
    const int slot = findFruitSlot((x - left) / frame.size.width);
    if (slot < 0) return false;
    m_basketSlots[static_cast<size_t>(slot)] = true;

    const bool front = slot == 1 || slot == 3;
    eng::moveIntoParentKeepingPlace(copy, basket, front ? kFrontZOrder : kBackZOrder);
    copy->setTag(kFruitTag);
    // The rest of this drag moves nothing.
    if (HXBase* fruit = HXBase::convertToHXBase(tableFruit)) fruit->moveAble = false;
    m_copyDropped = true;

    const float jitter = FruitSlots::jitter(FruitSlots::fruitNumberOf(copy->getSpriteFileName()), slot, {1, 3, 8});
    const eng::Point target = basket->convertToNodeSpace(FruitSlots::target(frame, slot, jitter, kBasketMiddleRows));
    ++m_fruitCount;
    copy->runAction(eng::Sequence::create({eng::MoveTo::create(kSettleSeconds, target),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P013_001::checkPickFruitFinish))}));
    Common::sound.play("P013:0002");
    return true;
}

void P013_001::sendCopyBack() {
    HXSprite* copy = m_draggedCopy.get();
    if (!copy) {
        onCopyBack(nullptr);
        return;
    }
    copy->runAction(eng::Sequence::create({eng::MoveTo::create(kReturnSeconds, copy->getSavedPosition()),
                                           eng::Hide::create(),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_001::onCopyBack))}));
    Common::sound.play("Common:0003", 0, kReturnSeconds, false);
}

void P013_001::onCopyBack(eng::Node* copy) {
    enableTouchInGame();
    resetTipTiming();
    if (copy) copy->removeFromParentAndCleanup(true);
}

void P013_001::checkPickFruitFinish() {
    if (m_fruitCount < kFruitsToPick) {
        enableTouchInGame();
        resetTipTiming();
        return;
    }
    onPickFruitFinish();
}

void P013_001::onPickFruitFinish() {
    for (int number = 1; number <= kTableFruitCount; ++number) tableFruit(number)->setEnabled(false, true);
    enableTouchInGame();
    resetTipTiming();

    // The sink table's centre, measured as the scene's art expects: the left
    // edge of its world rectangle taken as a point of the layout.
    HXLayer* sinkTable = layoutLayer("table_02");
    const eng::Rect table = sinkTable->getContentRectInWorld();
    const float centre = jsonLayer->convertToWorldSpace(table.origin).x + table.size.width / 2;
    const float start = jsonLayer->getPositionX();
    jsonLayer->runAction(eng::MoveBy::create(kSlideSeconds, {start - centre, 0}));
    HXLayer* basket = layoutLayer("smallBasket");
    basket->getParent()->reorderChild(basket, kBasketZOrder);
    // It ends this far left of where it stood on the screen.
    basket->runAction(eng::MoveBy::create(kSlideSeconds, {centre - start - kBasketShift, 0}));

    const std::vector<eng::Node*> fruits(basket->getChildren().begin(), basket->getChildren().end());
    for (eng::Node* fruit : fruits) {
        if (fruit->getTag() != kFruitTag) continue;
        setUpTool(fruit, {.touchAble = HX_TOUCH_HANDLER(P013_001::onFruitTouchAble),
                          .willMoveTo = HX_MOVE_CHECK(P013_001::onFruitTouchMoved),
                          .touchEnded = HX_MOVE_HANDLER(P013_001::onFruitTouchEnded)});
    }
    m_fruitCount = 0;
    m_step = kWashing;
}
