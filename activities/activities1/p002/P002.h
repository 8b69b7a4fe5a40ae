#pragma once

#include <set>
#include <string>
#include <vector>

#include "activities/activities1/p002/CupKinds.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "shell/bases/TZBase.h"
#include "toolkit/utils/HXUtils.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class GuestModel;
class HXSkeletonAnimation;
class HXSprite;
struct HXMoveEvent;

// The drink scene: the guest who wished for a drink sits at the table and
// the player makes it in three steps in one scene. Step 100: the cup plate
// slides up, the guest's bubble shows the cup it wishes for, and the player
// drags that cup onto the dish. Step 101: the plate of the cup's kind offers
// milk, sugar or toppings; the wished one, dropped on its target, pours,
// falls or is squeezed into the cup. Step 102: the accessory (milk art, ice,
// a straw, something beside the cup). The guest nods or smiles at a wished
// choice and shakes its head at any other; a finger shows the way from the
// plate to the dish after 5 s, and every second wrong drop of a step blinks
// a pointer over the wished choice. When the accessory is in, the cup on
// the dish is handed to the scene base's completion, whose layout tag picks
// the drink the guest is served in the room.
//
// The choices of the plate that is up are the only live tools; a right drop
// makes them inert until the next plate is ready, so no second choice is
// placed. The layout is checked when the scene is built: a layout whose
// wishes no live choice carries, or whose cup on the dish names no drink,
// is a logged layout error, and the scene is not built (the way leads back
// to the room). Stands on the scene base, the room's guest model, the
// shell's hints and keyed sound controller, and the layout's milk skeleton.
// Sources: P002.cpp (set-up, the guest, what all steps share, the cup step),
// P002LayoutCheck.cpp, P002Mixture.cpp, P002Accessory.cpp (the accessory
// step, the end of a pour and the completion).
class P002 : public TZBase {
public:
    static constexpr int kCupStep = 100;
    static constexpr int kMixtureStep = 101;
    static constexpr int kAccessoryStep = 102;
    static constexpr int kFingerSlot = 3;
    static constexpr int kHeldZOrder = 999999;
    static constexpr int kPointerZOrder = 100000;
    static constexpr int kDishBounceTag = 1000;
    // Step 102 of the cups without milk art: a choice this close to the cup on the dish is placed.
    static constexpr float kNearCup = 100;
    static constexpr float kThanksDelay = 1.5f;
    static constexpr float kFingerDelay = 5;

    static eng::Scene* scene();

    bool init() override;
    void loadSounds() override;
    void initModel();
    void inToMiniGameSounds();

    // ---- what every step does
    // The plate slides up (0.5 s after the call, in 0.5 s), then the wish
    // tip and the choices come; down again to its layout place, then `next`.
    void movePlateUp(const std::string& plate, eng::SelCallFunc tip, eng::SelCallFunc ready);
    void movePlateDown(const std::string& plate, eng::SelCallFunc next);
    // The tip shows one of its wish pictures at random; that picture's tag
    // is the right choice of the step.
    void showPrincessTip(const std::string& tip);
    void hidePrincessTip(const std::string& tip);
    // The finger from the plate's first choice towards the dish, 5 s from
    // now, in place of an earlier one.
    void createFingerTips();
    void dropFingerTips();
    // A wrong choice was dropped: every second one of a step blinks the
    // pointer over the wished choice, `offset` beside it.
    void showSelectTipMaybe(const eng::Point& offset);
    void playPrincessAnimationSmile();
    void playPrincessAnimationShakeHead();
    void playThanksSounds();
    void playShakeHeadSounds();

    // ---- step 100, the cup
    void toStepOne();
    void showPrincessTipStepOne();
    void readyPlateCups();
    bool checkPlaceCups(HXSprite* cup) const;
    void dealPlaceCupsCorrect(HXSprite* cup);
    void dealPlaceCupsWrong(HXSprite* cup);
    void bounceDishIfTakeCupsCorrect(HXSprite* cup);
    void onTouchcups(eng::Node* node, eng::Touch* touch);
    void onTouchEndedcups(eng::Node* node, HXMoveEvent* event);
    void onCupHome(eng::Node* cup);

    // ---- step 101, the mixture
    void toStepTwo();
    void showPrincessTipStepTwo();
    void readyPlateMixture();
    bool checkPlaceMixture(HXSprite* item) const;
    void placeMixture(HXSprite* item);
    void selectMixtureWrong(HXSprite* item);
    // A mixture back on its plate: its shadow shows again.
    void dealWhenMixtureBackToPosition(eng::Node* item);
    void animteMixtureMilk(HXSprite* item);
    void playMilkAnimation(eng::Node* item);
    void animteMixtureFall(HXSprite* item);
    void animteMixtrueNozzle(HXSprite* item);
    void nozzleAnimteDone(eng::Node* item);
    void animteMixtureDone();
    void onTouchmixture(eng::Node* node, eng::Touch* touch);
    void onTouchEndedmixture(eng::Node* node, HXMoveEvent* event);

    // ---- step 102, the accessory, and the completion
    void toStepThree();
    void showPrincessTipStepThr();
    void readyPlateAccessory();
    bool checkPlaceAccessory(HXSprite* item) const;
    void placeAccessory(HXSprite* item);
    void placeAccessoryWrong(HXSprite* item);
    // An accessory back on its plate: the coffee's jug shadow shows again.
    void showShadowIfCoffee(eng::Node* item);
    void animteAccessoryMilk(HXSprite* item);
    void playAccessoryMilkAnimation(eng::Node* item);
    void placeAccessoryDone();
    void onTouchaccessory(eng::Node* node, eng::Touch* touch);
    void onTouchEndedaccessory(eng::Node* node, HXMoveEvent* event);
    // The end of a pour on the milk skeleton "animaMilk".
    void onmilkSkeletonAnimationCompleted(HXSkeletonAnimation* skeleton, int track);
    void playFinishAnimation();

    // The kind of the cup on the dish (its tag 100 to 103), -1 before one is there.
    int cupKind() const;
    HXSprite* getChosenCup() const { return chosenCup.get(); }
    HXSprite* getPlacedMixture() const { return placedMixture.get(); }
    HXSprite* getPlacedAccessory() const { return placedAccessory.get(); }
    HXSprite* getWishPicture() const { return wishPicture.get(); }
    int getWrongDropCount() const { return wrongDropCount; }
    GuestModel* getGuest() const { return guest.get(); }
    // Whether the node is one of the choices the player can use now.
    bool isLiveChoice(const eng::Node* node) const;

private:
    // The tags of the scene's delayed calls (callAfter).
    static constexpr int kIntroSoundCall = 1;
    static constexpr int kMixtureEndCall = 2;
    static constexpr int kAccessoryEndCall = 3;

    // ---- the layout check at load
    bool checkLayout() const;
    bool checkKind(int kind) const;
    // The tags of the tip's wish pictures into `tags`; false, logged, when
    // the tip has none or one wishes for a tag no choice carries.
    bool checkWishes(const std::string& tip, const std::vector<HXSprite*>& choices, std::set<int>& tags) const;
    // The sprites among the names, each missing or mistyped one logged.
    bool haveSprites(const std::vector<std::string>& names) const;

    // ---- choices
    // The tip's wish pictures: the sprites tip + 0 .. tip + (children - 1) that exist.
    std::vector<HXSprite*> wishPicturesOf(const std::string& tip) const;
    // A plate's choices: the named sprites, or the plate's sprite children.
    std::vector<HXSprite*> choicesOf(const std::string& plate, CupKind::Choices named) const;
    // The choices become the live tools of the step, then the finger hint.
    void readyChoices(const std::vector<HXSprite*>& choices, HXTouchHandler touch, HXMoveHandler touchEnded);
    // The step's choices stop taking touches and lose their callbacks.
    void makeChoicesInert();
    bool isWished(const eng::Node* choice) const;
    // A choice taken up: its sound, the hint gone, raised and grown.
    void holdChoice(HXSprite* choice, const char* sound);
    // The guest's answer to a touched choice.
    void reactToChoice(HXSprite* choice);
    // A choice dropped where it does not count: the pointer maybe, home in
    // 0.3 s and then `home`, a new finger hint, the sound.
    void returnChoice(HXSprite* choice, const eng::Point& pointerOffset, eng::SelCallFuncN home, const char* sound);
    // A choice back home stays inert once its step has no live choices.
    void settleChoice(eng::Node* choice);
    // A decoration shown or hidden when the layout has it.
    void setDecorationVisible(const std::string& name, bool visible);
    // The point of the layout node in `node`'s parent.
    eng::Point pointOf(const std::string& target, const eng::Node* node) const;
    // The milk skeleton shown over the target with the animation once; the item as its pour.
    HXSkeletonAnimation* startPour(HXSprite* item, const char* animation, const std::string& target);
    // Three times to `point` - (dx, 0) and back, 0.3 s each way.
    static void wiggle(eng::Node* node, const eng::Point& point, float dx);
    static void stopEffect(unsigned& effect);

    eng::WeakRef<HXSprite> chosenCup;
    eng::WeakRef<HXSprite> placedMixture;
    eng::WeakRef<HXSprite> placedAccessory;
    eng::WeakRef<HXSprite> wishPicture;
    int wrongDropCount = 0;
    eng::WeakRef<GuestModel> guest;
    // The live choices of the plate that is up.
    std::vector<eng::WeakRef<HXSprite>> m_choices;
    // The choice poured by the milk skeleton now.
    eng::WeakRef<HXSprite> m_pouring;
    unsigned m_pourEffect = HXUtils::kNoEffect;
    unsigned m_nozzleEffect = HXUtils::kNoEffect;
};
