// The room goods' base over the toolkit's touchable sprite, the scene jump
// and the idea bubble.
#include "room/RoomNotifications.h"
#include "room/goods/GoodsBase.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "room/tip/RoomSceneJump.h"
#include "room/tip/TipLayer.h"
#include "shell/common/SnapshotSharing.h"
#include "shell/scene/SceneManager.h"

namespace {

constexpr int kGoodsTouchPriority = -70;
constexpr int kTipZOrder = 100;

}  // namespace

void GoodsBase::initBase() {
    clickAble = true;
    swallowsTouches = false;
    touchPriority = kGoodsTouchPriority;
    // The size the click pulse returns to; a good rescaled later has to save its scale again.
    saveCurrentScale();
    setOnClick(this, HX_TOUCH_HANDLER(GoodsBase::onClickGoodsItem));
}

void GoodsBase::setClickItemCallBack(eng::Ref* target, eng::SelCallFunc callback) {
    m_clickTarget = target;
    m_clickCallback = callback;
}

// The pulse is built from the saved scale and not the current one, so a tap in the middle of a
// pulse cannot make the size drift. A saved scale of 0.8 runs through 0.84, 0.8, 0.76 and 0.8.
// Other actions running on the good are stopped too.
void GoodsBase::doEventClickItemCallBack() {
    stopAllActions();
    const float scale = getSavedScale();
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, scale * 1.05f), eng::ScaleTo::create(0.1f, scale),
                                     eng::ScaleTo::create(0.1f, scale * 0.95f), eng::ScaleTo::create(0.1f, scale)}));
    eng::Ref* target = m_clickTarget.get();
    if (target && m_clickCallback) (target->*m_clickCallback)();
}

// Disabling comes first, so that a second tap cannot start another jump. The owner's callback
// comes last and so finds the scene ids and the click context already recorded. Callers check
// beforehand that m_minGameKey is set.
void GoodsBase::leadIntoActivity(const std::function<void()>& recordClick) {
    setEnabled(false, true);
    eng::NotificationCenter::shared().postNotification(RoomNotification::kGotoMinGame);
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, kRoomSceneId, m_minGameKey.c_str());
    recordClick();
    doEventClickItemCallBack();
}

void GoodsBase::setGoodsSelfAndNowColor(const eng::Color3B& color) { m_goodsSelfColor = color; }

// Puts the good's own colour back just before each drawing. A colour given through setColor()
// alone is therefore lost at the next visit; a lasting change goes through
// setGoodsSelfAndNowColor().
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
    // The child list keeps the bubble alive; m_tip only watches it and reads null once it is gone.
    addChild(tip, kTipZOrder);
    tip->stopAllActions();
    tip->runActionFadeIn(0.8f, 0.5f, true, 1, false);
    tip->beginPlayAniAction(2);
}

TipLayer* GoodsBase::getTipsLayer() const { return m_tip.get(); }

// Goes through the virtual handler, so a subclass's guards and sound apply to bubble taps as well.
void GoodsBase::onClickGoodsTips() { onClickGoodsItem(this, nullptr); }

void GoodsBase::onPhotoNotification(eng::Ref* payload) {
    TipLayer* tip = m_tip.get();
    const auto* shown = eng::payloadAs<eng::Bool>(payload, "GoodsBase", snapshotsharing::kPhotoNotification);
    if (tip && shown) tip->setVisible(shown->getValue());
}

void GoodsBase::graylightWithSprite() {
    const eng::Size& size = getContentSize();
    eng::RenderTexture* target = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return;
    // Drawn from its own origin into the texture, then put back.
    const eng::Point anchor = getAnchorPoint();
    const eng::Point position = getPosition();
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    target->visitInto(this);
    setAnchorPoint(anchor);
    setPosition(position);
    const eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(target->newImage(true));
    if (!image) {
        eng::logPrint(eng::LogPriority::Error, "GoodsBase", "%s could not be drawn grey", m_goodsKey.c_str());
        return;
    }
    uint8_t* pixel = image->getData();
    // Only whole pixels of 4 bytes are touched: with 10 bytes the loop runs for i = 0 and 4 and
    // stops at 8. Adding 3 on the left, instead of subtracting it from the length, keeps an empty
    // image from wrapping below zero.
    for (size_t i = 0; i + 3 < image->getDataLen(); i += 4, pixel += 4) {
        // The weights add up to 0.9, so white (255, 255, 255) gives 229.5, cut to 229, and no
        // result overflows a byte. The fourth byte stays as it is.
        const auto grey = static_cast<uint8_t>(0.2 * pixel[0] + 0.4 * pixel[1] + 0.3 * pixel[2]);
        pixel[0] = pixel[1] = pixel[2] = grey;
    }
    auto texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
    // If the texture cannot be made, the good keeps its coloured image.
    if (texture->initWithImage(image.get())) initWithTexture(texture.get(), getTextureRect());
}

void GoodsBase::onClickGoodsItem(eng::Node*, eng::Touch*) {}

void GoodsBase::modelCleanClothNotification(eng::Ref*) {}

// Registers both notifications for every good, so subclasses only override the handlers. An
// override of onEnter() or onExit() has to call this class's version to keep the two in step.
void GoodsBase::onEnter() {
    HXSprite::onEnter();
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.addObserver(this, ENG_CALLFUNC_O(GoodsBase::onPhotoNotification), snapshotsharing::kPhotoNotification);
    centre.addObserver(this, ENG_CALLFUNC_O(GoodsBase::modelCleanClothNotification), RoomNotification::kModelClean);
}

void GoodsBase::onExit() {
    HXSprite::onExit();
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.removeObserver(this, snapshotsharing::kPhotoNotification);
    centre.removeObserver(this, RoomNotification::kModelClean);
}
