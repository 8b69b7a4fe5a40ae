#pragma once

namespace eng {

// What the director needs of whoever draws the frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame on the screen target and clears it.
    virtual void beginFrame() = 0;
    // Sends out everything still batched for the frame.
    virtual void endFrame() = 0;
};

}  // namespace eng
