// The fruit-picking and washing stage's set-up, idle hints and hand-over
// (see P013_001.h). Stands on the scene base and its layout layer, the
// touch cover, the keyed sound controller and the scene manager, which
// builds this stage for the room's wish "P013" and the empty juice jug.
#include "activities/activities3/p013/P013_001.h"

#include "activities/activities3/p013/P013_002.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kLayout = "game/json/p013.json";
constexpr const char* kFinger = "game/03_minigame/01_common/finger.png";
constexpr int kLayoutZOrder = 3;
constexpr float kStartVoiceDelay = 0.1f;
// From the first table fruit's place to where the finger starts.
const eng::Point kTipStartOffset(100, 50);
// The call that turns the idle timer on again after a finger hint.
constexpr int kTipTimerTag = 1301;

// The room's wish "P013" and the empty juice jug lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kJuice, P013_001::scene);

}  // namespace

eng::Scene* P013_001::scene() { return sceneWithLayer<P013_001>(); }

int P013_001::getFruitIndexByNodeName(const std::string& name) {
    const char last = name.empty() ? '\0' : name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

HXLayer* P013_001::tableFruit(int number) const {
    return layoutLayer(HXUtils::stringAddInt("fruit", number, 3));
}

bool P013_001::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    // What the steps look up, and of the kinds they use.
    bool complete = layoutLayer("smallBasket") && layoutLayer("table_02") && layoutLayer("glassbowl");
    complete = layoutHas({"smallbasket02", "scullery01", "scullery03", "off", "glassbowl01"}) && complete;
    for (int number = 1; number <= kTableFruitCount; ++number) complete = tableFruit(number) && complete;
    if (!complete) return false;

    HXLayer* bowl = layoutLayer("glassbowl");
    bowl->getParent()->reorderChild(bowl, kBowlZOrder);
    if (HXSprite* finger = HXSprite::create(kFinger)) {
        finger->setVisible(false);
        addChild(finger, kFingerZOrder);
        m_finger = finger;
    }
    for (int number = 1; number <= kTableFruitCount; ++number) {
        setUpTool(tableFruit(number), {.touchAble = HX_TOUCH_HANDLER(P013_001::onFruitBasketTouchAble),
                                       .willMoveTo = HX_MOVE_CHECK(P013_001::onFruitBasketTouchMoved),
                                       .touchEnded = HX_MOVE_HANDLER(P013_001::onFruitBasketTouchEnded)});
    }
    HXUtils::randomize();
    return true;
}

void P013_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("P013:0015", 0, kStartVoiceDelay, false);
    scheduleUpdate();
    onStartGame();
}

void P013_001::onStartGame() {
    m_step = kPicking;
    resetTipTiming();
}

void P013_001::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

void P013_001::disableTouchInGame() { m_cover.show(this); }

void P013_001::enableTouchInGame() { m_cover.hide(); }

void P013_001::restoreItemZOrder(eng::Node* node) {
    if (HXBase* item = HXBase::convertToHXBase(node)) item->restoreSavedZOrder();
}

bool P013_001::meets(eng::Node* node, const char* layoutName) const {
    HXBase* item = HXBase::convertToHXBase(node);
    HXSprite* target = layoutSprite(layoutName);
    return item && target && item->getContentRectInWorld().intersectsRect(target->getContentRectInWorld());
}

// ---- idle hints

void P013_001::resetTipTiming() {
    m_tipsOn = true;
    m_idleTime = 0;
}

void P013_001::update(float dt) {
    if (!m_tipsOn) return;
    m_idleTime += dt;
    if (m_idleTime >= kIdleSeconds) showTips();
}

void P013_001::showTips() {
    m_tipsOn = false;
    eng::Point from, to;
    if (m_step == kPicking) {
        const HXLayer* first = tableFruit(1);
        from = first->getParent()->convertToWorldSpace(first->getPosition() + kTipStartOffset);
        to = eng::worldPositionOf(layoutSprite("smallbasket02"));
    } else if (m_step == kWashing) {
        from = eng::worldPositionOf(layoutSprite("smallbasket02"));
        to = eng::worldPositionOf(layoutSprite("scullery01"));
    } else {
        return;
    }
    if (!m_finger) return;
    const float seconds =
        showFingerTips(m_finger.get(), convertToNodeSpace(from), convertToNodeSpace(to), kTipPasses, kTipSpeed);
    callAfter(seconds, ENG_CALLFUNC(P013_001::resetTipTiming), kTipTimerTag);
}

void P013_001::hideTips() {
    m_tipsOn = false;
    // A hint's end would turn the timer on again while a fruit is held.
    cancelCall(kTipTimerTag);
    hideFingerTips(m_finger.get());
}

// ---- the hand-over

void P013_001::gotoNextGameScene() {
    m_step = kLeaving;
    showNextStage(P013_002::scene(layoutLayer("glassbowl")), kNextStageFade);
}
