// A guest's walk from its carriage to its chair: the stop distances and
// times, the guest row, the greeting pause, sitting down and the room pan.
#include <gtest/gtest.h>

#include <map>

#include "config/SceneTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// The salute of each walking skeleton of the stand-in set, in seconds.
float saluteSeconds(int modelNo) {
    if (modelNo <= 3) return 1.2f;
    if (modelNo <= 6) return 1.22f;
    return modelNo == 7 ? 1.0f : 1.02f;
}

// The helpers drive a guest through the walk on the stepped clock, so a test measures time by
// counting frames at 60 a second instead of waiting.
class GuestWalkTest : public RoomModelsTest {
protected:
    // A guest that has left its carriage and starts walking as the room
    // sends it: into the walk 0.45 s later, the walk itself after 0.5 s.
    GuestModel* walkingGuest(int modelNo, const eng::Point& start, const eng::Point& chair, int chairNo = 3) {
        GuestModel* guest = GuestModel::create(modelNo, GuestStateSitCar);
        EXPECT_TRUE(guest);
        // EXPECT_TRUE only records the failure, and ASSERT_TRUE cannot be used in a function that
        // returns a value, so null goes back and the callers stop on it with their own
        // ASSERT_TRUE.
        if (!guest) return nullptr;
        guest->setPosition(start);
        room->addChild(guest, 230);
        guest->delayTimeIntoWalkState(0.45f);
        guest->walkIntoNearDiningTable(start, chair, chairNo, 0.5f);
        return guest;
    }
    // Frames until the guest, walking right, first reaches `x`.
    static int framesUntilAt(GuestModel* guest, float x, int limit = 60 * 20) {
        // A frame is stepped before each look, so a guest already at or past `x` gives 1, not 0.
        // The 0.01 allows for float rounding. After `limit` frames, 20 s by default, the result is
        // -1, which fails the timing checks that use it.
        for (int frame = 1; frame <= limit; ++frame) {
            stepFrames(1);
            if (guest->getPositionX() >= x - 0.01f) return frame;
        }
        return -1;
    }
    std::map<std::string, GuestInfo> rows() {
        std::map<std::string, GuestInfo> all;
        DataPortal::getInstance()->getAllGuest(all);
        return all;
    }
};

TEST_F(GuestWalkTest, TheWalkStopsShortOfTheChairByTypeAndTakesTheLastStretchInItsTime) {
    struct Case {
        int modelNo;
        float stopDistance;
        float lastSeconds;
    };
    // The last stretch keeps the walk's pace: 168 / 0.672 and 280 / 1.12 are both 250 points a
    // second. For model 4 the stop point is 2000 - 168 = 1832, so the walk is 1432 points or 5.728
    // s, and with the 0.5 s delay and the 1.22 s salute it arrives after 7.448 s, about 447
    // frames.
    for (const Case& c : {Case{4, 168, 0.672f}, Case{2, 168, 0.672f}, Case{7, 280, 1.12f}}) {
        const eng::Point start(400, 84), chair(2000, 84);
        GuestModel* guest = walkingGuest(c.modelNo, start, chair);
        ASSERT_TRUE(guest);
        // 250 points a second, held still for the salute on the way.
        const float walkSeconds = (chair.x - c.stopDistance - start.x) / 250;
        const int nearFrames = framesUntilAt(guest, chair.x - c.stopDistance);
        EXPECT_NEAR(nearFrames / 60.0, 0.5 + walkSeconds + saluteSeconds(c.modelNo), 0.05) << c.modelNo;
        EXPECT_EQ(guest->getState(), GuestStateWalk);
        // This count starts where the one before ended, so it holds the last stretch alone.
        const int chairFrames = framesUntilAt(guest, chair.x);
        EXPECT_NEAR(chairFrames / 60.0, c.lastSeconds, 0.04) << c.modelNo;
        // The guest reaches the chair first; sitting down is looked for one frame later.
        stepFrames(1);
        EXPECT_EQ(guest->getState(), GuestStateSit);
        EXPECT_EQ(guest->getChairNo(), 3);
        EXPECT_EQ(guest->getZOrder(), 245) << "in front of the chair for the last stretch";
        guest->removeFromParent();
        // The pan runs on the room, which outlives the guest, so it is stopped and its shift
        // undone before the next case measures from the same place.
        room->stopAllActions();
        room->setPosition(0, 0);
    }
}

TEST_F(GuestWalkTest, AGuestStartingPastItsStopPointWalksNoNegativeTime) {
    const eng::Point chair(1600, 84);
    eng::RefPtr<Posts> ended = Posts::listen("sceneMoveEnded");
    // The start, 1500, is already past the stop point 1600 - 168 = 1432. Taken as it is, the walk
    // would last (1432 - 1500) / 250 = -0.272 s.
    GuestModel* guest = walkingGuest(4, {chair.x - 100, chair.y}, chair);
    ASSERT_TRUE(guest);
    advance(0.5);
    stepFrames(1);
    // Back at once to the stop point, and on along the last stretch.
    EXPECT_NEAR(guest->getPositionX(), chair.x - 168, 250 / 60.0f);
    // From the stop point the guest still needs the whole last stretch, although it started only
    // 100 points from the chair.
    EXPECT_NEAR(framesUntilAt(guest, chair.x) / 60.0, 0.672, 0.04);
    // The pan's second move would last 0.5 + 0.672 - 1.3 s: it takes none.
    advance(0.5 + 1.3 + 1.22 + 2.5 - 0.5 - 0.672 - 0.1);
    // The steps so far come to about 5.4 s, just short of the pan's 0.5 + 1.3 + 1.22 + 2.5 = 5.52
    // s; the next 0.2 s cross it.
    EXPECT_EQ(ended->count(), 0);
    advance(0.2);
    EXPECT_EQ(ended->count(), 1);
}

TEST_F(GuestWalkTest, TheGuestRowIsWrittenWhenTheWalkStartsAndOutlivesTheGuest) {
    GuestModel* guest = walkingGuest(5, {400, 84}, {2000, 84}, 4);
    ASSERT_TRUE(guest);
    advance(0.45);
    // At 0.45 s the guest has entered the walk state but not set off. The row and the wish come
    // with the walk itself at 0.5 s, which the next 0.1 s pass.
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(guest->getMinGameKey().empty()) << "no wish before the walk";
    advance(0.1);
    const std::map<std::string, GuestInfo> written = rows();
    ASSERT_EQ(written.size(), 1u);
    // The row is a reference into `written`, which therefore has to be a named map; the size check
    // above makes begin() valid.
    const GuestInfo& row = written.begin()->second;
    EXPECT_EQ(row.guest, guest->getUniqueId());
    EXPECT_EQ(row.gusetNo, 5);
    EXPECT_EQ(row.chairNo, 4);
    EXPECT_EQ(row.tipKey, guest->getMinGameKey());
    EXPECT_EQ(row.isCompleted, 0);
    const SceneTemplate* wish = ConfigDataTemplate<SceneTemplate>::find(row.tipKey);
    ASSERT_TRUE(wish);
    EXPECT_TRUE(wish->guestWish);
    // The player leaves the room before the guest sits.
    guest->removeFromParent();
    // Taking the guest out of the room must not delete its row.
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(GuestWalkTest, HalfWayTheWalkHoldsStillWhileTheGuestSalutesThePrincess) {
    const float width = eng::Director::shared()->getVisibleSize().width;
    struct Case {
        float startX;  // the room does not pan for a start off the left edge
        bool voice;
    };
    // By the greeting the guest has walked 1.3 s * 250 = 325 points. The third start takes these
    // off and adds back the pan's 162.5, which leaves the guest at width - 4 on the screen, too
    // near the right edge to speak. The second is at -400 + 325 = -75, off the left edge.
    for (const Case& c : {Case{400, true}, Case{-400, false}, Case{width - 10 - 325 + 162.5f + 6, false}}) {
        // Without this the voice of the first case would still be found in the two silent ones.
        device().clearCalls();
        eng::RefPtr<Posts> greetings = Posts::listen("guestmovein");
        GuestModel* guest = walkingGuest(2, {c.startX, 84}, {c.startX + 2500, 84});
        ASSERT_TRUE(guest);
        advance(1.8);
        EXPECT_EQ(greetings->count(), 1) << c.startX;
        const float stoppedAt = guest->getPositionX();
        EXPECT_NEAR(stoppedAt, c.startX + 1.3f * 250, 5);
        // Model 2 stops at 0.5 + 1.3 = 1.8 s and salutes for 1.2 s, until 3.0 s. This look is at
        // 2.9 s, the next at 3.1 s.
        advance(1.1);
        EXPECT_EQ(guest->getPositionX(), stoppedAt) << "the walk waits for the salute";
        advance(0.2);
        EXPECT_GT(guest->getPositionX(), stoppedAt);
        EXPECT_EQ(played("Brewlynn:0002_boy"), c.voice) << c.startX;
        guest->removeFromParent();
        room->stopAllActions();
        room->setPosition(0, 0);
    }
}

TEST_F(GuestWalkTest, AtItsChairTheGuestSitsPostsAndThenShowsItsWish) {
    eng::RefPtr<Posts> seated = Posts::listen("modelSitChair");
    const eng::Point chair(1400, 84);
    GuestModel* guest = walkingGuest(3, {400, 84}, chair);
    ASSERT_TRUE(guest);
    // The checks run inside the post, so they prove that the guest is exactly on its chair and
    // already sitting when listeners hear of it. Looking after the frame would not show that
    // order.
    seated->onPost = [&] {
        EXPECT_EQ(guest->getPositionX(), chair.x);
        EXPECT_EQ(guest->getSkeleton()->getAnimationName(0), "aniSit");
        EXPECT_TRUE(guest->getSkeleton()->isVisible());
    };
    framesUntilAt(guest, chair.x);
    stepFrames(1);
    EXPECT_EQ(seated->count(), 1);
    EXPECT_FALSE(guest->isShowModelTips()) << "the bubble waits for the sit";
    advance(0.65);
    ASSERT_TRUE(guest->isShowModelTips());
    TipLayer* tip = nullptr;
    for (eng::Node* child : guest->getChildren()) {
        if (!tip) tip = dynamic_cast<TipLayer*>(child);
    }
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getSceneId(), SceneManager::sharedSceneManager()->getSceneIdFromName(guest->getMinGameKey().c_str()));
    EXPECT_EQ(guest->getSkeleton()->getAnimationName(0), "aniIdle") << "resting";
}

TEST_F(GuestWalkTest, TheRoomPansAlongAndStopsFiftyPointsInsideItsLeftEdge) {
    struct Case {
        float roomX;
        float startX;
        float chairX;
        float endRoomX;  // NAN: no pan
    };
    // The room's leftmost position is 1024 - 4096 = -3072, so the second case has to end at -3022.
    // The first ends at -162.5 + 240 - 1200 + 281.5 = -841.
    const float leftEdge = 1024 - 4096;
    for (const Case& c : {Case{0, 400, 1600, 0 - 162.5f + 240 + (400 - 1600) + (681.5f - 400)},
                          Case{-2800, 3000, 3700, leftEdge + 50}, Case{0, -100, 1600, NAN}}) {
        room->setPosition(c.roomX, 0);
        // The room's own scroll, which the pan stops.
        room->runAction(eng::MoveBy::create(30, {-100, 0}))->setTag(8235);
        eng::RefPtr<Posts> ended = Posts::listen("sceneMoveEnded");
        GuestModel* guest = walkingGuest(4, {c.startX, 84}, {c.chairX, 84});
        ASSERT_TRUE(guest);
        const float walk = (c.chairX - 168 - c.startX) / 250;
        // For the first case the walk is (1600 - 168 - 400) / 250 = 4.128 s, the second move 4.128
        // + 0.672 - 1.3 = 3.5 s and the whole pan 9.02 s. The end is looked for 0.1 s to either
        // side.
        const float panSeconds = 0.5f + 1.3f + 1.22f + std::max(0.0f, walk + 0.672f - 1.3f) + 2.5f;
        advance(panSeconds - 0.1);
        EXPECT_EQ(ended->count(), 0) << c.startX;
        advance(0.2);
        // NAN equals nothing, not even itself, so the case without a pan has to be told by isnan.
        if (std::isnan(c.endRoomX)) {
            EXPECT_EQ(ended->count(), 0);
            // The scroll lasts 30 s and this case about 11 s, so it can be missing only if
            // something stopped it.
            EXPECT_TRUE(room->getActionByTag(8235)) << "no pan, the room's own scroll goes on";
        } else {
            EXPECT_EQ(ended->count(), 1);
            EXPECT_NEAR(room->getPositionX(), c.endRoomX, 0.5) << c.startX;
            EXPECT_FALSE(room->getActionByTag(8235));
        }
        guest->removeFromParent();
        room->stopAllActions();
    }
}

}  // namespace
