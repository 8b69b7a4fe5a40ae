// The drink scene's mixture step: where each kind of mixture counts, and
// how it reaches the cup (the milk poured by the milk skeleton, falling in,
// the nozzle wiggled over it), with the sounds whose end the scene controls
// stopped as their animations end.
#include <gtest/gtest.h>

#include <utility>

#include "engine/skeleton/SkeletonData.h"
#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

// Each test here fixes the guest's wishes in an edited layout, plays the cup step by touch until
// the mixture plate is up, then drags a choice and steps time past the moments where something
// should change. The samples are taken just before and just after such a moment, so a step length
// is only right together with the ones before it. State is read from the running scene, the
// sprites and the milk skeleton, and sounds are counted by key on the recording device, plays and
// stops apart.
class DrinkMixtureStepTest : public DrinkTest {
protected:
    // The guest wishes for the cup and the mixture (and the first accessory);
    // the mixture plate is up.
    void enterMixture(int cup, int mixture) {
        // The wishes must be pinned before the scene is entered, because the bubbles are built
        // from the edited layout. The accessory is pinned too, and its tag has to exist in the
        // bubble of every cup used here, since pinning fails on a bubble that offers no such
        // picture.
        pinWishes(cup, mixture, 200);
        ASSERT_NE(enterAt(P002::kMixtureStep), nullptr);
        // The cup placed on the way here decides the kind, and the kind decides the names of the
        // mixture's target and bubble, so a wrong cup would make the later checks look at the
        // wrong nodes.
        ASSERT_EQ(drink->cupKind(), cup);
        ASSERT_EQ(wishedTag(), mixture);
    }
    int stopsOf(const char* key) const { return keys->timesStopped(key); }
    // Without a skin set the result is an empty string, which is what the rows with an empty skin
    // in the pour table expect.
    std::string skinOfMilk() const {
        const auto* skin = milk()->getSkeleton().getSkin();
        return skin ? skin->getName() : "";
    }
};

TEST_F(DrinkMixtureStepTest, AMixtureCountsOnlyWhenItIsTheWishAndMeetsItsOwnTarget) {
    struct Drop {
        int cup, wish;
        const char* where;  // the layout node the choice is dropped on
        bool placed;
    };
    // The choice dropped is the wished one in each row, so only the place decides. For cup 100,
    // bottle 103 is placed on milk_collision103 but goes home from milk_collision104, although
    // that box takes bottle 104.
    const Drop drops[] = {
        // A coffee milk bottle counts only in its own box.
        {100, 103, "milk_collision103", true},
        {100, 103, "milk_collision104", false},
        {100, 103, "milk_collision105", false},
        {100, 105, "milk_collision105", true},
        {100, 105, "milk_collision103", false},
        {100, 102, "lowCups_collision", true},
        {101, 100, "lowCups_collision", true},
        {102, 101, "milk_collision", true},
        {102, 105, "nozzle_collision", true},
        {103, 103, "highCups_collision", true},
        // Anywhere else it goes home.
        {100, 104, "dish", false},
        {102, 103, "dish", false},
        {103, 100, "dish", false},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(testing::Message() << "cup " << d.cup << ", " << d.wish << " onto " << d.where);
        resetGameState();
        enterMixture(d.cup, d.wish);
        HXSprite* item = wished();
        // Read before the drag, as the sprite's position changes with the touch.
        const eng::Point home = item->getPosition();
        dragChoice(item, eng::worldPositionOf(node(d.where)));
        EXPECT_EQ(drink->getPlacedMixture(), d.placed ? item : nullptr);
        EXPECT_EQ(drink->getWrongDropCount(), 0) << "the wish dropped off its target does not count";
        if (!d.placed) {
            // Long enough for the way home, after which the choice must be live again so that the
            // player can retry.
            stepTime(0.35);
            EXPECT_TRUE(samePoint(item->getPosition(), home));
            EXPECT_TRUE(drink->isLiveChoice(item));
        }
    }

    // Another choice on the wish's target is no more than a wrong drop.
    resetGameState();
    // For cup 102 the wish 101 belongs on milk_collision, so the drop below hits the right place
    // with the wrong tag. This is the counterpart of the rows above, which miss with the right tag
    // and leave the count at 0.
    enterMixture(102, 101);
    dragChoice(unwished(), eng::worldPositionOf(node("milk_collision")));
    EXPECT_EQ(drink->getPlacedMixture(), nullptr);
    EXPECT_EQ(drink->getWrongDropCount(), 1);
}

TEST_F(DrinkMixtureStepTest, AMilkIsPouredByTheMilkSkeletonOverItsBoxAndItsSoundStopsWhenThePourEnds) {
    struct Pour {
        int cup, tag;
        const char* box;
        const char* animation;
        const char* skin;  // "" keeps the skeleton's own
        const char* picture;
        bool wiggles;
    };
    const Pour pours[] = {
        {100, 103, "milk_collision103", "aniMilk1", "", "coffee_milk", false},
        {100, 104, "milk_collision104", "aniMilk2", "milkBottle002", "coffee_milk", false},
        {100, 105, "milk_collision105", "aniMilk3", "", "coffee_milk", false},
        {102, 100, "milk_collision", "aniMilk2", "artCoco001", "cup102100", true},
        {102, 102, "milk_collision", "aniMilk2", "artCoco003", "cup102102", true},
    };
    // Times in this loop add up from the drop: the samples fall at 0.22 s and 0.52 s, then 0.1 s
    // before the pour's end and 0.05 s, 0.4 s and 1.1 s after it.
    for (const Pour& p : pours) {
        SCOPED_TRACE(testing::Message() << "cup " << p.cup << ", milk " << p.tag);
        resetGameState();
        keys->device().clearCalls();
        enterMixture(p.cup, p.tag);
        HXSprite* item = wished();
        const eng::Point box = eng::worldPositionOf(node(p.box));
        dropOnTarget(item);
        EXPECT_EQ(keys->timesPlayed("P002:0005"), 1) << "at the drop";
        EXPECT_FALSE(milk()->isVisible());
        stepTime(0.22);
        EXPECT_FALSE(item->isVisible()) << "the skeleton pours in its place";
        ASSERT_TRUE(milk()->isVisible());
        EXPECT_EQ(milk()->getPlayingAnimationName(0), p.animation);
        EXPECT_EQ(milk()->getZOrder(), P002::kHeldZOrder);
        EXPECT_EQ(skinOfMilk(), p.skin);
        stepTime(0.3);
        EXPECT_TRUE(part(p.picture)->isVisible());
        // The sample is taken about 0.32 s into the pour. A skeleton more than one unit left of
        // its box counts as wiggling, and the one unit of slack keeps a still pour from counting
        // through rounding.
        const float off = eng::worldPositionOf(milk()).x - box.x;
        EXPECT_EQ(off < -1, p.wiggles) << "the cocoa's pour wiggles, the coffee's stands still";

        // The length comes from the animation itself, so the checks follow the skeleton's data.
        // With 0.52 s already stepped, waiting pour - 0.42 reaches pour + 0.1 after the drop,
        // while the pour ends at pour + 0.2; a pour of 1 s would be sampled at 1.1 s and end at
        // 1.2 s.
        const float pour = milk()->getAnimation(p.animation)->getDuration();
        // The pour began 0.2 s after the drop.
        stepTime(pour - 0.42);
        EXPECT_EQ(stopsOf("P002:0005"), 0);
        stepTime(0.15);
        EXPECT_FALSE(milk()->isVisible());
        EXPECT_EQ(stopsOf("P002:0005"), 1) << "stopped with the pour";
        EXPECT_TRUE(item->isVisible());
        stepTime(0.35);
        EXPECT_TRUE(samePoint(item->getPosition(), item->getSavedPosition())) << "back on the plate";
        const std::string shadow = CupKind::milkShadow(p.cup, p.tag);
        EXPECT_TRUE(part(shadow)->isVisible());
        // The bottle is back on the plate but is already the placed mixture, so it must not be
        // draggable a second time while the step is ending.
        EXPECT_FALSE(item->moveAble);
        EXPECT_TRUE(part(CupKind::mixtureTip(p.cup))->isVisible());
        stepTime(0.7);
        EXPECT_FALSE(part(CupKind::mixtureTip(p.cup))->isVisible()) << "1 s after the pour the step ends";
        EXPECT_TRUE(waitForStep(drink, P002::kAccessoryStep));
    }
}

// Counted from the drop, the samples fall at 0.32, 0.62, 1.67, 1.77 and 2.07 s. The sound must
// therefore stop between 1.67 and 1.77 s, and by 2.07 s the nozzle is home and the bubble gone.
TEST_F(DrinkMixtureStepTest, TheNozzleWigglesTwiceOverTheCupAndItsSoundStopsWithTheSecondWiggle) {
    keys->device().clearCalls();
    enterMixture(102, 104);
    HXSprite* item = wished();
    const eng::Point nozzle = eng::worldPositionOf(node("nozzle_collision"));
    HXSprite* picture = part("cup102104");
    dropOnTarget(item);
    EXPECT_EQ(keys->timesPlayed("P002:0004"), 1) << "at the drop";
    stepTime(0.32);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(item), nozzle));
    EXPECT_FALSE(picture->isVisible());
    stepTime(0.3);
    EXPECT_TRUE(picture->isVisible()) << "it shows 0.5 s after the drop";
    EXPECT_LT(eng::worldPositionOf(item).x, nozzle.x) << "wiggling";
    stepTime(1.05);
    EXPECT_EQ(stopsOf("P002:0004"), 0);
    stepTime(0.1);
    EXPECT_EQ(stopsOf("P002:0004"), 1) << "stopped as the second wiggle ends";
    stepTime(0.3);
    EXPECT_TRUE(samePoint(item->getPosition(), item->getSavedPosition()));
    EXPECT_FALSE(part(CupKind::mixtureTip(102))->isVisible());
    // Full opacity shows that the picture has finished appearing by the time the step ends, not
    // merely that it is visible.
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_TRUE(waitForStep(drink, P002::kAccessoryStep));
}

TEST_F(DrinkMixtureStepTest, AFallingMixtureDropsStraightDownAndFadesAndTheCoffeesSugarShowsOnTheCoffee) {
    struct Fall {
        int cup, tag;
        const char* box;
        const char* picture;
    };
    // One row for each of the three cups that take a falling mixture. Only the coffee row uses a
    // picture outside the cup-and-tag naming, and it is also the one whose step ends later.
    for (const Fall& f : {Fall{103, 102, "highCups_collision", "cup103102"},
                          Fall{101, 103, "lowCups_collision", "cup101103"},
                          Fall{100, 100, "lowCups_collision", "coffee_sugar"}}) {
        SCOPED_TRACE(testing::Message() << "cup " << f.cup << ", " << f.tag);
        resetGameState();
        keys->device().clearCalls();
        enterMixture(f.cup, f.tag);
        HXSprite* item = wished();
        // Dropped well above the box, so that it falls onto it.
        const eng::Point box = eng::worldPositionOf(node(f.box));
        // Half the item's height straight above the box: near enough to count as a hit, yet
        // leaving a visible fall. An item 80 units high would be let go 40 above the box.
        const eng::Point over = box + eng::Point(0, item->getContentSize().height * 0.5f);
        dragChoice(item, over);
        ASSERT_EQ(drink->getPlacedMixture(), item);
        EXPECT_EQ(keys->timesPlayed("P002:0002"), 1);
        const eng::Point from = eng::worldPositionOf(item);
        // The item is released at the box's own x, so this distance is purely vertical and can be
        // subtracted from y below. A release off to one side would make it longer than the height
        // above the box.
        const float drop = from.distance(box);
        stepTime(0.22);
        EXPECT_NEAR(eng::worldPositionOf(item).x, from.x, 0.01f);
        EXPECT_NEAR(eng::worldPositionOf(item).y, from.y - drop, 0.01f);
        EXPECT_GT(item->getOpacity(), 0);
        HXSprite* tip = part(CupKind::mixtureTip(f.cup));
        HXSprite* picture = part(f.picture);
        const bool sugar = f.cup == CupKind::kCoffee;
        // This brings the time to 0.45 s, just before an in-cup picture is due at 0.5 s; the next
        // step to 0.55 s lies just after it.
        stepTime(0.23);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(picture->isVisible(), sugar) << "the sugar shows at once, an in-cup picture after 0.5 s";
        stepTime(0.1);
        EXPECT_EQ(item->getOpacity(), 0);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(tip->isVisible(), sugar) << "the step ends as its in-cup picture shows";
        // The other cups have ended their step by now. The coffee's bubble stays longer, so it is
        // sampled again at 0.9 s and 1.05 s, on either side of the 1 s mark.
        if (!sugar) continue;
        EXPECT_FALSE(part("cup100100")) << "the coffee has no in-cup picture for its sugar";
        stepTime(0.35);
        EXPECT_TRUE(tip->isVisible());
        stepTime(0.15);
        EXPECT_FALSE(tip->isVisible()) << "1 s after the sugar's drop";
    }
}

TEST_F(DrinkMixtureStepTest, AMilkShadowHidesWhileItsBottleIsHeldAndShowsWhenItIsHome) {
    enterMixture(100, 104);
    // Bottle 105 is not the wish, and it is lifted where it was picked up, so it goes home rather
    // than being placed and its shadow can be watched through the whole round trip.
    HXSprite* bottle = liveChoiceTagged(drink, 105);
    HXSprite* shadow = part("milk_shadow105");
    ASSERT_TRUE(bottle && shadow);
    touchBegin(kDrag, centreOf(bottle));
    stepFrames(1);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0002"), 1);
    touchEnd(kDrag, centreOf(bottle));
    EXPECT_FALSE(shadow->isVisible()) << "not while it goes home";
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    // The shadow may return only once the bottle has arrived, which takes less than this 0.35 s.
    stepTime(0.35);
    EXPECT_TRUE(shadow->isVisible());
}

TEST_F(DrinkMixtureStepTest, WithEffectsMutedThePourAndTheNozzleStillEndTheirStep) {
    // Muted as a phone without volume-0 mode mutes: no effect starts, and
    // the scene holds the id of none.
    HXUtils::setVolume0ToMute(false);
    HXUtils::setIsEffectMute(true);
    // One row for the pour and one for the nozzle, the two ways whose sounds the scene stops
    // itself. The step's end has to come from the animations, because with no effect started there
    // is no sound to wait for or to stop.
    for (const auto& [cup, tag] : {std::pair{100, 104}, std::pair{102, 103}}) {
        SCOPED_TRACE(testing::Message() << "cup " << cup << ", " << tag);
        resetGameState();
        enterMixture(cup, tag);
        HXSprite* item = wished();
        dropOnTarget(item);
        EXPECT_TRUE(waitForStep(drink, P002::kAccessoryStep));
        EXPECT_EQ(item->getUserTag(), -1) << "no effect id in the item's user tag";
    }
    // The device is not cleared between the rows, so this one sum covers both.
    EXPECT_EQ(keys->timesPlayed("P002:0005") + keys->timesPlayed("P002:0004"), 0);
}

}  // namespace
}  // namespace activitytest
