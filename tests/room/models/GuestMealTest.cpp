// A served guest's meal: the eat and drink chains, the hand skeleton and its
// events, the end of the meal, a guest served without a treat.
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "room/goods/Plate.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// The animations a track starts, in order, seen frame by frame (a restart
// of the same name counts again).
class TrackLog {
public:
    // The skeleton is held weakly because the guest may remove itself while its track is still
    // being watched.
    TrackLog(HXSkeletonAnimation* skeleton, int track) : m_skeleton(skeleton), m_track(track) {}
    // Call this once per frame. An animation that starts and ends between two calls leaves no
    // record.
    void look() {
        HXSkeletonAnimation* skeleton = m_skeleton.get();
        const eng::TrackEntry* entry = skeleton ? skeleton->getCurrent(m_track) : nullptr;
        // A start shows as a different entry or as a time that ran backwards. The second test is
        // what lets three "aniEat02" in a row count as three. The previous entry is compared by
        // address and never read, so it may already be gone.
        if (entry && (entry != m_last || entry->getTime() < m_lastTime)) started.push_back(entry->getAnimationName());
        m_last = entry;
        m_lastTime = entry ? entry->getTime() : 0;
    }
    std::vector<std::string> started;

private:
    eng::WeakRef<HXSkeletonAnimation> m_skeleton;
    int m_track;
    const eng::TrackEntry* m_last = nullptr;
    float m_lastTime = 0;
};

class GuestMealTest : public RoomModelsTest {
protected:
    // These are plain pointers to nodes held by the room. A test that looks at one after its
    // removal must take a RefPtr first. The treat is null for a guest served without one.
    struct Served {
        GuestModel* guest;
        Plate* plate;
        HXSprite* treat;
    };
    // A guest restored as served, as the room does it: marked served, its
    // plate shown with the treat, the plate handed to it.
    Served servedGuest(int modelNo, const std::string& wish, bool withTreat = true) {
        GuestModel* guest = seatedGuest(modelNo, {2000, 384}, false);
        guest->setUniqueId("0000BEEF");
        guest->setChairNo(2);
        guest->setMinGameKey(wish);
        guest->setPlayEatEndedCallBack(owner.get(), ENG_CALLFUNC_N(roomtest::Owner::onNode));
        guest->setIsCompleted();
        // The 2 is the chair number and must match setChairNo above, since a guest ignores a plate
        // meant for another chair.
        Plate* plate = Plate::create("game/02_main/plate.png", 2);
        plate->setPosition(2000, 150);
        plate->saveCurrentPosition();
        room->addChild(plate, 320);
        plate->gotoShowState(true);
        HXSprite* treat = nullptr;
        // Without a treat the guest is never given its plate, and that is the state in which it
        // finishes at once.
        if (withTreat) {
            plate->setHaveFoodModelNo(modelNo);
            treat = HXSprite::create("game/02_main/dessert/sandwich.png");
            plate->addChild(treat, 2, Plate::kServedItemTag);
            guest->setPlateNode(plate);
        }
        return {guest, plate, treat};
    }
    // The skeleton the guest stands in front of the table, if any.
    HXSkeletonAnimation* handOf(GuestModel* guest) {
        for (eng::Node* child : room->getChildren()) {
            auto* skeleton = dynamic_cast<HXSkeletonAnimation*>(child);
            // Depth 350 alone does not say whose skeleton this is. Comparing the addresses of the
            // skeleton data ties it to this guest's model.
            if (skeleton && child->getZOrder() == 350 && &skeleton->getSkeletonData() == &guest->getSkeleton()->getSkeletonData()) {
                return skeleton;
            }
        }
        return nullptr;
    }
    float durationOf(GuestModel* guest, const std::string& name) {
        const eng::SkeletonAnimation* animation = guest->getSkeleton()->getAnimation(name);
        // An unknown animation counts as 0 seconds, so a misspelled name shows up as a failed
        // timing check and not as a crash.
        return animation ? animation->getDuration() : 0;
    }
};

TEST_F(GuestMealTest, EachGuestEatsOrDrinksItsChainAndThenLeavesItsChair) {
    struct Case {
        int modelNo;
        const char* wish;
        int drinkKind;
        std::vector<std::string> chain;
        const char* startVoice;
        const char* endVoice;  // null: none
        float endDelay;
    };
    // The chain depends on both guest and wish: a boy's food has a first bite, three middle bites
    // and a last one, while the cat's is a single animation. Meals with an end voice wait 1.3 s
    // afterwards, those without one 0.5 s.
    const std::vector<Case> cases = {
        {2, "P006", -1, {"aniEat01", "aniEat02", "aniEat02", "aniEat02", "aniEat03"}, "Brewlynn:0028",
         "Brewlynn:0031_boy", 1.3f},
        {7, "P012", -1, {"aniDrink", "aniDrink"}, "Brewlynn:0025_dog", nullptr, 0.5f},
        {4, "P002", 1, {"aniDrink"}, "Brewlynn:0027", nullptr, 0.5f},
        {8, "P010", -1, {"aniEat"}, "Brewlynn:0029", "Brewlynn:0033_cat", 1.3f},
    };
    for (const Case& c : cases) {
        device().clearCalls();
        owner->nodes.clear();
        // The manager is shared by all cases, so the count goes back to zero here for each meal to
        // be seen adding exactly one.
        GameManager::sharedGameManager()->m_servedGuestCount = 0;
        eng::RefPtr<Posts> eaten = Posts::listen("modelEatFood");
        eng::RefPtr<Posts> cleaned = Posts::listen("modelClean");
        Served served = servedGuest(c.modelNo, c.wish);
        served.guest->setServedDrinkKind(c.drinkKind);
        // Keeps the guest alive after it leaves the room, so its parent can still be checked
        // below.
        eng::RefPtr<GuestModel> guest(served.guest);
        stepFrames(1);
        served.plate->doMovePlateToModel();
        TrackLog meal(guest->getSkeleton(), 1);
        int frames = 0;
        // The meal is over when the guest reports to its owner. The limit of 1200 frames, 20 s,
        // turns a meal that never ends into failed checks instead of a hang.
        while (owner->nodes.empty() && frames < 60 * 20) {
            stepFrames(1);
            meal.look();
            ++frames;
        }
        EXPECT_EQ(eaten->count(), 1) << c.modelNo;
        EXPECT_EQ(meal.started, c.chain) << c.modelNo << " " << c.wish;
        EXPECT_TRUE(played(c.startVoice)) << c.startVoice;
        if (c.endVoice) {
            EXPECT_TRUE(played(c.endVoice)) << c.endVoice;
        }
        // The push takes 0.5 s, then the chain, the wait, the plate's 1.1 s
        // and 0.8 s into the fade.
        float chainSeconds = 0;
        for (const std::string& name : c.chain) chainSeconds += durationOf(guest.get(), name);
        // For the dog's drink this is 0.5 + 0.5 + 1.1 + 0.8 = 2.9 s plus two runs of aniDrink. The
        // tolerance of 0.08 s is just under five frames.
        EXPECT_NEAR(frames / 60.0, 0.5 + chainSeconds + c.endDelay + 1.1 + 0.8, 0.08) << c.modelNo;
        ASSERT_EQ(owner->nodes.size(), 1u);
        EXPECT_EQ(owner->nodes[0], guest.get());
        EXPECT_EQ(cleaned->count(), 1);
        EXPECT_EQ(GameManager::sharedGameManager()->m_servedGuestCount, 1);
        EXPECT_FALSE(handOf(guest.get())) << "the hands go with the meal";
        // The owner was told 0.8 s into the fade, so this reaches 1.25 s, just past the removal at
        // 1.2 s. The owner must not be told a second time.
        advance(0.45);
        EXPECT_FALSE(guest->getParent()) << "removed 1.2 s into its fade";
        EXPECT_EQ(owner->nodes.size(), 1u);
        // The plate outlives its guest and would otherwise stay in the room for the next case.
        served.plate->removeFromParent();
    }
}

TEST_F(GuestMealTest, FoodIsClearedFromThePlateAndABoysOrGirlsDrinkHidesWhenTheyTakeTheCup) {
    Served food = servedGuest(3, "P008");
    stepFrames(1);
    eng::RefPtr<HXSprite> treat(food.treat);
    food.plate->doMovePlateToModel();
    // The push, the first bite, three middle bites, the last bite and the wait come to 4.6 s. The
    // extra 0.1 s lands inside the fade, and one more second completes the plate's 1.1 s.
    advance(0.5 + 0.5 + 0.55 * 3 + 0.65 + 1.3 + 0.1);
    EXPECT_LT(treat->getOpacity(), 255) << "fading out";
    advance(1.0);
    EXPECT_FALSE(treat->getParent());
    food.guest->removeFromParent();
    food.plate->removeFromParent();

    Served drink = servedGuest(5, "P013");
    stepFrames(1);
    drink.plate->doMovePlateToModel();
    // Just after the 0.5 s push: the drink disappears as the guest takes the cup, with no fade at
    // the end of the meal.
    advance(0.55);
    EXPECT_FALSE(drink.treat->isVisible());
    EXPECT_TRUE(played("Brewlynn:0027"));
}

TEST_F(GuestMealTest, TheHandSkeletonShowsTheFoodAndDrainsTheCupOnItsEvents) {
    Served food = servedGuest(2, "P007");
    HXSkeletonAnimation* hand = handOf(food.guest);
    ASSERT_TRUE(hand);
    EXPECT_FALSE(hand->isVisible()) << "hidden until the meal";
    // While hidden, the hands already hold the last eating animation, so the change to
    // "aniEat01Hand" below proves that the meal started them.
    EXPECT_EQ(hand->getAnimationName(1), "aniEat03Hand");
    stepFrames(1);
    food.plate->doMovePlateToModel();
    advance(0.5 + 0.2);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getAnimationName(1), "aniEat01Hand");
    const std::string onFork = slotImage(hand, "food");
    // During the bites the slot shows a numbered picture, which this prefix tells apart from the
    // plain food.png expected after the "end" event.
    EXPECT_TRUE(onFork.find("game/02_main/food/food0") != std::string::npos) << onFork;
    // "end" comes 0.6 s into the last bite.
    advance(0.5 - 0.2 + 0.55 * 3 + 0.62);
    // The 0.2 s already spent is taken off the 0.5 s first bite, so the clock stands 0.62 s into
    // the last bite, just past its event.
    EXPECT_EQ(hand->getAnimationName(1), "aniEat03Hand");
    EXPECT_TRUE(shows(hand, "food", "game/02_main/food/food.png")) << slotImage(hand, "food");
    food.guest->removeFromParent();
    food.plate->removeFromParent();

    Served tea = servedGuest(6, "P012");
    HXSkeletonAnimation* cupHand = handOf(tea.guest);
    ASSERT_TRUE(cupHand);
    EXPECT_EQ(cupHand->getAnimationName(1), "aniDrinkHand");
    stepFrames(1);
    tea.plate->doMovePlateToModel();
    advance(0.5 + 0.1);
    EXPECT_TRUE(shows(cupHand, "cup01", "teapot/001_cup01.png"));
    EXPECT_TRUE(shows(cupHand, "cup02", "teapot/001_cup.png"));
    eng::Slot* liquid = cupHand->findSlot("cup01");
    ASSERT_TRUE(liquid);
    EXPECT_EQ(liquid->color.a, 1) << "full until the event \"drink\" \"2\"";
    advance(0.5);
    // The drink has run for 0.6 s. At half a unit a second, an alpha between 0.5 and 0.95 means
    // that draining began at least 0.1 s ago.
    EXPECT_GT(liquid->color.a, 0.5f);
    EXPECT_LT(liquid->color.a, 0.95f) << "draining at half a unit a second";
    advance(0.45);
    // Draining alone could not get here: 1.05 s of drinking takes off at most about 0.53. The
    // event itself must empty the cup.
    EXPECT_EQ(liquid->color.a, 0) << "empty at \"3\"";
}

TEST_F(GuestMealTest, OnlyBoysAndGirlsGetAHandSkeleton) {
    for (int modelNo = 2; modelNo <= 8; ++modelNo) {
        Served served = servedGuest(modelNo, "P006");
        // Models 2 to 6 have hands. 7 and 8, the dog and the cat, are served without them.
        EXPECT_EQ(handOf(served.guest) != nullptr, modelNo <= 6) << modelNo;
        served.guest->removeFromParent();
        served.plate->removeFromParent();
    }
}

TEST_F(GuestMealTest, AServedGuestWithoutATreatFinishesAtOnceAndLandsItsHeart) {
    eng::RefPtr<Posts> cleaned = Posts::listen("modelClean");
    Served served = servedGuest(4, "P009", false);
    eng::RefPtr<GuestModel> guest(served.guest);
    stepFrames(1);
    // No plate was handed over, so one frame is enough for the guest to be counted and the table
    // cleaned.
    EXPECT_EQ(cleaned->count(), 1);
    EXPECT_EQ(GameManager::sharedGameManager()->m_servedGuestCount, 1);
    EXPECT_FALSE(handOf(guest.get()));
    advance(0.8);
    ASSERT_EQ(owner->nodes.size(), 1u) << "the owner frees the chair and flies the heart";
    EXPECT_EQ(owner->nodes[0], guest.get());
    // A plate that still arrives is not eaten.
    served.plate->addChild(eng::Node::create(), 0, Plate::kServedItemTag);
    // This plate has the right chair number and an item under the served tag, so it is refused
    // because the meal is already over and not because it fails to match.
    eng::NotificationCenter::shared().postNotification("modelEatFood", served.plate);
    EXPECT_TRUE(guest->getSkeleton()->getAnimationName(1).empty());
    advance(0.45);
    EXPECT_FALSE(guest->getParent());
    EXPECT_EQ(cleaned->count(), 1);
}

TEST_F(GuestMealTest, APlateForAnotherChairIsIgnoredAndAPostWithoutAPlateIsAFault) {
    Served served = servedGuest(2, "P006");
    // Chair 5 differs from the guest's chair 2, and that difference alone must make the guest pass
    // over the post quietly.
    Plate* other = Plate::create("game/02_main/plate.png", 5);
    room->addChild(other);
    stepFrames(1);
    eng::NotificationCenter::shared().postNotification("modelEatFood", other);
    EXPECT_EQ(logLines().count("fault:"), 0u) << "another guest's plate is no fault";
    expectErrorLine("modelEatFood came with no payload");
    eng::NotificationCenter::shared().postNotification("modelEatFood", nullptr);
    EXPECT_EQ(logLines().count("fault: modelEatFood came with no payload"), 1u);
    // Track 1 carries the meal, so an empty name shows that neither post started one.
    EXPECT_TRUE(served.guest->getSkeleton()->getAnimationName(1).empty());
}

}  // namespace
