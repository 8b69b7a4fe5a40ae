#include <gtest/gtest.h>

#include <string>

#include "tests/host/GameCommand.h"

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
