#pragma once

#include <memory>

#include "engine/render/GLContext.h"

namespace eng {

// A GL ES 2 context on Mesa's surfaceless EGL platform: no window and no
// display server. The "screen" is an off-screen framebuffer of the given
// size with 8-bit colour channels, depth and stencil.
class EGLHeadlessContext : public GLContext {
public:
    // Null (with a log line) when EGL or GL ES 2 is not available.
    static std::unique_ptr<EGLHeadlessContext> create(int width, int height);
    ~EGLHeadlessContext() override;

    bool makeCurrent() override;
    // Nothing to show: the frame before is waited for instead.
    void swapBuffers() override;
    uint32_t screenFramebuffer() const override { return m_framebuffer; }
    Size pixelSize() const override { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

    // Throws the GL context away and makes a new one, as a device does when
    // it loses its surface: every GL name made before is gone.
    bool recreate();

private:
    EGLHeadlessContext(int width, int height);
    bool createContext();
    void destroyContext();
    bool createScreenTarget();
    void dropFrameFence();

    int m_width, m_height;
    void* m_display = nullptr;
    void* m_config = nullptr;
    void* m_context = nullptr;
    uint32_t m_framebuffer = 0;
    uint32_t m_colour = 0;
    uint32_t m_depthStencil = 0;
    void* m_previousFrame = nullptr;  // the fence after the last frame
};

}  // namespace eng
