// The drink scene's accessory step: an accessory counts within 100 points
// of the cup on the dish (the coffee's milk art where it meets the milk
// area), each kind with its own sounds; the milk art poured by the milk
// skeleton in its skin, its sound stopped as the pour ends, then the
// completion.
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonData.h"
#include "shell/goods/ActivityGoods.h"
#include "shell/state/GameManager.h"
#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

// Every test here goes through a table of cases: it resets the game state, pins the three wishes,
// enters the scene straight at the accessory step and drops an accessory by touch. The outcome is
// then read from the scene's placed accessory, from which pictures are visible and from the
// counted sound calls. The order matters, because the wished accessory and the cup on the dish can
// only be looked up once the scene of that case runs. Waits add up along a test, so a changed
// duration moves the later checks too.
class DrinkAccessoryStepTest : public DrinkTest {
protected:
    void enterAccessory(int cup, int accessory) {
        pinWishes(cup, cup == CupKind::kCoffee ? 101 : 100, accessory);
        ASSERT_NE(enterAt(P002::kAccessoryStep), nullptr);
        ASSERT_EQ(wishedTag(), accessory);
    }
    // Asks the running scene for its cup kind, so it follows the cup of the current case and needs
    // an entry before it.
    eng::Point cupOnDish() const { return eng::worldPositionOf(node(CupKind::cupOnDish(drink->cupKind()))); }
};

TEST_F(DrinkAccessoryStepTest, AnAccessoryCountsWhenItsCentreIsLessThan100FromTheCupOnTheDish) {
    struct Near {
        int cup;
        eng::Point from;  // from the cup on the dish
        bool placed;
    };
    // The pairs stand one point either side of the limit, which is strict: cup 101 takes an
    // accessory 99 to the right and refuses one at exactly 100. The three cups try different
    // directions, so a check on one axis or one sign alone would fail.
    const Near drops[] = {
        {101, {99, 0}, true},  {101, {100, 0}, false}, {102, {0, 99}, true},
        {102, {0, -100}, false}, {103, {-99, 0}, true}, {103, {-100, 0}, false},
    };
    for (const Near& n : drops) {
        SCOPED_TRACE(testing::Message() << "cup " << n.cup << " at (" << n.from.x << ", " << n.from.y << ")");
        resetGameState();
        enterAccessory(n.cup, 201);
        HXSprite* item = wished();
        dragChoice(item, cupOnDish() + n.from);
        // With no overlap between the two pictures, a placement at 99 can only come from the
        // distance between centres, not from touching rectangles.
        EXPECT_FALSE(item->getContentRectInWorld().intersectsRect(part(CupKind::cupOnDish(n.cup))->getContentRectInWorld()))
            << "beside the cup, not touching it";
        EXPECT_EQ(drink->getPlacedAccessory(), n.placed ? item : nullptr);
        if (n.placed) {
            EXPECT_FALSE(item->isVisible());
            EXPECT_TRUE(part(CupKind::inCupPicture(n.cup, 201))->isVisible()) << "shown at once";
        }
    }
}

TEST_F(DrinkAccessoryStepTest, EachCupKindHasItsOwnSoundsForTakingMissingAndPlacingAnAccessory) {
    struct Sounds {
        int cup;
        const char* take;
        const char* miss;
        const char* place;  // null: the milk art's pour
    };
    for (const Sounds& s : {Sounds{101, "Common:0036", "Common:0037", "P002:0006"},
                            Sounds{102, "Common:0002", "Common:0003", "P002:0003"},
                            Sounds{103, "Common:0002", "Common:0003", "P002:0003"},
                            Sounds{100, "Common:0002", "Common:0003", "P002:0005"}}) {
        SCOPED_TRACE(testing::Message() << "cup " << s.cup);
        resetGameState();
        enterAccessory(s.cup, 202);
        // Entering the scene may sound keys too; from here the counts hold only what the two drops
        // play.
        keys->device().clearCalls();
        dropAside(unwished());
        EXPECT_EQ(keys->timesPlayed(s.take), 1);
        EXPECT_EQ(keys->timesPlayed(s.miss), 1);
        stepTime(0.35);
        dropOnTarget(wished());
        // The counts run on over both drops: two takes, one miss from the unwished accessory, one
        // placing. A miss count of 2 would mean that the right drop also played the sound of a
        // wrong one.
        EXPECT_EQ(keys->timesPlayed(s.take), 2);
        EXPECT_EQ(keys->timesPlayed(s.place), 1);
        EXPECT_EQ(keys->timesPlayed(s.miss), 1);
    }
}

TEST_F(DrinkAccessoryStepTest, TheCoffeesMilkArtIsPouredInItsSkinThenTheCupOnTheDishIsServed) {
    struct Art {
        int tag;
        const char* skin;
    };
    for (const Art& a : {Art{200, "artcoffee001"}, Art{201, "artcoffee002"}, Art{202, "artcoffee003"}}) {
        SCOPED_TRACE(a.skin);
        resetGameState();
        // The stops are checked below as absolute counts, 0 and then 1, so calls left by the
        // previous skin must be gone.
        keys->device().clearCalls();
        enterAccessory(CupKind::kCoffee, a.tag);
        HXSprite* jug = wished();
        HXSprite* shadow = part(CupKind::accessoryShadow(CupKind::kCoffee, a.tag));
        const eng::Point area = eng::worldPositionOf(node("milk_collision"));
        touchBegin(kDrag, centreOf(jug));
        stepFrames(1);
        EXPECT_FALSE(shadow->isVisible()) << "the jug's shadow hides while it is held";
        // Let go where it was taken, the jug is away from the milk area and simply goes home,
        // which brings the shadow back.
        touchEnd(kDrag, centreOf(jug));
        stepTime(0.35);
        EXPECT_TRUE(shadow->isVisible()) << "and shows again when it is home";

        dropOnTarget(jug);
        EXPECT_EQ(drink->getPlacedAccessory(), jug);
        stepTime(0.12);
        EXPECT_FALSE(jug->isVisible());
        ASSERT_TRUE(milk()->isVisible());
        EXPECT_EQ(milk()->getPlayingAnimationName(0), "aniMilk2");
        EXPECT_EQ(milk()->getSkeleton().getSkin()->getName(), a.skin);
        stepTime(0.3);
        EXPECT_TRUE(part(CupKind::inCupPicture(CupKind::kCoffee, a.tag))->isVisible());
        EXPECT_LT(eng::worldPositionOf(milk()).x, area.x) << "the pour wiggles over the milk area";

        const float pour = milk()->getAnimation("aniMilk2")->getDuration();
        // Since the drop 0.12 + 0.3 s have passed, so this wait ends 0.08 s short of the
        // animation's length and the next one 0.07 s beyond it. The pour has to end between the
        // two checks.
        stepTime(pour - 0.5);
        EXPECT_EQ(keys->timesStopped("P002:0005"), 0);
        stepTime(0.15);
        EXPECT_FALSE(milk()->isVisible());
        EXPECT_EQ(keys->timesStopped("P002:0005"), 1) << "stopped with the pour";
        EXPECT_TRUE(jug->isVisible());
        stepTime(0.35);
        EXPECT_TRUE(samePoint(jug->getPosition(), jug->getSavedPosition()));
        EXPECT_FALSE(drink->isCompleted());
        stepTime(0.7 + 0.5);
        EXPECT_TRUE(drink->isCompleted()) << "1 s after the pour the plate goes, then the cup is served";
        EXPECT_EQ(GameManager::sharedGameManager()->m_drinkKind, DrinkKind::kCoffee);
    }
}

}  // namespace
}  // namespace activitytest
