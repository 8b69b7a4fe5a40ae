/*
 * Writes events as lines in the syntax InputScript::parse() reads, turning the frames between them
 * into waits. Events must come in frame order, because only the distance from the previous one is
 * stored.
 */
#include "host/ScriptRecorder.h"

#include <cstdio>

namespace host {
namespace {

// Nine significant digits bring a float back exactly.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path, double step) : m_out(path, std::ios::trunc), m_step(step) {
    m_out << "# recorded input: fingers in design points, waits in seconds\n";
    m_out.flush();
}

void ScriptRecorder::record(long frame, const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Events of the same frame get no wait between them. At 1/60 s, going from frame 0 to 30
    // writes "wait 0.5"; playback divides by its own step, so it needs the same step to land on
    // the same frames.
    if (frame > m_lastFrame) m_out << "wait " << number((frame - m_lastFrame) * m_step) << "\n";
    m_lastFrame = frame;
    const std::string at = std::to_string(event.finger) + " " + number(event.at.x) + " " + number(event.at.y);
    switch (event.kind) {
        case Kind::FingerDown: m_out << "down " << at << "\n"; break;
        case Kind::FingerMove: m_out << "move " << at << "\n"; break;
        case Kind::FingerUp: m_out << "up " << at << "\n"; break;
        case Kind::KeyBack: m_out << "key back\n"; break;
        case Kind::KeyMenu: m_out << "key menu\n"; break;
        case Kind::Screenshot: m_out << "screenshot " << event.file << "\n"; break;
    }
    m_out.flush();
}

}  // namespace host
