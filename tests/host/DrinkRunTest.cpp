#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The drink scene in the desktop program, played headless by two kept
// scripts on fixed seeds, each for the first guest of its seed and another
// cup: from the guest's wish in the room through the cup, the mixture and
// the accessory, back to the room, where the guest drinks and the heart it
// earns reaches the counter. Each screenshot is checked at probe points
// against the stand-in pictures that should show there, and the save data
// afterwards.
namespace {

using namespace hosttest;

constexpr const char* kDrink = "game/03_minigame/P002/";

// A point a little inside the top edge of a picture of the set, midway
// across, where no label is drawn; the middle of a picture without a label.
Color4B topOf(const std::string& file) {
    return hosttest::topOf(file, loadImage(std::string(GAME_ASSET_DIR) + "/" + file)->getWidth());
}
Color4B middleOf(const std::string& file) {
    const auto image = loadImage(std::string(GAME_ASSET_DIR) + "/" + file);
    return assetAt(file, image->getWidth() / 2, image->getHeight() / 2);
}

// A picture expected at a design point of a screenshot.
struct Probe {
    const char* shot;
    float x, y;
    std::string picture;
    bool middle = false;  // its middle, else near its top edge
};

struct KeptRun {
    const char* script;
    int seed;
    int modelNo;
    const char* handsAtlas;  // the guest's atlas page, its hands' region in it
    int handsX, handsY;
    const char* cup;          // the served cup and the drink in it, in the room
    const char* drinkInside;
    float cupTopY, drinkTopY;  // probe heights of the two, over the guest's plate
    std::vector<Probe> probes;
};

// One kept run played and its screenshots and save data checked.
void checkRun(const KeptRun& run) {
    testsupport::TempDir dir;
    const Outcome outcome = playScript(run.script, dir, "--seed " + std::to_string(run.seed));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the guest at chair 1 wishes for the drink.
    EXPECT_TRUE(shows(*loadImage(dir.file("guest.png")), 620, 545, assetAt("game/04_UI/tip/tip_002.png", 8, 45)));
    for (const Probe& probe : run.probes) {
        SCOPED_TRACE(probe.shot);
        const Color4B expected = probe.middle ? middleOf(probe.picture) : topOf(probe.picture);
        EXPECT_TRUE(shows(*loadImage(dir.file(probe.shot)), probe.x, probe.y, expected)) << probe.picture;
    }

    // The room again: the cup with its drink at the guest's place; then
    // the guest drinking it, its hands up with the cup.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 758, run.cupTopY, topOf(run.cup)));
    EXPECT_TRUE(shows(*back, 758, run.drinkTopY, topOf(run.drinkInside)));
    const auto drinking = loadImage(dir.file("drinking.png"));
    EXPECT_TRUE(shows(*drinking, 758, 228, assetAt(run.handsAtlas, run.handsX, run.handsY)));

    // Its heart pulses where it sat, then the counter shows one more:
    // its last digit, 0 before, 1 after, at two points inside one digit
    // and not the other, against the counter's ground.
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png")));
    const auto counted = loadImage(dir.file("counted.png"));
    const Color4B counter = screenAt(*back, 205, 720);
    const Color4B digit = screenAt(*back, 158, 721);
    EXPECT_FALSE(near(digit, counter));
    EXPECT_TRUE(shows(*heart, 163, 714, counter)) << "not counted while the heart waits";
    EXPECT_TRUE(shows(*counted, 163, 714, digit)) << "the stroke of the 1";
    EXPECT_TRUE(shows(*counted, 158, 721, counter)) << "where the 0's stroke was";

    // The save data: the served guest's row is gone, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [&run](const auto& row) {
        return row.second.chairNo == 1 && row.second.gusetNo == run.modelNo && row.second.tipKey == "P002";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

TEST(DrinkRun, TheTeaForAGirlFromHerWishToHerHeart) {
    const std::string drink = kDrink;
    checkRun({.script = "p002-tea.txt", .seed = 3, .modelNo = 4,
              .handsAtlas = "game/skeleton/fguest/fguest4.png", .handsX = 730 + 110, .handsY = 10,
              .cup = "game/02_main/decoration/teapot/001_cup.png",
              .drinkInside = "game/02_main/decoration/teapot/001_cup01.png", .cupTopY = 95, .drinkTopY = 86,
              .probes = {
                  // The bubble wishes for the tea cup; the cups are up.
                  {"cups.png", 560, 672, drink + "cup_tea.png"},
                  {"cups.png", 960, 142, drink + "cup_tea.png"},
                  // The tea cup on the dish, the sugar wished.
                  {"mixture.png", 700, 372, drink + "cup_tea.png"},
                  {"mixture.png", 560, 664, drink + "tea3.png"},
                  // The sugar in the cup, the lemon slice wished.
                  {"accessory.png", 700, 380, drink + "incup_tea3.png", true},
                  {"accessory.png", 560, 662, drink + "piece004.png"},
                  // The lemon slice by the cup.
                  {"served.png", 745, 407, drink + "piece004.png"},
              }});
}

TEST(DrinkRun, TheJuiceForABoyFromHisWishToHisHeart) {
    const std::string drink = kDrink;
    checkRun({.script = "p002-juice.txt", .seed = 30, .modelNo = 2,
              .handsAtlas = "game/skeleton/mguest/mguest.png", .handsX = 578 + 115, .handsY = 10,
              .cup = "game/02_main/decoration/juicejug/008_juiceglass.png",
              .drinkInside = "game/02_main/decoration/juicejug/008_juiceglass01.png", .cupTopY = 100, .drinkTopY = 89,
              .probes = {
                  // The bubble wishes for the tall cup.
                  {"cups.png", 560, 707, drink + "cup_tall.png"},
                  // The tall cup on the dish, the berry wished.
                  {"mixture.png", 700, 442, drink + "cup_tall.png"},
                  {"mixture.png", 560, 660, drink + "fruit2.png"},
                  // The berry in the cup, the red straw wished.
                  {"accessory.png", 700, 440, drink + "incup_fruit2.png", true},
                  {"accessory.png", 560, 707, drink + "straw1.png"},
                  // The straw in the cup.
                  {"served.png", 715, 537, drink + "straw1.png"},
              }});
}

}  // namespace
