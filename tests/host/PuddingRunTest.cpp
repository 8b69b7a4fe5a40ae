#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The pudding in the desktop program, played headless by two kept scripts
// on fixed seeds, one for each of its entries: a guest's wish, from the
// room through the base on the stove, the cups and the freezer back to the
// room, where the guest eats the pudding and its heart reaches the counter;
// and a cake rack, filled with puddings at the room's next build, with the
// heart over it counted. Each screenshot is checked at probe points against
// the stand-in pictures that should show there, and the save data
// afterwards.
namespace {

using namespace hosttest;

constexpr const char* kPudding = "game/03_minigame/P011/";

// A pixel of a picture of the set expected (or, with `shows` false, not)
// at a design point of a screenshot.
struct Probe {
    const char* shot;
    float x, y;
    std::string picture;
    int px, py;  // in the picture, from its top left
    bool shows = true;
};

std::string pudding(const std::string& name) { return kPudding + name; }

// What every run shows from the base on, to the puddings turned out.
const std::vector<Probe>& stageProbes() {
    static const std::vector<Probe> probes = {
        // The base: the kettle at its place, the egg white not yet in, the pot empty.
        {"base.png", 150, 447, pudding("kettle.png"), 80, 8},
        {"base.png", 120, 615, pudding("bg.png"), 10, 10},
        {"base.png", 620, 390, pudding("pot.png"), 70, 70},
        // The stove on: the water in the pot.
        {"stove.png", 605, 390, pudding("water.png"), 30, 40},
        // Everything poured: the milk in the pot, the items gone, the ladle in.
        {"ladle.png", 615, 390, pudding("milk.png"), 20, 30},
        {"ladle.png", 120, 615, pudding("bg.png"), 10, 10},
        {"ladle.png", 1160, 532, pudding("ladle.png"), 25, 8},
        // Stirring: the mix after the first loop.
        {"stirring.png", 615, 390, pudding("dough_b.png"), 20, 38},
        // The cups: the tray up under the plate at the middle.
        {"tray.png", 231, 162, pudding("cup001.png"), 70, 8},
        {"tray.png", 681, 384, pudding("plate.png"), 320, 150},
        // Six cups on the plate at its place, the tray gone, the bowl in.
        {"plate.png", 280, 534, pudding("cup001.png"), 70, 12},
        {"plate.png", 231, 95, pudding("bg.png"), 10, 10},
        {"plate.png", 1000, 300, pudding("bowl.png"), 50, 80},
        // Five cups filled, the sixth not yet.
        {"filling.png", 280, 521, pudding("cupPud001_complete.png"), 55, 22},
        {"filling.png", 600, 401, pudding("cup001.png"), 70, 12},
        // The plate up before the open freezer.
        {"freezer.png", 681, 292, pudding("plate.png"), 320, 8},
        {"freezer.png", 500, 600, pudding("freezer.png"), 90, 50},
        {"freezer.png", 681, 500, pudding("door_close.png"), 250, 200, false},
        // Freezing: the button off.
        {"freezing.png", 901, 627, pudding("buttom_off.png"), 35, 8},
        // The plate in the middle with its filled cups, the freezer gone.
        {"cups.png", 521, 440, pudding("cup001.png"), 70, 103},
        {"cups.png", 521, 504, pudding("cupPud001_complete.png"), 55, 22},
        {"cups.png", 500, 600, pudding("freezer.png"), 90, 50, false},
        // Five puddings turned out, the sixth still a cup.
        {"puddings.png", 521, 517, "game/skeleton/P011/Pudding.png", 159, 10},
        {"puddings.png", 521, 440, pudding("cup001.png"), 70, 103, false},
        {"puddings.png", 841, 320, pudding("cup001.png"), 70, 103},
    };
    return probes;
}

struct KeptRun {
    const char* script;
    int seed;
    std::vector<Probe> probes;  // the room's, before and after
    // The shot with the heart over its place, not counted yet, if the run
    // takes one besides the room's return.
    const char* waiting = nullptr;
};

void checkProbes(const testsupport::TempDir& dir, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::string(probe.shot) + " " + probe.picture);
        const auto shot = loadImage(dir.file(probe.shot));
        const Color4B expected = assetAt(probe.picture, probe.px, probe.py);
        if (probe.shows) {
            EXPECT_TRUE(shows(*shot, probe.x, probe.y, expected));
        } else {
            EXPECT_FALSE(shows(*shot, probe.x, probe.y, expected));
        }
    }
}

// The run played and its screenshots checked; its save data.
SavedGame play(const KeptRun& run) {
    testsupport::TempDir dir;
    const Outcome outcome = playScript(run.script, dir, "--seed " + std::to_string(run.seed));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(errorLines(outcome.output), "");
    EXPECT_EQ(outcome.output.find("back to the room from id"), std::string::npos) << "the room led to the pudding";
    checkProbes(dir, stageProbes());
    checkProbes(dir, run.probes);

    const auto back = loadImage(dir.file("back.png"));
    const auto counted = loadImage(dir.file("counted.png"));
    if (run.waiting) {
        expectOneHeartCounted(*back, *loadImage(dir.file(run.waiting)), *counted);
    } else {
        expectOneHeartCounted(*back, *counted);
    }
    return readSave(dir.file("writable"));
}

TEST(PuddingRun, AGirlsWishForThePuddingIsMadeAndEatenAndEarnsAHeart) {
    const SavedGame saved =
        play({.script = "p011-guest.txt",
              .seed = 12,
              .probes = {
                  // The girl at chair 1 wishes for the pudding.
                  {"guest.png", 620, 545, "game/04_UI/tip/tip_011.png", 8, 45},
                  // The room again: the first pudding at her place; then her heart where she sat.
                  {"back.png", 758, 101, "game/02_main/dessert/pudding001.png", 28, 8},
                  {"heart.png", 759, 160, "game/04_UI/heartBig.png", 40, 8},
              },
              .waiting = "heart.png"});
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == 4 && row.second.tipKey == "P011";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

TEST(PuddingRun, ACakeRackOfThePuddingIsFilledWithPuddingsAndEarnsAHeartOverIt) {
    const SavedGame saved =
        play({.script = "p011-rack.txt",
              .seed = 5,
              .probes = {
                  // The empty rack, where its first pudding will stand.
                  {"room.png", 1086, 300, "game/03_minigame/P005/cakeRack001.png", 70, 100},
                  // The room again: the rack's places show puddings, the heart pulses over it.
                  {"back.png", 1086, 322, "game/02_main/dessert/pudding001.png", 28, 8},
                  {"back.png", 1156, 237, "game/04_UI/heartBig.png", 40, 8},
                  {"counted.png", 1086, 322, "game/02_main/dessert/pudding001.png", 28, 8},
              }});
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed: nothing is owed";
}

}  // namespace
