#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The tea activity in the desktop program, played headless by two kept
// scripts: from a guest's wish to the tea it drinks and the heart it earns,
// and from the room's empty teapot to the teapot standing filled and its
// heart; both through the boiling, the teapot and the serving. Each
// screenshot is checked at probe points against the stand-in pictures that
// should show there, and the save data afterwards.
namespace {

using namespace hosttest;

// On seed 22 the first guest, a boy, sits at chair 1 wishing for "P012";
// any seed does for the teapot.
constexpr int kGuestSeed = 22;
constexpr int kTeapotSeed = 1;

Color4B p012(const std::string& file, int x, int yFromTop) {
    return assetAt("game/03_minigame/P012/" + file, x, yFromTop);
}

// The three stages, the same in both runs: each screenshot at the points
// where its parts stand on the stand-in layouts.
void checkTheActivity(const testsupport::TempDir& dir) {
    // Boiling: the tea box, the kettle and the pot slid in.
    const Color4B ground = p012("bg.png", 10, 10);
    const auto boiling = loadImage(dir.file("boiling.png"));
    EXPECT_TRUE(shows(*boiling, 140, 192, p012("teabox.png", 75, 8)));
    EXPECT_TRUE(shows(*boiling, 1200, 217, p012("kettle.png", 95, 8)));
    EXPECT_TRUE(shows(*boiling, 760, 382, p012("pot.png", 130, 8)));
    // Both poured and gone: the tea leaves and the water in the pot.
    const Color4B water = p012("water.png", 100, 5);
    const auto poured = loadImage(dir.file("poured.png"));
    EXPECT_TRUE(shows(*poured, 140, 192, ground));
    EXPECT_TRUE(shows(*poured, 1200, 217, ground));
    EXPECT_TRUE(shows(*poured, 720, 360, p012("tea_leaf.png", 30, 15)));
    EXPECT_TRUE(shows(*poured, 760, 385, water));
    // Boiling: the clock shows, the water reddens.
    const auto boiled = loadImage(dir.file("boiled.png"));
    EXPECT_TRUE(shows(*boiled, 1150, 630, p012("clock.png", 25, 95)));
    EXPECT_FALSE(shows(*boiled, 760, 385, water)) << "reddening";

    // The teapots on their plate.
    const auto teapots = loadImage(dir.file("teapots.png"));
    EXPECT_TRUE(shows(*teapots, 261.5f, 237, p012("teapot001.png", 65, 8)));
    EXPECT_TRUE(shows(*teapots, 661.5f, 237, p012("teapot003.png", 65, 8)));
    // The third in its place, its lid at the rest, the funnel in it.
    const auto pouring = loadImage(dir.file("pouring.png"));
    EXPECT_TRUE(shows(*pouring, 681.5f, 447, p012("teapot003.png", 65, 8)));
    EXPECT_TRUE(shows(*pouring, 980, 330, p012("lid.png", 35, 12)));
    EXPECT_TRUE(shows(*pouring, 678.5f, 530, p012("funnel.png", 55, 35)));

    // Serving: the third teapot on its stand, the cups empty.
    const Color4B emptyCup = p012("cup.png", 60, 20);
    const auto cups = loadImage(dir.file("cups.png"));
    EXPECT_TRUE(shows(*cups, 631.5f, 322, p012("teapot003.png", 65, 8)));
    EXPECT_TRUE(shows(*cups, 1030, 300, emptyCup));
    EXPECT_TRUE(shows(*cups, 370, 300, emptyCup));
    // Poured: the tea fading into both cups, the right one's in full.
    const auto teaPoured = loadImage(dir.file("tea.png"));
    EXPECT_FALSE(shows(*teaPoured, 1030, 300, emptyCup));
    EXPECT_FALSE(shows(*teaPoured, 370, 300, emptyCup));
    EXPECT_TRUE(shows(*loadImage(dir.file("served.png")), 1030, 300, p012("cup_tea.png", 45, 13)));

}

TEST(TeaRun, AGuestsWishForTeaIsBrewedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p012-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the boy at chair 1 wishes for tea.
    EXPECT_TRUE(shows(*loadImage(dir.file("guest.png")), 608, 579, assetAt("game/04_UI/tip/tip_012.png", 8, 45)));
    checkTheActivity(dir);

    // The room again: the cup of tea at the guest's place; after the meal
    // the heart over its chair, then the counter one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 740, 80, assetAt("game/02_main/decoration/teapot/001_cup01.png", 6, 11)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*back, *heart, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the teapot untouched, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 3 && row.second.tipKey == "P012";
    })) << "the served guest's row";
    EXPECT_EQ(saved.pots.at("teapot"), 0);
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

TEST(TeaRun, TheRoomsEmptyTeapotIsBrewedThroughAndStandsFilled) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p012-teapot.txt", dir, "--seed " + std::to_string(kTeapotSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the teapot led to its activity";

    // The room dragged along: its empty teapot.
    const Color4B roomTeapot = assetAt("game/02_main/decoration/teapot/001.png", 50, 8);
    EXPECT_TRUE(shows(*loadImage(dir.file("teapot.png")), 845, 323, roomTeapot));
    checkTheActivity(dir);

    // The room again: the heart over the filled teapot, then on the counter.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 846, 299, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.pots.at("teapot"), 1);
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed);
}

}  // namespace
