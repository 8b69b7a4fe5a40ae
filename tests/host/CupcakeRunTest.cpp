#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The cupcake activity in the desktop program, played headless by two kept
// scripts on fixed seeds: from a guest's wish to the cupcake it eats and the
// heart it earns, and from a cake rack to the rack standing full of
// cupcakes and its heart. Each screenshot is checked at probe points
// against the stand-in pictures that should show there, and the save data
// afterwards.
namespace {

using namespace hosttest;

// On seed 6 the first guest, the cat, sits at chair 1 wishing for "P010";
// on seed 1 the first room's rack 1 draws it (see the scripts).
constexpr int kGuestSeed = 6;
constexpr int kRackSeed = 1;

Color4B p010(const std::string& file, int x, int yFromTop) {
    return assetAt("game/03_minigame/P010/" + file, x, yFromTop);
}

// The three steps, the same in both runs: each screenshot at the points
// where its parts stand on the stand-in layouts.
void checkTheActivity(const testsupport::TempDir& dir) {
    const Color4B ground = p010("bg.png", 10, 10);
    // The bowl step: the eggs at home, the empty bowl.
    const auto bowl = loadImage(dir.file("bowl.png"));
    EXPECT_TRUE(shows(*bowl, 80, 635, p010("egg.png", 30, 8)));
    EXPECT_TRUE(shows(*bowl, 680, 320, p010("bowl.png", 150, 15)));
    // The four in and gone, the flour in the bowl moved aside, the beater come.
    const auto ingredients = loadImage(dir.file("ingredients.png"));
    EXPECT_TRUE(shows(*ingredients, 80, 635, ground)) << "the eggs left";
    EXPECT_TRUE(shows(*ingredients, 120, 470, ground)) << "the flour left";
    EXPECT_TRUE(shows(*ingredients, 450, 297, p010("material_flour.png", 70, 8)));
    EXPECT_TRUE(shows(*ingredients, 1030, 360, p010("beater.png", 40, 10)));
    // Held over the bowl the beater mixes: the first batter picture filled in.
    const auto mixing = loadImage(dir.file("mixing.png"));
    EXPECT_TRUE(shows(*mixing, 1030, 360, ground)) << "the beater is at the bowl";
    EXPECT_TRUE(shows(*mixing, 430, 300, p010("batter001.png", 65, 20)));

    // The cups step: the shelf up with its cups, the empty tray.
    const auto cups = loadImage(dir.file("cups.png"));
    EXPECT_TRUE(shows(*cups, 381.5f, 118, p010("cup1.png", 45, 7)));
    EXPECT_TRUE(shows(*cups, 681.5f, 480, p010("tray.png", 240, 15)));
    // Three copies on the tray moved aside, the shelf gone, the spoon in the bowl.
    const auto tray = loadImage(dir.file("tray.png"));
    EXPECT_TRUE(shows(*tray, 341.5f, 410, p010("cup1.png", 45, 7)));
    EXPECT_TRUE(shows(*tray, 381.5f, 80, p010("bg2.png", 10, 10)));
    EXPECT_TRUE(shows(*tray, 1130, 350, p010("spoon_h.png", 30, 15)));
    // Batter in the last cup filled.
    const auto filled = loadImage(dir.file("filled.png"));
    EXPECT_TRUE(shows(*filled, 621.5f, 419, p010("cup_batter.png", 40, 8)));

    // The oven step: the door shut on the tray, the button lit.
    const auto baking = loadImage(dir.file("baking.png"));
    EXPECT_TRUE(shows(*baking, 1000, 455, p010("oven_door.png", 200, 10)));
    EXPECT_TRUE(shows(*baking, 1180, 530, p010("oven_button_lit.png", 35, 35)));
    // Baked: cake tops on the cups, the decorations up.
    const auto decorate = loadImage(dir.file("decorate.png"));
    EXPECT_TRUE(shows(*decorate, 341.5f, 551, p010("cake_top.png", 48, 28)));
    EXPECT_TRUE(shows(*decorate, 531.5f, 60, p010("deco_cherry.png", 25, 25)));
    // A decoration on each top, the plate's own still there.
    const auto decorated = loadImage(dir.file("decorated.png"));
    EXPECT_TRUE(shows(*decorated, 341.5f, 560, p010("deco_cherry.png", 25, 25)));
    EXPECT_TRUE(shows(*decorated, 481.5f, 560, p010("deco_star.png", 25, 25)));
    EXPECT_TRUE(shows(*decorated, 531.5f, 60, p010("deco_cherry.png", 25, 25)));
}

TEST(CupcakeRun, AGuestsWishForCupcakesIsBakedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("cupcake-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the cat at chair 1 wishes for cupcakes.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 640, 444, assetAt("game/04_UI/tip/tip_010.png", 8, 44)));
    checkTheActivity(dir);

    // The room again: a cupcake on the cat's plate; after the meal the heart
    // over its chair, then the counter one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 759, 104, assetAt("game/02_main/dessert/cupcake001.png", 29, 7)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, assetAt("game/04_UI/heartBig.png", 40, 8)));
    expectOneHeartCounted(*back, *heart, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 8 && row.second.tipKey == "P010";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

TEST(CupcakeRun, ACakeRackThatDrewTheCupcakesComesBackFullOfThemAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("cupcake-rack.txt", dir, "--seed " + std::to_string(kRackSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";
    checkTheActivity(dir);

    // The room again: rack 1 stands full of cupcakes, its heart over it.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 1226, 184, assetAt("game/02_main/dessert/cupcake001.png", 29, 7)));
    EXPECT_TRUE(shows(*back, 1156, 230, assetAt("game/04_UI/heartBig.png", 40, 8)));
    const auto counted = loadImage(dir.file("counted.png"));
    EXPECT_TRUE(shows(*counted, 1226, 184, assetAt("game/02_main/dessert/cupcake001.png", 29, 7))) << "it stays full";
    expectOneHeartCounted(*back, *back, *counted);

    EXPECT_EQ(readSave(dir.file("writable")).hearts, 11) << "ten to start with and the one earned";
}

}  // namespace
