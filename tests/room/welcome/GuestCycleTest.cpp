/*
 * Steps the clock through the guest cycle and compares the room with the saved tables. A test
 * writes guest rows and plate values, may leave a treat in GameManager, then enters the room,
 * which rebuilds its guests from that data. From there carriages arrive by the clock, guests take
 * chairs and meals change the plates. Rows, plate values and the treat live outside the room and
 * carry over between entries, so tests that enter repeatedly clear the rows first and write their
 * data before enterRoom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/sprites/Sprite.h"
#include "room/carriage/Carriage.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "room/tip/TipLayer.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"

// The guest cycle as a state machine on the manual clock: when carriages
// come and to which chair, which model rides in, the guests rebuilt from
// the guest table, the served treat, the plates after a meal, and the way
// out through the curtain.
namespace roomtest {
namespace {

class GuestCycleTest : public RoomSceneTest {
protected:
    // The base set-up runs first; the scroll position then has to be there before enterRoom, as
    // the room opens at the kept place.
    void SetUp() override {
        RoomSceneTest::SetUp();
        // The table in view.
        GameManager::sharedGameManager()->m_roomPosition = {-1000, 0};
    }
    std::vector<Carriage*> carriages() const {
        std::vector<Carriage*> found;
        for (eng::Node* child : room->getLayerJson()->getChildren()) {
            if (auto* carriage = dynamic_cast<Carriage*>(child)) found.push_back(carriage);
        }
        return found;
    }
    static std::map<std::string, GuestInfo> rows() {
        std::map<std::string, GuestInfo> all;
        DataPortal::getInstance()->getAllGuest(all);
        return all;
    }
    // rows() hands back its own map, so removing entries from the portal does not disturb the
    // loop.
    static void clearRows() {
        for (const auto& [key, row] : rows()) DataPortal::getInstance()->removeGuestInfo(key);
    }
    // Gives the first guest with that chair number, or null. A guest on its way out still matches,
    // although its chair no longer counts as taken.
    GuestModel* guestOnChair(int chair) const {
        for (GuestModel* guest : guests()) {
            if (guest->getChairNo() == chair) return guest;
        }
        return nullptr;
    }
    // Searches direct children and returns null for a guest without a bubble.
    static TipLayer* bubbleOf(eng::Node* guest) {
        for (eng::Node* child : guest->getChildren()) {
            if (auto* tip = dynamic_cast<TipLayer*>(child)) return tip;
        }
        return nullptr;
    }
    // A treat as an activity leaves it for the room.
    static void carryTreat() {
        // Has to come before enterRoom: the room empties m_foodNode while it is built, whether or
        // not a served guest takes the treat.
        GameManager::sharedGameManager()->m_foodNode = eng::Sprite::create("game/02_main/food/food01.png");
    }
};

TEST_F(GuestCycleTest, CarriagesComeAtThreeSecondsThenEveryFifteenToTheLowestCleanChair) {
    // A dirty plate rules out chair 1, so the first carriage must choose chair 2.
    DataPortal::getInstance()->setPlateValue(1, Plate::kDirty);
    enterRoom(false);
    advance(2.9);
    EXPECT_TRUE(carriages().empty());
    advance(0.2);
    ASSERT_EQ(carriages().size(), 1u);
    EXPECT_EQ(carriages()[0]->getChairNo(), 2);
    EXPECT_EQ(carriages()[0]->getZOrder(), Welcome::kArrivingGuestZ);
    EXPECT_EQ(carriages()[0]->getTag(), Welcome::kCarriageTag);
    // The chair is not taken while the carriage is still rolling, but once its guest is out.
    EXPECT_TRUE(room->getTakenChairs().empty());

    // It rolls in for 4 s and lets its guest out 2.5 s later.
    advance(6.6);
    // The clock is at 3.1 + 6.6 = 9.7 s, and the guest is out at 3 + 4 + 2.5 = 9.5 s.
    EXPECT_EQ(room->getTakenChairs(), std::vector<int>{2});
    ASSERT_EQ(room->getPresentModels().size(), 1u);
    GuestModel* first = guestOnChair(2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getModelNo(), room->getPresentModels()[0]);

    // Brings the clock to 17.8 s, just short of the second carriage at 3 + 15 = 18 s.
    advance(18 - 3.1 - 6.6 - 0.2);
    EXPECT_EQ(room->getTakenChairs().size(), 1u);
    size_t rolling = 0;
    // A carriage has no guest model until it has rolled in, so this counts new arrivals and passes
    // over the first carriage if it is still there.
    for (Carriage* carriage : carriages()) rolling += !carriage->getGuestModel();
    EXPECT_EQ(rolling, 0u);
    advance(0.4);
    Carriage* second = nullptr;
    for (Carriage* carriage : carriages()) {
        if (carriage->getChairNo() == 3) second = carriage;
    }
    ASSERT_TRUE(second);
    // From 18.2 s to 24.9 s, past the second guest's exit at 18 + 6.5 = 24.5 s.
    advance(6.7);
    EXPECT_EQ(room->getTakenChairs(), (std::vector<int>{2, 3}));
    ASSERT_EQ(room->getPresentModels().size(), 2u);
    EXPECT_NE(room->getPresentModels()[0], room->getPresentModels()[1]);
}

TEST_F(GuestCycleTest, NoCarriageComesWithoutAFreeCleanChair) {
    struct Case {
        const char* what;
        int waitingGuests;  // on chairs 1 ..
        int dirtyFrom;      // plates from this one on are dirty; 7: none
    };
    // In the first case the plates are clean but the chairs are taken. In the second, chairs 1 to
    // 3 are taken and 4 to 6 have dirty plates, so no chair meets both conditions.
    for (const Case& c : {Case{"six seated", 6, 7}, Case{"the free plates dirty", 3, 4}}) {
        clearRows();
        for (int n = 1; n <= 6; ++n)
            DataPortal::getInstance()->setPlateValue(n, n >= c.dirtyFrom ? Plate::kDirty : Plate::kShown);
        // The row's values are key, model, chair, wish and state; state 0 is a waiting guest. Here
        // chair n gets model n + 1.
        for (int n = 1; n <= c.waitingGuests; ++n) addGuestRow("0000000" + std::to_string(n), n + 1, n, "P006", 0);
        enterRoom(false);
        EXPECT_EQ(room->getTakenChairs().size(), static_cast<size_t>(c.waitingGuests)) << c.what;
        // Long enough for the passes at 3, 18 and 33 s, each of which must find no chair.
        advance(40);
        EXPECT_TRUE(carriages().empty()) << c.what;
        EXPECT_EQ(guests().size(), static_cast<size_t>(c.waitingGuests)) << c.what;
    }
}

TEST_F(GuestCycleTest, TheNewGuestIsNeverPresentNorTheOneThatJustLeftSadly) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        clearRows();
        for (int n = 1; n <= 5; ++n) addGuestRow("0000000" + std::to_string(n), n + 1, n, "P006", 0);
        // State 2 is a guest that left sadly. With models 2 to 6 seated and 7 ruled out, 8 must be
        // drawn whatever the seed.
        addGuestRow("00000006", 7, 6, "P008", 2);
        enterRoom(false);
        // The build seeds the draws by the time: the seed goes in after it.
        std::srand(seed);
        EXPECT_EQ(room->getLastSadModel(), 7);
        // The model is known once the carriage has rolled in at 3 + 4 = 7 s, before the guest
        // steps out at 9.5 s.
        advance(7.2);
        ASSERT_EQ(carriages().size(), 1u) << seed;
        ASSERT_TRUE(carriages()[0]->getGuestModel()) << seed;
        EXPECT_EQ(carriages()[0]->getGuestModel()->getModelNo(), 8) << seed;
        EXPECT_EQ(carriages()[0]->getChairNo(), 6) << seed;
        // The sad model is held back for one draw and then forgotten; -1 means none.
        EXPECT_EQ(room->getLastSadModel(), -1) << seed;
    }
}

TEST_F(GuestCycleTest, WithTheRoomEmptyTheGuestThatLeftSadlyMayComeBack) {
    bool cameBack = false;
    // One return among the seeds proves that it can happen, so the loop stops at the first.
    for (unsigned seed = 1; seed <= 30 && !cameBack; ++seed) {
        clearRows();
        // A guest in state 2 holds no chair and is not among the present models, so the room
        // counts as empty and model 7 stays in the draw.
        addGuestRow("00000001", 7, 1, "P008", 2);
        enterRoom(false);
        std::srand(seed);
        advance(7.2);
        ASSERT_EQ(carriages().size(), 1u) << seed;
        ASSERT_TRUE(carriages()[0]->getGuestModel()) << seed;
        cameBack = carriages()[0]->getGuestModel()->getModelNo() == 7;
    }
    EXPECT_TRUE(cameBack);
}

TEST_F(GuestCycleTest, RowsAreRebuiltByTheirState) {
    // One row for each path of the rebuild: state 0 waits, 1 has been served, 2 left sadly, and 5
    // is a state the room does not know.
    addGuestRow("00000001", 2, 1, "P006", 0);
    addGuestRow("00000002", 4, 2, "P007", 1);
    addGuestRow("00000003", 5, 3, "P009", 2);
    addGuestRow("00000004", 6, 4, "P010", 5);
    carryTreat();
    enterRoom(false);

    // Waiting and served guests hold chairs and count as present; the sad one is remembered by its
    // model alone.
    EXPECT_EQ(room->getTakenChairs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(room->getPresentModels(), (std::vector<int>{2, 4}));
    EXPECT_EQ(room->getLastSadModel(), 5);
    EXPECT_TRUE(room->isGuestSpeaks());
    const std::map<std::string, GuestInfo> left = rows();
    // The served and the sad row are removed during the rebuild, so a later entry does not play
    // them again.
    EXPECT_EQ(left.size(), 2u);
    EXPECT_TRUE(left.count("00000001"));  // waiting: kept
    EXPECT_TRUE(left.count("00000004"));  // unknown state: left alone

    GuestModel* waiting = guestOnChair(1);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->isShowModelTips());
    EXPECT_EQ(waiting->getMinGameKey(), "P006");
    EXPECT_EQ(waiting->getZOrder(), Welcome::kSeatedGuestZ);

    GuestModel* served = guestOnChair(2);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->getTag(), Welcome::kServedGuestTag);
    Plate* plate2 = plate(2);
    EXPECT_EQ(plate2->getPlateState(), Plate::kShown);
    EXPECT_TRUE(plate2->getChildByTag(Plate::kServedItemTag));
    EXPECT_TRUE(plate2->getParent()->getChildByTag(Plate::kDishTag));
    // The treat now lies on plate 2, and the pointer is cleared so that it cannot be served twice.
    EXPECT_FALSE(GameManager::sharedGameManager()->m_foodNode);

    EXPECT_TRUE(guestOnChair(3));  // on its way out
    EXPECT_FALSE(guestOnChair(4));
}

TEST_F(GuestCycleTest, ATreatNoServedGuestTookIsNeverServedToALaterOne) {
    carryTreat();
    enterRoom(false);
    EXPECT_FALSE(GameManager::sharedGameManager()->m_foodNode);

    // This guest was served, but the treat went with the entry before, so the plate has to stay
    // without an item.
    addGuestRow("00000001", 3, 1, "P006", 1);
    enterRoom(false);
    ASSERT_TRUE(guestOnChair(1));
    EXPECT_FALSE(plate(1)->getChildByTag(Plate::kServedItemTag));
}

TEST_F(GuestCycleTest, TheServedTreatRisesWithItsPlateAndTheGuestSpeaksForIt) {
    struct Case {
        int model;
        const char* wish;
        const char* voice;  // null: none, and the princess greets
    };
    // The four cases separate the two effects: P001 and P013 have a voice and no plate, P002 has
    // neither, and P006 shows its plate without a voice.
    for (const Case& c : {Case{2, "P001", "Brewlynn:35_boy"}, Case{5, "P013", "Brewlynn:50_girl"},
                          Case{2, "P002", nullptr}, Case{7, "P006", nullptr}}) {
        clearRows();
        // Drops the sounds of the case before, so that timesPlayed counts this entry alone.
        sound->device->clearCalls();
        addGuestRow("00000001", c.model, 1, c.wish, 1);
        carryTreat();
        enterRoom(false);
        Plate* plate1 = plate(1);
        // Taken before the clock moves, as the plate has not started to rise.
        const float y = plate1->getPositionY();
        EXPECT_EQ(room->isGuestSpeaks(), c.voice != nullptr) << c.wish;
        // The drinks and the matching pieces stand without their plate.
        const bool plateHidden = std::string(c.wish) == "P001" || std::string(c.wish) == "P002" ||
                                 std::string(c.wish) == "P013";
        EXPECT_EQ(plate1->getOpacity(), plateHidden ? 0 : 255) << c.wish;
        advance(0.6);
        // The princess's greeting and the guest's voice exclude each other: where the guest
        // speaks, the greeting must not play.
        EXPECT_EQ(timesPlayed("Homepage:0002"), c.voice ? 0 : 1) << c.wish;
        advance(1);
        // A guest's voice comes a second after it is asked for.
        if (c.voice) {
            EXPECT_EQ(timesPlayed(c.voice), 1) << c.wish;
        }
        // By 0.6 + 1 = 1.6 s the rise of 230 is complete and the plate can be dragged.
        EXPECT_FLOAT_EQ(plate1->getPositionY(), y + 230) << c.wish;
        EXPECT_TRUE(plate1->moveAble) << c.wish;
    }
}

TEST_F(GuestCycleTest, AfterTheMealTheChairIsFreeAndThePlateInANewState) {
    addGuestRow("00000001", 3, 1, "P006", 1);
    carryTreat();
    enterRoom(false);
    ASSERT_EQ(room->getTakenChairs(), std::vector<int>{1});
    // Asks for chair 1 by number, because another guest may hold a chair by then and the list need
    // not be empty.
    const auto seated = [this] {
        const std::vector<int>& chairs = room->getTakenChairs();
        return std::find(chairs.begin(), chairs.end(), 1) != chairs.end();
    };
    // The plate goes to the guest by itself 10 s after its hint, and the
    // guest eats; meanwhile a new guest takes the next chair.
    NotificationLog meal({"modelEatFood"});
    // Goes second by second and stops once chair 1 is free, so the checks see the room soon after
    // the guest leaves. The limit of 60 keeps a guest that never leaves from hanging the test.
    for (int second = 0; second < 60 && seated(); ++second) advance(1);
    EXPECT_FALSE(seated());
    EXPECT_EQ(meal.posts.size(), 1u);
    EXPECT_EQ(std::count(room->getPresentModels().begin(), room->getPresentModels().end(), 3), 0);
    // The item may stay attached to the plate as long as it is hidden.
    EXPECT_FALSE(plate(1)->getChildByTag(Plate::kServedItemTag) &&
                 plate(1)->getChildByTag(Plate::kServedItemTag)->isVisible());
    // Starts at -1, which is no plate state, so a value that was never read cannot pass for a
    // match.
    int saved = -1;
    DataPortal::getInstance()->getPlateValue(1, &saved);
    EXPECT_EQ(plate(1)->getPlateState(), saved);
}

// The plate outcome of a meal by the draw of 100, and the table set again
// once no plate is left shown.
TEST_F(GuestCycleTest, ThePlateOutcomeOfAMeal) {
    struct Case {
        // Stands for a band, not an exact number: below 36 the plate turns dirty, from 36 to 64 it
        // is hidden, from 65 on it stays shown. So 10, 50 and 80 cover the three.
        int draw;
        int plate1;
        std::vector<int> after;  // plates 1 to 6
    };
    // Plates 2 to 6 are hidden or dirty: only plate 1 is shown.
    const std::vector<int> others = {Plate::kHidden, Plate::kDirty, Plate::kHidden, Plate::kDirty, Plate::kHidden};
    // With plate 1 gone none is shown, and the table is set again with 1, 3 and 5 shown and 2, 4
    // and 6 hidden. In the last case plate 1 stays, so 3 and 5 keep their dirty value, 2.
    const std::vector<int> setAgain = {1, 0, 1, 0, 1, 0};
    for (const Case& c : {Case{10, Plate::kDirty, setAgain}, Case{50, Plate::kHidden, setAgain},
                          Case{80, Plate::kShown, {1, 0, 2, 0, 2, 0}}}) {
        clearRows();
        for (int n = 2; n <= 6; ++n) DataPortal::getInstance()->setPlateValue(n, others[static_cast<size_t>(n - 2)]);
        addGuestRow("00000001", 3, 1, "P006", 1);
        enterRoom(false);
        GuestModel* guest = guestOnChair(1);
        ASSERT_TRUE(guest);
        // The first draw of this seed is the case's.
        unsigned seed = 1;
        // Searches for a seed because the numbers rand gives for a seed differ between C
        // libraries. A draw fits when it falls on the same side of 36 and of 65 as the case's.
        for (;; ++seed) {
            std::srand(seed);
            const int first = std::rand() % 100;
            if ((c.draw < 36) == (first < 36) && (c.draw < 65) == (first < 65)) break;
        }
        // The search used up the draw, so the same seed goes in again for the room to get it.
        std::srand(seed);
        // Called directly, without waiting for the meal, so that no other draw comes between the
        // seed and the outcome.
        room->onPlayGuestEatAniEnded(guest);
        std::vector<int> after;
        for (int n = 1; n <= 6; ++n) {
            int value = -1;
            DataPortal::getInstance()->getPlateValue(n, &value);
            after.push_back(value);
            // The plate on the table and the saved value have to agree, or the next entry would
            // show another table.
            EXPECT_EQ(plate(n)->getPlateState(), value) << c.draw << " plate " << n;
        }
        EXPECT_EQ(after, c.after) << c.draw;
    }
}

TEST_F(GuestCycleTest, ATapOnAWaitingGuestsWishLeadsOutAndWithoutTheActivityBackToTheRoom) {
    addGuestRow("00000001", 2, 1, "P006", 0);
    enterRoom(false);
    GuestModel* guest = guestOnChair(1);
    ASSERT_TRUE(guest);
    TipLayer* bubble = bubbleOf(guest);
    ASSERT_TRUE(bubble);
    advance(0.5);
    // Kept for two checks: the position saved on leaving and the place where the new room opens.
    const float x = roomX();
    tap(worldOf(bubble));
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 6);
    advance(2);
    eng::Scene* running = eng::Director::shared()->getRunningScene();
    ASSERT_TRUE(running);
    // After 2 s the scene in between is running, with the scroll position and the guest's key
    // already stored for the return.
    EXPECT_TRUE(dynamic_cast<Middle*>(running->getChildren().front()));
    EXPECT_FLOAT_EQ(GameManager::sharedGameManager()->m_roomPosition.x, x);
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedModelKey, "00000001");

    // No sandwich activity is built here: the scene manager comes back to
    // the room, which opens where it was left, the guest still waiting.
    advance(1.2);
    running = eng::Director::shared()->getRunningScene();
    ASSERT_TRUE(running);
    // The return builds a new room, so the fixture's pointer has to move to it before roomX or
    // guestOnChair is used again.
    room = dynamic_cast<Welcome*>(running->getChildren().front());
    ASSERT_TRUE(room);
    EXPECT_FLOAT_EQ(roomX(), x);
    ASSERT_TRUE(guestOnChair(1));
    EXPECT_TRUE(guestOnChair(1)->isShowModelTips());
}

TEST_F(GuestCycleTest, TheIdleOrderIsReshuffledEveryTwentyFiveSeconds) {
    enterRoom(false);
    // Begins listening after the entry, so posts made during the build are not counted.
    NotificationLog refreshed({"refeshIdle"});
    std::vector<int> order = room->getIdleOrder();
    // Sorts a copy: whatever the shuffle, the order must hold each number from 1 to 6 once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    advance(24.9);
    EXPECT_TRUE(refreshed.posts.empty());
    advance(0.2);
    EXPECT_EQ(refreshed.posts.size(), 1u);
}

}  // namespace
}  // namespace roomtest
