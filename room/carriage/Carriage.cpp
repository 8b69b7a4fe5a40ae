// The guest carriage over the layout loader, the skeleton node and the
// guest model.
#include "room/carriage/Carriage.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "room/models/GuestModel.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kRollingSound = "Brewlynn:0006";
constexpr int kLayoutZOrder = 10;
constexpr int kGuestZOrder = 5;
constexpr int kCarriageTouchPriority = -30;
constexpr float kStopX = 400;
constexpr float kRollSeconds = 4;
constexpr float kReleaseWait = 2.5f;

// The word ends a layout key: carriage 2 with model 7 shows "002_dog". Numbers without a case, 0
// included, count as a girl.
const char* passengerWord(int modelNo) {
    switch (modelNo) {
        case 2:
        case 3: return "boy";
        case 7: return "dog";
        case 8: return "cat";
        default: return "girl";
    }
}

}  // namespace

Carriage* Carriage::create(int carriageNo, int modelNo) {
    auto* carriage = new Carriage();
    return eng::autoreleasedIfInit(carriage, carriage->init(carriageNo, modelNo));
}

bool Carriage::init(int carriageNo, int modelNo) {
    if (!HXLayer::init()) return false;
    m_carriageNo = carriageNo;
    m_modelNo = modelNo;
    setContentSize({1363, 768});
    setAnchorPoint({0.5f, 0.5f});
    // With the anchor in use, the position is the carriage's middle, so kStopX is where its centre
    // comes to rest.
    setIgnoreAnchorPointForPosition(false);

    const std::string design = HXUtils::stringAddInt("", carriageNo, 3);
    HXLayerJson* layout = HXLayerJson::create("game/json/carriage" + design + ".json");
    if (!layout) {
        eng::logPrint(eng::LogPriority::Error, "Carriage", "no layout for carriage %d", carriageNo);
        // m_passenger and both wheels stay null on this path, which is why later code tests them
        // before use.
        return true;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(681, 384);
    addChild(layout, kLayoutZOrder);
    if (eng::Node* layer = layout->getSubNodeByKey(design)) layer->setVisible(true);

    if (HXSprite* body = layout->getSubSpriteByKey(design + "_a")) {
        body->clickAble = true;
        body->swallowsTouches = false;
        body->touchPriority = kCarriageTouchPriority;
        body->noClickMoveEffect();
        body->setOnClick(this, HX_TOUCH_HANDLER(Carriage::onClickCarSprite));
    }
    m_passenger = layout->getSubSpriteByKey(design + "_" + passengerWord(modelNo));
    if (m_passenger) m_passenger->setVisible(true);
    for (int i = 0; i < 2; ++i) {
        m_wheels[i] = layout->getSubSkeletonByKey(design + (i == 0 ? "_Widget01" : "_Widget02"));
        if (m_wheels[i]) m_wheels[i]->setToSetupPose();
    }
    return true;
}

// The rolling sound starts here and not in move(); onCarriageMoveEnded() or back() stops it.
void Carriage::onEnterTransitionDidFinish() {
    HXLayer::onEnterTransitionDidFinish();
    Common::sound.play(kRollingSound);
}

void Carriage::setMoveEndedCallBack(eng::Ref* target, eng::SelCallFuncN callback) {
    m_target = target;
    m_moveEndedCallback = callback;
}

// The guest is created before onCarriageMoveEnded() sets m_arrived. Taps count only while
// m_arrived is set, so a tap cannot release the carriage before its guest has been made. The last
// step releases at 4 + 2.5 = 6.5 s, unless a tap did so first or back() stopped the sequence.
void Carriage::move() {
    m_arrived = false;
    stopAllActions();
    runAction(eng::Sequence::create({
        eng::MoveTo::create(kRollSeconds, {kStopX, getPositionY()}),
        eng::CallFunc::create(this, ENG_CALLFUNC(Carriage::onCreatModel)),
        eng::CallFunc::create(this, ENG_CALLFUNC(Carriage::onCarriageMoveEnded)),
        eng::DelayTime::create(kReleaseWait),
        eng::CallFunc::create(this, ENG_CALLFUNC(Carriage::doEventMoveEndedCallBack)),
    }));
}

void Carriage::onCreatModel() {
    GuestModel* guest = GuestModel::create(m_modelNo, GuestStateSitCar);
    if (!guest) {
        eng::logPrint(eng::LogPriority::Error, "Carriage", "no guest of model %d", m_modelNo);
        return;
    }
    const bool pet = guest->getModelType() == kModelCat || guest->getModelType() == kModelDog;
    guest->setPosition(pet ? eng::Point(681, 180) : eng::Point(681, 384));
    guest->setScale(pet ? 0.65f : 0.5f);
    // Node and skeleton are hidden separately, so both must be made visible before the guest can
    // be seen.
    guest->setVisible(false);
    guest->getSkeleton()->setVisible(false);
    addChild(guest, kGuestZOrder);
    m_guest = guest;
}

// Runs at the end of both journeys, so m_arrived becomes true again after the way back; m_released
// still prevents a second handover then.
void Carriage::onCarriageMoveEnded() {
    m_arrived = true;
    for (HXSkeletonAnimation* wheel : m_wheels) {
        if (wheel) wheel->stopAnimation(0);
    }
    Common::sound.stop(kRollingSound);
}

// The timed step and a tap both come here; m_released lets the first through and turns the other
// away. The flags change before the callback runs, since the owner may act on the carriage from
// inside it. If the owner is gone, the release still counts as used.
void Carriage::doEventMoveEndedCallBack() {
    m_arrived = false;
    if (m_released) return;
    m_released = true;
    eng::Ref* target = m_target.get();
    if (target && m_moveEndedCallback) (target->*m_moveEndedCallback)(this);
}

void Carriage::onClickCarSprite(eng::Node*, eng::Touch*) {
    if (m_arrived && !m_movedOut) doEventMoveEndedCallBack();
}

bool Carriage::setModelMoveOut() {
    if (m_passenger) m_passenger->setVisible(false);
    m_movedOut = true;
    return true;
}

// Carriage 1 plays "aniB", 2 "aniR" and 3 "aniW". The range check keeps the index within 0 to 2;
// other numbers leave the wheels still.
void Carriage::playWheelAni(HXSkeletonAnimation* wheel) {
    static constexpr const char* kWheelAnimations[] = {"aniB", "aniR", "aniW"};
    if (wheel && m_carriageNo >= 1 && m_carriageNo <= 3) wheel->playAnimation(kWheelAnimations[m_carriageNo - 1], true, 0);
}

void Carriage::back() {
    Common::sound.stop(kRollingSound);
    for (HXSkeletonAnimation* wheel : m_wheels) playWheelAni(wheel);
    // Also cancels a release that move() still has waiting, so back() belongs after the handover.
    stopAllActions();
    runAction(eng::Sequence::create({
        eng::MoveTo::create(kRollSeconds, getSavedPosition()),
        eng::CallFunc::create(this, ENG_CALLFUNC(Carriage::onCarriageMoveEnded)),
        eng::Hide::create(),
        eng::RemoveSelf::create(),
    }));
}
