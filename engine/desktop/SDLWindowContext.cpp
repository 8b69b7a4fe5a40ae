/*
 * Brings SDL video up, opens a window, makes its GL context and then makes that context current,
 * strictly in this order, since each step needs the one before. A failed step logs SDL's reason
 * and create() returns null. Until the object exists create() undoes its own work; from then on
 * the destructor does, whatever stage was reached.
 */
#include "engine/desktop/SDLWindowContext.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace eng {
namespace {
const char* kTag = "GLContext";

// Drivers whose windows nobody sees. SDL falls back to them when it finds no
// display, and a game would then run on, invisible.
bool isOffScreen(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// The hint also picks up the SDL_VIDEODRIVER environment variable. The whole value is compared,
// ignoring case, so "Dummy" counts as asking for dummy.
bool askedFor(const std::string& driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && SDL_strcasecmp(asked, driver.c_str()) == 0;
}
}  // namespace

std::unique_ptr<SDLWindowContext> SDLWindowContext::create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logPrint(LogPriority::Error, kTag, "SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // SDL may return null here, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    logPrint(LogPriority::Info, kTag, "SDL video driver: %s", driver.c_str());
    if (isOffScreen(driver) && !askedFor(driver)) {
        logPrint(LogPriority::Error, kTag,
                 "no display: SDL fell back to its \"%s\" video driver, whose window nobody sees "
                 "(SDL_VIDEODRIVER=%s asks for it)",
                 driver.c_str(), driver.c_str());
        // No object exists yet whose destructor could balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes while it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // From here on an early return destroys this object, which frees what was made so far and
    // quits the video subsystem.
    std::unique_ptr<SDLWindowContext> context(new SDLWindowContext());
    context->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!context->m_window) {
        logPrint(LogPriority::Error, kTag, "SDL window: %s", SDL_GetError());
        return nullptr;
    }
    context->m_context = SDL_GL_CreateContext(context->m_window);
    if (!context->m_context) {
        logPrint(LogPriority::Error, kTag, "SDL GL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    context->beginGeneration();
    if (!context->makeCurrent()) return nullptr;
    return context;
}

// Also runs on a half-built object, hence the null checks. The context goes before its window, and
// SDL last. SDL counts subsystem inits, so this quit pairs with the one in create().
SDLWindowContext::~SDLWindowContext() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// setCurrent() is reached only after SDL has switched; on failure it is not called.
bool SDLWindowContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) != 0) {
        logPrint(LogPriority::Error, kTag, "SDL_GL_MakeCurrent: %s", SDL_GetError());
        return false;
    }
    setCurrent(this);
    return true;
}

void SDLWindowContext::swapBuffers() { SDL_GL_SwapWindow(m_window); }

// Asks for the drawable, not the window size: on high-density displays the two can differ.
Size SDLWindowContext::pixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace eng
