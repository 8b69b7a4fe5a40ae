/*
 * Checks how the room's x answers drags, flicks and "move" requests, and when "sceneMoveEnded" is
 * posted. The flick rule is tested as a plain table on a static function, and the rest runs on a
 * built room that starts at x -1000. Positions and posts are read at separate moments, because the
 * room reaches its target about half a second before the notification comes.
 */
#include <gtest/gtest.h>

#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/NotificationCenter.h"
#include "room/store/GameStore.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"

// Dragging, flicking and requested pans of the room: never past its edges.
namespace roomtest {
namespace {

// A band along the top of the room where nothing but the room takes a touch.
constexpr float kFree = 745;
// The room's x lies between this value and 0: at 0 its left end meets the window's left side, and
// here its right end meets the right side.
constexpr float kLeftEdge = 1363 - Welcome::kRoomWidth;  // -2733 on the 1363-point window

class RoomScrollTest : public RoomSceneTest {
protected:
    // The start position is stored before entry because the build reads it. The log is created
    // after entry, so it holds nothing from the first build.
    void SetUp() override {
        RoomSceneTest::SetUp();
        GameManager::sharedGameManager()->m_roomPosition = {-1000, 0};
        enterRoom(false);
        settled = std::make_unique<NotificationLog>(std::vector<std::string>{"sceneMoveEnded"});
    }
    // The value is a distance scrolled, so 1500 asks for x -1500.
    void move(int value) {
        eng::NotificationCenter::shared().postNotification("move", eng::Integer::create(value));
    }
    std::unique_ptr<NotificationLog> settled;
};

TEST(RoomFlingTable, AFlickMovesByItsDistanceTimesTwoHundredOverItsMilliseconds) {
    struct Case {
        float x, delta;
        int64_t ms;
        bool moves;
        float target;
    };
    // The factor is 200 / ms in whole numbers and the target is x + delta * factor: 90 ms gives 2,
    // so -1000 + 40 * 2 = -920. A way of 30 is refused and 31 accepted. A target past 0 becomes
    // -100, as with -30 + 40 = 10, and one on or past the left edge becomes that edge plus 100.
    // Zero milliseconds is refused, so nothing is divided by it.
    const Case cases[] = {
        {-1000, 40, 120, true, -960},          // factor 1
        {-1000, 30, 120, false, 0},            // too short a way
        {-1000, -31, 120, true, -1031},
        {-1000, 40, 90, true, -920},           // factor 2
        {-1000, 40, 250, true, -1000},         // factor 0: settles where it is
        {-1000, 40, 300, false, 0},            // too slow
        {-1000, 40, 0, false, 0},
        {-90, 40, 150, true, -50},             // ends inside: stays
        {-30, 40, 150, true, -100},            // past the right edge
        {kLeftEdge + 39, -40, 150, true, kLeftEdge + 100},  // one point past the left edge
        {kLeftEdge + 40, -40, 150, true, kLeftEdge + 100},  // on it
    };
    for (const Case& c : cases) {
        float target = 0;
        EXPECT_EQ(Welcome::flingTargetX(c.x, c.delta, c.ms, kLeftEdge, target), c.moves)
            << c.x << " " << c.delta << " " << c.ms;
        // The target of a refused flick is not compared, so the 0 in those rows carries no
        // meaning.
        if (c.moves) {
            EXPECT_FLOAT_EQ(target, c.target) << c.x << " " << c.delta << " " << c.ms;
        }
    }
}

// The first drag covers 100 points in half a second, too slow for a flick, so the room stays at
// -1100 and nothing is posted.
TEST_F(RoomScrollTest, ADragMovesTheRoomAndAFlickCarriesItOnThenSettles) {
    drag({800, kFree}, {700, kFree}, 0.5);
    EXPECT_FLOAT_EQ(roomX(), -1100);
    stepFrames(90);
    EXPECT_FLOAT_EQ(roomX(), -1100);
    EXPECT_TRUE(settled->posts.empty());

    // 0.1 s: factor 2, from where the finger left it.
    drag({800, kFree}, {720, kFree}, 0.1);
    advance(0.55);
    // The drag itself brings the room to -1180, then the flick adds twice its 80 points, ending at
    // -1340.
    EXPECT_FLOAT_EQ(roomX(), -1180 - 2 * 80);
    EXPECT_TRUE(settled->posts.empty());
    advance(0.5);
    EXPECT_EQ(settled->posts.size(), 1u);
}

TEST_F(RoomScrollTest, DraggingPastEitherEdgeLeavesTheRoomInside) {
    GameManager::sharedGameManager()->m_roomPosition = {-40, 0};
    enterRoom(false);
    // Unstopped, 200 points from -40 would end at 160. The 0.6 s keep the drag too slow for a
    // flick, which would move the room again.
    drag({500, kFree}, {700, kFree}, 0.6);
    // It followed the finger up to its edge and no further.
    EXPECT_LE(roomX(), 0);
    EXPECT_GT(roomX(), -40);

    GameManager::sharedGameManager()->m_roomPosition = {kLeftEdge + 40, 0};
    enterRoom(false);
    // Only 40 points are left before the edge, so most of this 400-point drag must have no effect.
    drag({700, kFree}, {300, kFree}, 0.6);
    EXPECT_FLOAT_EQ(roomX(), kLeftEdge);
}

TEST_F(RoomScrollTest, ARequestedPanIsClampedToTheRoomAndSettles) {
    // One value inside the room and one past each end: 9000 stops at the left edge, and -300 would
    // be x 300, so it stops at 0.
    for (const auto& [value, x] : {std::pair{1500, -1500.0f}, std::pair{9000, kLeftEdge}, std::pair{-300, 0.0f}}) {
        // The log is emptied for each request so that one post means this pan and not an earlier
        // one.
        settled->clear();
        move(value);
        advance(0.5);
        EXPECT_FLOAT_EQ(roomX(), x) << value;
        EXPECT_TRUE(settled->posts.empty());
        advance(0.55);
        EXPECT_EQ(settled->posts.size(), 1u) << value;
    }
}

TEST_F(RoomScrollTest, ATouchOnTheRoomStopsARequestedPanAndClosesTheShop) {
    GameStore* shop = room->getGameStore();
    ASSERT_TRUE(shop);
    shop->show();
    advance(0.5);
    ASSERT_EQ(shop->getShopState(), GameStore::kShopShown);
    move(2000);
    advance(0.2);
    // The pan is still under way after 0.2 s. The same x 1.5 s later, with no post, shows that the
    // touch cancelled it and did not merely delay it.
    const float stopped = roomX();
    touchBegin(1, {900, kFree});
    stepFrames(1);
    touchEnd(1, {900, kFree});
    advance(1.5);
    EXPECT_FLOAT_EQ(roomX(), stopped);
    EXPECT_TRUE(settled->posts.empty());
    // Closing or closed are both accepted here.
    EXPECT_NE(shop->getShopState(), GameStore::kShopShown);
}

// In the usual form this drag of 200 points in 0.1 s would both move the room and flick it on, so
// an unchanged x covers both.
TEST_F(RoomScrollTest, TheFirstEntryFormRefusesDragsAndFlicks) {
    enterRoom(true);
    const float x = roomX();
    drag({800, kFree}, {600, kFree}, 0.1);
    advance(1.5);
    EXPECT_FLOAT_EQ(roomX(), x);
    EXPECT_TRUE(settled->posts.empty());
}

// Derives from RoomSceneTest directly, because the scroll fixture would enter a room before the
// window has its size.
class FirstEntryStartTest : public RoomSceneTest {};

TEST_F(FirstEntryStartTest, TheFirstEntryRoomStartsByTheWindowsWidth) {
    struct Case {
        float frameWidth;
        float startX;
    };
    for (const Case& c : {Case{1024, -300}, Case{1363, -113.994140625f}}) {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        // The window is sized before the build, which works out the start and the bounds from it.
        // With a fixed height of 768, a frame 1024 wide shows 1024 points, so the left edge is
        // 1024 - 4096 = -3072.
        view->setFrameSize(c.frameWidth, 768);
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        enterRoom(true);
        EXPECT_FLOAT_EQ(roomX(), c.startX) << c.frameWidth;
        // Its drag bounds end at the window's right edge.
        EXPECT_FLOAT_EQ(room->getRoomLeftEdge(), c.frameWidth - Welcome::kRoomWidth) << c.frameWidth;
    }
}

}  // namespace
}  // namespace roomtest
