#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The juice activity in the desktop program, played headless by kept
// scripts on a fixed seed: from the room's empty juice jug, and from a
// guest who wishes for juice, through the picking and washing of five
// fruits and the juicer, to the filled jug or the guest's glass in the room
// and the heart each earns. Each screenshot is checked at probe points
// against the stand-in pictures that should show there, and the save data
// afterwards.
namespace {

using namespace hosttest;

constexpr const char* kPictures = "game/03_minigame/P013/";

std::string picture(const std::string& name) { return kPictures + name; }
// A pixel of the picture `yFromTop` below its top edge, midway across.
Color4B topOf(const std::string& file, int width, int yFromTop = 8) { return assetAt(file, width / 2, yFromTop); }

// The juice jug's state in the save data, read as the run left it; -1 when it holds none.
int savedJuiceJug(const std::string& writable) {
    int value = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((writable + "/data.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT MiscVal FROM misc WHERE MiscKey = 'juicepot'", -1, &row, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW) {
            value = std::atoi(columnText(row, 0).c_str());
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

// Both stages as both scripts play them, the same on every run.
void expectTheStages(const testsupport::TempDir& dir) {
    const Color4B basket = topOf(picture("basket.png"), 300, 30);
    const Color4B tap = topOf(picture("tap.png"), 60, 10);
    // The table's fruits, the basket empty.
    const auto picking = loadImage(dir.file("picking.png"));
    EXPECT_TRUE(shows(*picking, 115, 513, topOf(picture("fruit001_z.png"), 100, 12)));
    EXPECT_TRUE(shows(*picking, 960, 300, basket));
    // Four copies in: fruit 3 in the middle slot; the table fruits stay.
    const auto picked = loadImage(dir.file("picked.png"));
    EXPECT_TRUE(shows(*picked, 960, 345, topOf(picture("fruit003_z.png"), 100, 12)));
    EXPECT_TRUE(shows(*picked, 395, 513, topOf(picture("fruit003_z.png"), 100, 12))) << "the table fruit stays";
    // The view at the sink: the tap, the basket 250 points left of its place.
    const auto sink = loadImage(dir.file("sink.png"));
    EXPECT_TRUE(shows(*sink, 150, 465, tap));
    EXPECT_TRUE(shows(*sink, 710, 170, assetAt(picture("basket.png"), 150, 160)));
    EXPECT_TRUE(shows(*sink, 1130, 420, topOf(picture("glassbowl.png"), 340, 30))) << "the bowl empty";
    // The first fruit in the sink, the tap and its knob hidden while the water runs.
    const auto washing = loadImage(dir.file("washing.png"));
    EXPECT_TRUE(shows(*washing, 145, 250, topOf(picture("fruit001_z.png"), 100, 10)));
    EXPECT_FALSE(shows(*washing, 150, 465, tap));
    EXPECT_FALSE(shows(*washing, 230, 440, assetAt(picture("off.png"), 25, 25)));
    // All five in the bowl, washed: the first in front in bowl slot 1.
    const auto washed = loadImage(dir.file("washed.png"));
    EXPECT_TRUE(shows(*washed, 1082, 395, topOf(picture("fruit001.png"), 100, 14)));
    EXPECT_TRUE(shows(*washed, 150, 465, tap));

    // The juicer stage with the bowl in its place, the lid on.
    const Color4B body = topOf(picture("juicer_body.png"), 200, 30);
    const Color4B lid = topOf(picture("juicer_lid.png"), 210, 5);
    const auto juicer = loadImage(dir.file("juicer.png"));
    EXPECT_TRUE(shows(*juicer, 182, 625, topOf(picture("fruit001.png"), 100, 14))) << "the bowl's first fruit";
    EXPECT_TRUE(shows(*juicer, 650, 400, body));
    EXPECT_TRUE(shows(*juicer, 650, 475, lid));
    // The five fruits in: the bowl gone down, the lid off beside the juicer.
    const auto fruitsIn = loadImage(dir.file("fruitsin.png"));
    EXPECT_TRUE(shows(*fruitsIn, 182, 625, assetAt(picture("bg2.png"), 182, 768 - 625)));
    EXPECT_TRUE(shows(*fruitsIn, 900, 110, lid));
    EXPECT_FALSE(shows(*fruitsIn, 650, 475, lid));
    // The juicer running in the juicer's place; the bottles still there.
    const auto juicing = loadImage(dir.file("juicing.png"));
    EXPECT_FALSE(shows(*juicing, 650, 400, body));
    EXPECT_TRUE(shows(*juicing, 1000, 300, topOf(picture("milk.png"), 70, 40)));
    // The bottles gone, the juicer 100 points right, the jug in with no juice showing.
    const Color4B jug = topOf(picture("jug.png"), 260, 20);
    const Color4B juice = topOf(picture("juice.png"), 200, 30);
    const auto jugIn = loadImage(dir.file("jug.png"));
    EXPECT_TRUE(shows(*jugIn, 1000, 300, assetAt(picture("bg2.png"), 1000, 768 - 300)));
    EXPECT_TRUE(shows(*jugIn, 750, 400, body));
    EXPECT_TRUE(shows(*jugIn, 428, 380, jug));
    EXPECT_TRUE(shows(*jugIn, 428, 310, jug));
    // The pour: the juice risen inside the jug's outline, its corner clipped away.
    const auto pouring = loadImage(dir.file("pouring.png"));
    EXPECT_TRUE(shows(*pouring, 428, 310, juice));
    EXPECT_TRUE(shows(*pouring, 331, 338, jug)) << "the juice's corner outside the outline";
}

// The counter's last digit, 0 before and 1 after, against its ground.
void expectOneHeartCounted(const eng::Image& before, const eng::Image& after) {
    const Color4B counter = screenAt(before, 205, 720);
    const Color4B digit = screenAt(before, 158, 721);
    EXPECT_FALSE(near(digit, counter));
    EXPECT_TRUE(shows(before, 163, 714, counter)) << "inside the 0";
    EXPECT_TRUE(shows(after, 163, 714, digit)) << "the stroke of the 1";
    EXPECT_TRUE(shows(after, 158, 721, counter)) << "where the 0's stroke was";
}

TEST(JuiceRun, TheEmptyJuiceJugIsFilledAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p013-jug.txt", dir, "--seed 9");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the jug led to its activity";
    EXPECT_EQ(errorLines(run.output), "");
    expectTheStages(dir);

    // The room again: the juice in the jug, then one more heart.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 1226, 310, topOf("game/02_main/decoration/juicejug/001_q.png", 56, 10)));
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(savedJuiceJug(dir.file("writable")), 1) << "the jug filled";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

TEST(JuiceRun, AGuestsWishForJuiceIsServedAGlassAndEarnsAHeart) {
    testsupport::TempDir dir;
    // The seed on which the first guest sits at chair 1 wishing for "P013".
    const Outcome run = playScript("p013-guest.txt", dir, "--seed 9");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";
    EXPECT_EQ(errorLines(run.output), "");
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 620, 530, assetAt("game/04_UI/tip/tip_013.png", 8, 45))) << "the juice wish";
    expectTheStages(dir);

    // The room again: the glass on the guest's plate; after the drink the
    // heart pulses where the guest sat, then the counter shows one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_FALSE(near(screenAt(*back, 759, 80), screenAt(*back, 700, 80))) << "the glass on the plate";
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, topOf("game/04_UI/heartBig.png", 80)));
    EXPECT_TRUE(shows(*heart, 163, 714, screenAt(*back, 205, 720))) << "not counted while the heart waits";
    expectOneHeartCounted(*back, *loadImage(dir.file("counted.png")));

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.tipKey == "P013";
    })) << "the served guest's row";
    EXPECT_EQ(savedJuiceJug(dir.file("writable")), 0) << "a guest's juice leaves the jug empty";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

}  // namespace
