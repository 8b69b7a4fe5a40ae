/*
 * Returns to the room after a finished activity and follows the heart it earns until the total has
 * gone up. The tests set play mode and last completed scene on the shared GameManager before
 * enterRoom, since building the room reads them and uses them up. The heart then waits, pulses and
 * flies as the clock is advanced, or is credited when the room is left. Credits are measured
 * against the total noted in start.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/sprites/Sprite.h"
#include "room/heart/Heart.h"
#include "room/models/GuestModel.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

// The heart a finished activity earns is credited exactly once, however its
// showing ends, and at once when there is nothing to show it over.
namespace roomtest {
namespace {

class EarnedHeartTest : public RoomSceneTest {
protected:
    void SetUp() override {
        RoomSceneTest::SetUp();
        GameManager::sharedGameManager()->m_roomPosition = {-1000, 0};
        start = Heart::getTotalHeart();
    }
    // Back from the teapot's tea activity: the heart pulses over the teapot.
    void afterTheTeapot() {
        GameManager* game = GameManager::sharedGameManager();
        game->m_playMode = 0;
        game->m_lastCompletedScene = 12;
        enterRoom(false);
    }
    // Back from serving the guest on chair 2, which then eats.
    void afterServingAGuest() {
        addGuestRow("00000001", 3, 2, "P006", 1);
        GameManager* game = GameManager::sharedGameManager();
        game->m_playMode = 1;
        game->m_lastCompletedScene = 6;
        game->m_foodNode = eng::Sprite::create("game/02_main/food/food01.png");
        enterRoom(false);
    }
    void leaveTheRoom() {
        // The new scene takes over on a later frame, so two are stepped. The room pointer is
        // cleared because the old scene's nodes may be gone by then.
        eng::Director::shared()->replaceScene(eng::Scene::create());
        stepFrames(2);
        room = nullptr;
    }
    // Counts from start, so hearts already in the total do not matter.
    int earned() const { return Heart::getTotalHeart() - start; }
    int start = 0;
};

TEST_F(EarnedHeartTest, AfterARoomGoodTheHeartPulsesOverItThenFliesToTheCounter) {
    afterTheTeapot();
    HXSprite* heart = room->getPendingHeart();
    ASSERT_TRUE(heart);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    EXPECT_EQ(heart->getParent(), room->getLayerJson());
    EXPECT_EQ(heart->getZOrder(), Welcome::kHeartZ);
    eng::Node* teapot = room->getLayerJson()->getSubNodeByKey("teapot01");
    EXPECT_TRUE(samePlace(worldOf(heart), worldOf(teapot)));
    // The pulses last about 3 s: at 2.9 s nothing is credited, and at 3.1 s the heart is flying.
    advance(2.9);
    EXPECT_EQ(earned(), 0);
    advance(0.2);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartFlying);
    // For the flight the heart moves from the layout to the room itself.
    EXPECT_EQ(heart->getParent(), room);
    advance(0.5);
    EXPECT_EQ(earned(), 1);
    EXPECT_FALSE(room->getPendingHeart());
    EXPECT_EQ(timesPlayed("Homepage:0050"), 1);
    // More time and then leaving the room must not add a second credit.
    advance(5);
    leaveTheRoom();
    EXPECT_EQ(earned(), 1);
}

TEST_F(EarnedHeartTest, EveryWayAHeartEndsCreditsItOnce) {
    struct Path {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Path> paths = {
        {"a tap during the pulses flies it at once",
         [this] {
             advance(1);
             tapNode(room->getPendingHeart());
             EXPECT_EQ(room->getHeartState(), Welcome::kHeartFlying);
             advance(0.6);
         }},
        {"a tap during the flight changes nothing",
         [this] {
             // At 3.1 s the pulses are over, so both taps hit a heart already on its way.
             advance(3.1);
             tapNode(room->getPendingHeart());
             tapNode(room->getPendingHeart());
             advance(1);
         }},
        {"leaving during the pulses", [this] { advance(1); }},
        {"leaving during the flight", [this] { advance(3.2); }},
    };
    for (const Path& path : paths) {
        // The activity's completion owed it.
        Heart::oweHeart();
        // Noted again for each path, as the one before has raised the total.
        start = Heart::getTotalHeart();
        afterTheTeapot();
        ASSERT_TRUE(room->getPendingHeart()) << path.what;
        path.run();
        leaveTheRoom();
        // Time for a leftover action to credit the heart again, which the exact count of 1 would
        // reveal.
        advance(5);
        EXPECT_EQ(earned(), 1) << path.what;
        EXPECT_EQ(Heart::getOwedHearts(), 0) << path.what << ": no longer owed";
    }
}

TEST_F(EarnedHeartTest, AServedGuestsHeartWaitsHiddenUntilItHasEaten) {
    afterServingAGuest();
    HXSprite* heart = room->getPendingHeart();
    ASSERT_TRUE(heart);
    EXPECT_FALSE(heart->isVisible());
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartWaiting);
    // Over its chair, 46 % up.
    HXSprite* chair = room->getLayerJson()->getSubSpriteByKey("chair02");
    // The heart hangs halfway across the chair and at 0.46 of its height, measured in the chair's
    // own space.
    const eng::Size& size = chair->getContentSize();
    EXPECT_TRUE(samePlace(worldOf(heart), worldOf(chair, {size.width * 0.5f, size.height * 0.46f})));
    // A hidden heart takes no tap.
    tapNode(heart);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartWaiting);

    // Steps by whole seconds until the guest has eaten, and gives up after 60 so that a heart
    // stuck in waiting fails the next check.
    for (int second = 0; second < 60 && room->getHeartState() == Welcome::kHeartWaiting; ++second) advance(1);
    EXPECT_EQ(room->getHeartState(), Welcome::kHeartPulsing);
    EXPECT_TRUE(heart->isVisible());
    // Enough for what is left of the 3 s of pulses and the short flight.
    advance(4);
    EXPECT_EQ(earned(), 1);
}

TEST_F(EarnedHeartTest, LeavingBeforeTheGuestHasEatenStillCreditsTheHeart) {
    afterServingAGuest();
    // The heart is still waiting and hidden here, and leaving the room has to credit it all the
    // same.
    advance(2);
    leaveTheRoom();
    EXPECT_EQ(earned(), 1);
}

TEST_F(EarnedHeartTest, WithoutAGuestToShowItOverTheHeartIsCreditedAtOnce) {
    GameManager* game = GameManager::sharedGameManager();
    game->m_playMode = 1;
    game->m_lastCompletedScene = 6;
    // No guest was added, so there is no chair to show the heart over and the credit comes while
    // the room is built.
    enterRoom(false);
    EXPECT_FALSE(room->getPendingHeart());
    EXPECT_EQ(earned(), 1);
}

TEST_F(EarnedHeartTest, ATableSettingsHeartShowsOverItsCupMat) {
    GameManager* game = GameManager::sharedGameManager();
    game->m_playMode = 0;
    game->m_lastCompletedScene = 3;
    game->m_clickedPlate = 4;
    enterRoom(false);
    ASSERT_TRUE(room->getPendingHeart());
    // The clicked plate picks the mat: plate 4 leads to the key "cupmat04".
    EXPECT_TRUE(samePlace(worldOf(room->getPendingHeart()), worldOf(room->getLayerJson()->getSubNodeByKey("cupmat04"))));
}

TEST_F(EarnedHeartTest, NoHeartWithoutACompletionAndOnlyOneBuildShowsIt) {
    struct Case {
        int playMode;
        int completed;
        bool heart;
    };
    // No completed scene, play mode 2 and scene 1 give no heart. Scene 14 in play mode 0 does,
    // which shows that the loop can tell the difference.
    for (const Case& c : {Case{0, -1, false}, Case{2, 12, false}, Case{0, 1, false}, Case{0, 14, true}}) {
        GameManager* game = GameManager::sharedGameManager();
        game->m_playMode = c.playMode;
        game->m_lastCompletedScene = c.completed;
        enterRoom(false);
        EXPECT_EQ(room->getPendingHeart() != nullptr, c.heart) << c.playMode << " " << c.completed;
        // The next build, without a new completion, shows none.
        enterRoom(false);
        EXPECT_FALSE(room->getPendingHeart()) << c.playMode << " " << c.completed;
    }
}

}  // namespace
}  // namespace roomtest
