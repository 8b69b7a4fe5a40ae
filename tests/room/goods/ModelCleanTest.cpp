// What "modelClean" (a guest has eaten) does to the pots and cake racks at
// each count of served guests.
#include <gtest/gtest.h>

#include "room/goods/CakeShelf.h"
#include "room/goods/PotSprite.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::RoomModelsTest;

// Each test lays the table, posts one ended meal with a chosen guest count, and then compares the
// saved values with the nodes in the room. The raw pointers are valid only until the next setTable
// call, which empties the room and makes new goods.
class ModelCleanTest : public RoomModelsTest {
protected:
    // Two filled pots with the cups of the tea, and rack 1 holding a cake.
    void setTable() {
        // One test lays the table five times. Without this, pots and racks of the earlier case
        // would stay in the room and answer the same notification.
        room->removeAllChildren();
        DataPortal::getInstance()->setTeapot(1);
        DataPortal::getInstance()->setJuicePot(1);
        for (int i = 0; i < 2; ++i) {
            // The cups get the tags 2 and 3; the test later finds the first one by its tag 2.
            room->addChild(HXSprite::create("game/02_main/decoration/teapot/001_cup.png"), 1, 2 + i);
        }
        teapot = PotSprite::create("game/02_main/decoration/teapot/001.png", PotSprite::kTeapot);
        jug = PotSprite::create("game/02_main/decoration/juicejug/001.png", PotSprite::kJuiceJug);
        room->addChild(teapot);
        room->addChild(jug);
        teapot->resetPot(PotSprite::kTeapot);
        jug->resetPot(PotSprite::kJuiceJug);
        cake = HXSprite::create("game/02_main/dessert/pudding001.png");
        // The game state holds the cake from here on, while the fixture keeps just a weak
        // reference. That is how a test can see whether clearing the rack really let go of it.
        GameManager::sharedGameManager()->m_shelfCake1 = cake.get();
        rack = CakeShelf::create("game/03_minigame/P005/cakeRack001.png", 1);
        room->addChild(rack, 220);
        rack->initSaveCakeShelf();
    }
    // The count has to be in place before the post, because the handlers decide by it while the
    // notification is being delivered.
    void mealEndedAt(int servedCount) {
        GameManager::sharedGameManager()->m_servedGuestCount = servedCount;
        eng::NotificationCenter::shared().postNotification("modelClean");
        stepFrames(1);  // what was released is gone after the frame
    }
    // Takes the getter as a member pointer so that one helper serves both pots. The start value -1
    // is neither of the expected values 0 and 1, so a getter that writes nothing fails the
    // comparison.
    int saved(int (DataPortal::*read)(int*)) {
        int value = -1;
        (DataPortal::getInstance()->*read)(&value);
        return value;
    }

    PotSprite* teapot = nullptr;
    PotSprite* jug = nullptr;
    CakeShelf* rack = nullptr;
    eng::WeakRef<eng::Node> cake;
};

TEST_F(ModelCleanTest, EveryFifthGuestEmptiesThePotsAndEverySixthClearsTheRacks) {
    struct Case {
        int served;
        bool potsEmptied;
        bool rackCleared;
    };
    // 5 and 10 divide by five, 6 and 12 by six, and 4 by neither. No case divides by both, so each
    // row changes the pots or the rack but not the two together.
    for (const Case& c : {Case{4, false, false}, Case{5, true, false}, Case{6, false, true}, Case{10, true, false},
                          Case{12, false, true}}) {
        setTable();
        mealEndedAt(c.served);
        EXPECT_EQ(saved(&DataPortal::getTeapot), c.potsEmptied ? 0 : 1) << c.served;
        EXPECT_EQ(saved(&DataPortal::getJuicePot), c.potsEmptied ? 0 : 1) << c.served;
        EXPECT_EQ(teapot->getPotStatus(), c.potsEmptied ? 0 : 1);
        EXPECT_EQ(room->getChildByTag(2)->getChildrenCount(), c.potsEmptied ? 0u : 1u) << "the cup's tea";
        EXPECT_EQ(jug->getChildByTag(PotSprite::kPotDrinkTag) == nullptr, c.potsEmptied);
        // A rack that holds a cake is hidden, so becoming visible is the sign of its being
        // cleared.
        EXPECT_EQ(rack->isVisible(), c.rackCleared) << c.served;
        EXPECT_EQ(cake.get() == nullptr, c.rackCleared) << "a cleared rack's cake is released";
        EXPECT_EQ(!GameManager::sharedGameManager()->m_shelfCake1, c.rackCleared);
    }
}

TEST_F(ModelCleanTest, AClearedRackReleasesItsCakeEvenWhenTheCakeStoodNowhere) {
    setTable();
    // Once out of the node tree, the cake lives through the game state's reference alone, which
    // the next assertion confirms.
    cake.get()->removeFromParent();
    ASSERT_TRUE(cake.get()) << "held by the game state";
    mealEndedAt(6);
    EXPECT_FALSE(cake.get());
    EXPECT_FALSE(GameManager::sharedGameManager()->m_shelfCake1);
    EXPECT_TRUE(rack->isVisible()) << "an empty rack again";
}

}  // namespace
