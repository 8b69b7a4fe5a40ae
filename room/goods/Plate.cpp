// The table's plates over the save data, the character table (the thank-you
// voice) and the game state.
#include "room/RoomNotifications.h"
#include "room/goods/Plate.h"

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/platform/NotificationCenter.h"
#include "room/models/ModelBase.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kCleanImage = "game/02_main/plate.png";
constexpr const char* kDirtyImage = "game/02_main/plate_z.png";
constexpr const char* kFoodImage = "game/02_main/plate_a.png";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr int kFingerZOrder = 100;
// An upward drag longer than this pushes the plate.
constexpr float kPushDistance = 15;

}  // namespace

Plate* Plate::create(const std::string& file, int plateNo) {
    return makeAutoreleased<Plate>([&](Plate* plate) {
        if (!plate->initWithFile(file)) return false;
        plate->initEvent(plateNo);
        return true;
    });
}

// A value that cannot be read counts as not dirty.
bool Plate::isDirtyInSave(int plateNo) {
    int value = kHidden;
    return DataPortal::getInstance()->getPlateValue(plateNo, &value) == 0 && value == kDirty;
}

// The order matters: resetPlate() reads the save by m_plateNo and applies the saved scale, so both
// are set before it runs.
void Plate::initEvent(int plateNo) {
    m_plateNo = plateNo;
    initBase();
    // A hidden plate is drawn at opacity 0 and still has to take the tap that leads to "P003".
    setInvisibleTouchAble(true);
    saveCurrentScale();
    setOnWillMoveTo(this, HX_MOVE_CHECK(Plate::onPlateWillMoveTo));
    moveAble = false;
    m_goodsKey = HXUtils::stringAddInt("plate", plateNo, 2);
    resetPlate();
    setGoodsSelfAndNowColor(getColor());
}

// Brings the plate into line with the save, which m_plateState only mirrors. The activity key
// follows the state: hidden leads to "P003", dirty to "P004", and a clean plate has no key and so
// ignores taps.
void Plate::resetPlate() {
    int value = kHidden;
    if (DataPortal::getInstance()->getPlateValue(m_plateNo, &value) != 0) {
        m_plateState = kHidden;
        return;
    }
    setScale(getSavedScale());
    setOpacity2(255);
    switch (value) {
        case kHidden:
            m_minGameKey = "P003";
            setOpacity2(0);
            break;
        case kShown:
            m_minGameKey.clear();
            loadSpriteTexture(kCleanImage, false);
            break;
        case kDirty:
            m_minGameKey = "P004";
            loadSpriteTexture(kDirtyImage, false);
            break;
        // An unknown value keeps the earlier key and picture, but it still becomes m_plateState,
        // and onClickGoodsItem() then refuses the tap.
        default: break;
    }
    m_plateState = value;
}

// Writes the save first and then reads it back, so the plate shows what the save holds and not
// what was asked for.
void Plate::changeState(int state) {
    DataPortal::getInstance()->setPlateValue(m_plateNo, state);
    resetPlate();
}

// moveAble is the gate that doMovePlateToModel() checks; without it neither a drag nor the timer
// serves the plate.
void Plate::gotoShowState(bool pushable) {
    moveAble = pushable;
    changeState(kShown);
}

void Plate::gotoDirtyState() {
    setOpacity2(255);
    changeState(kDirty);
}

void Plate::gotoHideState() {
    setOpacity2(0);
    changeState(kHidden);
}

// Changes the picture only, not the saved state. The model number waits for
// playMoveHaveFoodPlateSound(), which picks the voice by it.
void Plate::setHaveFoodModelNo(int modelNo) {
    loadSpriteTexture(kFoodImage, false);
    m_foodModelNo = modelNo;
}

void Plate::onClickGoodsItem(eng::Node*, eng::Touch*) {
    if (m_minGameKey.empty() || (m_plateState != kHidden && m_plateState != kDirty)) return;
    Common::sound.play("Common:0040");
    leadIntoActivity([this] { GameManager::sharedGameManager()->intoClickPlate(m_plateNo); });
}

// ---- serving the treat

void Plate::showFingerTip() {
    // The plate waits 300 points below its saved position, and the push brings it back up there;
    // the position must be saved before this call.
    setPosition(getSavedPosition() + eng::Point(0, -300));
    HXSprite* finger = HXSprite::create(kFingerImage);
    if (finger) {
        const eng::Size& size = getContentSize();
        finger->setPosition(size.width * 0.5f + 40, size.height * 0.5f);
        finger->saveCurrentPosition();
        finger->setOpacity(0);
        addChild(finger, kFingerZOrder);
        finger->runAction(eng::Sequence::create(
            {eng::DelayTime::create(4), eng::CallFuncN::create(this, ENG_CALLFUNC_N(Plate::playFingerAction))}));
        m_finger = finger;
    }
    // Serves the plate by itself after 10 s if the player does not push it. The finger appears
    // after 4 s and one round of its hint takes about 2.1 s, so nearly three rounds fit in.
    scheduleOnce(ENG_SCHEDULE(Plate::onMoveFoodIntoModelTimer), 10);
}

void Plate::playFingerAction(eng::Node* node) {
    auto* finger = dynamic_cast<HXSprite*>(node);
    if (!finger) return;
    finger->stopAllActions();
    // Saved in showFingerTip(). Each round returns there while the finger is hidden, so the jump
    // back is not seen.
    const eng::Point home = finger->getSavedPosition();
    finger->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::FadeIn::create(0.3f),
        eng::Show::create(),
        eng::MoveTo::create(0.5f, home + eng::Point(0, 150)),
        eng::FadeOut::create(0.3f),
        eng::Hide::create(),
        eng::MoveTo::create(0.01f, home),
        eng::DelayTime::create(1),
    })));
}

bool Plate::onPlateWillMoveTo(eng::Node*, HXMoveEvent* event) {
    // The plate never follows the finger; a long enough upward drag pushes it.
    if (event->worldDeltaY > kPushDistance && getChildByTag(kServedItemTag)) doMovePlateToModel();
    return false;
}

void Plate::onMoveFoodIntoModelTimer(float) { doMovePlateToModel(); }

// A drag and the timer both end here, and clearing moveAble lets only the first one through. The
// timer is removed as well, or it could fire after a later gotoShowState(true) and push the plate
// too early.
void Plate::doMovePlateToModel() {
    if (!moveAble) return;
    moveAble = false;
    unschedule(ENG_SCHEDULE(Plate::onMoveFoodIntoModelTimer));
    playMoveHaveFoodPlateSound();
    // The guest is told only when the plate has arrived, 0.5 s later.
    runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, getSavedPosition()),
                                     eng::CallFuncN::create(this, ENG_CALLFUNC_N(Plate::onMoveSavePosCallBack))}));
    if (HXSprite* finger = m_finger.get()) finger->removeFromParent();
    m_finger.reset(nullptr);
    eng::Node* parent = getParent();
    // The dish is the plate's sibling, not its child. It waits out the plate's 0.5 s move, then
    // sinks for 0.6 s and removes itself 1.1 s after the push.
    if (eng::Node* dish = parent ? parent->getChildByTag(kDishTag) : nullptr) {
        dish->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(0.6f, {0, -250}),
                                               eng::Hide::create(), eng::RemoveSelf::create()}));
    }
}

// -1 means that no food was announced. The number is cleared after use, even when no voice was
// found, so one setHaveFoodModelNo() gives at most one thank-you.
void Plate::playMoveHaveFoodPlateSound() {
    if (m_foodModelNo == -1) return;
    const ModelTemplate* model =
        ConfigDataTemplate<ModelTemplate>::find(HXUtils::stringAddInt("model", m_foodModelNo, 1));
    const char* key = model ? pickByModelType(model->modelType, "Brewlynn:0022_boy", "Brewlynn:0021_girl",
                                              "Brewlynn:0024_cat", "Brewlynn:0023_dog")
                            : nullptr;
    if (key) Common::playSoundWithOne(key);
    m_foodModelNo = -1;
}

// The plate itself is the payload, so that observers can tell which one was served.
void Plate::onMoveSavePosCallBack(eng::Node*) { eng::NotificationCenter::shared().postNotification(RoomNotification::kModelEatFood, this); }
