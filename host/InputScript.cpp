#include "host/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "engine/platform/FileUtils.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

class ScriptBuilder {
public:
    explicit ScriptBuilder(double step) : m_step(step) {}

    long frames(double seconds) const { return std::lround(seconds / m_step); }
    void add(InputEvent::Kind kind, int finger = 0, eng::Point at = {}, std::string file = {}) {
        m_events.push_back({m_frame, {kind, finger, at, std::move(file)}});
    }
    void wait(long frames) { m_frame += frames; }
    long frame() const { return m_frame; }
    std::vector<TimedInputEvent> take() { return std::move(m_events); }

private:
    double m_step;
    long m_frame = 0;
    std::vector<TimedInputEvent> m_events;
};

eng::Point lerp(const eng::Point& a, const eng::Point& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Fingers 0 and 1 on either side of `centre`, `distance` apart at `degrees`.
std::pair<eng::Point, eng::Point> pinchFingers(const eng::Point& centre, double distance, double degrees) {
    const double r = distance / 2, a = degrees * kPi / 180;
    const eng::Point offset(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    return {{centre.x + offset.x, centre.y + offset.y}, {centre.x - offset.x, centre.y - offset.y}};
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, double step, std::string& error) {
    using Kind = InputEvent::Kind;
    ScriptBuilder b(step);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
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
            if (end == a.c_str() || *end || !std::isfinite(v)) break;
            n.push_back(v);
        }
        const bool allNumbers = n.size() == args.size();
        auto point = [&](size_t i) { return eng::Point(static_cast<float>(n[i]), static_cast<float>(n[i + 1])); };

        if (command == "wait") {
            if (args.size() != 1 || !allNumbers || n[0] < 0) return fail("wait wants a time in seconds");
            b.wait(b.frames(n[0]));
        } else if (command == "tap") {
            if (args.size() != 2 || !allNumbers) return fail("tap wants X Y");
            b.add(Kind::FingerDown, 0, point(0));
            b.wait(1);
            b.add(Kind::FingerUp, 0, point(0));
        } else if (command == "drag") {
            if ((args.size() != 4 && args.size() != 5) || !allNumbers) return fail("drag wants X1 Y1 X2 Y2 [S]");
            const double seconds = args.size() == 5 ? n[4] : 0.5;
            if (seconds < 0) return fail("a drag cannot take negative time");
            const long steps = std::max(1L, b.frames(seconds));
            b.add(Kind::FingerDown, 0, point(0));
            for (long i = 1; i <= steps; ++i) {
                b.wait(1);
                b.add(Kind::FingerMove, 0, lerp(point(0), point(2), static_cast<float>(i) / steps));
            }
            b.add(Kind::FingerUp, 0, point(2));
        } else if (command == "pinch") {
            if ((args.size() != 4 && args.size() != 5 && args.size() != 7) || !allNumbers) {
                return fail("pinch wants X Y D1 D2 [S [A1 A2]]");
            }
            const double seconds = args.size() >= 5 ? n[4] : 0.5;
            const double a1 = args.size() == 7 ? n[5] : 0, a2 = args.size() == 7 ? n[6] : 0;
            if (seconds < 0 || n[2] <= 0 || n[3] <= 0) return fail("a pinch needs fingers apart and time ahead");
            const long steps = std::max(1L, b.frames(seconds));
            auto [f0, f1] = pinchFingers(point(0), n[2], a1);
            b.add(Kind::FingerDown, 0, f0);
            b.add(Kind::FingerDown, 1, f1);
            for (long i = 1; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                std::tie(f0, f1) = pinchFingers(point(0), n[2] + (n[3] - n[2]) * t, a1 + (a2 - a1) * t);
                b.wait(1);
                b.add(Kind::FingerMove, 0, f0);
                b.add(Kind::FingerMove, 1, f1);
            }
            b.add(Kind::FingerUp, 0, f0);
            b.add(Kind::FingerUp, 1, f1);
        } else if (command == "key") {
            if (args.size() != 1 || (args[0] != "back" && args[0] != "menu")) return fail("key wants back or menu");
            b.add(args[0] == "back" ? Kind::KeyBack : Kind::KeyMenu);
        } else if (command == "screenshot") {
            if (args.size() != 1) return fail("screenshot wants one file name");
            b.add(Kind::Screenshot, 0, {}, args[0]);
        } else if (command == "down" || command == "move" || command == "up") {
            if (args.size() != 3 || !allNumbers || n[0] < 0 || n[0] != std::floor(n[0])) {
                return fail(command + " wants ID X Y");
            }
            const Kind kind = command == "down" ? Kind::FingerDown : command == "move" ? Kind::FingerMove : Kind::FingerUp;
            b.add(kind, static_cast<int>(n[0]), point(1));
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    InputScript script;
    script.m_events = b.take();
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, double step, std::string& error) {
    const std::optional<std::string> text = eng::FileUtils::shared().getFileData(path);
    if (!text) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::optional<InputScript> script = parse(*text, step, error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace host
