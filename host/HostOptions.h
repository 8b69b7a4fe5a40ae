#pragma once

#include <optional>
#include <string>

namespace host {

// What the desktop program was asked to do, from its command line.
struct HostOptions {
    std::string assets;          // the asset folder (resource root); empty: the program's default
    bool sample = false;         // the engine's sample scene in place of the game
    std::string writable;        // the writable folder; empty: the engine's default
    std::string settings;        // the desktop Java side's settings file; empty: beside the writable folder
    std::string script;          // timed input to play
    std::string record;          // where to write the input as a script
    std::string screenshotDir;   // where relative screenshot names go; empty: the current folder
    int width = 1363, height = 768;
    bool headless = false;       // EGL without a window
    bool fixedStep = false;      // the clock advances 1/60 s per frame
    long frames = -1;            // frames to run; -1: until the window closes (or the script ends, headless)
    bool randomPlayer = false;   // the game plays itself (see RandomPlayer)
    long seed = -1;              // the seed of every random draw; -1: the time's (fixed-step runs: a fixed one)
    bool help = false;

    static constexpr double kStep = 1.0 / 60;

    // The options, or nothing with `error` set.
    static std::optional<HostOptions> parse(int argc, const char* const argv[], std::string& error);
    static std::string usage(const char* program);
};

}  // namespace host
