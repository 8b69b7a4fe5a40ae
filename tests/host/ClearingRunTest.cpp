#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The clearing activity in the desktop program, played headless by a kept
// script on a fixed seed: a guest served and fed so that its plate is left
// dirty, the dirty plate tapped, the rack filled, the rubbish thrown away,
// the plate washed, the perfume sprayed, and back in the room the plate
// cleared and its heart earned. Each screenshot is checked at probe points
// against the stand-in pictures that should show there, and the save data
// afterwards.
namespace {

using namespace hosttest;

// The seed on which the guest's plate is left dirty and the script's drags
// meet their targets (see the script).
constexpr int kSeed = 4;

constexpr const char* kP004 = "game/03_minigame/P004/";

std::string picture(const char* name) { return std::string(kP004) + name; }

// A picture's colour a little inside its top edge, midway across (where no
// label is drawn), and where that point is on screen for the picture
// centred at (x, y).
struct Probe {
    float x, y;
    Color4B color;
};
Probe topOf(const std::string& file, float x, float y, int width, int height) {
    return {x, y + height / 2.0f - 8, assetAt(file, width / 2, 8)};
}
using hosttest::shows;
::testing::AssertionResult shows(const eng::Image& shot, const Probe& probe) {
    return shows(shot, probe.x, probe.y, probe.color);
}

TEST(ClearingRun, ADirtyPlateIsClearedThroughAllThreeStepsAndEarnsItsHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p004-clearing.txt", dir, "--seed " + std::to_string(kSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the plate led to its activity";

    // The room: the guest has eaten and left its plate dirty.
    const Probe dirtyPlate = topOf("game/02_main/plate_z.png", 758, 150, 150, 90);
    EXPECT_TRUE(shows(*loadImage(dir.file("dirty.png")), dirtyPlate));

    // The rack has slid in under the third set, its items still on the table.
    const auto rack = loadImage(dir.file("rack.png"));
    EXPECT_TRUE(shows(*rack, topOf(picture("rack.png"), 681.5f, 150, 720, 300)));
    EXPECT_TRUE(shows(*rack, topOf(picture("spoon.png"), 300, 620, 52, 162)));
    EXPECT_TRUE(shows(*rack, topOf(picture("cup.png"), 920, 620, 110, 90)));
    // Every item in: the second page shows its slots filled, the table is bare.
    const Color4B ground = assetAt(picture("bg.png"), 10, 10);
    const auto racked = loadImage(dir.file("racked.png"));
    EXPECT_TRUE(shows(*racked, topOf(picture("cup.png"), 681.5f, 160, 110, 90))) << "no longer dimmed";
    EXPECT_TRUE(shows(*racked, topOf(picture("teacup.png"), 901.5f, 160, 120, 80)));
    EXPECT_TRUE(shows(*racked, 920, 620, ground));
    EXPECT_TRUE(shows(*racked, 300, 620, ground));

    // The plate to wash has slid in with its stains; the rubbish still lies
    // there (the finger points from the peel to the bin).
    const Color4B stain = assetAt(picture("stain.png"), 30, 40);
    const Color4B plate = assetAt(picture("wash_plate.png"), 235, 195);
    const auto washing = loadImage(dir.file("washing.png"));
    EXPECT_TRUE(shows(*washing, 686.5f, 105, stain));
    EXPECT_TRUE(shows(*washing, topOf(picture("napkin.png"), 220, 400, 85, 65)));
    // Thrown away, scrubbed: the bin's and the sponge's ticks, the stain gone, the foam on the sponge.
    const Color4B tick = assetAt(picture("right.png"), 30, 8);
    const auto scrubbed = loadImage(dir.file("scrubbed.png"));
    EXPECT_TRUE(shows(*scrubbed, 686.5f, 105, plate));
    EXPECT_TRUE(shows(*scrubbed, 220, 424, ground));
    EXPECT_TRUE(shows(*scrubbed, 1310, 722, tick));
    EXPECT_TRUE(shows(*scrubbed, 1310, 652, tick));
    EXPECT_TRUE(shows(*scrubbed, 1310, 582, ground)) << "the rag's tick is still to come";
    EXPECT_TRUE(shows(*scrubbed, 1200, 260, assetAt(picture("foam.png"), 60, 20)));
    // Wiped: the third tick, the plate gone, the perfume and the hand in.
    const auto perfume = loadImage(dir.file("perfume.png"));
    EXPECT_TRUE(shows(*perfume, 1310, 582, tick));
    EXPECT_TRUE(shows(*perfume, 681.5f, 150, ground));
    EXPECT_TRUE(shows(*perfume, topOf(picture("perfume.png"), 760, 400, 90, 150)));
    EXPECT_TRUE(shows(*perfume, topOf(picture("hand.png"), 470, 500, 160, 110)));

    // The room again: no dirty plate, the heart over the plate's cup mat,
    // then at the counter, whose last digit turns from 1 to 2.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_FALSE(shows(*back, dirtyPlate));
    EXPECT_TRUE(shows(*back, topOf("game/04_UI/heartBig.png", 858, 175, 80, 72)));
    const auto counted = loadImage(dir.file("counted.png"));
    EXPECT_FALSE(shows(*counted, topOf("game/04_UI/heartBig.png", 858, 175, 80, 72)));
    const Color4B counter = screenAt(*back, 205, 720);
    const Color4B digit = screenAt(*back, 162, 723);
    EXPECT_FALSE(near(digit, counter));
    EXPECT_TRUE(shows(*back, 172, 724, counter)) << "beside the 1";
    EXPECT_TRUE(shows(*counted, 172, 724, digit)) << "the curve of the 2";
    EXPECT_TRUE(shows(*counted, 162, 723, counter)) << "where the 1's stroke was";

    // The save data: the plate empty, the guest's row gone, both hearts counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.plates[0], 0) << "the cleared plate";
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.tipKey == "P001";
    })) << "the fed guest's row";
    EXPECT_EQ(saved.hearts, 12) << "ten to start with, the guest's and the plate's";
}

}  // namespace
