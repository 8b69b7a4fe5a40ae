/*
 * Tracks one press at a time and passes it to m_sink as finger events; a second press, or motion
 * and release without a press, is ignored. With the anchor at (100, 100), a pointer at (130, 90)
 * puts finger 1 at (70, 110).
 */
#include "host/MouseFingers.h"

namespace host {

using Kind = InputEvent::Kind;

void MouseFingers::buttonDown(const eng::Point& at, bool twoFingers) {
    if (m_down) return;
    m_down = true;
    m_twoFingers = twoFingers;
    m_secondDown = false;
    m_anchor = at;
    m_sink(Kind::FingerDown, 0, at);
}

void MouseFingers::motion(const eng::Point& at) {
    if (!m_down) return;
    m_sink(Kind::FingerMove, 0, at);
    if (!m_twoFingers) return;
    // The second finger waits until the two would not stand on one point.
    if (!m_secondDown) {
        if (at == m_anchor) return;
        m_secondDown = true;
        m_sink(Kind::FingerDown, 1, mirror(at));
        return;
    }
    m_sink(Kind::FingerMove, 1, mirror(at));
}

void MouseFingers::buttonUp(const eng::Point& at) {
    if (!m_down) return;
    m_sink(Kind::FingerUp, 0, at);
    if (m_secondDown) m_sink(Kind::FingerUp, 1, mirror(at));
    reset();
}

// Only clears the state: no FingerUp is sent.
void MouseFingers::reset() {
    m_down = false;
    m_twoFingers = false;
    m_secondDown = false;
}

}  // namespace host
