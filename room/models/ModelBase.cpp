// The character base over the character table, the shared skeleton cache,
// the keyed sound controller and the idea bubble.
#include "room/models/ModelBase.h"

#include <map>

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "room/tip/TipLayer.h"
#include "shell/common/Common.h"
#include "shell/common/SnapshotSharing.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kSkeletonZOrder = 10;
// Above the skeleton's order, so the bubble is drawn over the character.
constexpr int kTipZOrder = 100;
constexpr int kCharacterTouchPriority = -60;
// A character's idle voices keep quiet this close to the screen's edges.
constexpr float kVoiceEdge = 5;

// Idle animation -> voice of a boy, voice of a girl.
const std::map<std::string, std::pair<const char*, const char*>>& idleVoices() {
    // Built on the first call and shared by all characters from then on.
    static const std::map<std::string, std::pair<const char*, const char*>> voices = {
        {"aniIdle01", {"Brewlynn:0075", "Brewlynn:0072"}},
        {"aniIdle02", {"Brewlynn:0076", "Brewlynn:0073"}},
        {"aniIdle03", {"Brewlynn:0077", "Brewlynn:0074"}},
    };
    return voices;
}

// The animations playAnimation refuses during a meal: the voiced idles and the two of the pets.
bool isIdleName(const std::string& name) {
    return idleVoices().count(name) || name == "aniMove" || name == "aniNormal";
}

// The meal animations with a hand counterpart. The pets' "aniEat" is not among them, since only
// boys and girls have a hand.
bool isMealName(const std::string& name) {
    return name == "aniDrink" || name == "aniEat01" || name == "aniEat02" || name == "aniEat03";
}

}  // namespace

const char* pickByModelType(int modelType, const char* boy, const char* girl, const char* cat, const char* dog) {
    switch (modelType) {
        case kModelBoy: return boy;
        case kModelGirl: return girl;
        case kModelCat: return cat;
        case kModelDog: return dog;
        // An unknown type gives null, so callers must check before they play the key.
        default: return nullptr;
    }
}

void ModelBase::playSoundByType(const char* boy, const char* girl, const char* cat, const char* dog) const {
    if (const char* key = pickByModelType(m_modelType, boy, girl, cat, dog)) Common::sound.play(key);
}

// Fails without a character record or skeleton, so the other methods may use m_skeleton unchecked
// once it has succeeded.
bool ModelBase::init() {
    if (!HXLayer::init()) return false;
    setContentSize({1363, 768});
    setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the middle and not ignored, the layer's position is the point its middle
    // stands on, which is also where the skeleton is put.
    setIgnoreAnchorPointForPosition(false);

    const ModelTemplate* model = modelRecord();
    if (!model) {
        eng::logPrint(eng::LogPriority::Error, "ModelBase", "no character record for model %d", m_modelNo);
        return false;
    }
    // Has to be known before any sound or any boy, girl or pet check, as these go by the type.
    m_modelType = model->modelType;
    HXSkeletonData* data = HXSkeletonDataCache::getInstance()->addSkeletonData(model->skeletonJson, model->skeletonAtlas);
    m_skeleton = data ? HXSkeletonAnimation::createWithData(data) : nullptr;
    if (!m_skeleton) {
        eng::logPrint(eng::LogPriority::Error, "ModelBase", "model %d: no skeleton %s", m_modelNo,
                      model->skeletonJson.c_str());
        return false;
    }
    // The middle of the 1363 by 768 layer, with 681.5 rounded down.
    m_skeleton->setPosition(681, 384);
    // The handler is virtual, so a derived class's override receives the endings; the same holds
    // for the click handler below.
    m_skeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(ModelBase::onSkeletonCompleted));
    m_skeleton->setToSetupPose();
    m_skeleton->setSkin(model->skin);
    m_skeleton->clickAble = true;
    m_skeleton->touchPriority = kCharacterTouchPriority;
    // A touch on a character still reaches what lies beneath it.
    m_skeleton->swallowsTouches = false;
    m_skeleton->setOnClick(this, HX_TOUCH_HANDLER(ModelBase::onClickSkeleton));
    m_skeleton->noClickMoveEffect();
    addChild(m_skeleton, kSkeletonZOrder);
    return true;
}

const ModelTemplate* ModelBase::modelRecord() const {
    return ConfigDataTemplate<ModelTemplate>::find(HXUtils::stringAddInt("model", m_modelNo, 1));
}

void ModelBase::onEnter() {
    HXLayer::onEnter();
    // Observed only while in the scene; onExit takes it back, so no notification reaches a
    // character that has left.
    eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(ModelBase::onPhotoNotification), snapshotsharing::kPhotoNotification);
}

void ModelBase::onExit() {
    HXLayer::onExit();
    eng::NotificationCenter::shared().removeObserver(this, snapshotsharing::kPhotoNotification);
}

// Replaces the one callback target this class keeps, so other callbacks using that target are
// affected too.
void ModelBase::setOnTipsTouchAble(eng::Ref* target, eng::SelCallFunc callback) {
    m_callbackTarget = target;
    m_tipsCallback = callback;
}

void ModelBase::doEventTipsCallBack() {
    eng::Ref* target = m_callbackTarget.get();
    // The target may be gone by the time the bubble's callback is due, hence the check on both.
    if (target && m_tipsCallback) (target->*m_tipsCallback)();
}

float ModelBase::visibleWidth() { return eng::Director::shared()->getVisibleSize().width; }

// The skeleton's position is in this layer's space, so this layer does the conversion.
eng::Point ModelBase::skeletonWorldPosition() const { return convertToWorldSpace(m_skeleton->getPosition()); }

// The way to start an animation that has a voice or a front skeleton: calling m_skeleton directly
// would leave the voice, hand and paws out.
void ModelBase::playAnimation(const std::string& name, bool loop, int track) {
    if (m_isEating && isIdleName(name)) return;
    playIdleSound(name);
    m_skeleton->playAnimation(name, loop, track);
    if (HXSkeletonAnimation* hand = m_handSkeleton.get(); hand && isBoyOrGirl() && isMealName(name)) {
        // Uses the same loop and track as the body, so both run side by side: "aniEat01" brings
        // "aniEat01Hand". The hand was hidden until now.
        hand->playAnimation(name + "Hand", loop, track);
        hand->setVisible(true);
    }
    if (HXSkeletonAnimation* paws = m_playSkeleton.get(); paws && isPet() && name == "aniMove") {
        paws->setVisible(true);
        paws->playAnimation("aniMoveHand", loop, track);
    }
}

void ModelBase::playIdleSound(const std::string& name) {
    if (!isBoyOrGirl()) return;
    const auto voice = idleVoices().find(name);
    if (voice == idleVoices().end()) return;
    const float x = skeletonWorldPosition().x;
    // On a screen 1363 wide a voice plays for x above 5 and below 1358, so a character panned out
    // of view stays silent.
    if (x <= kVoiceEdge || x >= visibleWidth() - kVoiceEdge) return;
    playSoundByType(voice->second.first, voice->second.second, nullptr, nullptr);
}

void ModelBase::showGuestIdeaTip(const std::string& activityKey) {
    m_tipsShown = true;
    // One bubble at a time: an earlier one goes before the new one is made.
    if (TipLayer* earlier = m_tip.get()) earlier->removeFromParent();
    TipLayer* tip = TipLayer::create(activityKey);
    if (!tip) return;
    tip->setVisible(false);
    const eng::Size& size = getContentSize();
    // For the size set in init() this is (616.5, 1048). Pets are lower, at (641.5, 838), and model
    // 5 sits at height 1028.
    eng::Point at(size.width * 0.5f - 65, size.height + 280);
    if (isPet()) {
        at = {size.width * 0.5f - 40, size.height + 70};
    } else if (m_modelNo == 5) {
        at.y = size.height + 260;
    }
    tip->setPosition(at);
    // A tap on the bubble ends in the derived class's onClickModelTips, the same path a tap on the
    // character can take.
    tip->setOnTipsTouchAble(this, ENG_CALLFUNC(ModelBase::onClickModelTips));
    addChild(tip, kTipZOrder);
    tip->stopAllActions();
    tip->setVisible(true);
    tip->setOpacity2(255);
    tip->onShowTipsAni();
    tip->beginPlayAniAction(2.0f);
    m_tip = tip;
}

void ModelBase::onPhotoNotification(eng::Ref* payload) {
    TipLayer* tip = m_tip.get();
    const auto* shown = eng::payloadAs<eng::Bool>(payload, "ModelBase", snapshotsharing::kPhotoNotification);
    // Without a bubble, or with a payload of another type, the notification changes nothing.
    if (tip && shown) tip->setVisible(shown->getValue());
}

// Empty by default, as are the two click handlers below; derived classes override what they need.
void ModelBase::onSkeletonCompleted(HXSkeletonAnimation*, int) {}

void ModelBase::onClickSkeleton(eng::Node*, eng::Touch*) {}

void ModelBase::onClickModelTips() {}
