// The toast-sandwich activity in the desktop program, played headless by
// two kept scripts on fixed seeds: from a guest's wish to the guest eating
// the sandwich and the heart it earns, and from a cake rack drawn for the
// sandwich to the filled rack and its heart. Each screenshot is checked at
// probe points against the stand-in pictures that should show there, and
// the save data afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

// The seeds on which each script's drags and taps meet their targets (see the scripts).
constexpr int kGuestSeed = 7;
constexpr int kRackSeed = 8;
const std::string kStandIns = "game/03_minigame/P006/";

// A point a little inside the top edge of a picture of the set, midway
// across, where no label is drawn.
Color4B standIn(const char* file, int x, int y) { return assetAt(kStandIns + file, x, y); }

// The toaster before the switch, and the cut sandwich with its marks: the
// same in both runs.
void checkToasterAndCut(const testsupport::TempDir& dir) {
    const auto toaster = loadImage(dir.file("toaster.png"));
    EXPECT_TRUE(shows(*toaster, 360, 229, topOf(kStandIns + "switch_off.png", 70))) << "the switch, off";
    EXPECT_TRUE(shows(*toaster, 360, 427, topOf(kStandIns + "toast001_a.png", 100))) << "a slice in the toaster";
    EXPECT_FALSE(shows(*toaster, 950, 287, topOf(kStandIns + "toast_dish.png", 110))) << "nothing on the dish yet";

    const auto cut = loadImage(dir.file("cut.png"));
    EXPECT_TRUE(shows(*cut, 440, 250, standIn("point.png", 15, 15))) << "the left mark";
    EXPECT_TRUE(shows(*cut, 520, 250, standIn("point.png", 15, 15))) << "the right mark";
    EXPECT_TRUE(shows(*cut, 480, 200, standIn("table.png", 10, 10))) << "the gap, the hint line gone";
}

TEST(SandwichRun, AGuestsWishForTheSandwichIsPlayedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("sandwich-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";
    EXPECT_EQ(run.output.find("E/P006"), std::string::npos) << "the scene found all it looks for";

    // The room: the guest at chair 1 wishes for the sandwich.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 668, 619, topOf("game/04_UI/tip/tip_006.png", 120)));
    checkToasterAndCut(dir);

    // Both slices on the dish, the toaster empty.
    const auto dish = loadImage(dir.file("dish.png"));
    EXPECT_TRUE(shows(*dish, 950, 287, topOf(kStandIns + "toast_dish.png", 110)));
    EXPECT_TRUE(shows(*dish, 360, 427, standIn("bg.png", 10, 10)));
    // A vegetable and a meat on the sandwich, the middle slice over them.
    const auto fillings = loadImage(dir.file("fillings.png"));
    EXPECT_TRUE(shows(*fillings, 680, 542, topOf(kStandIns + "toast2.png", 400)));
    // Built, moved aside under its top slice; the knife in the tray.
    const auto sandwich = loadImage(dir.file("sandwich.png"));
    EXPECT_TRUE(shows(*sandwich, 420, 362, standIn("toast4.png", 140, 8)));
    EXPECT_TRUE(shows(*sandwich, 993, 500, standIn("knife.png", 35, 30)));
    // A stick in each mark, standing out of the upper halves.
    const auto sticks = loadImage(dir.file("sticks.png"));
    EXPECT_TRUE(shows(*sticks, 520, 300, standIn("stick.png", 8, 100)));
    EXPECT_TRUE(shows(*sticks, 440, 300, standIn("stick.png", 8, 100)));

    // The room again: the sandwich on the guest's plate; after the meal the
    // heart pulses where the guest sat, then the counter shows one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 759, 97, topOf("game/02_main/dessert/sandwich.png", 70)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 158, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*back, *heart, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 4 && row.second.tipKey == "P006";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "it landed";
}

TEST(SandwichRun, ACakeRackDrawnForTheSandwichIsFilledAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("sandwich-rack.txt", dir, "--seed " + std::to_string(kRackSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";
    EXPECT_EQ(run.output.find("E/P006"), std::string::npos) << "the scene found all it looks for";

    // The empty rack where its first sandwich will stand.
    const Color4B sandwich = topOf("game/02_main/dessert/sandwich.png", 70);
    const auto room = loadImage(dir.file("room.png"));
    EXPECT_TRUE(shows(*room, 1086, 317, assetAt("game/03_minigame/P005/cakeRack001.png", 71, 84)));
    checkToasterAndCut(dir);

    // The room again: the filled rack in the empty one's place, the heart
    // pulsing over it, then counted.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 1086, 317, sandwich));
    EXPECT_TRUE(shows(*back, 1155, 228, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*room, *back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "it landed";
}

}  // namespace
