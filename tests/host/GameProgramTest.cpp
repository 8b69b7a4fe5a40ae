#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/GameCommand.h"
#include "tests/support/TestSupport.h"

// The desktop program itself, started as a user starts it: the game on the
// build's stand-in set.
namespace {

using hosttest::Outcome;

// Runs the game for a few frames with `environment` in front of the command
// (and no display of any kind); what it printed, both streams.
Outcome runGame(const std::string& environment) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                                environment + " '" GAME_PROGRAM "' --frames 3 2>&1";
    return hosttest::runCommand(command);
}

// The program with these options headless, as a user or CI starts it.
Outcome runHeadless(const std::string& options) {
    return hosttest::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + options + " 2>&1");
}

TEST(GameProgram, AHeadlessRunEndsOnSigtermAsTimeoutSendsIt) {
    const Outcome run = runHeadless("timeout -k 60 --preserve-status -s TERM 2 '" GAME_PROGRAM
                                    "' --headless --frames 100000000");
    EXPECT_EQ(run.exitCode, 128 + 15) << run.output;
    EXPECT_NE(run.output.find("stopped by signal 15"), std::string::npos) << run.output;
}

TEST(GameProgram, AnAssetFolderWithNoneOfTheGamesFilesIsRefusedAndAPartialSetPlays) {
    testsupport::TempDir dir;
    const Outcome refused = runHeadless("'" GAME_PROGRAM "' --headless --assets '" + dir.path() + "'");
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("holds none of the game's files"), std::string::npos) << refused.output;

    std::filesystem::create_directories(dir.file("game/json"));
    std::filesystem::copy_file(std::string(GAME_ASSET_DIR) + "/game/json/heart.json", dir.file("game/json/heart.json"));
    const Outcome partial = runHeadless("'" GAME_PROGRAM "' --headless --frames 30 --writable '" + dir.file("w") +
                                        "' --assets '" + dir.path() + "'");
    EXPECT_EQ(partial.exitCode, 0) << partial.output;
}

TEST(GameProgram, WithoutADisplayItNamesTheVideoDriverAndPointsToHeadless) {
    const Outcome run = runGame("");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("SDL video driver: offscreen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// In the sanitizer build this is also the leak check of a whole run in a
// window, at the program's exit.
TEST(GameProgram, TheOffScreenDriverRunsWhenAskedFor) {
    const Outcome run = runGame("SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SDL video driver: offscreen"), std::string::npos) << run.output;
}

}  // namespace
