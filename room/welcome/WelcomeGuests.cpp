// The room's guests: the cycle that sends a carriage with a new guest to a
// free chair, the guests rebuilt from the guest table, the served guest's
// treat on its plate, the plates after a meal, the idle-order reshuffle and
// the way out to an activity through the loading curtain. Stands on the
// guest model, the carriage, the plates, the save data, the guest and idle
// tables and the shell's curtain and intermediate scene.
#include <algorithm>
#include <array>
#include <map>

#include "config/ConfigDataTemplate.h"
#include "config/GuestTemplate.h"
#include "config/PlayIdleTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/platform/NotificationCenter.h"
#include "room/RoomNotifications.h"
#include "room/carriage/Carriage.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "room/models/PrincessModel.h"
#include "room/welcome/RoomShuffle.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";
constexpr const char* kDishImage = "game/03_minigame/P012/dish.png";
constexpr int kChairCount = 6;
constexpr int kPlateCount = 6;
constexpr int kMaxGuests = 7;
// Each repeating action has its own tag, so starting it again stops the earlier run of the same
// action and leaves the other alone.
constexpr int kGuestCycleTag = 7301;
constexpr int kIdleReshuffleTag = 7302;
// A guest stands this far below its chair's position; a cat or dog higher.
const eng::Point kBelowChair(0, -300);
// Added on top of kBelowChair: in an unscaled room a cat or dog ends up at -300 + 80 = -220 from
// the chair's position.
const eng::Point kPetRaise(0, 80);
const eng::Point kCarriageStart(-350, 480);
constexpr int kCarriageDesigns = 3;
constexpr float kTreatRise = 230;
// The princess suggests the dress-up scene while at most this many guests are in.
constexpr size_t kPrincessTipMaxGuests = 2;

// The served guest's voice for its wish, boys' and girls'; none for the drink
// activity and for the cat and dog.
struct Voice {
    const char* activity;
    const char* boy;
    const char* girl;
};
// Looked up by activity key in playServedGuestVoice; a key with no row here leaves the guest
// silent.
constexpr std::array<Voice, 10> kVoices = {{
    {"P001", "Brewlynn:35_boy", "Brewlynn:34_girl"},
    {"P006", "Brewlynn:37_boy", "Brewlynn:36_girl"},
    {"P007", "Brewlynn:39_boy", "Brewlynn:38_girl"},
    {"P008", "Brewlynn:41_boy", "Brewlynn:40_girl"},
    {"P009", "Brewlynn:43_boy", "Brewlynn:42_girl"},
    {"P010", "Brewlynn:45_boy", "Brewlynn:44_girl"},
    {"P011", "Brewlynn:47_boy", "Brewlynn:46_girl"},
    {"P012", "Brewlynn:49_boy", "Brewlynn:48_girl"},
    {"P013", "Brewlynn:51_boy", "Brewlynn:50_girl"},
    {"P014", "Brewlynn:53_boy", "Brewlynn:52_girl"},
}};

bool isPet(const ModelBase* model) {
    return model->getModelType() == kModelCat || model->getModelType() == kModelDog;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes out one match, so an equal second entry stays. A value that is not in the list changes
// nothing.
void removeFirst(std::vector<int>& list, int value) {
    if (auto found = std::find(list.begin(), list.end(), value); found != list.end()) list.erase(found);
}

// The treats whose plate is not shown: drinks and the matching pieces.
bool hidesPlateUnderTreat(const std::string& activity) {
    return activity == "P001" || activity == "P002" || activity == "P012" || activity == "P013" ||
           activity == "P014";
}

}  // namespace

// ---- the cycle

void Welcome::beginCreatGuestIntoScene(float extraSeconds) {
    // Starts or restarts the repeating guest cycle. While m_isFirstInto is set, or when the timing
    // row cannot be found, a cycle already running is left as it was.
    if (m_isFirstInto) return;
    const GuestTemplate* timing = ConfigDataTemplate<GuestTemplate>::find("guest");
    if (!timing) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no guest timing: no guest comes");
        return;
    }
    // Without this stop, a second call would leave two cycles running side by side and guests
    // would come twice as often.
    stopActionByTag(kGuestCycleTag);
    // extraSeconds sits inside the repeated sequence, so it lengthens each round. With 2 extra, a
    // delay of 5 and an interval of 10, the first attempt comes after 7 seconds and the next ones
    // 17 seconds apart.
    eng::Action* cycle = eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(extraSeconds + timing->delay),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::creatGuestModelIntoScene)),
        eng::DelayTime::create(timing->interval),
    }));
    cycle->setTag(kGuestCycleTag);
    runAction(cycle);
}

// Draws again until the model is neither in the room nor the one that last left sadly. The loop
// can end only if such a model exists, so the caller checks how many chairs and guests are taken
// before it draws.
int Welcome::drawGuestModel() const {
    int model = HXUtils::randomInt(7) + 2;
    if (m_presentModels.empty()) return model;
    while (contains(m_presentModels, model) || model == m_lastSadModel) model = HXUtils::randomInt(7) + 2;
    return model;
}

// One attempt of the cycle. If there is no free chair, no chair sprite or no carriage, it simply
// returns and the next round tries again.
void Welcome::creatGuestModelIntoScene() {
    HXLayerJson* room = m_sceneJson.get();
    if (!room || m_takenChairs.size() >= kChairCount) return;
    int chair = 0;
    // Takes the lowest chair that is neither occupied nor behind a plate saved as dirty. With
    // chairs 1 and 2 taken and plate 3 dirty, the guest gets chair 4.
    for (int n = 1; n <= kChairCount && chair == 0; ++n) {
        if (!contains(m_takenChairs, n) && !Plate::isDirtyInSave(n)) chair = n;
    }
    if (chair == 0 || !numberedSprite("chair", chair)) return;
    if (m_presentModels.size() >= kMaxGuests) return;
    const int model = drawGuestModel();
    // The sad model is barred from a single draw; from the next round on it may come again.
    m_lastSadModel = -1;

    Carriage* carriage = Carriage::create(HXUtils::randomInt(kCarriageDesigns) + 1, model);
    if (!carriage) return;
    carriage->setPosition(kCarriageStart);
    carriage->setMoveEndedCallBack(this, ENG_CALLFUNC_N(Welcome::onCarriageMovedEnded));
    // The chair number travels with the carriage. It enters m_takenChairs in
    // onGuestLeavesCarriage, not here, so until then the chair still counts as free.
    carriage->setChairNo(chair);
    // Must follow setPosition and come before move(), so that the saved position is the starting
    // point.
    carriage->saveCurrentPosition();
    room->addChild(carriage, kArrivingGuestZ, kCarriageTag);
    carriage->move();
}

// Fades the guest's skeleton while it still belongs to the carriage, then hands over to
// onGuestLeavesCarriage 0.1 seconds later instead of changing the guest's parent inside this
// callback.
void Welcome::onCarriageMovedEnded(eng::Node* node) {
    auto* carriage = eng::payloadAs<Carriage>(node, kTag, "the end of a carriage's drive");
    if (!carriage) return;
    if (GuestModel* guest = carriage->getGuestModel()) {
        if (HXSkeletonAnimation* skeleton = guest->getSkeleton()) skeleton->runActionFadeOut(0.01f, 0, false, 1, false);
    }
    runAction(eng::Sequence::create({
        eng::DelayTime::create(0.1f),
        eng::CallFuncO::create(this, ENG_CALLFUNC_O(Welcome::onGuestLeavesCarriage), carriage),
    }));
}

void Welcome::onGuestLeavesCarriage(eng::Ref* object) {
    auto* carriage = eng::payloadAs<Carriage>(object, kTag, "a guest leaving its carriage");
    HXLayerJson* room = m_sceneJson.get();
    if (!carriage || !room) return;
    carriage->setModelMoveOut();
    // This reference keeps the guest alive while it changes from the carriage to the room.
    const eng::RefPtr<GuestModel> guest(carriage->getGuestModel());
    const int chair = carriage->getChairNo();
    if (guest) {
        eng::moveIntoParentKeepingPlace(guest.get(), room, kArrivingGuestZ);
        guest->setScale(1);
        guest->setVisible(true);

        eng::Point target;
        // A guest whose chair cannot be located gets no walk, but it still becomes tappable and is
        // still counted below.
        if (guestPointForChair(chair, target)) {
            if (isPet(guest.get())) target += kPetRaise;
            guest->setPlayIdleVector(m_idleOrder);
            // The guest keeps its own x and takes the chair's height, so the walk is purely
            // horizontal. From (120, 500) to a target of (640, 200) it starts at (120, 200).
            const eng::Point from(guest->getPositionX(), target.y);
            guest->setPosition(from);
            guest->delayTimeIntoWalkState(0.45f);
            guest->walkIntoNearDiningTable(from, target, chair, 0.5f);
        }
        guest->setOnTipsTouchAble(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
        // Chair and model are recorded together and are taken out together in
        // onPlayGuestEatAniEnded. The search for a free chair and the model draw both rely on
        // these lists being in step.
        m_takenChairs.push_back(chair);
        m_presentModels.push_back(guest->getModelNo());
    }
    // The carriage drives back even when it held no guest, so it does not stay standing in the
    // room.
    carriage->back();
}

// The chair may hang under another parent than the room, so the point goes through world space.
// The offset is applied before the conversion, in the coordinates of the chair's parent. On false,
// the output point is untouched.
bool Welcome::guestPointForChair(int chair, eng::Point& at) const {
    HXSprite* seat = numberedSprite("chair", chair);
    HXLayerJson* room = m_sceneJson.get();
    if (!seat || !room || !seat->getParent()) return false;
    at = room->convertToNodeSpace(seat->getParent()->convertToWorldSpace(seat->getPosition() + kBelowChair));
    return true;
}

// Starts the princess's tip timer when a guest sits down and the room is still nearly empty; with
// a third guest in the list, or a tip already showing, nothing is started.
void Welcome::modelSitChairNotification(eng::Ref*) {
    PrincessModel* princess = m_princess.get();
    if (princess && m_presentModels.size() <= kPrincessTipMaxGuests && !princess->isShowModelTips())
        beginPrincessTipsTimer(10);
}

// ---- the guests of the guest table

void Welcome::initSaveModel(const Completion& completion) {
    m_takenChairs.clear();
    m_presentModels.clear();
    std::map<std::string, GuestInfo> rows;
    if (DataPortal::getInstance()->getAllGuest(rows) == 0) {
        for (const auto& [key, row] : rows) {
            // The range test depends on the numeric order of the row states. Rows outside it are
            // skipped and stay in the table.
            if (row.isCompleted >= GuestRowState::kWaiting && row.isCompleted <= GuestRowState::kLeaving)
                restoreGuest(row, completion);
        }
    }
}

// A waiting guest keeps its row and shows its wish again. A served or leaving guest is a one-time
// outcome: its row is deleted once handled, so the next rebuild does not replay it.
void Welcome::restoreGuest(const GuestInfo& row, const Completion& completion) {
    HXLayerJson* room = m_sceneJson.get();
    eng::Point at;
    GuestModel* guest = room && guestPointForChair(row.chairNo, at) ? GuestModel::create(row.gusetNo, GuestStateSit)
                                                                    : nullptr;
    if (!guest) {
        eng::logPrint(eng::LogPriority::Error, kTag, "guest %s of model %d on chair %d cannot sit down",
                      row.guest.c_str(), row.gusetNo, row.chairNo);
        // A waiting guest's row survives the failure and can be tried again when the room is next
        // built; the other states are dropped.
        if (row.isCompleted != GuestRowState::kWaiting) DataPortal::getInstance()->removeGuestInfo(row.guest);
        return;
    }
    guest->setPlayIdleVector(m_idleOrder);
    guest->setPosition(at);
    guest->setUniqueId(row.guest);
    guest->setChairNo(row.chairNo);
    guest->setMinGameKey(row.tipKey);
    guest->setOnTipsTouchAble(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
    guest->setPlayEatEndedCallBack(this, ENG_CALLFUNC_N(Welcome::onPlayGuestEatAniEnded));
    room->addChild(guest, kSeatedGuestZ);
    if (isPet(guest)) guest->setPosition(guest->getPosition() + kPetRaise);

    // A leaving guest is not entered in the lists, so its chair can be given away at once. Its
    // model is remembered to keep the next draw from bringing the same guest straight back.
    if (row.isCompleted == GuestRowState::kLeaving) {
        m_guestSpeaks = true;
        m_lastSadModel = row.gusetNo;
        guest->leaveSadly();
        guest->setAddSkeletonAnimal(false);
        DataPortal::getInstance()->removeGuestInfo(row.guest);
        return;
    }
    m_takenChairs.push_back(row.chairNo);
    m_presentModels.push_back(row.gusetNo);
    if (row.isCompleted == GuestRowState::kWaiting) {
        guest->showGuestIdeaTip(row.tipKey);
        return;
    }
    guest->setIsCompleted();
    // addHeartIntoScene finds the served guest by this tag, so the guests must be restored before
    // the heart is placed.
    guest->setTag(kServedGuestTag);
    // The cast yields null when the sprite is missing or is not a plate; the guest then sits
    // without a treat, and its row is still removed below.
    if (auto* plate = dynamic_cast<Plate*>(numberedSprite("plate", row.chairNo))) {
        plate->gotoShowState(true);
        if (completion.treat) serveRestoredGuest(guest, plate, row, completion);
    }
    DataPortal::getInstance()->removeGuestInfo(row.guest);
}

// Puts the finished treat on the plate as its child, then lets plate and dish rise together. The
// guest is told of its plate and drink kind before the plate can be dragged.
void Welcome::serveRestoredGuest(GuestModel* guest, Plate* plate, const GuestInfo& row, const Completion& completion) {
    // The treat leaves its old parent below, and this reference keeps it alive until the plate
    // holds it.
    const eng::RefPtr<eng::Node> treat = completion.treat;
    if (!plate->getParent() || !treat) return;

    plate->setHaveFoodModelNo(row.gusetNo);
    const eng::Size& size = plate->getContentSize();
    // The treat is centred on the plate, except for P012, which sits 10 to the left: on a plate of
    // 200 by 100 that is (90, 50) instead of (100, 50).
    const float shift = row.tipKey == "P012" ? -10.0f : 0.0f;
    treat->removeFromParentAndCleanup(false);
    treat->setIgnoreAnchorPointForPosition(false);
    treat->setPosition(size.width * 0.5f + shift, size.height * 0.5f);
    // onPlayGuestEatAniEnded looks the treat up by this tag to fade it out after the meal.
    plate->addChild(treat.get(), plate->getZOrder() + 2, Plate::kServedItemTag);
    guest->setPlateNode(plate);
    guest->setServedDrinkKind(completion.drinkKind);
    plate->showFingerTip();

    // Builds a fresh action on each call, because one action instance cannot drive two nodes.
    // Equal timing keeps dish and plate together: wait 1 second, then rise 230 in half a second.
    const auto riseAfterASecond = [] {
        return eng::Sequence::create({eng::DelayTime::create(1),
                                      eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {0, kTreatRise}))});
    };
    if (HXSprite* dish = HXSprite::create(kDishImage)) {
        dish->setScale(0.4f);
        dish->setPosition(plate->getPosition());
        // The dish is a sibling one layer below the plate, not its child, so it does not follow
        // the plate and needs its own rise.
        plate->getParent()->addChild(dish, plate->getZOrder() - 1, Plate::kDishTag);
        dish->runAction(riseAfterASecond());
    } else {
        eng::logPrint(eng::LogPriority::Warn, kTag, "no image %s", kDishImage);
    }
    // Dragging is off during the rise, since a drag and the movement would both set the plate's
    // position. onCompletedPlateMoveInEnded turns it on again.
    plate->moveAble = false;
    plate->runAction(eng::Sequence::create({riseAfterASecond(), eng::CallFuncN::create(
                                                                     this, ENG_CALLFUNC_N(Welcome::onCompletedPlateMoveInEnded))}));

    // Opacity is used instead of visibility because the treat is the plate's child and would
    // disappear along with an invisible plate.
    if (hidesPlateUnderTreat(row.tipKey)) plate->setOpacity(0);
    if (row.tipKey == "P001") treat->setScale(0.6f);
    playServedGuestVoice(row.gusetNo, row.tipKey);
}

void Welcome::onCompletedPlateMoveInEnded(eng::Node* plate) {
    if (HXBase* item = HXBase::convertToHXBase(plate)) item->moveAble = true;
}

// Models 2 and 3 use the boys' voice, 4 to 6 the girls', and other numbers have none. Model 5 with
// P009 plays the clip ending in 42_girl. m_guestSpeaks records whether a voice was started.
void Welcome::playServedGuestVoice(int modelNo, const std::string& activityKey) {
    const bool boy = modelNo == 2 || modelNo == 3;
    const bool girl = modelNo >= 4 && modelNo <= 6;
    const auto voice = std::find_if(kVoices.begin(), kVoices.end(),
                                    [&](const Voice& entry) { return activityKey == entry.activity; });
    if (voice == kVoices.end() || (!boy && !girl)) {
        m_guestSpeaks = false;
        return;
    }
    Common::sound.play(boy ? voice->boy : voice->girl);
    m_guestSpeaks = true;
}

// ---- after a meal

void Welcome::onPlayGuestEatAniEnded(eng::Node* node) {
    auto* guest = eng::payloadAs<GuestModel>(node, kTag, "the end of a guest's meal");
    if (!guest) return;
    // A heart placed for a served guest waits hidden until this moment. This comes before the
    // plate lookup, so a missing plate does not hold it back.
    if (m_heartState == kHeartWaiting) startHeartPulses();
    // Frees the chair and the model for the next round of the guest cycle.
    removeFirst(m_takenChairs, guest->getChairNo());
    removeFirst(m_presentModels, guest->getModelNo());

    auto* plate = dynamic_cast<Plate*>(numberedSprite("plate", guest->getChairNo()));
    if (!plate) return;
    if (eng::Node* treat = plate->getChildByTag(Plate::kServedItemTag)) {
        treat->runAction(eng::Sequence::create({eng::FadeOut::create(0.5f), eng::Hide::create(), eng::RemoveSelf::create()}));
    }
    // Decides what the meal leaves behind: a draw below 36 gives a dirty plate, 36 to 64 a hidden
    // one, and 65 or more a clean one that stays shown.
    const int draw = HXUtils::randomInt(100);
    if (draw < 36) {
        plate->gotoDirtyState();
    } else if (draw < 65) {
        plate->gotoHideState();
    } else {
        plate->gotoShowState(false);
    }
    // Has to come after the draw, because the new state of this plate may be what leaves the room
    // without a shown one.
    refillPlatesWhenNoneShown();
}

// Does nothing while at least one plate is shown. Otherwise plates 1, 3 and 5 are saved as shown
// and 2, 4 and 6 as hidden, which also replaces any dirty state.
void Welcome::refillPlatesWhenNoneShown() {
    std::vector<Plate*> plates;
    for (int n = 1; n <= kPlateCount; ++n) {
        if (auto* plate = dynamic_cast<Plate*>(numberedSprite("plate", n))) plates.push_back(plate);
    }
    if (std::any_of(plates.begin(), plates.end(), [](Plate* p) { return p->getPlateState() == Plate::kShown; })) return;
    DataPortal* save = DataPortal::getInstance();
    // All six values are written before the first plate is reset, including those whose sprite was
    // not found.
    for (int n = 1; n <= kPlateCount; ++n) save->setPlateValue(n, n % 2 == 1 ? Plate::kShown : Plate::kHidden);
    for (Plate* plate : plates) {
        plate->resetPlate();
        if (TipLayer* tip = plate->getTipsLayer()) tip->setVisible(false);
    }
}

// ---- idle order

void Welcome::creatGuestPlayIdleVector() {
    const PlayIdleTemplate* idle = ConfigDataTemplate<PlayIdleTemplate>::find("001");
    reshuffleIdleOrder();
    if (!idle || idle->refreshSeconds <= 0) return;
    stopActionByTag(kIdleReshuffleTag);
    eng::Action* reshuffle = eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(static_cast<float>(idle->refreshSeconds)),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::reshuffleIdleOrder)),
    }));
    reshuffle->setTag(kIdleReshuffleTag);
    runAction(reshuffle);
}

// The order is a permutation of 1 to 6. It is complete before the notification goes out, so
// listeners that read it get the new one.
void Welcome::reshuffleIdleOrder() {
    m_idleOrder = {1, 2, 3, 4, 5, 6};
    shuffleList(m_idleOrder);
    eng::NotificationCenter::shared().postNotification(RoomNotification::kRefreshIdle);
}

// ---- the way out

void Welcome::gotoMinGameBefore() {
    LoadingPage* curtain = LoadingPage::create();
    if (!curtain) {
        // Without a curtain the room leaves at once.
        eng::logPrint(eng::LogPriority::Error, kTag, "no loading curtain: the room leaves without one");
        onLoadingPageShowEnded();
        return;
    }
    curtain->setOnShowed(this, ENG_CALLFUNC(Welcome::onLoadingPageShowEnded));
    curtain->placeOffLeft();
    addChild(curtain, LoadingPage::kZOrder);
    curtain->show();
}

void Welcome::onLoadingPageShowEnded() {
    // The room's position is stored before the scene is replaced, while the room still exists. If
    // no intermediate scene can be made, the current one stays.
    if (HXLayerJson* room = m_sceneJson.get()) GameManager::sharedGameManager()->m_roomPosition = room->getPosition();
    if (eng::Scene* next = Middle::scene(true)) eng::Director::shared()->replaceScene(next);
}
