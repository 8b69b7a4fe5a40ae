#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The waffles in the desktop program, played headless by two kept scripts
// on fixed seeds, one from each of their entries: a guest wishing for them,
// served a waffle and earning a heart; and a cake rack drawn for them,
// filled with waffles with its heart counted. Each screenshot of the three
// stages and of the room is checked at probe points against the stand-in
// pictures that should show there, and the save data afterwards.
namespace {

using namespace hosttest;

// The seeds whose room the scripts play (see the scripts).
constexpr int kGuestSeed = 2;
constexpr int kRackSeed = 7;

constexpr const char* kFolder = "game/03_minigame/P009/";

// A pixel of a waffle picture, counted from its top left.
Color4B waffle(const std::string& file, int x, int yFromTop) { return assetAt(kFolder + file, x, yFromTop); }

// The three stages as both scripts play them, iron `iron` making design
// `design`: the containers in, the four ingredients in the bowl, the
// batter stirred, the irons on their plate, the chosen iron baking with
// its bar half full, the design's waffles with the bottles in, the jam
// drawn with the other bottles greyed.
void checkStages(const testsupport::TempDir& dir, int iron, int design) {
    const std::string ironFile = "comal00" + std::to_string(iron);
    const std::string designFile = "waffle00" + std::to_string(design);

    const auto batter = loadImage(dir.file("batter.png"));
    EXPECT_TRUE(shows(*batter, 480, 652, waffle("flourBox.png", 55, 8))) << "the flour box at home";
    EXPECT_TRUE(shows(*batter, 560, 362, waffle("bowl.png", 180, 8)));
    EXPECT_TRUE(shows(*batter, 510, 285, waffle("bowl.png", 180, 110))) << "nothing in the bowl yet";

    const auto bowl = loadImage(dir.file("bowl.png"));
    EXPECT_TRUE(shows(*bowl, 310, 285, waffle("egg_in.png", 40, 25))) << "the bowl moved aside with the egg in it";
    EXPECT_TRUE(shows(*bowl, 410, 235, waffle("sugar_in.png", 40, 25)));
    EXPECT_TRUE(shows(*bowl, 200, 642, waffle("bg.png", 10, 10))) << "the egg box flew off";

    const auto stirred = loadImage(dir.file("stirred.png"));
    EXPECT_TRUE(shows(*stirred, 420, 225, waffle("mix004.png", 170, 95))) << "the last batter";

    const auto irons = loadImage(dir.file("irons.png"));
    EXPECT_TRUE(shows(*irons, 420, 162, waffle("comal002.png", 90, 8))) << "the plate of irons in";
    EXPECT_TRUE(shows(*irons, 650, 162, waffle("comal003.png", 90, 8)));

    const auto baking = loadImage(dir.file("baking.png"));
    EXPECT_TRUE(shows(*baking, 770, 330, waffle(ironFile + "_c.png", 20, 80))) << "the closed iron on the stove";
    EXPECT_TRUE(shows(*baking, 800, 590, waffle("bar.png", 80, 15))) << "the bar filling";
    EXPECT_TRUE(shows(*baking, 1000, 590, waffle("bg_iron.png", 10, 10))) << "but not yet full";

    const auto waffles = loadImage(dir.file("waffles.png"));
    EXPECT_TRUE(shows(*waffles, 360, 400, waffle(designFile + "_01.png", 30, 10))) << "the iron's design";
    EXPECT_TRUE(shows(*waffles, 1150, 639, waffle("jamBottle001.png", 35, 10))) << "the bottles in";

    const auto jam = loadImage(dir.file("jam.png"));
    EXPECT_FALSE(shows(*jam, 530, 345, waffle(designFile + "_01.png", 30, 10))) << "jam on the waffle";
    const Color4B second = waffle("jamBottle002.png", 35, 10);
    const auto grey = [](uint8_t c) { return static_cast<uint8_t>(c * 166 / 255); };
    EXPECT_TRUE(shows(*jam, 1150, 499, {grey(second.r), grey(second.g), grey(second.b), 255})) << "bottle 2 greyed";
}

TEST(WafflesRun, AGuestsWishForWafflesIsPlayedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p009-waffles-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The guest at chair 1 wishes for the waffles.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 612, 550, assetAt("game/04_UI/tip/tip_009.png", 8, 73)));

    checkStages(dir, 2, 1);

    // The room again: a waffle at the guest's place, its heart where the
    // guest sat after the meal, then counted.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 736, 96, assetAt("game/02_main/dessert/waffle001.png", 8, 8)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, assetAt("game/04_UI/heartBig.png", 40, 8)));
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 3 && row.second.tipKey == "P009";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

TEST(WafflesRun, ACakeRackOfWafflesIsFilledAndEarnsAHeartOverIt) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p009-waffles-rack.txt", dir, "--seed " + std::to_string(kRackSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";

    checkStages(dir, 3, 3);

    // The room again: the rack stands filled with waffles, its heart over it, then counted.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 1070, 318, assetAt("game/02_main/dessert/waffle003.png", 8, 8)));
    EXPECT_TRUE(shows(*back, 1140, 318, assetAt("game/02_main/dessert/waffle001.png", 8, 8)));
    EXPECT_TRUE(shows(*back, 1070, 178, assetAt("game/02_main/dessert/waffle003.png", 8, 8)));
    EXPECT_TRUE(shows(*back, 1155, 232, assetAt("game/04_UI/heartBig.png", 40, 8)));
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

}  // namespace
