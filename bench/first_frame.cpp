// The game's first frame, from exec to the frame drawn: the desktop program
// started headless on the stand-in set (`--headless --frames 0`), with a
// probe preloaded that reports when its first frame has been drawn (the
// program's first glFlush, from the swap, after a glFinish). Counts
// everything a player waits through before the first picture: loading the
// program and its libraries, the driver's start, the launch and the splash's
// first frame. The first run of a writable folder makes the save data; later
// runs open it. The sound device is SDL's dummy one, so that the machine's
// sound cards play no part.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The writable folder of the runs, removed when the program ends.
struct RunFolder {
    RunFolder() {
        path = std::filesystem::temp_directory_path().string() + "/first-frame-bench-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~RunFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Starts the game and gives the nanoseconds from exec to its first frame
// drawn, or -1 when it reported none or failed.
int64_t firstFrameNs(const std::string& writable) {
    int report[2];
    if (pipe(report) != 0) return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
            entry.rfind("FIRST_FRAME_FD=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("LD_PRELOAD=" GAME_FIRST_FRAME_PROBE);
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("FIRST_FRAME_FD=" + std::to_string(report[1]));
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = GAME_PROGRAM, headless = "--headless", frames = "--frames", zero = "0",
                writableOption = "--writable", folder = writable;
    char* argv[] = {program.data(), headless.data(), frames.data(), zero.data(), writableOption.data(), folder.data(),
                    nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    pid_t child = 0;
    const int64_t start = nowNs();
    const int spawned = posix_spawn(&child, GAME_PROGRAM, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    int64_t drawn = -1;
    if (spawned == 0 && read(report[0], &drawn, sizeof drawn) != static_cast<ssize_t>(sizeof drawn)) drawn = -1;
    close(report[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return drawn < 0 ? -1 : drawn - start;
}

void run(benchmark::State& state, bool firstOfFolder) {
    static const RunFolder kept;
    for (auto _ : state) {
        const RunFolder fresh;
        const int64_t ns = firstFrameNs(firstOfFolder ? fresh.path : kept.path);
        if (ns < 0) {
            state.SkipWithError("the game did not draw its first frame");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
}

// With the save data of an earlier run, as on every launch but the first.
void BM_FirstFrameFromExec(benchmark::State& state) { run(state, false); }
// The first launch after install: the save data is made.
void BM_FirstFrameFromExecFirstRun(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_FirstFrameFromExec)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameFromExecFirstRun)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
