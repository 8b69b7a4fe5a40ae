#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/platform/UserDefaults.h"
#include "shell/save/SaveSchema.h"
#include "tests/host/GameScreens.h"
#include "tests/support/TestSupport.h"

// The tea table in the desktop program, played headless by a kept script on
// a fixed seed: launch and play, the room dragged to the table, a hidden
// plate tapped, the whole table laid kind by kind, the completion, and back
// in the room the laid plate and the heart over its cup mat, then counted.
// Each screenshot is checked at probe points against the stand-in pictures
// that should show there, and the save data afterwards.
namespace {

using namespace hosttest;

// The seed whose table the script lays (see the script).
constexpr int kSeed = 3;
constexpr int kPlate = 2;

constexpr const char* kFolder = "game/03_minigame/P003/";

// A pixel of a tea-table picture, counted from its top left.
Color4B ware(const std::string& file, int x, int yFromTop) { return assetAt(kFolder + file, x, yFromTop); }

struct SavedGame {
    int plate = -1;
    int hearts = -1;
};

// The save data a run left in its writable folder. The plate is read from
// the file itself: opening the save data as the game does lays the table
// afresh, as every launch does.
SavedGame readSave(const std::string& writable) {
    SavedGame saved;
    sqlite3* db = nullptr;
    const std::string path = writable + "/" + save_schema::kFileName;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const std::string query = std::string("SELECT ") + save_schema::kMiscVal + " FROM " + save_schema::kMisc +
                                  " WHERE " + save_schema::kMiscKey + " = 'plate" + std::to_string(kPlate) + "'";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            saved.plate = std::stoi(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);

    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string defaultsBefore = defaults.filePath();
    defaults.reload(writable + "/UserDefault.xml");
    saved.hearts = defaults.getIntegerForKey("heart", -1);
    defaults.reload(defaultsBefore);
    return saved;
}

TEST(TeaTableRun, AHiddenPlateIsLaidWithTheWholeTableAndEarnsAHeartOverItsCupMat) {
    testsupport::TempDir dir;
    const Outcome run = playScript("p003-tea-table.txt", dir, "--seed " + std::to_string(kSeed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the plate led to its activity";

    // The room: plate 2 hidden, the top of a laid plate not there.
    const Color4B plateTop = assetAt("game/02_main/plate.png", 75, 8);
    const auto room = loadImage(dir.file("room.png"));
    EXPECT_FALSE(shows(*room, 956, 187, plateTop));

    // The placemat panel and the dark placemats: a placemat's top edge not yet its colour.
    const Color4B mat = ware("placemat001.png", 125, 15);
    const auto placemats = loadImage(dir.file("placemats.png"));
    EXPECT_TRUE(shows(*placemats, 180, 633, mat)) << "the first item of the panel";
    EXPECT_TRUE(shows(*placemats, 180, 333, ware("placemat003.png", 125, 20)));
    EXPECT_FALSE(shows(*placemats, 610, 240, mat)) << "a silhouette";

    // Every kind but the last laid; the flower's silhouette and its panel.
    const auto flower = loadImage(dir.file("flower.png"));
    struct Probe {
        float x, y;
        const char* picture;
        int px, py;
    };
    for (const Probe p : {Probe{610, 240, "placemat001.png", 125, 15}, Probe{910, 510, "placemat001.png", 125, 15},
                          Probe{610, 207, "dish001.png", 75, 8}, Probe{910, 207, "dish003.png", 75, 8},
                          Probe{610, 477, "dish001.png", 75, 8}, Probe{910, 477, "dish003.png", 75, 8},
                          Probe{500, 272, "teacup002.png", 45, 8}, Probe{800, 272, "teacup002.png", 45, 8},
                          Probe{500, 542, "teacup001.png", 45, 8}, Probe{800, 542, "teacup001.png", 45, 8},
                          Probe{1050, 307, "teapot002.png", 65, 8}}) {
        EXPECT_TRUE(shows(*flower, p.x, p.y, ware(p.picture, p.px, p.py))) << p.picture << " at " << p.x << ", " << p.y;
    }
    const Color4B flowers = ware("flowers.png", 45, 20);
    EXPECT_FALSE(shows(*flower, 1050, 545, flowers)) << "a silhouette";
    EXPECT_TRUE(shows(*flower, 180, 580, flowers)) << "in the panel";
    // The flowers laid: the last outline shows them, their item is used up.
    const auto laid = loadImage(dir.file("laid.png"));
    EXPECT_TRUE(shows(*laid, 1050, 545, flowers));
    EXPECT_FALSE(shows(*laid, 180, 580, flowers));
    EXPECT_TRUE(shows(*laid, 610, 207, ware("dish001.png", 75, 8))) << "the table stays laid";

    // The room again: plate 2 laid, the heart pulsing over its cup mat, then counted.
    const auto back = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*back, 956, 187, plateTop));
    EXPECT_TRUE(shows(*back, 1056, 203, assetAt("game/04_UI/heartBig.png", 40, 8)));
    const auto counted = loadImage(dir.file("counted.png"));
    EXPECT_TRUE(shows(*counted, 956, 187, plateTop));
    // The counter's last digit, 0 before and 1 after, at two points inside
    // one digit and not the other, against the counter's ground.
    const Color4B ground = screenAt(*back, 205, 720);
    const Color4B digit = screenAt(*back, 158, 721);
    EXPECT_FALSE(near(digit, ground));
    EXPECT_TRUE(shows(*back, 163, 714, ground)) << "inside the 0";
    EXPECT_TRUE(shows(*counted, 163, 714, digit)) << "the stroke of the 1";
    EXPECT_TRUE(shows(*counted, 158, 721, ground)) << "where the 0's stroke was";

    // The save data: the plate laid, the heart counted.
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_EQ(saved.plate, 1) << "plate 2 is laid";
    EXPECT_EQ(saved.hearts, 11) << "ten to start with and the one earned";
}

}  // namespace
