// The dessert step: the guest at the table, the wishes, what the dish takes
// and where it settles, the guest's reactions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "room/models/GuestModel.h"
#include "tests/activities/p001/DessertsAndJamTest.h"

namespace activitytest {
namespace {

// Adds nothing to the shared fixture; the name of its own keeps these tests in a separate suite.
class DessertStepTest : public DessertsAndJamTest {};

TEST_F(DessertStepTest, TheGuestAtTheTableIsTheServedGuestsModelOrElseTheBoy) {
    // A second copy of the layout, needed for the placeholder's position: in the stage's own
    // layout the guest has already taken over the key role_0.
    eng::RefPtr<HXLayerJson> layout(HXLayerJson::create("game/json/p001.json"));
    ASSERT_TRUE(layout);
    const eng::Point seat = layout->getSubNodeByKey("role_0")->getPosition();
    // Models 7 and 8 sit 190 above the placeholder's position, the others 30 below it. Model 2 is
    // the fallback both without a row and for a row that names model 9.
    const struct {
        int rowModel;  // 0: no row
        int shown;
        eng::Point offset;
    } cases[] = {{7, 7, {0, 190}}, {8, 8, {0, 190}}, {4, 4, {0, -30}}, {3, 3, {0, -30}}, {0, 2, {0, -30}}, {9, 2, {0, -30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row model " + std::to_string(c.rowModel));
        // Clears what the round before left behind, so that the case without a row really runs
        // without one.
        ShellTest::resetGameState();
        enter(c.rowModel);
        GuestModel* guest = stage->getGuest();
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->getModelNo(), c.shown);
        EXPECT_EQ(stage->getJsonLayer()->getSubNodeByKey("role_0"), guest) << "in the placeholder's place";
        EXPECT_TRUE(samePoint(guest->getPosition(), seat + c.offset));
    }
}

TEST_F(DessertStepTest, EachDessertAndEachJarHasAPictureOfItsOwn) {
    // The bubble copies the wished one's picture: two alike would make the wish ambiguous.
    enter();
    std::set<std::string> desserts, jars;
    // A set keeps equal names once, so two desserts sharing a picture would leave it smaller than
    // the count.
    for (int number = 1; number <= P001_002::kDessertCount; ++number) desserts.insert(dessert(number)->getSpriteFileName());
    for (int number = 1; number <= P001_002::kJarCount; ++number) jars.insert(jar(number)->getSpriteFileName());
    EXPECT_EQ(desserts.size(), static_cast<size_t>(P001_002::kDessertCount));
    EXPECT_EQ(jars.size(), static_cast<size_t>(P001_002::kJarCount));
    EXPECT_EQ(part("food")->getSpriteFileName(), wished()->getSpriteFileName());
}

TEST_F(DessertStepTest, TheDishTakesOnlyTheWishedDessertAndOnlyOnIt) {
    enter();
    // The next number, wrapping round: 3 gives 4 and 8 gives 1, so it is never the wished one. It
    // is dropped right on a free place, which leaves the wrong dessert as the only reason for a
    // refusal.
    HXSprite* wrong = dessert(wishedNumber() % 8 + 1);
    const eng::Point wrongHome = wrong->getSavedPosition();
    dropOn(wrong, place(1));
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_TRUE(samePoint(wrong->getPosition(), wrongHome)) << "back in 0.3 s";
    EXPECT_EQ(wrong->getZOrder(), wrong->getSavedZOrder());

    // The wished one beside the dish.
    drag(centreOf(wished()), eng::worldPositionOf(dish()) + eng::Point(0, 200));
    stepTime(0.3);
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 2);
    EXPECT_TRUE(samePoint(wished()->getPosition(), wished()->getSavedPosition()));
    EXPECT_EQ(stage->getPlacedCount(), 0);
    EXPECT_NE(wished()->getParent(), dish());
    EXPECT_TRUE(part("bubble")->isVisible()) << "the wish stands";
}

TEST_F(DessertStepTest, EachWishedDessertSettlesInAPlaceOfTheDishByTheDropAndThePlacesTaken) {
    // Where each of the two wished desserts is dropped, and the place it takes.
    const struct {
        // The first dessert takes the place it is dropped on. The second takes the one still free,
        // even when it is dropped on the taken one: 1 then 1 fills places 1 and 2, 2 then 2 fills
        // 2 and 1.
        int firstDrop, firstPlace, secondDrop, secondPlace;
    } cases[] = {{1, 1, 1, 2}, {2, 2, 1, 1}, {2, 2, 2, 1}, {1, 1, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstDrop) + " then " + std::to_string(c.secondDrop));
        // Play counts are compared with the turn number, so calls from the round before must not
        // be included.
        sound->device->clearCalls();
        enter();
        const int drops[] = {c.firstDrop, c.secondDrop};
        const int places[] = {c.firstPlace, c.secondPlace};
        for (int turn = 0; turn < 2; ++turn) {
            // Sprite, number and name are read before the drop, because the drop already chooses
            // the next wish and wished() would then return another dessert.
            HXSprite* food = wished();
            const int number = wishedNumber();
            const std::string name = stage->getWishedDessert();
            dropOn(food, place(drops[turn]));
            EXPECT_EQ(stage->getPlacedCount(), turn + 1);
            EXPECT_EQ(food->getParent(), dish());
            EXPECT_TRUE(samePoint(food->getPosition(), P001_002::dishSlotPoint(places[turn], number)));
            EXPECT_FLOAT_EQ(food->getScaleX(), food->getSavedScale() * 0.7f);
            EXPECT_FALSE(food->moveAble);
            EXPECT_EQ(place(places[turn])->getUserTag(), P001_002::kTakenPlaceTag);
            EXPECT_FALSE(part("bubble")->isVisible());
            EXPECT_EQ(keys->timesPlayed("P001:0002"), turn + 1);
            if (turn == 0) {
                EXPECT_NE(stage->getWishedDessert(), name) << "the next wish is another dessert";
                // Together with the 0.3 s inside dropOn, the bubble is back 0.6 s after the drop.
                // The second wait below lets the new wish settle before the next drag.
                stepTime(0.3);
                EXPECT_TRUE(part("bubble")->isVisible());
                EXPECT_EQ(part("food")->getSpriteFileName(), wished()->getSpriteFileName());
                stepTime(0.3);
            }
        }
        // Placed desserts stay where they are.
        HXSprite* placed = dynamic_cast<HXSprite*>(dish()->getChildren().back());
        const eng::Point at = eng::worldPositionOf(placed);
        drag(at, {200, 600});
        stepTime(0.5);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(placed), at));
        ShellTest::resetGameState();
    }
}

TEST_F(DessertStepTest, TheSecondWishNeverNamesTheDessertJustPlaced) {
    // A free draw from eight desserts would repeat the first only about once in eight runs, so a
    // single run proves little. The fixed seeds make a failure repeatable.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Has to come before enter(), which already draws the first wish.
        HXUtils::fixRandomSeed(seed);
        enter();
        const std::string first = stage->getWishedDessert();
        dropOn(wished(), place(1));
        // Fatal, because a drop that wasn't accepted would leave the wish unchanged and make the
        // next check fail for the wrong reason.
        ASSERT_EQ(stage->getPlacedCount(), 1) << "seed " << seed;
        EXPECT_NE(stage->getWishedDessert(), first) << "seed " << seed;
    }
}

TEST_F(DessertStepTest, AfterTheSecondDessertTheDessertsLeaveAndTheJamRequestComes) {
    enter();
    dropOn(wished(), place(1));
    stepTime(0.6);
    dropOn(wished(), place(1));
    EXPECT_EQ(keys->timesPlayed("Common:0011"), 2) << "in and out";
    // dropOn has already used 0.3 s, so this is 0.7 s after the second drop, and the next step
    // makes it 0.85 s. The two checks enclose the 0.8 s delay.
    stepTime(0.4);
    EXPECT_EQ(stage->getWishedJam1(), 0) << "0.8 s after the second dessert";
    stepTime(0.15);
    EXPECT_NE(stage->getWishedJam1(), 0);
    stepFrames(1);
    EXPECT_EQ(keys->timesPlayed("P001:0003"), 1);
    EXPECT_TRUE(part("bubble")->isVisible());
    eng::Node* shelf = stage->getJsonLayer()->getSubNodeByKey("sweetsshelf");
    // Converts the shelf's right edge to world coordinates; once that is left of 0, no part of the
    // shelf can still be seen.
    EXPECT_LT(shelf->convertToWorldSpace({shelf->getContentSize().width, 0}).x, 0) << "the dessert shelf is off screen";
}

TEST_F(DessertStepTest, TheGuestReactsToWhatIsPickedUpOnceEachReactionHasPlayedOut) {
    struct Case {
        int model;
        const char* shake;
        const char* thanks;  // null: none
    };
    const Case cases[] = {{4, "Common:0019_girl", "Common:0013_girl"},
                          {2, "Common:0020_boy", "Common:0015_boy"},
                          {7, "Common:0021_dog", nullptr},
                          {8, "Common:0022_cat", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        sound->device->clearCalls();
        enter(c.model);
        HXSkeletonAnimation* skeleton = stage->getGuest()->getSkeleton();
        // Asks for track 1 again at each call, so one lambda follows the reaction through the
        // whole round.
        auto reaction = [&] { return skeleton->getPlayingAnimationName(1); };
        // Two different desserts, neither of them wished: for wish 7 these are 8 and 1, for wish 8
        // they are 1 and 2.
        HXSprite* other = dessert(wishedNumber() % 8 + 1);
        HXSprite* another = dessert((wishedNumber() + 1) % 8 + 1);

        tap(other);
        // Either animation may be chosen, but both come with the same sound, so only the sound is
        // checked exactly.
        EXPECT_TRUE(reaction() == "aniShake" || reaction() == "aniSad") << reaction();
        EXPECT_EQ(keys->timesPlayed(c.shake), 1);
        tap(another);
        EXPECT_EQ(keys->timesPlayed(c.shake), 1) << "no reaction while one plays";

        stepTime(1.0);
        EXPECT_EQ(reaction(), "");
        tap(wished());
        EXPECT_TRUE(reaction() == "aniSmile" || reaction() == "aniNod") << reaction();
        if (c.thanks) {
            // 1.4 s and then 0.2 s more lie on either side of the 1.5 s delay, so thanks that come
            // too early fail as well as thanks that come too late.
            stepTime(1.4);
            EXPECT_EQ(keys->timesPlayed(c.thanks), 0);
            stepTime(0.2);
            EXPECT_EQ(keys->timesPlayed(c.thanks), 1) << "1.5 s after the smile";
        }
        ShellTest::resetGameState();
    }
}

}  // namespace
}  // namespace activitytest
