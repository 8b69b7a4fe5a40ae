// The room goods' base over the toolkit's touchable sprite, the scene jump
// and the idea bubble.
#include "room/goods/GoodsBase.h"

#include "engine/actions/Actions.h"
#include "engine/containers/Boxed.h"
#include "engine/platform/NotificationCenter.h"
#include "room/tip/RoomSceneJump.h"
#include "room/tip/TipLayer.h"
#include "shell/scene/SceneManager.h"

namespace {

constexpr const char* kPhoto = "photo";
constexpr const char* kModelClean = "modelClean";
constexpr int kGoodsTouchPriority = -70;
constexpr int kTipZOrder = 100;

}  // namespace

void GoodsBase::initBase() {
    clickAble = true;
    swallowsTouches = false;
    touchPriority = kGoodsTouchPriority;
    saveCurrentScale();
    setOnClick(this, HX_TOUCH_HANDLER(GoodsBase::onClickGoodsItem));
}

void GoodsBase::setClickItemCallBack(eng::Ref* target, eng::SelCallFunc callback) {
    m_clickTarget = target;
    m_clickCallback = callback;
}

void GoodsBase::doEventClickItemCallBack() {
    stopAllActions();
    const float scale = getSavedScale();
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, scale * 1.05f), eng::ScaleTo::create(0.1f, scale),
                                     eng::ScaleTo::create(0.1f, scale * 0.95f), eng::ScaleTo::create(0.1f, scale)}));
    eng::Ref* target = m_clickTarget.get();
    if (target && m_clickCallback) (target->*m_clickCallback)();
}

void GoodsBase::leadIntoActivity(const std::function<void()>& recordClick) {
    setEnabled(false, true);
    eng::NotificationCenter::shared().postNotification("gotoMinGame");
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, kRoomSceneId, m_minGameKey.c_str());
    recordClick();
    doEventClickItemCallBack();
}

void GoodsBase::setGoodsSelfAndNowColor(const eng::Color3B& color) { m_goodsSelfColor = color; }

void GoodsBase::visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) {
    if (getColor() != m_goodsSelfColor) setColor(m_goodsSelfColor);
    HXSprite::visit(renderer, parentToWorld);
}

void GoodsBase::showTip(const eng::Point& point) {
    if (m_minGameKey.empty()) return;
    TipLayer* tip = TipLayer::create(m_minGameKey);
    if (!tip) return;
    m_tip = tip;
    tip->setVisible(false);
    tip->setPosition(point);
    tip->setOnTipsTouchAble(this, ENG_CALLFUNC(GoodsBase::onClickGoodsTips));
    addChild(tip, kTipZOrder);
    tip->stopAllActions();
    tip->runActionFadeIn(0.8f, 0.5f, true, 1, false);
    tip->beginPlayAniAction(2);
}

TipLayer* GoodsBase::getTipsLayer() const { return m_tip.get(); }

void GoodsBase::onClickGoodsTips() { onClickGoodsItem(this, nullptr); }

void GoodsBase::onPhotoNotification(eng::Ref* payload) {
    TipLayer* tip = m_tip.get();
    const auto* shown = dynamic_cast<eng::Bool*>(payload);
    if (tip && shown) tip->setVisible(shown->getValue());
}

void GoodsBase::onClickGoodsItem(eng::Node*, eng::Touch*) {}

void GoodsBase::modelCleanClothNotification(eng::Ref*) {}

void GoodsBase::onEnter() {
    HXSprite::onEnter();
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.addObserver(this, ENG_CALLFUNC_O(GoodsBase::onPhotoNotification), kPhoto);
    centre.addObserver(this, ENG_CALLFUNC_O(GoodsBase::modelCleanClothNotification), kModelClean);
}

void GoodsBase::onExit() {
    HXSprite::onExit();
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.removeObserver(this, kPhoto);
    centre.removeObserver(this, kModelClean);
}
