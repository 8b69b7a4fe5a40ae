// The plates: their three saved states, a failed read, and the push of a
// served treat to its guest by drag or by time.
#include <gtest/gtest.h>

#include "room/goods/Plate.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// Drives plates through their saved states and through the push of a treat. Taps and drags are
// given in world coordinates, taken from the plate's current centre, because a waiting plate
// stands 300 below its saved position.
class PlateTest : public RoomModelsTest {
protected:
    Plate* plateAt(int plateNo, const eng::Point& at = {600, 400}) { return placedPlate(plateNo, at); }
    // A plate bringing a boy's treat, with its dish, as the room serves it.
    Plate* foodPlate(bool withDish = true) {
        Plate* plate = plateAt(3);
        // A plate shown with true takes a push, whereas one shown with false has its moveAble flag
        // off, as the state test checks.
        plate->gotoShowState(true);
        plate->setHaveFoodModelNo(2);
        plate->addChild(HXSprite::create("game/02_main/dessert/scone.png"), 2, Plate::kServedItemTag);
        plate->showFingerTip();
        if (withDish) {
            HXSprite* dish = HXSprite::create("game/03_minigame/P012/dish.png");
            dish->setPosition(plate->getPosition());
            // The dish is a child of the room and not of the plate, so it is found through its tag
            // there, both by the push and by the test.
            room->addChild(dish, 319, Plate::kDishTag);
        }
        return plate;
    }
    static eng::Point centreOf(eng::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    // Sends the movement in two equal steps and lifts the finger at the end point. A drag of (0,
    // 20) is thus seen at 10 and then at 20.
    static void drag(const eng::Point& from, const eng::Point& by) {
        touchBegin(1, from);
        touchMove(1, from + eng::Point(by.x * 0.5f, by.y * 0.5f));
        touchMove(1, from + by);
        touchEnd(1, from + by);
    }
    int savedValue(int plateNo) {
        // -1 is none of the three states, so a read that stores nothing cannot pass for a saved
        // one.
        int value = -1;
        DataPortal::getInstance()->getPlateValue(plateNo, &value);
        return value;
    }
};

TEST_F(PlateTest, TheSavedStateGivesTheLookAndWhereATapLeads) {
    struct Case {
        int saved;
        const char* activity;
        const char* image;
        uint8_t opacity;
        int nextScene;  // -1: the tap does nothing
    };
    for (const Case& c : {Case{0, "P003", "game/02_main/plate.png", 0, 3},
                          Case{1, "", "game/02_main/plate.png", 255, -1},
                          Case{2, "P004", "game/02_main/plate_z.png", 255, 4}}) {
        DataPortal::getInstance()->setPlateValue(5, c.saved);
        // Clears the scene ids left by the previous case, so that -1 afterwards proves the tap
        // chose no scene.
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, -1, -1);
        // The tips counter belongs to the owner, which outlives the loop's plates, so it starts
        // from zero for each case.
        owner->tips = 0;
        Plate* plate = plateAt(5);
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->getPlateState(), c.saved);
        EXPECT_EQ(plate->getMinGameKey(), c.activity);
        EXPECT_TRUE(plate->getSpriteFileName().ends_with(c.image)) << plate->getSpriteFileName();
        EXPECT_EQ(plate->getOpacity(), c.opacity);
        EXPECT_EQ(plate->getGoodsKey(), "plate05");
        // The hidden plate of state 0 has opacity 0 and is still expected to take this tap and
        // lead to scene 3.
        tapAt(centreOf(plate));
        EXPECT_EQ(owner->tips, c.nextScene == -1 ? 0 : 1) << c.saved;
        EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), c.nextScene);
        EXPECT_EQ(Plate::isDirtyInSave(5), c.saved == 2);
        // The next case puts its plate on the same spot, where a leftover one could take the tap.
        plate->removeFromParent();
    }
}

TEST_F(PlateTest, TheStateChangesAreSavedAndAFailedReadCountsAsNotDirty) {
    Plate* plate = plateAt(2);
    ASSERT_TRUE(plate);
    // The plate goes through dirty, hidden and shown in turn, and the saved number is read back
    // after each change: 2, 0, 1.
    plate->gotoDirtyState();
    EXPECT_EQ(savedValue(2), 2);
    EXPECT_TRUE(plate->getSpriteFileName().ends_with("plate_z.png"));
    plate->gotoHideState();
    EXPECT_EQ(savedValue(2), 0);
    EXPECT_EQ(plate->getOpacity(), 0);
    plate->gotoShowState(false);
    EXPECT_EQ(savedValue(2), 1);
    EXPECT_EQ(plate->getOpacity(), 255);
    EXPECT_FALSE(plate->moveAble);

    // Plate 7 has no saved value.
    Plate* unread = plateAt(7, {900, 400});
    ASSERT_TRUE(unread);
    // The failed read yields the hidden state but not the hidden look: opacity remains 255. This
    // is why a plate in state kHidden can still be seen here, and why the tap below has to be
    // checked on its own.
    EXPECT_EQ(unread->getPlateState(), Plate::kHidden);
    EXPECT_FALSE(Plate::isDirtyInSave(7));
    EXPECT_EQ(unread->getOpacity(), 255) << "the look stays";
    tapAt(centreOf(unread));
    EXPECT_EQ(owner->tips, 0) << "it leads nowhere";
}

TEST_F(PlateTest, AnUpwardDragPushesTheTreatToItsGuestOnce) {
    eng::RefPtr<Posts> eaten = Posts::listen("modelEatFood");
    Plate* plate = foodPlate();
    // The saved position is the place on the table, and the push is measured against it: the plate
    // starts 300 below and must end exactly there.
    const eng::Point home = plate->getSavedPosition();
    EXPECT_EQ(plate->getPosition(), home + eng::Point(0, -300)) << "waiting below the table";
    EXPECT_TRUE(plate->getSpriteFileName().ends_with("plate_a.png"));
    eng::Node* finger = nullptr;
    for (eng::Node* child : plate->getChildren()) {
        // The hint has no tag that the test uses, so it is picked out by its z-order of 100.
        if (child->getZOrder() == 100) finger = child;
    }
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->getOpacity(), 0);
    advance(4.4);
    EXPECT_GT(finger->getOpacity(), 0) << "the hint starts after 4 s";
    // A weak reference turns null when the node is released, so the test can tell that the hint
    // was destroyed and not merely hidden.
    const eng::WeakRef<eng::Node> hint(finger);

    // 20 upwards is enough for a push, while the next test shows that 15 is not.
    drag(centreOf(plate), {0, 20});
    EXPECT_EQ(plate->getPosition(), home + eng::Point(0, -300)) << "the plate does not follow the finger";
    EXPECT_EQ(playCount("Brewlynn:0022_boy"), 1);
    EXPECT_FALSE(hint.get()) << "the hint goes";
    // The slide takes about half a second: at 0.45 s nobody has been told, at 0.55 s the plate is
    // home and the guest has been told once.
    advance(0.45);
    EXPECT_EQ(eaten->count(), 0);
    advance(0.1);
    EXPECT_EQ(plate->getPosition(), home);
    ASSERT_EQ(eaten->count(), 1);
    // The notification carries the plate itself, which lets a listener know which treat was
    // served.
    EXPECT_EQ(eaten->objects[0], plate);
    advance(0.6);
    EXPECT_FALSE(room->getChildByTag(Plate::kDishTag)) << "the dish slid away";

    // Set by hand to allow another push, so the following drag tests what happens on a repeat: the
    // treat is announced again but the voice stays silent.
    plate->moveAble = true;
    drag(centreOf(plate), {0, 40});
    // 12 s outlasts the ten-second timer of the first showing. Had the timer survived the drag,
    // there would be a third notification.
    advance(12);
    EXPECT_EQ(playCount("Brewlynn:0022_boy"), 1) << "the thank-you is said once";
    EXPECT_EQ(eaten->count(), 2) << "only a drag made a second push; the 10 s timer was cancelled";
}

TEST_F(PlateTest, DragsThatAreNoPushLeaveThePlate) {
    eng::RefPtr<Posts> eaten = Posts::listen("modelEatFood");
    Plate* plate = foodPlate();
    // Down by 40, sideways by 40, and up by 15, which is too short. Each must leave the plate
    // waiting, so one plate can serve all three.
    for (const eng::Point& by : {eng::Point(0, -40), eng::Point(40, 0), eng::Point(0, 15)}) {
        drag(centreOf(plate), by);
        stepFrames(40);
        EXPECT_EQ(eaten->count(), 0) << by.x << ", " << by.y;
    }
    // Still sliding in: the room clears the move flag.
    plate->moveAble = false;
    // At 60 this drag is well beyond the needed length, so the cleared flag is the sole reason for
    // its being ignored.
    drag(centreOf(plate), {0, 60});
    stepFrames(40);
    EXPECT_EQ(eaten->count(), 0);
    EXPECT_EQ(effectsPlayed(), 0);
}

TEST_F(PlateTest, AnUnpushedTreatGoesByItselfAfterTenSecondsWithOrWithoutItsDish) {
    eng::RefPtr<Posts> eaten = Posts::listen("modelEatFood");
    foodPlate(false);
    // The timer fires at 10 s and the slide adds half a second, so the guest is told at about 10.5
    // s. At 10.45 s the voice has been heard but the notification has not come; at 10.55 s it has.
    advance(10.45);
    EXPECT_EQ(eaten->count(), 0);
    EXPECT_TRUE(played("Brewlynn:0022_boy"));
    advance(0.1);
    EXPECT_EQ(eaten->count(), 1);
}

}  // namespace
