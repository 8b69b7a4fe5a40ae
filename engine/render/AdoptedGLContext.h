#pragma once

#include "engine/render/GLContext.h"

namespace eng {

// The GL ES 2 context the platform made current on the frame thread: on a
// phone the Java side's, made for its surface before it calls in. The
// engine draws with it and leaves making, showing and throwing it away to
// the platform. Every adoption starts a new generation: a surface-created
// call comes with a new underlying context (the first, or one made after
// the old one was lost), so GL names made before it are gone.
class AdoptedGLContext : public GLContext {
public:
    AdoptedGLContext() = default;

    // Takes the context current on this thread, with the framebuffer bound
    // now as the screen, of `width` x `height` pixels. False, with a log
    // line, when no context is current.
    bool adopt(int width, int height);
    // The surface took a new size.
    void resize(int width, int height);

    // True when the adopted context is still the one current here.
    bool makeCurrent() override;
    // The platform shows the frame once the frame call returns.
    void swapBuffers() override {}
    uint32_t screenFramebuffer() const override { return m_framebuffer; }
    Size pixelSize() const override { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

private:
    void* m_context = nullptr;
    uint32_t m_framebuffer = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace eng
