// The game playing itself: the random player on a fixed seed for a minute
// and a half of game time, and the same player killed at random moments and
// started again over the same save data. Every run keeps the heart ledger
// (see SaveLedger.h) and leaves the save database whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "tests/host/GameScreens.h"
#include "tests/host/SaveLedger.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

using namespace hosttest;

// The player's seed on which the short run enters the shop, the dress-up
// scene and two activities.
constexpr int kSeed = 2;
constexpr long kFramesASecond = 60;

// The writable folder of the test's folder, with the desktop's pictures
// and temporary files kept inside the test's folder too.
std::string writableIn(const testsupport::TempDir& dir) {
    const std::string writable = dir.file("writable");
    std::filesystem::create_directories(writable);
    testsupport::writeFile(writable + "/desktop.conf", "album_folder = " + dir.file("album") +
                                                            "\ntemporary_folder = " + dir.file("tmp") + "\n");
    return writable;
}

std::string playerOptions(const std::string& writable, long seed, long seconds) {
    return "--headless --random-player --seed " + std::to_string(seed) + " --frames " +
           std::to_string(seconds * kFramesASecond) + " --writable '" + writable + "'";
}

// What holds of the save data whenever the game has settled it at launch.
void expectLedgerHolds(const std::string& writable, const CompletionLines& lines, const std::string& when) {
    const Ledger ledger = readLedger(writable);
    EXPECT_EQ(ledger.integrity, "ok") << when;
    EXPECT_FALSE(ledger.purchaseNote) << when << ": a purchase left unsettled";
    EXPECT_LE(lines.written, ledger.total() - kStartingHearts)
        << when << ": a heart earned is lost (hearts " << ledger.hearts << ", owed " << ledger.owed << ", spent "
        << ledger.spent << ")";
    EXPECT_LE(ledger.total() - kStartingHearts, lines.begun)
        << when << ": a heart came from nowhere (hearts " << ledger.hearts << ", owed " << ledger.owed << ", spent "
        << ledger.spent << ")";
    EXPECT_FALSE(std::filesystem::exists(writable + "/data.db.damaged")) << when;
}

TEST(UnattendedPlay, AMinuteAndAHalfOfRandomPlayEndsCleanWithTheLedgerTrue) {
    testsupport::TempDir dir;
    const std::string writable = writableIn(dir);
    const Outcome run = runGame(playerOptions(writable, kSeed, 90));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(eng::kFaultPrefix), std::string::npos) << run.output;
    EXPECT_EQ(errorLines(run.output), "");
    for (const char* visited : {"scene Welcome", "the shop opens", "scene MakeupLayer", "scene P0"}) {
        EXPECT_NE(run.output.find(visited), std::string::npos) << "the player got nowhere near " << visited;
    }
    EXPECT_NE(run.output.find("quit asked for: declined"), std::string::npos) << "the back key reached the room";
    expectLedgerHolds(writable, completionLines(run.output), "after the run");
}

// The game started as a user starts it, its output read line by line, and
// killed with SIGKILL once `killNow` says so (or left to end by itself).
template <class KillNow>
std::string runKilled(const std::string& options, KillNow killNow) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    const std::string command =
        "exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" GAME_PROGRAM "' " + options;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &files, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    std::string output;
    FILE* lines = fdopen(out[0], "r");
    char line[4096];
    bool killed = false;
    while (lines && std::fgets(line, sizeof line, lines)) {
        output += line;
        if (!killed && spawned == 0 && killNow(std::string(line))) {
            kill(pid, SIGKILL);
            killed = true;
            output += "(killed)\n";
        }
    }
    if (lines) std::fclose(lines);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    return output;
}

TEST(UnattendedPlay, KilledAtRandomMomentsEachRestartFindsTheSaveWholeAndTheLedgerTrue) {
    constexpr int kKills = 5;
    constexpr long kRunSeconds = 40;
    testsupport::TempDir dir;
    const std::string writable = writableIn(dir);
    std::mt19937 moments(kSeed);
    CompletionLines lines;
    for (int kill = 0; kill < kKills; ++kill) {
        // Killed after a random line of its output, or right as an activity completes.
        const int afterLines = std::uniform_int_distribution<int>(2, 20)(moments);
        int seen = 0;
        const std::string killed = runKilled(playerOptions(writable, kSeed + kill, kRunSeconds), [&](const std::string& line) {
            return ++seen >= afterLines || line.find("completing activity") != std::string::npos;
        });
        EXPECT_NE(killed.find("(killed)"), std::string::npos) << "run " << kill << " ended before its moment";
        EXPECT_EQ(killed.find(eng::kFaultPrefix), std::string::npos) << killed;
        EXPECT_EQ(errorLines(killed), "") << "run " << kill;
        const CompletionLines killedLines = completionLines(killed);
        lines.begun += killedLines.begun;
        lines.written += killedLines.written;

        // The restart settles what the killed run left, and plays on a little.
        const Outcome restart = runGame(playerOptions(writable, 100 + kill, 5));
        ASSERT_EQ(restart.exitCode, 0) << restart.output;
        EXPECT_EQ(errorLines(restart.output), "") << "restart " << kill;
        const CompletionLines restartLines = completionLines(restart.output);
        lines.begun += restartLines.begun;
        lines.written += restartLines.written;
        expectLedgerHolds(writable, lines, "after kill " + std::to_string(kill));
    }
}

}  // namespace
