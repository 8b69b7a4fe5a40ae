#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The first whole loop in the desktop program, played headless by a kept
// script on a fixed seed: launch and play, a guest who wishes for the
// matching activity, the pieces dragged home, the desserts and jams it
// wishes for, the completion, the room again, the meal and the heart it
// earns. Each screenshot is checked at probe points against the stand-in
// pictures that should show there, and the save data afterwards.
namespace {

using namespace hosttest;

// The seed on which the script's drags and taps meet their targets (see the script).
constexpr int kSeed = 4;

// A point a little inside the top edge of a picture of the set, midway
// across, where no label is drawn.
TEST(MatchingLoopRun, AGuestsWishForTheMatchingIsPlayedThroughAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("matching-loop.txt", dir, "--seed " + std::to_string(kSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the guest at chair 1 wishes for the matching activity.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 620, 530, assetAt("game/04_UI/tip/tip_001.png", 8, 45)));

    // The matching stage on its first layout: piece 1 at home, not yet on its outline.
    const Color4B piece1 = topOf("game/03_minigame/P001/pic001/t001.png", 150);
    const auto matching = loadImage(dir.file("matching.png"));
    EXPECT_TRUE(shows(*matching, 380, 330, piece1));
    EXPECT_FALSE(shows(*matching, 620, 599, piece1)) << "the outline only";
    // Dragged: every piece on its outline, the first and the last looked at, their homes empty.
    const auto matched = loadImage(dir.file("matched.png"));
    EXPECT_TRUE(shows(*matched, 620, 599, piece1));
    EXPECT_TRUE(shows(*matched, 1130, 409, topOf("game/03_minigame/P001/pic001/t008.png", 150)));
    const Color4B ground = assetAt("game/03_minigame/P001/match_bg.png", 10, 10);
    EXPECT_TRUE(shows(*matched, 380, 330, ground));
    EXPECT_TRUE(shows(*matched, 200, 330, ground));

    // The table: the guest's first wish in its bubble, the roll.
    const Color4B roll = topOf("game/03_minigame/P001/dessert006.png", 100);
    const auto desserts = loadImage(dir.file("desserts.png"));
    EXPECT_TRUE(shows(*desserts, 780, 697, roll));
    // Both desserts on the dish, the jam wish: the berry and the grape jars.
    const auto jams = loadImage(dir.file("jams.png"));
    EXPECT_TRUE(shows(*jams, 720, 700, topOf("game/03_minigame/P001/jam001.png", 70)));
    EXPECT_TRUE(shows(*jams, 840, 700, topOf("game/03_minigame/P001/jam002.png", 70)));
    // Both jams poured: the roll in the dish's first place, smaller.
    const auto served = loadImage(dir.file("served.png"));
    EXPECT_TRUE(shows(*served, 650, 325, roll));

    // The room again: the dish with both desserts at the guest's place.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 716, 79, roll));
    EXPECT_TRUE(shows(*back, 774, 99, topOf("game/03_minigame/P001/dessert004.png", 96)));

    // After the meal the heart pulses where the guest sat, then the counter
    // shows one more: its last digit, 0 before, 1 after, at two points
    // inside one digit and not the other, against the counter's ground.
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png", 80)));
    const auto counted = loadImage(dir.file("counted.png"));
    const Color4B counter = screenAt(*back, 205, 720);
    const Color4B digit = screenAt(*back, 158, 721);
    EXPECT_FALSE(near(digit, counter));
    EXPECT_TRUE(shows(*back, 163, 714, counter)) << "inside the 0";
    EXPECT_TRUE(shows(*heart, 163, 714, counter)) << "not counted while the heart waits";
    EXPECT_TRUE(shows(*counted, 163, 714, digit)) << "the stroke of the 1";
    EXPECT_TRUE(shows(*counted, 158, 721, counter)) << "where the 0's stroke was";

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 5 && row.second.tipKey == "P001";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

}  // namespace
