/*
 * Sets up OpenGL ES 2 without a window and draws into a framebuffer object that stands in for the
 * screen. Creation runs in a fixed order: display, config, context, making it current, then the
 * framebuffer, because GL calls need a current context. Teardown goes the other way and leaves the
 * object ready for createContext() to run again, which is how recreate() works. At the end of a
 * frame, swapBuffers() uses fences to hold the caller back when the driver falls behind.
 */
#include "engine/desktop/EGLHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace eng {
namespace {
const char* kTag = "GLContext";

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The entry point comes from an EGL extension and has to be looked up at run time; without it
    // createContext() reports that there is no display.
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
}  // namespace

std::unique_ptr<EGLHeadlessContext> EGLHeadlessContext::create(int width, int height) {
    std::unique_ptr<EGLHeadlessContext> context(new EGLHeadlessContext(width, height));
    // On failure the unique_ptr runs the destructor, which releases whatever part of the context
    // was already made.
    if (!context->createContext()) return nullptr;
    return context;
}

EGLHeadlessContext::EGLHeadlessContext(int width, int height) : m_width(width), m_height(height) {}

EGLHeadlessContext::~EGLHeadlessContext() {
    destroyContext();
    // The display stays initialised: terminating it unloads Mesa's driver,
    // which other contexts of the process may still use.
}

bool EGLHeadlessContext::createContext() {
    EGLDisplay display = surfacelessDisplay();
    // Initialising a display that is already initialised is allowed in EGL and changes nothing, so
    // recreate() can come through here again.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        logPrint(LogPriority::Error, kTag, "no surfaceless EGL display (error 0x%x)", eglGetError());
        return false;
    }
    m_display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    // Without explicit sizes the first configs offered are 16-bit colour.
    const EGLint configAttributes[] = {EGL_RED_SIZE,     8, EGL_GREEN_SIZE,   8, EGL_BLUE_SIZE,       8,
                                       EGL_ALPHA_SIZE,   8, EGL_DEPTH_SIZE,  24, EGL_STENCIL_SIZE,    8,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        logPrint(LogPriority::Error, kTag, "no 8-bit RGBA EGL config");
        return false;
    }
    m_config = config;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logPrint(LogPriority::Error, kTag, "eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    m_context = context;
    beginGeneration();
    // Has to come before createScreenTarget(), whose GL calls act on whichever context is current.
    if (!makeCurrent()) return false;
    return createScreenTarget();
}

bool EGLHeadlessContext::createScreenTarget() {
    // GL ES 2 has no RGBA8 renderbuffer: the colour goes into a texture.
    glGenTextures(1, &m_colour);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps; with only level 0 filled, the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    // Depth and stencil share one packed buffer, which is why the same renderbuffer is attached at
    // both points below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_framebuffer);
    // Stays bound on return, so drawing goes to the off-screen target from the start.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logPrint(LogPriority::Error, kTag, "screen framebuffer incomplete (0x%x)", status);
        return false;
    }
    return true;
}

void EGLHeadlessContext::destroyContext() {
    if (!m_context) return;
    // GL names mean something only in their own context: deleting them while another is current
    // could hit that context's objects. Skipped here, they go away with the context, which shares
    // with no other.
    if (current() == this) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_depthStencil);
        glDeleteTextures(1, &m_colour);
    }
    m_framebuffer = m_depthStencil = m_colour = 0;
    dropFrameFence();
    // Released first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    m_context = nullptr;
    dropCurrent();
}

bool EGLHeadlessContext::makeCurrent() {
    // With no surface there is no default framebuffer to draw to, hence the framebuffer object
    // made in createScreenTarget().
    if (!m_context || !eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
        logPrint(LogPriority::Error, kTag, "eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    setCurrent(this);
    return true;
}

void EGLHeadlessContext::swapBuffers() {
    // No screen paces the frames: each one waits for the one before it, so
    // that at most two are in the driver and a long run keeps flat memory.
    const auto createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    const auto waitSync = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    EGLSyncKHR fence = createSync ? createSync(m_display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    // Without fences glFinish() waits for the frame just drawn, which paces the loop too, but more
    // strictly.
    if (fence == EGL_NO_SYNC_KHR) {
        glFinish();
        return;
    }
    // Sends the commands and the new fence to the driver before the wait. Frame 1 finds no earlier
    // fence and only stores its own; frame 2 waits for fence 1, drops it and stores fence 2.
    glFlush();
    if (m_previousFrame) waitSync(m_display, m_previousFrame, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
    dropFrameFence();
    m_previousFrame = fence;
}

void EGLHeadlessContext::dropFrameFence() {
    const auto destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    if (m_previousFrame && destroySync) destroySync(m_display, m_previousFrame);
    m_previousFrame = nullptr;
}

// Keeps this object and its size, but the screen framebuffer may get another name, so
// screenFramebuffer() has to be asked again. After a false result the context is not usable.
bool EGLHeadlessContext::recreate() {
    destroyContext();
    return createContext();
}

}  // namespace eng
