#pragma once

#include <string>
#include <vector>

#include "room/models/ModelBase.h"
#include "toolkit/touch/HXSprite.h"

// A guest's posture.
enum GuestState { GuestStateSitCar = 0, GuestStateWalk = 1, GuestStateSit = 2 };

// One guest of the room. It rides in hidden in a carriage (state 0), walks
// to its chair at 250 points per second with the room panning along,
// greets the princess half-way, sits (state 2) and shows its wish. Seated, a
// tap on it or on its bubble leads into the wished activity; served, it eats
// or drinks the treat its plate brings, tells its owner, fades out and goes;
// given up on, it leaves sadly. In between it runs an idle chain from the
// idle table. The activity scenes show seated guests too, without idle
// chain (setAddSkeletonAnimal(false) before they enter).
//
// What the owner (the room layer) gives it: its chair, its idle list, its
// unique id and wish when restored, the eating callback, and for a served
// guest the plate. The walk pans the guest's parent, reading the parent's
// drag bounds (the left edge of its move-able rectangle).
//
// Posts "gotoMinGame" on an accepted tap, "modelSitChair" on reaching its
// chair, "guestmovein" when it greets the princess, "sceneMoveEnded" when the
// pan that follows its walk has ended and "modelClean" when it has eaten.
// Observes "modelEatFood" (the plate that reached a guest) and "refeshIdle".
class GuestModel : public ModelBase {
public:
    static constexpr int kWalkActionTag = 5656;
    static constexpr float kWalkSpeed = 250;  // points per second

    // A guest in the posture, or null when its character record or
    // skeletons cannot be read.
    static GuestModel* create(int modelNo, GuestState state);
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    GuestState getState() const { return m_state; }
    // The chair (1 to 6), which is also the number of the plate serving it.
    void setChairNo(int chairNo) { m_chairNo = chairNo; }
    int getChairNo() const { return m_chairNo; }
    // The wished activity ("P001" .. "P014").
    void setMinGameKey(const std::string& key) { m_minGameKey = key; }
    const std::string& getMinGameKey() const { return m_minGameKey; }
    // The served guest's plate.
    void setPlateNode(eng::Node* plate) { m_plateNode = plate; }
    // The DrinkKind of the mixed drink the guest is served (its other
    // drinks follow from its wish).
    void setServedDrinkKind(int kind) { m_servedDrinkKind = kind; }
    // The room's shuffled idle-record numbers (1 to 6).
    void setPlayIdleVector(const std::vector<int>& order) { m_idleOrder = order; }
    // Called with the guest 0.8 s into its fade once it has eaten; the
    // target becomes the base's callback target.
    void setPlayEatEndedCallBack(eng::Ref* target, eng::SelCallFuncN callback);

    // ---- leaving the carriage and the walk
    // The walking figure fades in, and after `seconds` the guest walks.
    void delayTimeIntoWalkState(float seconds);
    // After `delay` the guest draws its wish, is written to the guest table
    // and walks from `start` (in its parent's space) to `chairPoint`,
    // greeting the princess 1.8 s in, and sits on chair `chairNo`.
    void walkIntoNearDiningTable(const eng::Point& start, const eng::Point& chairPoint, int chairNo, float delay);

    // ---- seated
    // The resting loop: "aniWink" for the cat and dog, "aniIdle" for others.
    void playNormalAni();
    // Marks a restored guest served; boys and girls get their hand skeleton.
    // A served guest whose plate brings no treat finishes at once.
    void setIsCompleted();
    // The sad leave of a guest given up on, 2 s from now.
    void leaveSadly();

    // ---- reactions of a guest at an activity's table ("aniSmile", "aniNod",
    // "aniShake", "aniSad"), on a track of their own over the resting loop,
    // which goes on under them: a guest is never left frozen in the last
    // pose of a reaction
    static constexpr int kReactionTrack = 1;
    // From the setup pose, once on the reaction track.
    void playReaction(const std::string& name);
    // The reaction playing now, "" when none does.
    std::string playingReaction() const;
    static bool isReaction(const std::string& name);

    // ---- voices of a guest at an activity's table (nothing for a type without one)
    // Pleased: a boy, a girl, the dog or the cat.
    void playSmileSounds();
    // Thanks: a boy or a girl.
    void playThanksSounds();
    // Not what it wished for: a boy, a girl, the dog or the cat.
    void playShakeHeadSounds();

    void onSkeletonCompleted(HXSkeletonAnimation* node, int track) override;
    void onClickSkeleton(eng::Node* node, eng::Touch* touch) override;
    void onClickModelTips() override;

private:
    GuestModel(int modelNo, GuestState state) : ModelBase(modelNo), m_state(state) {}

    // ---- postures and walk
    void playAni();
    void intoSitCarState();
    void intoWalkState();
    void intoSitState();
    void playWalkAnimation(const std::string& name, bool loop, int track);
    void saveGuestInfo();
    void moveIntoChair();
    void moveFrontInPricess();
    void guestMovedNearDiningTableEnded();
    void leaveWalkModelIntoSit();
    void onSceneMovedEnded();
    void onSkeletonWalkCompleted(HXSkeletonAnimation* node, int track);
    // Pans the guest's parent along with a walk of `walkSeconds` plus the
    // last stretch.
    void panRoomAlongWalk(const eng::Point& start, const eng::Point& chairPoint, float walkSeconds,
                          float lastStretchSeconds);

    // ---- the tap
    void doEventClickModelTips(float);

    // ---- the meal
    void guestEatFoodNotification(eng::Ref* plate);
    void stopAniBeforeEatFood();
    void creatDrinkWater(const std::string& image);
    void setDrinkSlotTexture(const std::string& cupImage, const std::string& liquidImage);
    void playDrinkSound();
    void playEatSound();
    void playEatEndSound();
    void onSkeletonHandEvent(HXSkeletonAnimation* node, const std::string& name, float floatValue, int intValue,
                             const std::string& stringValue, int track);
    void endMealAfter(float seconds);
    void onPlayGuestEatAniEnded();
    void doEventPlateEatEndedCallBack();
    void onPlateCleanFoodEnded();
    void doEventPlayEatCallBack();
    void finishIfServedWithoutTreat(float);
    // The bookkeeping every finished meal does: the hand and play skeletons
    // go, the served count rises and "modelClean" is posted.
    void countMealEnded();
    void creatHandSkeleton();
    void deleteHandAndAnimalAni();
    void onLeaveSadlyEnded();
    bool isDrinkActivity() const;
    // The served item on the plate, or null.
    eng::Node* plateItem() const;

    // ---- idle chains
    void creatCatAndDogPlayAniSkeleton();
    void beginPlayGuestIdleAnis(float delay);
    void playFirstIdleAnimation(float);
    void playSecondIdleAnimation(float);
    void playThirdIdleAnimation(float);
    void playFirstAnimatAnimation(float);
    void playSecondAnimaIdleAnimation(float);
    void onIdleCompleted(const std::string& name);
    void stopPlayIdleScheduceTimer();
    void onRefreshPlayIdleVector(float);
    void refreshIdleNotification(eng::Ref*);
    // A node over the main skeleton's data and skin, at its place in the
    // guest's parent; null without a parent.
    HXSkeletonAnimation* makeFrontSkeleton(int zOrder);

    int m_chairNo = -1;
    GuestState m_state;
    // A child of this layer in states 0 and 1.
    HXSkeletonAnimation* m_walkSkeleton = nullptr;
    std::string m_minGameKey;
    bool m_isCompleted = false;
    eng::SelCallFuncN m_eatEndedCallback = nullptr;
    int m_eatCount = 0;
    int m_drinkCount = 0;
    int m_servedDrinkKind = -1;
    eng::WeakRef<eng::Node> m_plateNode;
    std::string m_idleKey;
    eng::WeakRef<HXSprite> m_drinkSprite;
    std::vector<int> m_idleOrder;
    // A tap has been accepted: the guest leads into its activity once.
    bool m_tapAccepted = false;
    // The end of the meal has begun: later plates are not eaten.
    bool m_mealEnded = false;
};
