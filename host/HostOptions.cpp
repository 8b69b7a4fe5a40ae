/*
 * Turns the command line into a HostOptions value and holds the help text. parse() walks the
 * arguments once from left to right, with a small lambda fetching the value of options that take
 * one, and parseInteger() and parseSize() checking the numbers. The first mistake ends it with no
 * options and a message in error; otherwise a repeated option keeps its last value.
 */
#include "host/HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

bool parseInteger(const char* text, long minimum, long& out) {
    char* end = nullptr;
    // strtol() reports overflow only through errno and does not clear it on success, so an old
    // value has to be wiped first.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // end == text means there were no digits, and a character left at end means trailing text, so
    // "12x" is refused. out is written only on success.
    if (errno || end == text || *end || value < minimum) return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    // "1363x768" splits at index 4 into 1363 and 768. With "1x2x3" the second half is "2x3", which
    // parseInteger() refuses.
    if (!parseInteger(text.substr(0, x).c_str(), 1, w) || !parseInteger(text.substr(x + 1).c_str(), 1, h)) {
        return false;
    }
    // The upper bound also makes the casts to int lossless. width and height change only when both
    // halves pass.
    if (w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(int argc, const char* const argv[], std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options with a value take it from the next argument, never another
        // option ("--writable --headless" is a missing folder, not a folder
        // named --headless): a name that starts with '-' is written ./-name.
        auto value = [&](std::string& out) {
            const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
            // A '-' followed by a digit is let through as a value, so "--frames -5" gets the
            // message about whole numbers rather than the one about a missing value. A lone "-"
            // passes as well.
            if (!next || (next[0] == '-' && next[1] != '\0' && !std::isdigit(static_cast<unsigned char>(next[1])))) {
                error = arg + " needs a value" + (i + 1 < argc ? std::string(" before ") + argv[i + 1] : "");
                return false;
            }
            // Moving i on consumes the value, so the loop does not read it again as an option.
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Only the flag is set and parsing goes on, so a mistake later on the line still makes
            // parse() fail.
            o.help = true;
        } else if (arg == "--sample") {
            o.sample = true;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (arg == "--writable") {
            if (!value(o.writable)) return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(o.settings)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
            // Script times are in seconds, and a fixed step of 1/60 s ties them to frame counts
            // instead of the machine's speed: 2 seconds are 120 frames. No option clears
            // fixedStep, so the order of options does not matter here.
            o.fixedStep = true;
        } else if (arg == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (arg == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return std::nullopt;
        } else if (arg == "--headless") {
            o.headless = true;
            o.fixedStep = true;
        } else if (arg == "--fixed-step") {
            o.fixedStep = true;
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!parseInteger(text.c_str(), 0, o.frames)) {
                error = "--frames wants a whole number of frames, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            // The upper limit is the largest unsigned 32-bit number, the width of
            // DesktopHost::kRandomSeed; the minimum of 0 turns negative seeds away.
            if (!parseInteger(text.c_str(), 0, o.seed) || o.seed > 0xFFFFFFFFL) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!parseSize(text, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string HostOptions::usage(const char* program) {
    // The defaults and the "implies" notes are typed out here, not taken from the code, so they
    // must be changed together with it: 5489 repeats DesktopHost::kRandomSeed, and the implied
    // --fixed-step mirrors the branches in parse().
    return std::string("Usage: ") + program +
           " [options]\n"
           "Plays the game in a window (or without one).\n"
           "\n"
           "  --assets DIR          the asset folder (default: the build's stand-in set)\n"
           "  --sample              the engine's sample scene in place of the game\n"
           "  --writable DIR        the writable folder (saved game, settings)\n"
           "  --settings FILE       the desktop settings (default: desktop.conf in the writable folder)\n"
           "  --size WxH            the window's size in pixels (default 1363x768)\n"
           "  --headless            no window: draw off screen (implies --fixed-step)\n"
           "  --fixed-step          the clock advances 1/60 s per frame\n"
           "  --frames N            stop after N frames\n"
           "  --seed N              every random draw from seed N (fixed-step runs: 5489)\n"
           "  --script FILE         play timed input from FILE (implies --fixed-step)\n"
           "  --record FILE         write the input, live or played, to FILE as a script\n"
           "  --screenshot-dir DIR  where relative screenshot names go\n"
           "\n"
           "\n"
           "Playing: tap PLAY on the title; tap a guest or its wish bubble to make its\n"
           "treat; tap the princess to dress her up; the shop button (top right) buys\n"
           "decorations with hearts; drag the room sideways to look along it.\n"
           "\n"
           "Input: the left mouse button is a finger; with Ctrl held a second finger\n"
           "mirrors it around the point where the button went down (pinch, rotate).\n"
           "Escape is the back key, F1 the menu key, F12 takes a screenshot. Ctrl-C or\n"
           "SIGTERM ends the run (exit code 128 + the signal).\n"
           "Script lines (times in seconds, # starts a comment; points in design units\n"
           "from the screen's bottom left corner, x right and y up, 768 points high):\n"
           "  wait S | tap X Y | drag X1 Y1 X2 Y2 [S] | pinch X Y D1 D2 [S [A1 A2]]\n"
           "  key back|menu | screenshot FILE | down ID X Y | move ID X Y | up ID X Y\n"
           "A headless run ends once the script, a trailing wait too, is played.\n";
}

}  // namespace host
