// The cake racks: the activity drawn at each build, the chosen design, the
// filled rack in an empty rack's place, the tap and its touch area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "room/goods/CakeShelf.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::RoomModelsTest;

// The tests build racks in a room and check which activity each one leads to, which picture it
// shows and how it answers taps. A rack's design, or the filled cake that replaces it, is read
// from GameManager, so tests set these before building the rack. Taps are given in the rack's own
// coordinates and counted by the owner's callback.
class CakeShelfTest : public RoomModelsTest {
protected:
    CakeShelf* rackAt(int rackNo, const eng::Point& at = {600, 200}) {
        CakeShelf* rack = CakeShelf::create("game/03_minigame/P005/cakeRack001.png", rackNo);
        EXPECT_TRUE(rack);
        if (!rack) return nullptr;
        rack->setPosition(at);
        rack->setClickItemCallBack(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
        room->addChild(rack, 220);
        // Comes after the rack is placed and added, because a filled cake is expected in the same
        // parent, at the same position and z order.
        rack->initSaveCakeShelf();
        return rack;
    }
    static eng::Point inRack(CakeShelf* rack, float x, float y) { return rack->convertToWorldSpace({x, y}); }
};

TEST_F(CakeShelfTest, TheDrawnNumberPicksTheCakeStandOrOneOfTheSixDesserts) {
    struct Case {
        int draw, pick;
        const char* activity;
    };
    // Draws 0 to 49 give P005 whatever the pick is. From 50 on the pick counts up from P006, so 2
    // gives P008 and 5 gives P011.
    for (const Case& c : {Case{0, 3, "P005"}, Case{49, 5, "P005"}, Case{50, 0, "P006"}, Case{77, 2, "P008"},
                          Case{99, 5, "P011"}}) {
        EXPECT_EQ(CakeShelf::activityKeyForDraw(c.draw, c.pick), c.activity) << c.draw << " " << c.pick;
    }
    // A built rack draws with the generator seeded by the time in seconds.
    const std::time_t before = std::time(nullptr);
    CakeShelf* rack = rackAt(1);
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(rack);
    bool matched = false;
    // The clock may tick while the rack is built, so each second from before to after is tried as
    // the seed.
    for (std::time_t seed = before; seed <= after; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        const int draw = std::rand() % 100;
        // The second number is drawn only when the first is above 49, so a draw of 77 followed by
        // a pick of 2 gives P008. The calls must keep this order to repeat the rack's sequence.
        matched |= rack->getMinGameKey() == CakeShelf::activityKeyForDraw(draw, draw > 49 ? std::rand() % 6 : 0);
    }
    EXPECT_TRUE(matched) << rack->getMinGameKey();
    EXPECT_EQ(rack->getGoodsKey(), "cakeRack01");
}

TEST_F(CakeShelfTest, AnEmptyRackShowsItsDesignAndLeadsToItsActivity) {
    // Only rack 2 gets a design, so rack 1 shows the default beside it.
    GameManager::sharedGameManager()->setCakeRack(2, "R003");
    CakeShelf* first = rackAt(1);
    CakeShelf* second = rackAt(2, {1000, 200});
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->getSpriteFileName().ends_with("cakeRack001.png")) << "R001 while none was chosen";
    EXPECT_TRUE(second->getSpriteFileName().ends_with("cakeRack003.png"));
    EXPECT_TRUE(first->isVisible());

    // Both taps are at the same height and differ only in x, 20 against 150, so the touch area's
    // left edge decides.
    tapAt(inRack(second, 20, 200));
    EXPECT_EQ(owner->tips, 0) << "left of its touch area";
    tapAt(inRack(second, 150, 200));
    EXPECT_EQ(owner->tips, 1);
    EXPECT_TRUE(played("Brewlynn:0013"));
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(),
              SceneManager::sharedSceneManager()->getSceneIdFromName(second->getMinGameKey().c_str()));
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedShelf, 2);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, 0);
}

TEST_F(CakeShelfTest, AFilledRackStandsInTheEmptyRacksPlaceWhichTakesNoTaps) {
    eng::Node* cake = HXSprite::create("game/02_main/dessert/cupcake001.png");
    // Has to be set before the rack is built, since the cake is put in place during rackAt.
    GameManager::sharedGameManager()->m_shelfCake2 = cake;
    CakeShelf* rack = rackAt(2);
    ASSERT_TRUE(rack);
    EXPECT_FALSE(rack->isVisible());
    EXPECT_EQ(cake->getParent(), room);
    EXPECT_EQ(cake->getPosition(), rack->getPosition());
    EXPECT_EQ(cake->getZOrder(), 220);
    tapAt(inRack(rack, 150, 200));
    EXPECT_EQ(owner->tips, 0);
    // No sound either, so the hidden rack did not react at all.
    EXPECT_EQ(effectsPlayed(), 0);
}

}  // namespace
