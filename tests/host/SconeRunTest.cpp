#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The scone activity in the desktop program, played headless by two kept
// scripts on fixed seeds: from a guest's wish to the scone it eats and the
// heart it earns, and from a cake rack to the rack standing full of scones
// and its heart. Each screenshot is checked at probe points against the
// stand-in pictures that should show there, and the save data afterwards.
namespace {

using namespace hosttest;

// On seed 40 the first guest sits at chair 1 wishing for "P008"; on seed 12
// the first room's rack 1 draws it (see the scripts).
constexpr int kGuestSeed = 40;
constexpr int kRackSeed = 12;

Color4B p008(const std::string& file, int x, int yFromTop) {
    return assetAt("game/03_minigame/P008/" + file, x, yFromTop);
}

const char* const kSconeDessert = "game/02_main/dessert/scone.png";

// The three stages, the same in both runs: each screenshot at the points
// where its parts stand on the stand-in layouts.
void checkTheActivity(const testsupport::TempDir& dir) {
    // The dry mix: the four tools at home (the salt and the butter come in
    // from the right), the bowl holding the plain base.
    const Color4B powder = p008("mix_powder.png", 45, 8);
    const Color4B butterPiece = p008("butter_a.png", 12, 8);
    const auto drymix = loadImage(dir.file("drymix.png"));
    EXPECT_TRUE(shows(*drymix, 860, 667, p008("spoon_powder.png", 30, 8)));
    EXPECT_TRUE(shows(*drymix, 900, 382, p008("salt.png", 35, 8)));
    EXPECT_TRUE(shows(*drymix, 1040, 337, p008("butter.png", 55, 8)));
    EXPECT_FALSE(shows(*drymix, 425, 382, powder)) << "the bowl is empty";
    EXPECT_FALSE(shows(*drymix, 390, 280, butterPiece));
    // All four in: the powder, the soda and the salt in the bowl, the first
    // butter piece in its place; the spoons gone.
    const auto ingredients = loadImage(dir.file("ingredients.png"));
    EXPECT_TRUE(shows(*ingredients, 425, 382, powder));
    EXPECT_TRUE(shows(*ingredients, 535, 382, p008("mix_soda.png", 45, 8)));
    EXPECT_TRUE(shows(*ingredients, 480, 317, p008("mix_salt.png", 35, 8)));
    EXPECT_TRUE(shows(*ingredients, 390, 280, butterPiece));
    EXPECT_TRUE(shows(*ingredients, 860, 667, p008("bg_mix.png", 100, 100))) << "the powder spoon left";
    // Five stirring stages: the last mixture picture over the bowl, turned
    // (a point 60 above its centre stays inside it at any angle).
    const auto stirred = loadImage(dir.file("stirred.png"));
    EXPECT_TRUE(shows(*stirred, 480, 400, p008("mix_005.png", 140, 30)));

    // The dough: the milk and the egg at home, the bowl without them.
    const Color4B milkInBowl = p008("mixstep2/mix_milk.png", 45, 8);
    const auto dough = loadImage(dir.file("dough.png"));
    EXPECT_TRUE(shows(*dough, 1000, 632, p008("mixstep2/milk.png", 40, 8)));
    EXPECT_TRUE(shows(*dough, 1075, 367, p008("mixstep2/egg.png", 35, 8)));
    EXPECT_FALSE(shows(*dough, 500, 382, milkInBowl));
    // The three in, the bowl forward (half as large again) with the first arrow on it.
    const auto kneading = loadImage(dir.file("kneading.png"));
    EXPECT_TRUE(shows(*kneading, 470, 378, milkInBowl));
    EXPECT_TRUE(shows(*kneading, 480, 300, p008("arrowLine.png", 57, 20)));
    // Three swipes and three cuts: the kneaded dough aside, a circle on each place.
    const Color4B circle = assetAt("game/skeleton/P008/circle.png", 38, 14);
    const auto cut = loadImage(dir.file("cut.png"));
    EXPECT_TRUE(shows(*cut, 420, 280, p008("mixstep2/dough_6.png", 140, 150)));
    for (const float x : {325.0f, 420.0f, 515.0f}) EXPECT_TRUE(shows(*cut, x, 407, circle)) << x;
    // The three scones on the tray's places, where they lay empty.
    const Color4B scone = p008("mixstep2/scone_cut.png", 38, 8);
    const auto tray = loadImage(dir.file("tray.png"));
    for (const float x : {820.0f, 950.0f, 1080.0f}) EXPECT_TRUE(shows(*tray, x, 274, scone)) << x;
    EXPECT_TRUE(shows(*tray, 220, 520, p008("mixstep2/bg.png", 100, 100)));

    // The oven: the door shut on the scones, the start button not lit.
    const auto oven = loadImage(dir.file("oven.png"));
    EXPECT_TRUE(shows(*oven, 560, 562, p008("oven/oven_shut.png", 280, 8)));
    EXPECT_TRUE(shows(*oven, 460, 340, p008("oven/scone_a.png", 20, 45)));
    EXPECT_TRUE(shows(*oven, 1120, 532, p008("oven/buttom002.png", 40, 8)));
    // Baked: the button lit, the door open on the browned scones.
    const auto baked = loadImage(dir.file("baked.png"));
    EXPECT_TRUE(shows(*baked, 1120, 532, p008("oven/buttom002_click.png", 40, 8)));
    EXPECT_TRUE(shows(*baked, 560, 562, p008("oven/oven_open.png", 280, 8)));
    EXPECT_TRUE(shows(*baked, 460, 340, p008("oven/scone_c.png", 20, 45)));
}

TEST(SconeRun, AGuestsWishForSconesIsBakedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p008-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the guest at chair 1 wishes for scones.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 620, 607, assetAt("game/04_UI/tip/tip_008.png", 18, 20)));
    checkTheActivity(dir);

    // The room again: a scone on the guest's plate; after the meal the heart
    // over its chair, then the counter one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 759, 97, assetAt(kSconeDessert, 29, 7)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png", 80)));
    expectOneHeartCounted(*back, *heart, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 6 && row.second.tipKey == "P008";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

TEST(SconeRun, ACakeRackThatDrewTheSconesComesBackFullOfThemAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p008-rack.txt", dir, "--seed " + std::to_string(kRackSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";

    // The room before: rack 1 empty.
    const Color4B rackScone = assetAt(kSconeDessert, 29, 7);
    EXPECT_FALSE(shows(*loadImage(dir.file("room.png")), 1226, 177, rackScone));
    checkTheActivity(dir);

    // The room again: rack 1 stands full of scones, its heart over it.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 1226, 177, rackScone));
    EXPECT_TRUE(shows(*back, 1086, 317, rackScone));
    EXPECT_TRUE(shows(*back, 1156, 230, topOf("game/04_UI/heartBig.png", 80)));
    const auto counted = loadImage(dir.file("counted.png"));
    EXPECT_TRUE(shows(*counted, 1226, 177, rackScone)) << "it stays full";
    expectOneHeartCounted(*back, *counted);

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

}  // namespace
