#pragma once

#include <cstdint>

namespace eng {
class Touch;
}

// What a drag or touch-end callback gets. The toolkit makes one per
// notification and drops it as soon as the callbacks return.
struct HXMoveEvent {
    // The touch in the parent's space; for will-move-to and moving events of
    // a node that moves along an axis, the proposed node position instead.
    float x = 0, y = 0;
    // Since the touch began: in the parent's space, and in world space.
    float deltaX = 0, deltaY = 0;
    float worldDeltaX = 0, worldDeltaY = 0;
    // Largest absolute world movement per axis seen during this touch.
    float maxDeltaX = 0, maxDeltaY = 0;
    // World movement since the previous move notification.
    float stepDeltaX = 0, stepDeltaY = 0;
    // World movement since the drag last changed direction.
    float turnDeltaX = 0, turnDeltaY = 0;
    // Milliseconds since the touch began.
    int64_t elapsed = 0;
    eng::Touch* touch = nullptr;
};
