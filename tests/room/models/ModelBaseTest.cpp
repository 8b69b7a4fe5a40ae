// What every character shares: the eating gate, the idle voices by the
// screen's edges, the bubble's place per model and "photo".
#include <gtest/gtest.h>

#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "room/goods/Plate.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::RoomModelsTest;

// The helpers find the wish bubble among a character's direct children, and bring a guest to the
// middle of its meal, the state in which idle animations are refused.
class ModelBaseTest : public RoomModelsTest {
protected:
    static TipLayer* bubbleOf(ModelBase* model) {
        // The bubble is told by its type, not by a tag or name. The first one found is returned,
        // null when there is none, and a hidden bubble is still found because hiding leaves it a
        // child.
        for (eng::Node* child : model->getChildren()) {
            if (auto* tip = dynamic_cast<TipLayer*>(child)) return tip;
        }
        return nullptr;
    }
    static int bubbleCount(ModelBase* model) {
        int count = 0;
        // Each comparison adds 0 or 1, so a leftover second bubble, which bubbleOf would pass
        // over, shows up as 2.
        for (eng::Node* child : model->getChildren()) count += dynamic_cast<TipLayer*>(child) != nullptr;
        return count;
    }
    // A served guest of `modelNo` wishing "P006" that has started eating.
    GuestModel* eatingGuest(int modelNo) {
        // The order matters to the scene being built: the guest has its chair, wish and completed
        // mark, and the plate carries an item under kServedItemTag, before the post names that
        // same plate as the one to eat from.
        GuestModel* guest = seatedGuest(modelNo, {2000, 384}, false);
        guest->setChairNo(1);
        guest->setMinGameKey("P006");
        guest->setIsCompleted();
        Plate* plate = Plate::create("game/02_main/plate.png", 1);
        room->addChild(plate);
        plate->addChild(eng::Node::create(), 0, Plate::kServedItemTag);
        guest->setPlateNode(plate);
        stepFrames(1);
        eng::NotificationCenter::shared().postNotification("modelEatFood", plate);
        return guest;
    }
};

TEST_F(ModelBaseTest, AnEatingCharacterIgnoresTheIdleNamesButNotTheOthers) {
    struct Case {
        int modelNo;
        const char* name;
        bool plays;
    };
    for (const Case& c : {Case{2, "aniIdle01", false}, Case{2, "aniIdle02", false}, Case{2, "aniIdle03", false},
                          Case{7, "aniMove", false}, Case{8, "aniNormal", false}, Case{2, "aniSmile", true},
                          Case{7, "aniShake", true}}) {
        GuestModel* guest = eatingGuest(c.modelNo);
        ASSERT_TRUE(guest);
        // The count is taken once the meal has begun, so sounds made by starting it are not blamed
        // on the animation under test.
        const int effects = effectsPlayed();
        // Track 2 keeps the request apart from the meal on track 1. A refused name never shows on
        // track 2, and the check of track 1 below shows that neither outcome broke off the meal.
        guest->playAnimation(c.name, false, 2);
        advance(0.6);  // past the idle voices' delay
        EXPECT_EQ(guest->getSkeleton()->getAnimationName(2) == c.name, c.plays) << c.modelNo << " " << c.name;
        if (!c.plays) {
            EXPECT_EQ(effectsPlayed(), effects) << c.name << " is silent too";
        }
        EXPECT_FALSE(guest->getSkeleton()->getAnimationName(1).empty()) << "the meal goes on";
        guest->removeFromParent();
    }
}

TEST_F(ModelBaseTest, BoysAndGirlsSayTheirIdleLinesOnlyAwayFromTheScreensEdges) {
    const float width = eng::Director::shared()->getVisibleSize().width;
    struct Case {
        int modelNo;
        float skeletonX;
        const char* voice;  // null: silent
    };
    // The edges themselves are silent: 5 and width - 5 say nothing, while half a point further in,
    // 5.5 and width - 5.5, the line is heard. Models 7 and 8 are silent even at 600, well inside
    // the screen.
    for (const Case& c : {Case{2, 5, nullptr}, Case{2, 5.5f, "Brewlynn:0075"}, Case{2, width - 5, nullptr},
                          Case{2, width - 5.5f, "Brewlynn:0075"}, Case{4, 600, "Brewlynn:0072"},
                          Case{7, 600, nullptr}, Case{8, 600, nullptr}}) {
        GuestModel* guest = seatedGuest(c.modelNo, {2000, 384}, false);
        ASSERT_TRUE(guest);
        const eng::Point skeletonAt = guest->getSkeleton()->convertToWorldSpace({0, 0});
        // It is the skeleton that has to stand at skeletonX, and it may be offset from the guest's
        // own position, so the guest is moved by the difference. With the skeleton at 1990 and 5
        // wanted, the guest moves by -1985.
        guest->setPositionX(guest->getPositionX() + c.skeletonX - skeletonAt.x);
        const int effects = effectsPlayed();
        guest->playAnimation(c.modelNo >= 7 ? "aniMove" : "aniIdle01", false, 2);
        advance(0.6);
        if (c.voice) {
            EXPECT_TRUE(played(c.voice)) << c.modelNo << " at " << c.skeletonX;
        } else {
            // Comparing the count catches a wrong voice too, which looking for one name would
            // miss.
            EXPECT_EQ(effectsPlayed(), effects) << c.modelNo << " at " << c.skeletonX;
        }
        EXPECT_FALSE(guest->getSkeleton()->getAnimationName(2).empty()) << "silent or not, it plays";
        guest->removeFromParent();
    }
}

TEST_F(ModelBaseTest, TheBubbleStandsByModelAboveTheCharacter) {
    const float w = 1363, h = 768;
    struct Case {
        int modelNo;
        eng::Point at;
    };
    // With the 1363 by 768 used here, models 2 and 4 have the bubble at (616.5, 1048), model 5 is
    // 20 lower at 1028, and models 7 and 8 have it at (641.5, 838).
    for (const Case& c : {Case{2, {w * 0.5f - 65, h + 280}}, Case{4, {w * 0.5f - 65, h + 280}},
                          Case{5, {w * 0.5f - 65, h + 260}}, Case{7, {w * 0.5f - 40, h + 70}},
                          Case{8, {w * 0.5f - 40, h + 70}}}) {
        GuestModel* guest = seatedGuest(c.modelNo);
        ASSERT_TRUE(guest);
        guest->showGuestIdeaTip("P008");
        TipLayer* tip = bubbleOf(guest);
        ASSERT_TRUE(tip) << c.modelNo;
        EXPECT_EQ(tip->getPosition(), c.at) << c.modelNo;
        EXPECT_EQ(tip->getZOrder(), 100);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_TRUE(guest->isShowModelTips());
        // The first bubble is still up when the second wish arrives, so a count of 2 would mean
        // that the old one had been left behind.
        guest->showGuestIdeaTip("P009");
        EXPECT_EQ(bubbleCount(guest), 1) << "a new wish takes the old bubble's place";
        guest->removeFromParent();
    }
}

TEST_F(ModelBaseTest, PhotoHidesTheBubbleForTheScreenshotAndShowsItAgain) {
    GuestModel* plain = seatedGuest(3);
    // One post reaches both guests, so the one without a bubble shows that "photo" neither needs a
    // bubble nor makes one.
    GuestModel* wishing = seatedGuest(6, {2600, 384});
    ASSERT_TRUE(plain && wishing);
    wishing->showGuestIdeaTip("P010");
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.postNotification("photo", eng::Bool::create(false));
    // The bubble is hidden, not removed: it has to be found again here and shown by the second
    // post with its wish intact.
    EXPECT_FALSE(bubbleOf(wishing)->isVisible());
    EXPECT_FALSE(bubbleOf(plain));
    centre.postNotification("photo", eng::Bool::create(true));
    EXPECT_TRUE(bubbleOf(wishing)->isVisible());
    EXPECT_FALSE(bubbleOf(plain)) << "without a bubble nothing shows";
}

TEST_F(ModelBaseTest, ACharacterWithoutARecordIsNotMade) {
    // The numbers lie just outside the 1 to 8 used by the tests, one on each side, and creation
    // has to give null in either state.
    EXPECT_FALSE(GuestModel::create(9, GuestStateSit));
    EXPECT_FALSE(GuestModel::create(0, GuestStateWalk));
}

}  // namespace
