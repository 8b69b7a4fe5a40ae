#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace eng {

// A GL ES 2 context and the surface that stands for the screen. Exactly one
// context is current at a time; textures and programs upload into it.
class GLContext {
public:
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;
    virtual ~GLContext();

    virtual bool makeCurrent() = 0;
    // Shows the frame just drawn (nothing to show for an off-screen surface).
    virtual void swapBuffers() = 0;
    // The framebuffer that stands for the screen: 0 for a window, an
    // off-screen one for a headless context.
    virtual uint32_t screenFramebuffer() const = 0;
    virtual Size pixelSize() const = 0;

    // The context made current last, or null.
    static GLContext* current();
    // Grows each time a context is made; a GL name of an older generation
    // belongs to a context that is gone.
    static uint64_t generation();

protected:
    GLContext() = default;
    static void setCurrent(GLContext* context);
    // Called when a new underlying context comes up.
    static void beginGeneration();
    // Called by the destructor of whoever is current.
    void dropCurrent();
};

}  // namespace eng
