#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/GameScreens.h"
#include "tests/host/SavedGame.h"
#include "tests/support/TestSupport.h"

// The game itself in the desktop program, played by kept scripts without a
// window: launch, the room's first entry, a guest, the way to its activity
// and back; and the princess dressed in the dress-up scene, found dressed
// so at the next launch. Each screenshot is checked at probe points against
// the stand-in pictures that should show there.
namespace {

using namespace hosttest;

TEST(GameRun, AVisitToTheRoomFromLaunchToAGuestsActivityAndBack) {
    testsupport::TempDir dir;
    // The seed whose first guest wishes for the waffles (see the script).
    const hosttest::Outcome run = playScript("room-visit.txt", dir, "--seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    EXPECT_EQ(run.output.find("back to the room from id"), std::string::npos) << "the wish led to its activity";

    // The room's wall 02 a little below the top edge, where nothing stands
    // in front of it, seen with the room at the scroll position x.
    const auto wall = [](float roomX) {
        return assetAt("game/02_main/room/wall02.png", static_cast<int>(1100 - roomX - 1024), 10);
    };
    // Chair 1 where a seated guest of any kind stands in front of it, with
    // the room scrolled to show the table (where the guest's walk leaves it).
    const Color4B chair = assetAt("game/02_main/decoration/chair/001.png", 80, 10);
    constexpr float kTableView = -840;

    // The splash draws nothing of its own.
    const auto launch = loadImage(dir.file("launch.png"));
    EXPECT_TRUE(shows(*launch, 681, 384, {0, 0, 0, 255}));

    // The first-entry form: the room at its start for a 1363-point window,
    // and the play button grown in (turned a full 750 degrees), whose flat
    // left part shows beside its label.
    const auto title = loadImage(dir.file("title.png"));
    EXPECT_TRUE(shows(*title, 1100, 757, wall(-113.99f)));
    EXPECT_TRUE(shows(*title, 772, 342, assetAt("button/start.png", 35, 65)));

    // Played: a guest has come by carriage and sits on chair 1.
    const auto guest = loadImage(dir.file("guest.png"));
    EXPECT_TRUE(shows(*guest, 1100, 757, wall(kTableView)));
    EXPECT_FALSE(near(screenAt(*guest, 760, 260), chair)) << "no guest in front of chair 1";

    // Tapped: the curtain, then the waffles' batter with its bowl.
    const auto curtain = loadImage(dir.file("curtain.png"));
    EXPECT_TRUE(shows(*curtain, 200, 600, assetAt("game/04_UI/loading/bg.png", 200, 168)));
    const auto activity = loadImage(dir.file("activity.png"));
    EXPECT_TRUE(shows(*activity, 560, 362, assetAt("game/03_minigame/P009/bowl.png", 180, 8)));

    // The back key: the question over the stage, its "001" (280 x 90) a
    // little inside its top edge.
    const auto leave = loadImage(dir.file("leave.png"));
    EXPECT_TRUE(shows(*leave, 681, 471, topOf("game/04_UI/back/001.png", 280)));

    // The room again, where it was left, the guest still waiting, in the save data too.
    const auto again = loadImage(dir.file("back.png"));
    EXPECT_TRUE(shows(*again, 1100, 757, wall(kTableView)));
    EXPECT_FALSE(near(screenAt(*again, 760, 260), chair)) << "no guest in front of chair 1";
    const SavedGame saved = readSave(dir.file("writable"));
    EXPECT_TRUE(std::any_of(saved.guests.begin(), saved.guests.end(), [](const auto& row) {
        return row.second.chairNo == 1 && row.second.tipKey == "P009";
    })) << "the guest still waits at chair 1 for the waffles";
}

TEST(GameRun, TheHairBoughtAndWornInTheDressUpSceneIsStillWornAtTheNextLaunch) {
    testsupport::TempDir dir;
    const hosttest::Outcome first = playScript("dress-up-visit.txt", dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(errorLines(first.output), "");

    // The hair tab's first two cells, H010 (worn at first) and H001 (10
    // hearts): each frame's left edge, and H001's heart badge over its icon.
    const char* frame = "game/04_UI/makeUp/frame009.png";
    const char* wornFrame = "game/04_UI/makeUp/frame009_l.png";
    const auto firstCellShows = [](const eng::Image& shot, const char* picture) {
        return shows(shot, 1088, 559, assetAt(picture, 20, 85));
    };
    const auto secondCellShows = [](const eng::Image& shot, const char* picture) {
        return shows(shot, 1088, 369, assetAt(picture, 20, 85));
    };
    const Color4B badge = assetAt("game/04_UI/decoration/heartSmall.png", 20, 6);
    const Color4B icon = assetAt("game/04_UI/makeUp/icon/hair/001.png", 130, 74);
    // The princess's hair, left of its name, wherever her idle bob has her.
    const auto hair = [](const eng::Image& shot) { return screenAt(shot, 548, 600); };

    const auto before = loadImage(dir.file("dressup.png"));
    EXPECT_TRUE(firstCellShows(*before, wornFrame));
    EXPECT_TRUE(secondCellShows(*before, frame));
    EXPECT_TRUE(shows(*before, 1253, 350, badge));

    const auto worn = loadImage(dir.file("worn.png"));
    EXPECT_TRUE(firstCellShows(*worn, frame));
    EXPECT_TRUE(secondCellShows(*worn, wornFrame));
    EXPECT_TRUE(shows(*worn, 1253, 350, icon)) << "bought: no badge";
    EXPECT_FALSE(near(hair(*worn), hair(*before))) << "other hair";

    // Back in the room, which turns to the princess for her new clothes.
    const auto room = loadImage(dir.file("room.png"));
    EXPECT_TRUE(shows(*room, 1100, 757, assetAt("game/02_main/room/wall02.png", 501, 10)));

    const hosttest::Outcome second = playScript("dress-up-again.txt", dir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto kept = loadImage(dir.file("kept.png"));
    EXPECT_TRUE(firstCellShows(*kept, frame));
    EXPECT_TRUE(secondCellShows(*kept, wornFrame));
    EXPECT_TRUE(shows(*kept, 1253, 350, icon)) << "still bought";
    EXPECT_TRUE(near(hair(*kept), hair(*worn))) << "the same hair";
    // The ten hearts went on it.
    std::ifstream defaults(dir.file("writable/UserDefault.xml"));
    const std::string saved((std::istreambuf_iterator<char>(defaults)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<entry key=\"heart\" type=\"int\">0</entry>"), std::string::npos) << saved;
}

}  // namespace
