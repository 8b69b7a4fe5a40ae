/*
 * Turns script text into commands, each holding a start frame and the few values needed to compute
 * its events by index. parse() walks the lines once with a running frame that waits and moving
 * commands push forward. Reading then walks the commands by m_command and m_index, and
 * readCurrent() keeps the event at that position in m_current for peek(). count(), duration() and
 * eventAt() describe the same events three ways, so a change to one kind of command has to be made
 * in all three.
 */
#include "host/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "host/UserFiles.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Frame counts saturate at kNever, so that sums of them never overflow.
long later(long frame, long frames) { return std::min(InputScript::kNever, frame + frames); }

eng::Point lerp(const eng::Point& a, const eng::Point& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Fingers 0 and 1 on either side of `centre`, `distance` apart at `degrees`.
std::pair<eng::Point, eng::Point> pinchFingers(const eng::Point& centre, double distance, double degrees) {
    // The angle turns finger 0 around the centre and finger 1 is its point reflection: distance
    // 100 at 0 degrees around (200, 200) gives (250, 200) and (150, 200).
    const double r = distance / 2, a = degrees * kPi / 180;
    const eng::Point offset(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    return {{centre.x + offset.x, centre.y + offset.y}, {centre.x - offset.x, centre.y - offset.y}};
}

}  // namespace

// ---- commands: each makes its events by index, on demand

long InputScript::Command::count() const {
    switch (kind) {
        case Kind::Single: return 1;
        case Kind::Tap: return 2;
        case Kind::Drag: return steps + 2;       // down, a move per step, up
        case Kind::Pinch: return 2 * steps + 4;  // two downs, two moves per step, two ups
    }
    return 0;
}

// How far the command moves the running frame. The next command starts on the frame of this one's
// last event, not after it: a tap at frame 10 lifts at 11, and a following tap goes down at 11
// too.
long InputScript::Command::duration() const {
    switch (kind) {
        case Kind::Single: return 0;
        case Kind::Tap: return 1;
        case Kind::Drag:
        case Kind::Pinch: return steps;
    }
    return 0;
}

// Computes one event from its index alone, which must lie in 0 to count() - 1. Frames never go
// down as the index grows, so reading in index order is reading in time order.
TimedInputEvent InputScript::Command::eventAt(long index) const {
    using EventKind = InputEvent::Kind;
    const eng::Point& from = event.at;
    switch (kind) {
        case Kind::Single: return {frame, event};
        case Kind::Tap: return {later(frame, index), {index == 0 ? EventKind::FingerDown : EventKind::FingerUp, 0, from, {}}};
        case Kind::Drag:
            if (index == 0) return {frame, {EventKind::FingerDown, 0, from, {}}};
            // The lift shares its frame with the last move. With 3 steps from frame 10 the down is
            // at 10, the moves at 11, 12 and 13, and the up at 13, on the exact end point rather
            // than an interpolated one.
            if (index > steps) return {later(frame, steps), {EventKind::FingerUp, 0, to, {}}};
            return {later(frame, index),
                    {EventKind::FingerMove, 0, lerp(from, to, static_cast<float>(static_cast<double>(index) / steps)), {}}};
        case Kind::Pinch: {
            const int finger = static_cast<int>(index % 2);
            // Events come in pairs, even indexes for finger 0 and odd for finger 1. With 2 steps,
            // indexes 0 and 1 are step 0, 2 and 3 step 1, 4 and 5 step 2; for 6 and 7, the lifts,
            // the formula gives 3 and min() holds them at step 2.
            const long step = index < 2 ? 0 : std::min(steps, (index - 2) / 2 + 1);
            // parse() gives a pinch or a drag at least one step, which keeps this division from
            // being by zero.
            const double t = static_cast<double>(step) / steps;
            const auto fingers = pinchFingers(from, distances[0] + (distances[1] - distances[0]) * t,
                                              angles[0] + (angles[1] - angles[0]) * t);
            const EventKind phase = index < 2                    ? EventKind::FingerDown
                                    : index < count() - 2 ? EventKind::FingerMove
                                                                 : EventKind::FingerUp;
            return {later(frame, step), {phase, finger, finger == 0 ? fingers.first : fingers.second, {}}};
        }
    }
    return {frame, event};
}

// Moves past a command whose events are used up and caches the next event; past the last command
// m_current stays empty. The pointer peek() returns leads into this cache, so it must not be used
// after a pop().
void InputScript::readCurrent() {
    m_current.reset();
    while (m_command < m_commands.size() && m_index >= m_commands[m_command].count()) {
        ++m_command;
        m_index = 0;
    }
    if (m_command < m_commands.size()) m_current = m_commands[m_command].eventAt(m_index);
}

void InputScript::pop() {
    if (!m_current) return;
    ++m_index;
    readCurrent();
}

std::vector<std::string> InputScript::screenshotsAhead() const {
    std::vector<std::string> files;
    // An event that is current but not popped still counts as ahead, since m_command leaves a
    // command only once all its events are popped.
    for (size_t i = m_command; i < m_commands.size(); ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Single && c.event.kind == InputEvent::Kind::Screenshot) files.push_back(c.event.file);
    }
    return files;
}

// ---- reading the text

std::optional<InputScript> InputScript::parse(const std::string& text, double step, std::string& error) {
    using Kind = InputEvent::Kind;
    InputScript script;
    long frame = 0;
    const auto frames = [step](double seconds) {
        const double count = seconds / step;
        // The limit is tested before rounding because std::lround has no defined result for a
        // value that does not fit a long. Each time is rounded on its own: at 1/60 s a wait of
        // 0.01 is 0.6 frames and becomes 1, while 0.008 is 0.48 and becomes 0.
        return count < static_cast<double>(kNever) ? std::lround(count) : kNever;
    };
    const auto add = [&](Command command) {
        command.frame = frame;
        frame = later(frame, command.duration());
        // Only commands with events set the last frame. A wait moves just the running frame, which
        // is how a closing wait ends up in m_endFrame but not here.
        script.m_lastFrame = frame;
        script.m_commands.push_back(std::move(command));
    };
    const auto single = [&](Kind kind, int finger = 0, eng::Point at = {}, std::string file = {}) {
        add({Command::Kind::Single, 0, 0, {kind, finger, at, std::move(file)}, {}});
    };

    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut at '#' comes before the split into words, so a screenshot name can hold neither
        // a '#' nor a space. Blank and comment lines are skipped but still numbered for the error
        // messages.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        };
        // The arguments as numbers; false when one is not a finite number.
        std::vector<double> n;
        for (const std::string& a : args) {
            char* end = nullptr;
            const double v = std::strtod(a.c_str(), &end);
            // The whole word must be a number, so "12px" is refused. The loop stops at the first
            // bad word, which leaves n shorter than args.
            if (end == a.c_str() || *end || !std::isfinite(v)) break;
            n.push_back(v);
        }
        const bool allNumbers = n.size() == args.size();
        auto point = [&](size_t i) { return eng::Point(static_cast<float>(n[i]), static_cast<float>(n[i + 1])); };

        if (command == "wait") {
            // The size and allNumbers tests must stay ahead of any n[...], as n may be shorter
            // than that index.
            if (args.size() != 1 || !allNumbers || n[0] < 0) return fail("wait wants a time in seconds");
            frame = later(frame, frames(n[0]));
        } else if (command == "tap") {
            if (args.size() != 2 || !allNumbers) return fail("tap wants X Y");
            add({Command::Kind::Tap, 0, 0, {Kind::FingerDown, 0, point(0), {}}, {}});
        } else if (command == "drag") {
            if ((args.size() != 4 && args.size() != 5) || !allNumbers) return fail("drag wants X1 Y1 X2 Y2 [S]");
            const double seconds = args.size() == 5 ? n[4] : 0.5;
            if (seconds < 0) return fail("a drag cannot take negative time");
            // A time of 0, or one that rounds to no frames, still gets one step. At 1/60 s a drag
            // from x 0 to 60 over 0.05 s has 3 steps and moves to 20, 40 and 60.
            add({Command::Kind::Drag, 0, std::max(1L, frames(seconds)), {Kind::FingerDown, 0, point(0), {}}, point(2)});
        } else if (command == "pinch") {
            // Six arguments are refused because a start angle needs an end angle.
            if ((args.size() != 4 && args.size() != 5 && args.size() != 7) || !allNumbers) {
                return fail("pinch wants X Y D1 D2 [S [A1 A2]]");
            }
            const double seconds = args.size() >= 5 ? n[4] : 0.5;
            if (seconds < 0 || n[2] <= 0 || n[3] <= 0) return fail("a pinch needs fingers apart and time ahead");
            Command pinch{Command::Kind::Pinch, 0, std::max(1L, frames(seconds)), {Kind::FingerDown, 0, point(0), {}}, {}};
            pinch.distances[0] = n[2];
            pinch.distances[1] = n[3];
            if (args.size() == 7) {
                pinch.angles[0] = n[5];
                pinch.angles[1] = n[6];
            }
            add(pinch);
        } else if (command == "key") {
            if (args.size() != 1 || (args[0] != "back" && args[0] != "menu")) return fail("key wants back or menu");
            single(args[0] == "back" ? Kind::KeyBack : Kind::KeyMenu);
        } else if (command == "screenshot") {
            if (args.size() != 1) return fail("screenshot wants one file name");
            single(Kind::Screenshot, 0, {}, args[0]);
        } else if (command == "down" || command == "move" || command == "up") {
            // Range and wholeness are checked on the double, before the cast to int below, which
            // is undefined for a value outside int.
            if (args.size() != 3 || !allNumbers || n[0] < 0 || n[0] > INT_MAX || n[0] != std::floor(n[0])) {
                return fail(command + " wants ID X Y, the ID from 0 to 2147483647");
            }
            const Kind kind = command == "down" ? Kind::FingerDown : command == "move" ? Kind::FingerMove : Kind::FingerUp;
            single(kind, static_cast<int>(n[0]), point(1));
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    // For a text without commands this gives 0, while m_lastFrame stays -1.
    script.m_endFrame = std::max(frame, script.m_lastFrame);
    // Loads the first event; without this call peek() would return null from the start.
    script.readCurrent();
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, double step, std::string& error) {
    const std::optional<std::string> text = readUserFile(path);
    if (!text) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::optional<InputScript> script = parse(*text, step, error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace host
