#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The macaron activity in the desktop program, played headless by kept
// scripts on fixed seeds: from a cake rack that drew it, and from a guest
// who wishes for it, through the shells into the bowl, the piping and the
// decorating, to the filled rack or the guest's meal in the room and the
// heart each earns. Each screenshot is checked at probe points against the
// stand-in pictures that should show there, and the save data afterwards.
namespace {

using namespace hosttest;

constexpr const char* kTop = "game/03_minigame/P007/macaron.png";
constexpr const char* kBottom = "game/03_minigame/P007/macaron_u.png";

// The three stages as both scripts play them, the same on every seed.
void expectTheStages(const testsupport::TempDir& dir) {
    // The shells on the tray, the turner at home below.
    const auto shells = loadImage(dir.file("shells.png"));
    EXPECT_TRUE(shows(*shells, 150, 417, topOf(kTop, 140)));
    EXPECT_TRUE(shows(*shells, 470, 287, topOf(kBottom, 140)));
    EXPECT_TRUE(shows(*shells, 615, 125, assetAt("game/03_minigame/P007/turner.png", 15, 10)));
    // All six in the bowl, the tray empty.
    const auto bowl = loadImage(dir.file("bowl.png"));
    const Color4B tray = assetAt("game/03_minigame/P007/tray.png", 260, 150);
    EXPECT_TRUE(shows(*bowl, 150, 417, tray));
    EXPECT_TRUE(shows(*bowl, 470, 287, tray));
    EXPECT_TRUE(shows(*bowl, 1040, 310, topOf(kTop, 140))) << "a top in the front row of the bowl";
    EXPECT_TRUE(shows(*bowl, 1130, 437, topOf(kBottom, 140))) << "a bottom in the back row";

    // The piping stage: the bag on its panel, no filling yet.
    const Color4B blob = assetAt("game/03_minigame/P007/nozzle_q.png", 17, 17);
    const auto piping = loadImage(dir.file("piping.png"));
    EXPECT_TRUE(shows(*piping, 1190, 250, topOf("game/03_minigame/P007/nozzle.png", 110)));
    EXPECT_FALSE(shows(*piping, 640, 430, blob));
    // Every point piped: the blobs round the middle shape.
    const auto piped = loadImage(dir.file("piped.png"));
    EXPECT_TRUE(shows(*piped, 940, 430, blob));
    EXPECT_TRUE(shows(*piped, 580, 370, blob));

    // The decorating stage: the list risen, then two macarons decorated.
    const Color4B first = topOf("game/03_minigame/P007/widget001.png", 90);
    const Color4B macaron = assetAt("game/03_minigame/P007/parttenput.png", 75, 85);
    const auto decorating = loadImage(dir.file("decorating.png"));
    EXPECT_TRUE(shows(*decorating, 396, 152, first));
    EXPECT_TRUE(shows(*decorating, 380, 435, macaron));
    const auto decorated = loadImage(dir.file("decorated.png"));
    EXPECT_TRUE(shows(*decorated, 380, 507, first));
    EXPECT_TRUE(shows(*decorated, 680, 505, topOf("game/03_minigame/P007/widget002.png", 90)));
    EXPECT_TRUE(shows(*decorated, 396, 152, first)) << "the decoration stays in the list";
}

TEST(MacaronRun, ACakeRackThatDrewTheMacaronsIsFilledWithThemAndEarnsAHeart) {
    testsupport::TempDir dir;
    // The seed on which the room's first rack draws the macarons.
    const Outcome run = playScript("macaron-rack.txt", dir, "--seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the rack led to its activity";
    expectTheStages(dir);

    // The room again: the filled rack in the first rack's place, a macaron
    // on its top shelf over the rack's ground.
    const auto back = loadImage(dir.file("back.png"));
    const Color4B rack = screenAt(*back, 1156, 60);
    EXPECT_FALSE(near(screenAt(*back, 1086, 300), rack)) << "a macaron on the shelf";
    EXPECT_FALSE(near(screenAt(*back, 1226, 160), rack)) << "a macaron on the lower shelf";
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

TEST(MacaronRun, AGuestsWishForTheMacaronsIsServedAMacaronAndEarnsAHeart) {
    testsupport::TempDir dir;
    // The seed on which the first guest sits at chair 1 wishing for "P007".
    const Outcome run = playScript("macaron-guest.txt", dir, "--seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 620, 530, assetAt("game/04_UI/tip/tip_007.png", 8, 45))) << "the macaron wish";
    expectTheStages(dir);

    // The room again: a macaron on the guest's plate; after the meal the
    // heart pulses where the guest sat, then the counter shows one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_FALSE(near(screenAt(*back, 759, 80), screenAt(*back, 700, 80))) << "the macaron on the plate";
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png", 80)));
    EXPECT_TRUE(shows(*heart, 163, 714, screenAt(*back, 205, 720))) << "not counted while the heart waits";
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.tipKey == "P007";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

}  // namespace
