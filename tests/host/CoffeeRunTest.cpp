#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The coffee activity in the desktop program, played headless by two kept
// scripts: from a guest's wish to the cup of coffee she drinks and the heart
// she earns, with one miss at the needle first, and from the room's empty
// coffee pot to the pot standing filled and its heart. Each screenshot is
// checked at probe points against the stand-in pictures that should show
// there, and the save data afterwards.
namespace {

using namespace hosttest;

// On seed 37 the first guest, a girl, sits at chair 1 wishing for "P014"
// (see the script); the coffee pot needs no seed.
constexpr int kGuestSeed = 37;

Color4B p014(const std::string& file, int x, int yFromTop) {
    return assetAt("game/03_minigame/P014/" + file, x, yFromTop);
}

// The room's coffee pot in the save data: 1 filled, 0 empty, -1 none.
int savedCoffeePot(const std::string& writable) {
    int pot = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((writable + "/data.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT MiscVal FROM misc WHERE MiscKey = 'coffeepot'", -1, &row, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW) {
            pot = sqlite3_column_int(row, 0);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return pot;
}

// The three stages, the same in both runs: each screenshot at points where
// the parts stand on the stand-in layouts.
void checkTheActivity(const testsupport::TempDir& dir) {
    // Grinding: the beans at home, the switch off, the cup empty.
    const auto grinding = loadImage(dir.file("grinding.png"));
    EXPECT_TRUE(shows(*grinding, 195, 400, p014("beans.png", 20, 20)));
    EXPECT_TRUE(shows(*grinding, 1000, 330, p014("switch.png", 45, 15)));
    EXPECT_TRUE(shows(*grinding, 700, 45, p014("cup.png", 50, 135)));
    // Poured: the beans back home, the lid yet to close.
    const auto beans = loadImage(dir.file("beans.png"));
    EXPECT_TRUE(shows(*beans, 195, 400, p014("beans.png", 20, 20)));
    EXPECT_TRUE(shows(*beans, 1100, 110, p014("lid.png", 40, 25)));
    // Grinding: the lid shut over the funnel, the switch on, the ground
    // coffee half way up the cup.
    const auto milling = loadImage(dir.file("milling.png"));
    EXPECT_TRUE(shows(*milling, 700, 535, p014("lid.png", 40, 25)));
    EXPECT_TRUE(shows(*milling, 1000, 330, p014("switch_on.png", 45, 15)));
    EXPECT_TRUE(shows(*milling, 700, 45, p014("coffee_back.png", 30, 105)));

    // The kettle stage: the switch off, the needle at its start, pointing left.
    const auto kettle = loadImage(dir.file("kettle.png"));
    EXPECT_TRUE(shows(*kettle, 1100, 240, p014("stove_off.png", 55, 15)));
    EXPECT_TRUE(shows(*kettle, 210, 487, p014("needle.png", 8, 50)));
    // Heating three seconds: the switch on, the needle turned 61 degrees.
    const auto heating = loadImage(dir.file("heating.png"));
    EXPECT_TRUE(shows(*heating, 1100, 240, p014("stove_on.png", 55, 15)));
    EXPECT_TRUE(shows(*heating, 242, 527, p014("needle.png", 8, 50)));
    EXPECT_FALSE(shows(*heating, 210, 487, p014("needle.png", 8, 50)));

    // Brewing: the spoon home, the filter white, the cup full, the kettle out of reach.
    const auto brewing = loadImage(dir.file("brewing.png"));
    const Color4B ground = p014("bg3.png", 10, 10);
    EXPECT_TRUE(shows(*brewing, 150, 600, p014("spoon.png", 25, 20)));
    EXPECT_TRUE(shows(*brewing, 720, 430, p014("filter_white.png", 110, 90)));
    EXPECT_TRUE(shows(*brewing, 220, 140, p014("coffee_back.png", 10, 70)));
    EXPECT_TRUE(shows(*brewing, 1100, 300, ground));
    // Two spoonfuls out: the cup down to a quarter, the kettle risen into reach.
    const auto spooned = loadImage(dir.file("spooned.png"));
    EXPECT_TRUE(shows(*spooned, 220, 140, p014("cup.png", 30, 100)));
    EXPECT_TRUE(shows(*spooned, 220, 100, p014("coffee_back.png", 10, 110)));
    EXPECT_TRUE(shows(*spooned, 150, 600, p014("spoon.png", 25, 20)));
    EXPECT_TRUE(shows(*spooned, 1100, 300, p014("kettle.png", 60, 40)));
    // Brewed: the filter brown, the full pot wobbling, the kettle gone.
    const auto brewed = loadImage(dir.file("brewed.png"));
    EXPECT_TRUE(shows(*brewed, 720, 430, p014("filter_brown.png", 110, 90)));
    EXPECT_TRUE(shows(*brewed, 720, 100, p014("coffeepot2.png", 90, 160)));
    EXPECT_TRUE(shows(*brewed, 1100, 300, ground));
}

TEST(CoffeeRun, AGuestsWishForCoffeeIsBrewedAfterAMissAtTheNeedleAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p014-coffee-guest.txt", dir, "--seed " + std::to_string(kGuestSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room: the guest at chair 1 wishes for coffee.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 615, 608, assetAt("game/04_UI/tip/tip_014.png", 20, 20)));
    // The miss: the switch off again, the needle back at its start.
    const auto missed = loadImage(dir.file("missed.png"));
    EXPECT_TRUE(shows(*missed, 1100, 240, p014("stove_off.png", 55, 15)));
    EXPECT_TRUE(shows(*missed, 210, 487, p014("needle.png", 8, 50)));
    checkTheActivity(dir);

    // The room again: the cup of coffee on her plate; after she drinks the
    // heart over her chair, then the counter one more.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 759, 93, assetAt("game/02_main/decoration/coffeepot/001_coffeecup.png", 24, 6)));
    const auto heart = loadImage(dir.file("heart.png"));
    EXPECT_TRUE(shows(*heart, 759, 160, assetAt("game/04_UI/heartBig.png", 40, 8)));
    expectOneHeartCounted(*back, *heart, *loadImage(dir.file("counted.png")));

    // The save data: the served guest's row is gone, the heart counted, the room's pot as it was.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::none_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.tipKey == "P014";
    })) << "the served guest's row";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed";
    EXPECT_EQ(savedCoffeePot(dir.file("writable")), 0);
}

TEST(CoffeeRun, TheEmptyCoffeePotComesBackFilledAndEarnsAHeart) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p014-coffee-pot.txt", dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the pot led to its activity";
    checkTheActivity(dir);

    // The room again: coffee in the pot's cups, which were empty before,
    // the heart over the pot.
    const auto room = loadImage(dir.file("room.png"));
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*room, 524, 232, assetAt("game/02_main/decoration/coffeepot/001_coffeecup.png", 10, 20)));
    EXPECT_FALSE(near(screenAt(*back, 524, 232), screenAt(*room, 524, 232)));
    EXPECT_TRUE(shows(*back, 561, 275, assetAt("game/04_UI/heartBig.png", 15, 36)));
    const auto counted = loadImage(dir.file("counted.png"));
    EXPECT_TRUE(shows(*counted, 524, 232, assetAt("game/02_main/decoration/coffeepot/001_coffeecup01.png", 6, 11)))
        << "coffee in the cup, the heart's sparkles gone";
    expectOneHeartCounted(*back, *back, *counted);

    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
    EXPECT_FALSE(saved.heartOwed) << "the heart landed";
    EXPECT_EQ(savedCoffeePot(dir.file("writable")), 1);
}

}  // namespace
