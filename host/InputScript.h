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
//   down ID X Y | move ID X Y | up ID X Y    one finger by its id (0 to 2147483647)
// Each command but wait takes the time it moves fingers for; the next one
// starts where it ended. Times add up to kNever at most: whatever comes
// after so long a wait never happens.
//
// The script is read event by event; a drag or a pinch makes its moves as
// they are read, so a long one costs no memory.
class InputScript {
public:
    static constexpr long kNever = 1L << 60;

    static std::optional<InputScript> parse(const std::string& text, double step, std::string& error);
    static std::optional<InputScript> load(const std::string& path, double step, std::string& error);

    // The next event in the order they happen; null after the last.
    const TimedInputEvent* peek() const { return m_current ? &*m_current : nullptr; }
    void pop();
    // The frame of the last event, or -1 for an empty script.
    long lastFrame() const { return m_lastFrame; }
    // The frame the script ends at: its last event's, or later when a wait
    // follows it.
    long endFrame() const { return m_endFrame; }
    // The files of the screenshots not read yet.
    std::vector<std::string> screenshotsAhead() const;

private:
    struct Command {
        enum class Kind { Single, Tap, Drag, Pinch } kind;
        long frame;         // of its first event
        long steps = 0;     // frames a drag or a pinch moves for
        InputEvent event;   // Single: the event; the others: the first point
        eng::Point to;      // Drag
        double distances[2] = {0, 0}, angles[2] = {0, 0};  // Pinch

        long count() const;
        long duration() const;
        TimedInputEvent eventAt(long index) const;
    };
    void readCurrent();

    std::vector<Command> m_commands;
    long m_lastFrame = -1;
    long m_endFrame = 0;
    size_t m_command = 0;
    long m_index = 0;  // within the command
    std::optional<TimedInputEvent> m_current;
};

}  // namespace host
