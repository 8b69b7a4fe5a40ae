#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {

// One thing that happens to the game at a frame: a finger (in design
// points), a key, or a screenshot of the frame once it is drawn.
struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyBack, KeyMenu, Screenshot };
    Kind kind;
    int finger = 0;
    eng::Point at;
    std::string file;  // Screenshot
};

struct TimedInputEvent {
    long frame;
    InputEvent event;
};

// Timed input as a script of text lines, turned into events by frame at a
// fixed step. Points are design points, times seconds ('#' starts a
// comment):
//   wait S                          time passes
//   tap X Y                         finger 0 down, and up a frame later
//   drag X1 Y1 X2 Y2 [S]            finger 0 down, moved in a straight line over S (0.5), up
//   pinch X Y D1 D2 [S [A1 A2]]     fingers 0 and 1 mirrored around (X, Y), their distance going
//                                   from D1 to D2 and their angle from A1 to A2 degrees (0) over S
//   key back | key menu
//   screenshot FILE                 the frame, once drawn, as a PNG
//   down ID X Y | move ID X Y | up ID X Y    one finger by its id
// Each command but wait takes the time it moves fingers for; the next one
// starts where it ended.
class InputScript {
public:
    static std::optional<InputScript> parse(const std::string& text, double step, std::string& error);
    static std::optional<InputScript> load(const std::string& path, double step, std::string& error);

    // In the order they happen.
    const std::vector<TimedInputEvent>& events() const { return m_events; }
    // The frame of the last event, or -1 for an empty script.
    long lastFrame() const { return m_events.empty() ? -1 : m_events.back().frame; }

private:
    std::vector<TimedInputEvent> m_events;
};

}  // namespace host
