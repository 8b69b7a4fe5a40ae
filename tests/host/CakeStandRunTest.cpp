// The cake-stand activity in the desktop program, played headless by a kept
// script on a fixed seed: from a cake rack drawn for the cake stand, a
// placemat, stand 5 from the list's second page and its five desserts, back
// to the room, where the rack shows that stand filled and the heart it
// earned. Each screenshot is checked at probe points against the stand-in
// pictures that should show there, and the save data afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UserDefaults.h"
#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hosttest;

// The seed on which the first cake rack is drawn for the cake stand.
constexpr int kRackSeed = 3;
const std::string kStandIns = "game/03_minigame/P005/";

Color4B standIn(const std::string& file, int x, int y) { return assetAt(kStandIns + file, x, y); }
// A point of dessert n's picture a little above its label.
Color4B dessert(int n, int y = 26) {
    return assetAt("game/03_minigame/01_common/dessert00" + std::to_string(n) + ".png", 50, y);
}

// The design the run left for cake rack `rack`, read from its settings as they lie.
std::string savedRackDesign(const std::string& writable, int rack) {
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string before = defaults.filePath();
    defaults.reload(writable + "/UserDefault.xml");
    const std::string design = defaults.getStringForKey("cakeRack00" + std::to_string(rack), "");
    defaults.reload(before);
    return design;
}

TEST(CakeStandRun, ACakeRackDrawnForTheCakeStandShowsTheFilledStandAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("cake-stand-rack.txt", dir, "--seed " + std::to_string(kRackSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";
    EXPECT_EQ(errorLines(run.output), "") << "the room and the scene found all they look for";

    // The empty rack of the first design.
    const auto room = loadImage(dir.file("room.png"));
    EXPECT_TRUE(shows(*room, 1086, 317, standIn("cakeRack001.png", 71, 84)));

    // Tray 1 up with the three placemats, the table still bare.
    const auto mats = loadImage(dir.file("mats.png"));
    EXPECT_TRUE(shows(*mats, 331, 230, standIn("placemat001.png", 130, 35)));
    EXPECT_TRUE(shows(*mats, 681, 230, standIn("placemat002.png", 130, 35)));
    EXPECT_TRUE(shows(*mats, 1031, 230, standIn("placemat003.png", 130, 35)));
    EXPECT_TRUE(shows(*mats, 681, 610, standIn("bg.png", 10, 10)));

    // Placemat 1 on the table; tray 1 with the second page of stands, only
    // the previous-page arrow showing.
    const auto stands = loadImage(dir.file("stands.png"));
    EXPECT_TRUE(shows(*stands, 681, 610, standIn("placemat001.png", 130, 30)));
    EXPECT_TRUE(shows(*stands, 681, 250, standIn("cakeRack005.png", 148, 61)));
    EXPECT_TRUE(shows(*stands, 40, 190, standIn("arrow_left.png", 30, 30)));
    EXPECT_TRUE(shows(*stands, 1323, 190, standIn("bg.png", 10, 10))) << "no next-page arrow";

    // Stand 5 on the placemat; tray 2 up with the first page of desserts.
    const auto desserts = loadImage(dir.file("desserts.png"));
    EXPECT_TRUE(shows(*desserts, 681, 700, standIn("cakeRack005.png", 148, 55)));
    EXPECT_TRUE(shows(*desserts, 321, 110, dessert(1, 20)));
    EXPECT_TRUE(shows(*desserts, 1041, 110, dessert(5, 20)));
    EXPECT_TRUE(shows(*desserts, 1323, 190, standIn("arrow_right.png", 30, 30)));

    // A dessert on each slot: the first and the last.
    const auto filled = loadImage(dir.file("filled.png"));
    EXPECT_TRUE(shows(*filled, 601, 462, dessert(1)));
    EXPECT_TRUE(shows(*filled, 721, 568, dessert(5, 34)));

    // The room again: the filled stand in the empty rack's place with its
    // desserts, the heart pulsing over it, then counted.
    const auto back = loadImage(dir.file("back.png"));
    // (Low on the stand, below the room's bird.)
    EXPECT_TRUE(shows(*back, 1155, 30, standIn("cakeRack005.png", 148, 369)));
    EXPECT_TRUE(shows(*back, 1075, 107, dessert(1)));
    EXPECT_TRUE(shows(*back, 1155, 228, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*room, *back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(savedRackDesign(dir.file("writable"), 1), "R005") << "the stand recorded for the first rack";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "it landed";
}

}  // namespace
