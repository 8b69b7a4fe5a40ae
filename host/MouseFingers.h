#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "host/InputScript.h"

namespace host {

// The mouse as fingers, in window pixels. The left button is finger 0. When
// the modifier is held as the button goes down, finger 1 mirrors the pointer
// around that point from the first move on, for pinches and rotations.
class MouseFingers {
public:
    using Sink = std::function<void(InputEvent::Kind kind, int finger, const eng::Point& pixels)>;
    explicit MouseFingers(Sink sink) : m_sink(std::move(sink)) {}

    void buttonDown(const eng::Point& at, bool twoFingers);
    void motion(const eng::Point& at);
    void buttonUp(const eng::Point& at);
    // The engine let go of every finger (the game went to the background).
    void reset();
    bool isDown() const { return m_down; }

private:
    eng::Point mirror(const eng::Point& at) const { return {2 * m_anchor.x - at.x, 2 * m_anchor.y - at.y}; }

    Sink m_sink;
    bool m_down = false;
    bool m_twoFingers = false;
    bool m_secondDown = false;
    eng::Point m_anchor;
};

}  // namespace host
