/*
 * Wraps a GL context that the platform owns: adopt records it and its framebuffer, and makeCurrent
 * only checks that it is still current, without switching to it.
 */
#include "engine/render/AdoptedGLContext.h"

#include <EGL/egl.h>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace eng {
namespace {
const char* kTag = "GLContext";
}

bool AdoptedGLContext::adopt(int width, int height) {
    const EGLContext context = eglGetCurrentContext();
    if (context == EGL_NO_CONTEXT) {
        logPrint(LogPriority::Error, kTag, "no GL context is current on the frame thread: nothing is drawn");
        // A failed adoption also forgets the earlier context, so current() no longer returns this
        // object.
        m_context = nullptr;
        dropCurrent();
        return false;
    }
    m_context = context;
    GLint framebuffer = 0;
    // The screen need not be framebuffer 0, so the one bound at adoption is remembered.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_framebuffer = static_cast<uint32_t>(framebuffer);
    resize(width, height);
    beginGeneration();
    setCurrent(this);
    return true;
}

void AdoptedGLContext::resize(int width, int height) {
    m_width = width;
    m_height = height;
}

bool AdoptedGLContext::makeCurrent() {
    if (!m_context || eglGetCurrentContext() != m_context) {
        logPrint(LogPriority::Error, kTag, "the adopted GL context is not current on this thread");
        return false;
    }
    setCurrent(this);
    return true;
}

}  // namespace eng
