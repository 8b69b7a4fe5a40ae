// The drink scene (see P002.h): set-up, the guest at the table, what all
// three steps share (plates, wish tips, hints, the guest's answers) and the
// cup step. Stands on the scene base, the save data's guest row through it,
// the room's guest model, the shell's hint nodes and sound controller; the
// scene manager builds it for the room's wish "P002".
#include "activities/activities1/p002/P002.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "shell/common/Common.h"
#include "shell/hints/TZFingerTips.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Runs the cup step and supplies the pieces the mixture and accessory steps use as well. A step
// follows one path: movePlateUp slides a plate in, its two callbacks show a random wish and then
// fill m_choices, the touch handlers lift a sprite, and the drop either places it or sends it
// home. Two pieces of shared state steer this: wishPicture decides by tag what is right, and
// m_choices decides which sprites still react. A right cup is kept in chosenCup, from which
// cupKind answers for the later steps. movePlateDown closes the step, and its callback leads on.
constexpr const char* kLayout = "game/json/p002.json";
constexpr const char* kCupPlate = "plateCups";
constexpr const char* kCupTip = "tip_step_one";
constexpr float kIntroSoundDelay = 3.0f;
// Waited before the slide and again between the slide and the tip, so tip and choices come 1.5 s
// after movePlateUp is called: 0.5 wait, 0.5 slide, 0.5 wait.
constexpr float kPlateWait = 0.5f;
constexpr float kPlateSeconds = 0.5f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kHeldScale = 1.2f;
constexpr float kReturnSeconds = 0.3f;
constexpr float kShakeSoundDelay = 0.1f;
constexpr float kFingerPause = 1.0f;
constexpr float kFingerMove = 0.5f;
constexpr float kPointerSeconds = 1.0f;
constexpr unsigned kPointerBlinks = 2;
constexpr int kGuestZOrder = 1;
// Where a guest sits at this table, from the placeholder's place.
constexpr eng::Point kPetOffset(0, 80);
constexpr eng::Point kGirlOffset(0, -85);
constexpr eng::Point kBoyOffset(0, -102);

// The room's wish "P002" leads here.
const bool kRegistered = SceneManager::registerScene(SceneId::kDrink, P002::scene);

}  // namespace

eng::Scene* P002::scene() { return sceneWithLayer<P002>(); }

bool P002::init() {
    // checkLayout needs the loaded layout, so it runs second; when either fails, nothing has been
    // scheduled and no step has begun.
    if (!initWithJsonLayerPath(kLayout) || !checkLayout()) return false;
    callAfter(kIntroSoundDelay, ENG_CALLFUNC(P002::inToMiniGameSounds), kIntroSoundCall);
    // The tip and the choices only come at the end of the plate's action sequence, so the guest
    // seated by initModel below is there before a choice can be touched.
    toStepOne();
    layoutSkeleton("animaMilk")
        ->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P002::onmilkSkeletonAnimationCompleted));
    initModel();
    return true;
}

void P002::loadSounds() {
    Common::sound.preload("P002");
    Common::sound.preload("Common");
}

// Without a guest the scene still plays: the failure is logged, the guest reference stays empty,
// and the reaction methods return early on it.
void P002::initModel() {
    GuestModel* seated = GuestModel::create(clickedGuestModelNo(), GuestStateSit);
    if (!seated) {
        eng::logPrint(eng::LogPriority::Error, "P002", "no guest at the table");
        return;
    }
    guest = seated;
    seated->setAddSkeletonAnimal(false);
    // The swap has to come before the next lines, which use the guest's parent and add the seat
    // offset to the position it has in the layout.
    jsonLayer->replaceSubNode("role", seated, true);
    seated->getParent()->reorderChild(seated, kGuestZOrder);
    const int type = seated->getModelType();
    const bool pet = type == kModelCat || type == kModelDog;
    // Cats and dogs get y + 80 and a girl y - 85; any other type falls through to the boy's y -
    // 102.
    seated->setPosition(seated->getPosition() + (pet ? kPetOffset : type == kModelGirl ? kGirlOffset : kBoyOffset));
    seated->playNormalAni();
}

void P002::inToMiniGameSounds() { Common::sound.play("P002:0007"); }

// The kind is not stored but read from the dropped cup's tag each time. That works because a right
// drop only hides the cup and leaves it in the layout.
int P002::cupKind() const { return chosenCup ? chosenCup->getTag() : -1; }

// ---- plates and tips

void P002::movePlateUp(const std::string& name, eng::SelCallFunc tip, eng::SelCallFunc ready) {
    Common::sound.play("Common:0004");
    eng::Node* plate = layoutNode(name);
    // For a plate the layout lacks, neither tip nor ready is called.
    if (!plate) return;
    // One sequence keeps the order: tip sets wishPicture before ready makes the choices live,
    // since isWished refuses every choice while there is no wish. The plate keeps its x and moves
    // to half its own height, so a plate 200 high stops at y = 100.
    plate->runAction(eng::Sequence::create({
        eng::DelayTime::create(kPlateWait),
        eng::MoveTo::create(kPlateSeconds, {plate->getPositionX(), plate->getContentSize().height / 2}),
        eng::DelayTime::create(kPlateWait),
        eng::CallFunc::create(this, tip),
        eng::CallFunc::create(this, ready),
        eng::DelayTime::create(kPlateWait),
    }));
}

void P002::movePlateDown(const std::string& name, eng::SelCallFunc next) {
    Common::sound.play("Common:0005");
    eng::Node* plate = layoutNode(name);
    if (!plate) return;
    // Its place in the layout.
    const HXBase* saved = HXBase::convertToHXBase(plate);
    // A node that is no HXBase has no saved place; its current position is used, so it stays where
    // it is and next still follows after 0.5 s.
    const eng::Point home = saved ? saved->getSavedPosition() : plate->getPosition();
    plate->runAction(eng::Sequence::create({eng::MoveTo::create(kPlateSeconds, home), eng::CallFunc::create(this, next)}));
}

std::vector<HXSprite*> P002::wishPicturesOf(const std::string& tip) const {
    std::vector<HXSprite*> pictures;
    const eng::Node* node = jsonLayer ? jsonLayer->getSubNodeByKey(tip) : nullptr;
    if (!node) return pictures;
    // The child count is only the upper limit of the numbers tried: a tip with 4 children is asked
    // for tip0 to tip3, and names that find no sprite are skipped. A picture numbered at or above
    // the child count is not found.
    for (size_t i = 0; i < node->getChildrenCount(); ++i) {
        if (HXSprite* picture = jsonLayer->getSubSpriteByKey(tip + std::to_string(i))) pictures.push_back(picture);
    }
    return pictures;
}

void P002::showPrincessTip(const std::string& tip) {
    eng::Node* node = layoutNode(tip);
    if (!node) return;
    node->setVisible(true);
    const std::vector<HXSprite*> pictures = wishPicturesOf(tip);
    if (pictures.empty()) {
        eng::logPrint(eng::LogPriority::Error, "P002", "%s has no wish picture", tip.c_str());
        // Clearing it keeps the previous step's wish from counting here; isWished is then false
        // for every choice.
        wishPicture.reset(nullptr);
        return;
    }
    // The empty list was ruled out above, so there is at least one index to draw.
    HXSprite* chosen = pictures[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(pictures.size())))];
    // Each picture is set, not just the chosen one, so a picture the layout leaves visible cannot
    // show a second wish.
    for (HXSprite* picture : pictures) picture->setVisible(picture == chosen);
    wishPicture = chosen;
    Common::sound.play("Common:0010");
}

void P002::hidePrincessTip(const std::string& tip) {
    // Only the bubble goes. wishPicture stays set, so isWished goes on answering for this step
    // until the next tip is shown.
    if (eng::Node* node = layoutNode(tip)) node->setVisible(false);
}

// ---- hints

void P002::createFingerTips() {
    // The old hint first: it puts the finger back where it found it.
    dropFingerTips();
    HXSprite* finger = layoutSprite("finger");
    if (!finger || !finger->getParent()) return;
    eng::Point offset;
    HXSprite* first = m_choices.empty() ? nullptr : m_choices.front().get();
    eng::Node* dish = layoutNode("dish");
    if (first && dish) {
        finger->setPosition(finger->getParent()->convertToNodeSpace(eng::worldPositionOf(first)));
        // Measured after the finger has been moved onto the first choice, so it is the way from
        // there to the dish: a choice at (200, 100) and a dish at (500, 300) give (300, 200).
        // Without a choice or a dish the finger is not moved and the offset keeps its default.
        offset = eng::worldPositionOf(dish) - eng::worldPositionOf(finger);
    }
    TZFingerTips* hint = TZFingerTips::createWithFinger(finger);
    if (!hint) return;
    setTipSlot(kFingerSlot, hint);
    hint->setInfoForMoveLine(offset, kFingerPause, kFingerMove);
    hint->scheduleTipsInDelay(kFingerDelay, 0);
}

void P002::dropFingerTips() { setTipSlot(kFingerSlot, nullptr); }

void P002::showSelectTipMaybe(const eng::Point& offset) {
    // The first wrong drop raises the count to 1 and returns; the second raises it to 2, sets it
    // back to 0 and goes on to the pointer; the third starts again at 1.
    if (++wrongDropCount <= 1) return;
    wrongDropCount = 0;
    HXSprite* wished = nullptr;
    // The loop runs to the end, so if two live choices share the wished tag, the later one gets
    // the pointer.
    for (const auto& choice : m_choices) {
        if (isWished(choice.get())) wished = choice.get();
    }
    HXSprite* pointer = layoutSprite("finger_0");
    if (!wished || !pointer || !pointer->getParent()) return;
    // An earlier blink ends with a Hide, which could take the pointer away during the new one, so
    // it is stopped and the pointer shown again first.
    pointer->stopAllActions();
    pointer->setVisible(true);
    pointer->getParent()->reorderChild(pointer, kPointerZOrder);
    pointer->setPosition(pointer->getParent()->convertToNodeSpace(eng::worldPositionOf(wished)) + offset);
    pointer->runAction(eng::Sequence::create({eng::Blink::create(kPointerSeconds, kPointerBlinks), eng::Hide::create()}));
}

// ---- the guest's answers

void P002::playPrincessAnimationSmile() {
    GuestModel* seated = guest.get();
    // Only a running "aniSmile" blocks a new answer; during "aniNod" another wished choice starts
    // the reaction again.
    if (!seated || seated->playingReaction() == "aniSmile") return;
    seated->playSmileSounds();
    // With the ten values 0 to 9, 5 to 9 give the nod and 0 to 4 the smile, so each comes up half
    // the time.
    seated->playReaction(HXUtils::randomInt(10) > 4 ? "aniNod" : "aniSmile");
    // The accessory is the last touch: no thanks yet.
    if (step == kAccessoryStep) return;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kThanksDelay), eng::CallFunc::create(this, ENG_CALLFUNC(P002::playThanksSounds))}));
}

void P002::playPrincessAnimationShakeHead() {
    GuestModel* seated = guest.get();
    if (!seated || seated->playingReaction() == "aniShake") return;
    seated->playReaction(HXUtils::randomInt(10) > 4 ? "aniSad" : "aniShake");
    runAction(eng::Sequence::create({eng::DelayTime::create(kShakeSoundDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P002::playShakeHeadSounds))}));
}

void P002::playThanksSounds() {
    // The guest is looked up again because this runs after a delay and the reference is weak.
    if (GuestModel* seated = guest.get()) seated->playThanksSounds();
}

void P002::playShakeHeadSounds() {
    if (GuestModel* seated = guest.get()) seated->playShakeHeadSounds();
}

void P002::reactToChoice(HXSprite* choice) {
    // Called when a choice is picked up, not when it is dropped. A cup goes through the dish
    // bounce, which itself answers a wrong cup with a head shake.
    if (step == kCupStep) {
        bounceDishIfTakeCupsCorrect(choice);
    } else if (isWished(choice)) {
        playPrincessAnimationSmile();
    } else {
        playPrincessAnimationShakeHead();
    }
}

// ---- choices

std::vector<HXSprite*> P002::choicesOf(const std::string& plate, CupKind::Choices named) const {
    std::vector<HXSprite*> choices;
    // A stem overrides the plate: a stem with count 3 is looked up as stem0 to stem2 in the
    // layout, and the plate name is not used. With a null stem the count is ignored and the
    // plate's HXSprite children are taken in their order.
    if (named.stem) {
        for (int i = 0; i < named.count; ++i) {
            if (HXSprite* choice = layoutSprite(named.stem + std::to_string(i))) choices.push_back(choice);
        }
        return choices;
    }
    if (const eng::Node* node = layoutNode(plate)) {
        for (eng::Node* child : node->getChildren()) {
            if (auto* choice = dynamic_cast<HXSprite*>(child)) choices.push_back(choice);
        }
    }
    return choices;
}

void P002::readyChoices(const std::vector<HXSprite*>& choices, HXTouchHandler touch, HXMoveHandler touchEnded) {
    m_choices.clear();
    for (HXSprite* choice : choices) {
        // Only a sprite that setUpTool accepts goes into m_choices, and so counts as live.
        if (setUpTool(choice, {.touchAble = touch, .touchEnded = touchEnded})) m_choices.emplace_back(choice);
    }
    // Comes last because the finger starts from the front of m_choices.
    createFingerTips();
}

void P002::makeChoicesInert() {
    for (const auto& ref : m_choices) {
        HXSprite* choice = ref.get();
        if (!choice) continue;
        choice->moveAble = false;
        choice->setOnTouchAble(nullptr, nullptr);
        choice->setOnTouchEnded(nullptr, nullptr);
    }
    // Emptying the list is what makes isLiveChoice false, the test that the touch handlers and
    // settleChoice rely on.
    m_choices.clear();
}

bool P002::isLiveChoice(const eng::Node* node) const {
    // Null is refused first, since an entry whose sprite is gone also gives null and would
    // otherwise match it.
    return node && std::any_of(m_choices.begin(), m_choices.end(), [node](const auto& ref) { return ref.get() == node; });
}

bool P002::isWished(const eng::Node* choice) const {
    const HXSprite* wished = wishPicture.get();
    // The wish picture and the choice are different sprites that share a tag: a picture tagged 101
    // accepts the cup tagged 101.
    return choice && wished && choice->getTag() == wished->getTag();
}

void P002::holdChoice(HXSprite* choice, const char* sound) {
    Common::sound.play(sound);
    dropFingerTips();
    choice->getParent()->reorderChild(choice, kHeldZOrder);
    // From its saved scale: a choice taken up again never grows further.
    choice->runAction(eng::ScaleTo::create(kHoldSeconds, choice->getSavedScaleX() * kHeldScale,
                                           choice->getSavedScaleY() * kHeldScale));
}

void P002::returnChoice(HXSprite* choice, const eng::Point& pointerOffset, eng::SelCallFuncN home, const char* sound) {
    // The wished choice also comes through here when it is dropped beside its target; it goes home
    // but does not count as a wrong drop.
    if (!isWished(choice)) showSelectTipMaybe(pointerOffset);
    restoreSpriteState(choice, kReturnSeconds, eng::CallFuncN::create(this, home));
    createFingerTips();
    Common::sound.play(sound);
}

void P002::settleChoice(eng::Node* choice) {
    // The step may have ended while it came back.
    if (isLiveChoice(choice)) return;
    if (HXBase* tool = HXBase::convertToHXBase(choice)) tool->moveAble = false;
}

void P002::setDecorationVisible(const std::string& name, bool visible) {
    // An empty name means that the kind has no such decoration, so it is passed over quietly.
    if (name.empty() || !jsonLayer) return;
    if (HXSprite* sprite = jsonLayer->getSubSpriteByKey(name)) sprite->setVisible(visible);
}

eng::Point P002::pointOf(const std::string& target, const eng::Node* node) const {
    const eng::Node* found = layoutNode(target);
    // The way goes through world space because target and node may have different parents. With no
    // target or no parent the node's own position comes back, and a move to it leaves the node in
    // place.
    return found && node->getParent() ? node->getParent()->convertToNodeSpace(eng::worldPositionOf(found))
                                      : node->getPosition();
}

void P002::stopEffect(unsigned& effect) {
    // A key without a sound gave no effect of its own to stop.
    if (effect != HXUtils::kNoEffect) HXUtils::stopEffect(effect);
    effect = HXUtils::kNoEffect;
}

// ---- step 100, the cup

void P002::toStepOne() {
    // Starting from 0 keeps a wrong drop of an earlier step from bringing the pointer forward.
    wrongDropCount = 0;
    step = kCupStep;
    movePlateUp(kCupPlate, ENG_CALLFUNC(P002::showPrincessTipStepOne), ENG_CALLFUNC(P002::readyPlateCups));
}

void P002::showPrincessTipStepOne() { showPrincessTip(kCupTip); }

void P002::readyPlateCups() {
    // The null stem selects the plate's own sprites; the 0 is not a number of cups.
    readyChoices(choicesOf(kCupPlate, {nullptr, 0}), HX_TOUCH_HANDLER(P002::onTouchcups),
                 HX_MOVE_HANDLER(P002::onTouchEndedcups));
}

void P002::onTouchcups(eng::Node* node, eng::Touch*) {
    auto* cup = dynamic_cast<HXSprite*>(node);
    // A node that is no HXSprite becomes null in the cast and is refused by the same test.
    if (!isLiveChoice(cup)) return;
    holdChoice(cup, "Common:0042");
    reactToChoice(cup);
}

void P002::bounceDishIfTakeCupsCorrect(HXSprite* cup) {
    if (!isWished(cup)) {
        playPrincessAnimationShakeHead();
        return;
    }
    Common::sound.play("Common:0006");
    eng::Node* dish = layoutNode("dish");
    // The tag keeps a second pick-up from starting another bounce, which would read a half-way
    // scale as x and y and leave the dish at that size.
    if (dish && !dish->getActionByTag(kDishBounceTag)) {
        const float x = dish->getScaleX(), y = dish->getScaleY();
        // The factors apply to the scale read above, and the last step returns exactly to it; the
        // whole bounce takes 0.75 s.
        eng::Action* bounce = eng::Sequence::create({
            eng::ScaleTo::create(0.15f, x * 0.8f, y * 0.8f),
            eng::ScaleTo::create(0.2f, x * 1.2f, y * 1.2f),
            eng::ScaleTo::create(0.15f, x * 0.9f, y * 0.9f),
            eng::ScaleTo::create(0.15f, x * 1.1f, y * 1.1f),
            eng::ScaleTo::create(0.1f, x, y),
        });
        bounce->setTag(kDishBounceTag);
        dish->runAction(bounce);
    }
    playPrincessAnimationSmile();
}

void P002::onTouchEndedcups(eng::Node* node, HXMoveEvent*) {
    auto* cup = dynamic_cast<HXSprite*>(node);
    if (!isLiveChoice(cup)) return;
    if (checkPlaceCups(cup)) {
        dealPlaceCupsCorrect(cup);
    } else {
        dealPlaceCupsWrong(cup);
    }
}

bool P002::checkPlaceCups(HXSprite* cup) const {
    HXSprite* area = layoutSprite("dish_collision");
    // The wished tag alone is not enough: the two rectangles must overlap in world space, though
    // the cup's centre may lie outside. If the area is missing, no drop is right.
    return isWished(cup) && area && cup->getContentRectInWorld().intersectsRect(area->getContentRectInWorld());
}

void P002::dealPlaceCupsCorrect(HXSprite* cup) {
    Common::sound.play("P002:0001");
    // cupKind answers with this cup's tag from here on, and the accessory step names its plate,
    // tip and choices by it.
    chosenCup = cup;
    cup->setVisible(false);
    // The dragged cup is replaced by the layout's own picture on the dish: tag 101 shows "cup101".
    if (HXSprite* onDish = layoutSprite(CupKind::cupOnDish(cup->getTag()))) onDish->setVisible(true);
    hidePrincessTip(kCupTip);
    movePlateDown(kCupPlate, ENG_CALLFUNC(P002::toStepTwo));
    makeChoicesInert();
}

void P002::dealPlaceCupsWrong(HXSprite* cup) {
    // The pointer's offset comes from the dropped cup's width: a cup 120 wide puts it 100 to the
    // right of the wished one.
    returnChoice(cup, {cup->getContentSize().width - 20, 0}, ENG_CALLFUNC_N(P002::onCupHome), "Common:0043");
}

void P002::onCupHome(eng::Node* cup) { settleChoice(cup); }
