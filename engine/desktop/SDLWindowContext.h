#pragma once

#include <memory>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace eng {

// A desktop window with a GL ES 2 context, through SDL2. The window's own
// framebuffer is the screen.
class SDLWindowContext : public GLContext {
public:
    // Null (with a log line) when no window or GL ES 2 context can be made,
    // and when SDL found no display and fell back to an off-screen video
    // driver that SDL_VIDEODRIVER did not ask for. The driver found is logged.
    static std::unique_ptr<SDLWindowContext> create(const std::string& title, int width, int height);
    ~SDLWindowContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    uint32_t screenFramebuffer() const override { return 0; }
    Size pixelSize() const override;

    SDL_Window* window() const { return m_window; }

private:
    SDLWindowContext() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

}  // namespace eng
