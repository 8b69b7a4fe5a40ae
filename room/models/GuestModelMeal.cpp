// The seated guest's tap, its meal with the hand skeleton that holds the cup
// or food, the end of the meal and the sad leave; over the scene table, the
// game state, the sound shortcuts and the room's plates.
#include <algorithm>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/skeleton/Slot.h"
#include "room/RoomNotifications.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "room/tip/RoomSceneJump.h"
#include "shell/common/Common.h"
#include "shell/goods/ActivityGoods.h"
#include "shell/state/GameManager.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kFrontZOrder = 350;
// Tag of the liquid inside a served drink, looked up when a pet's drink is cleared away.
constexpr int kDrinkWaterTag = 8998;
// The drinking progress, kept in the drink sprite's user tag.
constexpr float kDrinkCreated = 7789;
// Set by the hand's "drink" event "2"; while it stands, update() lowers the liquid's alpha.
constexpr float kDrinkDraining = 7790;
// Set by the event "3"; the next update() empties the cup and moves on to the applied value.
constexpr float kDrinkFinished = 7797;
// Past this value update() leaves the liquid's colour alone.
constexpr float kDrinkApplied = 7798;
constexpr const char* kSlotFormat = "RGBA8888";

// The scene id of a wished activity ("P001" .. "P014"); -1 for another key.
int sceneIdOf(const std::string& activity) {
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(activity);
    return scene ? scene->sceneId : -1;
}

// Accepts the null that pickByModelType gives for a type without a sound.
void playOnce(const char* key) {
    if (key) Common::playSoundWithOne(key);
}

// Removal comes last, so the node stays in the tree until its fade is over. Each node needs an
// action of its own from here.
eng::FiniteTimeAction* fadeHideRemove(float seconds) {
    return eng::Sequence::create({eng::FadeOut::create(seconds), eng::Hide::create(), eng::RemoveSelf::create()});
}

}  // namespace

// The leading :: reaches the free function; without it the name would find this member, which
// takes no argument.
bool GuestModel::isDrinkActivity() const { return ::isDrinkActivity(sceneIdOf(m_minGameKey)); }

// Looked up afresh on each call, because the plate is held weakly and its item may be removed at
// any time. Callers have to expect null.
eng::Node* GuestModel::plateItem() const {
    eng::Node* plate = m_plateNode.get();
    return plate ? plate->getChildByTag(Plate::kServedItemTag) : nullptr;
}

// ---- the tap

void GuestModel::onClickSkeleton(eng::Node* node, eng::Touch*) {
    // A guest without a wish, already served or already tapped ignores the tap, and so does one
    // whose activity has no scene. These checks come before the skeleton is disabled, so a refused
    // tap leaves it clickable.
    if (m_minGameKey.empty() || m_isCompleted || m_tapAccepted) return;
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(m_minGameKey);
    if (!scene || scene->sceneId == -1) return;
    if (HXBase* tapped = HXBase::convertToHXBase(node)) tapped->setEnabled(false, true);
    // Runs before onClickModelTips, which posts the notification that leads out of the room.
    prepareJumpFromRoom(scene->sceneId);
    onClickModelTips();
}

void GuestModel::onClickModelTips() {
    // The bubble and the guest lead into the activity once between them.
    if (m_tapAccepted) return;
    // Set before the notification goes out, so a second tap, on the guest or the bubble, returns
    // at the check above.
    m_tapAccepted = true;
    stopPlayIdleScheduceTimer();
    eng::NotificationCenter::shared().postNotification(RoomNotification::kGotoMinGame);
    // Track 2 is the idle track, so the smile takes the place of an idle animation still playing
    // there.
    playAnimation("aniSmile", false, 2);
    const eng::SkeletonAnimation* smile = m_skeleton->getAnimation("aniSmile");
    playSoundByType("Brewlynn:0017_boy", "Brewlynn:0018_girl", "Brewlynn:0020_cat", "Brewlynn:0019_dog");
    // The jump waits for the smile to play through. A skeleton without "aniSmile" gives a delay of
    // 0, and the guest still leads into its activity.
    scheduleOnce(ENG_SCHEDULE(GuestModel::doEventClickModelTips), smile ? smile->getDuration() : 0);
}

void GuestModel::doEventClickModelTips(float) {
    GameManager::sharedGameManager()->intoClickModel(m_uniqueId.c_str());
    doEventTipsCallBack();
}

// ---- being served

void GuestModel::setIsCompleted() {
    m_isCompleted = true;
    // The wish must be set before this call, as creatHandSkeleton reads it to choose between the
    // drinking and the eating hand.
    if (isBoyOrGirl() && !m_handSkeleton.get()) creatHandSkeleton();
    // Checked on the first frame in the scene, once the owner has put the
    // treat on the plate or not.
    scheduleOnce(ENG_SCHEDULE(GuestModel::finishIfServedWithoutTreat), 0);
}

void GuestModel::creatHandSkeleton() {
    HXSkeletonAnimation* hand = makeFrontSkeleton(kFrontZOrder);
    if (!hand) return;
    hand->setOnSkeletonEventsTrigger(this, HX_SKELETON_EVENT(GuestModel::onSkeletonHandEvent));
    // Starts on the meal track while the hand is still hidden; the first meal animation replaces
    // it and shows the hand.
    hand->playAnimation(isDrinkActivity() ? "aniDrinkHand" : "aniEat03Hand", false, 1);
    m_handSkeleton = hand;
}

void GuestModel::finishIfServedWithoutTreat(float) {
    // Leaves a guest alone whose treat is on the plate: its meal starts with the plate's
    // notification.
    if (!m_isCompleted || m_mealEnded || plateItem()) return;
    // No treat will come: the guest does not wait for it for ever.
    m_mealEnded = true;
    countMealEnded();
    onPlateCleanFoodEnded();
}

// ---- the meal

void GuestModel::guestEatFoodNotification(eng::Ref* object) {
    auto* plate = eng::payloadAs<Plate>(object, "GuestModel", RoomNotification::kModelEatFood);
    // Every guest observing the notification gets it, so the plate number picks the one meant:
    // plate 3 is eaten only on chair 3. A guest already eating or finished ignores a repeat.
    if (!plate || plate->getPlateNo() != m_chairNo || m_isEating || m_mealEnded) return;
    // A plate given by the owner is kept; otherwise the one in the notification is remembered, for
    // plateItem() to find the treat.
    if (!m_plateNode.get()) m_plateNode = plate;
    // Has to come before the meal animation starts, because it puts the skeleton back into its
    // setup pose.
    stopAniBeforeEatFood();
    std::string animation;
    if (isDrinkActivity()) {
        if (isBoyOrGirl()) {
            // The drink moves from the plate into the hand's cup, so the one on the plate must not
            // show as well.
            if (eng::Node* item = plateItem()) item->setVisible(false);
            if (const DrinkCup* cup = drinkCup(drinkKindServed(sceneIdOf(m_minGameKey), m_servedDrinkKind))) {
                creatDrinkWater(cup->liquid);
                setDrinkSlotTexture(cup->cup, cup->liquid);
            }
        }
        playDrinkSound();
        animation = "aniDrink";
    } else {
        playEatSound();
        animation = isPet() ? "aniEat" : "aniEat01";
    }
    // For boys and girls ModelBase::playAnimation starts the hand along with this, for example
    // "aniDrinkHand" beside "aniDrink".
    playAnimation(animation, false, 1);
}

void GuestModel::stopAniBeforeEatFood() {
    // From here on ModelBase::playAnimation turns idle animations away, so a late idle step cannot
    // disturb the meal.
    m_isEating = true;
    stopPlayIdleScheduceTimer();
    m_skeleton->stopAnimation(2);
    m_skeleton->setToSetupPose();
    if (HXSkeletonAnimation* paws = m_playSkeleton.get()) {
        paws->stopAnimation(2);
        paws->setVisible(false);
    }
}

void GuestModel::creatDrinkWater(const std::string& image) {
    HXSprite* drink = HXSprite::create(image);
    if (!drink) {
        eng::logPrint(eng::LogPriority::Error, "GuestModel", "no drink picture %s", image.c_str());
        return;
    }
    // This sprite stays hidden: the liquid is seen through the hand's slot, and the sprite's user
    // tag carries the drinking progress from the hand's events to update().
    drink->setVisible(false);
    drink->setUserTag(kDrinkCreated);
    drink->setOpacity(255);
    addChild(drink);
    m_drinkSprite = drink;
}

void GuestModel::setDrinkSlotTexture(const std::string& cupImage, const std::string& liquidImage) {
    HXSkeletonAnimation* hand = m_handSkeleton.get();
    if (!hand) return;
    // "cup01" takes the liquid and "cup02" the cup around it. update() fades "cup01" alone, so the
    // cup stays visible while it empties.
    hand->setSlotTexture("cup01", liquidImage, kSlotFormat);
    hand->setSlotTexture("cup02", cupImage, kSlotFormat);
}

void GuestModel::playDrinkSound() {
    playOnce(pickByModelType(m_modelType, "Brewlynn:0027", "Brewlynn:0027", "Brewlynn:0026_cat", "Brewlynn:0025_dog"));
}

void GuestModel::playEatSound() {
    playOnce(pickByModelType(m_modelType, "Brewlynn:0028", "Brewlynn:0028", "Brewlynn:0029", "Brewlynn:0029"));
}

void GuestModel::playEatEndSound() {
    playSoundByType("Brewlynn:0031_boy", "Brewlynn:0030_girl", "Brewlynn:0033_cat", "Brewlynn:0032_dog");
}

void GuestModel::onSkeletonHandEvent(HXSkeletonAnimation* node, const std::string& name, float, int,
                                     const std::string& value, int) {
    if (name == "food") {
        if (value == "start") {
            // One of seven pictures, numbered 1 to 7, is drawn each time the hand takes food.
            const std::string food = HXUtils::stringAddInt("game/02_main/food/food", HXUtils::randomInt(7) + 1, 2);
            node->setSlotTexture("food", food + ".png", kSlotFormat);
        } else if (value == "end") {
            node->setSlotTexture("food", "game/02_main/food/food.png", kSlotFormat);
        }
    } else if (name == "drink") {
        HXSprite* drink = m_drinkSprite.get();
        if (!drink) return;
        if (value == "2") drink->setUserTag(kDrinkDraining);
        if (value == "3") drink->setUserTag(kDrinkFinished);
    }
}

// Empties the cup of a boy or girl once the hand's events have moved the drink's progress on; pets
// have no hand, so they return at once.
void GuestModel::update(float dt) {
    HXSprite* drink = m_drinkSprite.get();
    HXSkeletonAnimation* hand = m_handSkeleton.get();
    if (!isBoyOrGirl() || !drink || !hand) return;
    eng::Slot* liquid = hand->findSlot("cup01");
    if (!liquid) return;
    if (drink->getUserTag() == kDrinkDraining) {
        // Half the full alpha goes per second, held at 0: a full cup is empty after 2 s, and a
        // frame of 0.1 s takes 0.05.
        liquid->color.a = std::max(0.0f, liquid->color.a - 0.5f * dt);
    } else if (drink->getUserTag() == kDrinkFinished) {
        liquid->color.a = 0;
        drink->setUserTag(kDrinkApplied);
    }
}

void GuestModel::onSkeletonCompleted(HXSkeletonAnimation* node, int track) {
    const std::string name = node->getAnimationName(track);
    if (track == 0) {
        // Reaching the chair ends with one of these two; only then does the guest sit and show its
        // wish. Other endings on the base track need no answer.
        if (name != "aniSit" && name != "aniUp") return;
        intoSitState();
        if (!m_minGameKey.empty()) showGuestIdeaTip(m_minGameKey);
    } else if (track == 2) {
        onIdleCompleted(name);
    } else if (track == kReactionTrack && isReaction(name)) {
        // The resting loop takes every bone back from the setup pose.
        node->setToSetupPose();
    } else if (track == 1) {
        // Reactions and the meal share track 1 and are told apart by name. Boys and girls eat in
        // the order "aniEat01", "aniEat02", "aniEat03"; pets play "aniEat" once.
        if (name == "aniEat01") {
            playAnimation("aniEat02", false, 1);
        } else if (name == "aniEat02") {
            // "aniEat02" plays three times: its first two endings bring the count to 1 and 2 and
            // repeat it, the third makes it 3 and moves on to "aniEat03".
            playAnimation(++m_eatCount > 2 ? "aniEat03" : "aniEat02", false, 1);
        } else if (name == "aniEat03" || name == "aniEat") {
            m_eatCount = 0;
            playEatEndSound();
            endMealAfter(1.3f);
        } else if (name == "aniDrink") {
            // Boys and girls drink once, the cat and dog twice.
            if (isPet() && ++m_drinkCount < 2) {
                playAnimation("aniDrink", false, 1);
            } else {
                m_drinkCount = 0;
                endMealAfter(0.5f);
            }
        }
    }
}

// ---- the end of the meal

void GuestModel::endMealAfter(float seconds) {
    runAction(eng::Sequence::create({eng::DelayTime::create(seconds),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::onPlayGuestEatAniEnded))}));
}

// Starts the treat's fade at once and the guest's own 1.1 s later. Marking the meal as ended first
// keeps a further plate from starting another.
void GuestModel::onPlayGuestEatAniEnded() {
    m_mealEnded = true;
    doEventPlateEatEndedCallBack();
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.1f), eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::onPlateCleanFoodEnded))}));
    countMealEnded();
}

void GuestModel::doEventPlateEatEndedCallBack() {
    auto* item = dynamic_cast<HXSprite*>(plateItem());
    // The plate or its treat may be gone already; then there is nothing to clear away.
    if (!item) return;
    if (m_minGameKey == "P001") {
        // Walks over a copy of the child list, so a child leaving the treat cannot upset the loop.
        // The visible pictures fade in 0.5 s, and the treat itself follows at 0.7 s.
        for (eng::Node* child : std::vector<eng::Node*>(item->getChildren())) {
            if (dynamic_cast<eng::Sprite*>(child) && child->isVisible()) child->runAction(fadeHideRemove(0.5f));
        }
        item->runAction(eng::Sequence::create({eng::DelayTime::create(0.7f), fadeHideRemove(0.5f)}));
    } else if (!isDrinkActivity()) {
        item->runAction(eng::Sequence::create(
            {eng::FadeOut::create(0.8f), eng::DelayTime::create(0.2f), eng::RemoveSelf::create()}));
    } else if (isPet()) {
        // Boys and girls hid the drink when they took the cup.
        eng::Node* water = item->getChildByTag(kDrinkWaterTag);
        if (water) water->runAction(fadeHideRemove(0.5f));
        const float wait = water ? 0.7f : 0;
        // The steps add up to 2 s either way: 0.7 + 0.8 + 0.5 with liquid, 0 + 0.8 + 1.2 without.
        item->runAction(eng::Sequence::create({eng::DelayTime::create(wait), eng::FadeOut::create(0.8f),
                                               eng::DelayTime::create(2.0f - wait - 0.8f),
                                               eng::RemoveSelf::create()}));
    }
}

void GuestModel::countMealEnded() {
    deleteHandAndAnimalAni();
    ++GameManager::sharedGameManager()->m_servedGuestCount;
    eng::NotificationCenter::shared().postNotification(RoomNotification::kModelClean);
}

// The owner is called back at 0.8 s, while the guest is still in the scene, and the guest removes
// itself at 1.2 s.
void GuestModel::onPlateCleanFoodEnded() {
    m_skeleton->clearAllAnimation();
    runActionFadeOut(0.8f, 0, false, 1, false);
    runAction(eng::Sequence::create({
        eng::DelayTime::create(0.8f),
        eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::doEventPlayEatCallBack)),
        eng::DelayTime::create(0.4f),
        eng::RemoveSelf::create(),
    }));
}

void GuestModel::doEventPlayEatCallBack() {
    eng::Ref* target = callbackTarget();
    // The target may have gone during the meal, and the callback is optional.
    if (target && m_eatEndedCallback) (target->*m_eatEndedCallback)(this);
}

void GuestModel::deleteHandAndAnimalAni() {
    // Both skeletons are children of the guest's parent, so they would stay behind if the guest
    // alone were removed.
    for (eng::WeakRef<HXSkeletonAnimation>* front : {&m_handSkeleton, &m_playSkeleton}) {
        if (HXSkeletonAnimation* node = front->get()) node->removeFromParent();
        front->reset(nullptr);
    }
}

// ---- the sad leave

void GuestModel::leaveSadly() {
    // Taps end right away, although the leave itself begins only 2 s later.
    m_skeleton->clickAble = false;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0f), eng::CallFunc::create(this, ENG_CALLFUNC(GuestModel::onLeaveSadlyEnded))}));
}

void GuestModel::onLeaveSadlyEnded() {
    // Five of the ten numbers, 0 to 4, give the head shake, the other five the sad look.
    playAnimation(HXUtils::randomInt(10) < 5 ? "aniShake" : "aniSad", false, 1);
    playShakeHeadSounds();
    runActionFadeOut(0.8f, 1.5f, false, 1, false);
    // Counted from here, so the guest is gone about 5 s after leaveSadly().
    runAction(eng::Sequence::create({eng::DelayTime::create(3.0f), eng::RemoveSelf::create()}));
    deleteHandAndAnimalAni();
}

void GuestModel::playSmileSounds() {
    playSoundByType("Common:0014_boy", "Common:0012_girl", "Common:0018_cat", "Common:0017_dog");
}

// The cat and dog have no thanks: their null keys play nothing.
void GuestModel::playThanksSounds() { playSoundByType("Common:0015_boy", "Common:0013_girl", nullptr, nullptr); }

void GuestModel::playShakeHeadSounds() {
    playSoundByType("Common:0020_boy", "Common:0019_girl", "Common:0022_cat", "Common:0021_dog");
}
