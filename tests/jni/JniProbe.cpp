// The native half of the JNI round trip: the engine as a phone links it, a
// small application for the entry points to launch, and the natives of
// hx.utils.NativeProbe, which also stand in for the Java side's EGL surface.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/jni/JniSupport.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/InputProbeLayer.h"

namespace {

// Java drives this code through the exported natives: some send actions into eng::JavaSide, some
// manage the EGL surface and read its pixels, and two collect results. Replies and application
// events are gathered as text lines in two strings, both guarded by this mutex because replies may
// arrive on a thread other than the frame thread. Taking a string also empties it, so each take
// returns what was added since the last one. makeSurface has to succeed first, since loseContext
// and pixelAt work on the display, surface and context it stores.
std::mutex g_mutex;
std::string g_replies;
std::string g_events;

// Takes g_mutex itself, so it must not be called with the lock held: std::mutex is not recursive.
void addEvent(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events += line + "\n";
}

// Swaps in an empty string under the lock, so a line added at the same moment lands in this result
// or in the next one, but is neither lost nor reported twice.
std::string take(std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(text, {});
}

// Writes down "event_come_to_foreground".
class ForegroundProbe : public eng::Ref {
public:
    void onForeground(eng::Ref*) { addEvent("come to foreground"); }
};

// Its scene draws a red square over (0, 0)..(100, 100) and a texture of
// green pixels over (280, 280)..(320, 320), in points and pixels alike.
class ProbeApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        addEvent("launch");
        eng::NotificationCenter::shared().addObserver(&m_foreground, ENG_CALLFUNC_O(ForegroundProbe::onForeground),
                                                      "event_come_to_foreground");
        eng::Director* director = eng::Director::shared();
        // With the height fixed at 768 points, a surface 768 pixels high draws one point per
        // pixel, which is what lets the squares be probed at the same numbers in both units.
        director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}, 100, 100));
        // Four opaque green RGBA pixels, 16 bytes in all, for the 2 by 2 texture.
        const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        eng::RefPtr<eng::Texture2D> texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
        texture->initWithData(green, 2, 2);
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture.get());
        // Two pixels scaled by 20 make 40 points, so the sprite centred on (300, 300) reaches from
        // 280 to 320 on both axes.
        sprite->setScale(20);
        sprite->setPosition(300, 300);
        scene->addChild(sprite);
        scene->addChild(testsupport::InputProbeLayer::create(addEvent));
        director->runWithScene(scene);
        director->mainLoop();  // the scene enters
        return true;
    }
    // The destructor body runs before the members are destroyed, so the observer is taken off the
    // centre while m_foreground still exists.
    ~ProbeApplication() override { eng::NotificationCenter::shared().removeAllObservers(&m_foreground); }
    void applicationDidEnterBackground() override { addEvent("background"); }
    void applicationWillEnterForeground() override { addEvent("foreground"); }

private:
    ForegroundProbe m_foreground;
};

// The Java side's surface: an EGL window stand-in (a pbuffer, framebuffer 0)
// with a GL ES 2 context, made current on the calling thread.
struct Surface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};
// Shared by the surface natives without a lock. An EGL context is current on one thread, so
// makeSurface, pixelAt and the others belong on the same thread.
Surface g_surface;

// Releases the context before destroying it, because EGL puts off deleting a context that is still
// current. Resetting the handle makes a second call do nothing.
void destroyContext() {
    if (g_surface.context == EGL_NO_CONTEXT) return;
    eglMakeCurrent(g_surface.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_surface.display, g_surface.context);
    g_surface.context = EGL_NO_CONTEXT;
}

// Shares nothing with an earlier context, so textures and programs made before do not exist in the
// new one. The handle is stored even if making it current fails, which leaves destroyContext
// something to clean up.
bool makeContext() {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_surface.context = eglCreateContext(g_surface.display, g_surface.config, EGL_NO_CONTEXT, attributes);
    return g_surface.context != EGL_NO_CONTEXT &&
           eglMakeCurrent(g_surface.display, g_surface.surface, g_surface.surface, g_surface.context);
}

// Set up when the virtual machine loads the library, before JNI_OnLoad.
const bool g_registered = [] {
    // Only the factory is stored while the library loads; the application itself is built when the
    // factory is called.
    eng::NativeEntry::setApplicationFactory([] { return std::make_unique<ProbeApplication>(); });
    // Writes one "tag|text|action|thread" line per reply: tag 7, text "ok" and action 3 on the
    // frame thread give "7|ok|3|frame". The thread is judged inside the handler, so it names the
    // one the reply was delivered on.
    eng::JavaSide::setReplyHandler([](int tag, const std::string& text, int action) {
        const char* thread = eng::FrameThreadQueue::shared().isFrameThread() ? "frame" : "other";
        std::lock_guard<std::mutex> lock(g_mutex);
        g_replies += std::to_string(tag) + "|" + text + "|" + std::to_string(action) + "|" + thread + "\n";
    });
    // The value is there only so that initialising the constant runs the lambda.
    return true;
}();

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendVoid(JNIEnv* env, jclass, jint action, jstring text) {
    eng::JavaSide::current().cpp_actionvoid(action, eng::jni::toString(env, text));
}

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendVoidFromNativeThread(JNIEnv* env, jclass, jint action,
                                                                          jstring text) {
    // Converted before the thread starts, because a JNIEnv may be used only on the thread it
    // belongs to.
    const std::string argument = eng::jni::toString(env, text);
    // A new std::thread is not attached to the virtual machine, so the call starts where no JNIEnv
    // is at hand. Joining at once keeps the captured references valid and makes the native return
    // only after the call has finished.
    std::thread([&] { eng::JavaSide::current().cpp_actionvoid(action, argument); }).join();
}

JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_sendCallback(JNIEnv* env, jclass, jint action, jint tag,
                                                              jstring text) {
    eng::JavaSide::current().cpp_actionvoid_callback(action, tag, eng::jni::toString(env, text));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_ask(JNIEnv* env, jclass, jint action, jstring text) {
    return eng::jni::newString(env, eng::JavaSide::current().cpp_action_retstring(action, eng::jni::toString(env, text)));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_takeReplies(JNIEnv* env, jclass) {
    return eng::jni::newString(env, take(g_replies));
}

JNIEXPORT jstring JNICALL Java_hx_utils_NativeProbe_takeEvents(JNIEnv* env, jclass) {
    return eng::jni::newString(env, take(g_events));
}

JNIEXPORT jboolean JNICALL Java_hx_utils_NativeProbe_makeSurface(JNIEnv*, jclass, jint width, jint height) {
    // An extension function has to be looked up at run time; without it there is no display and
    // the native reports failure.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return JNI_FALSE;
    // Mesa's surfaceless platform needs no window system, so this works on a machine without a
    // screen.
    g_surface.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g_surface.display == EGL_NO_DISPLAY || !eglInitialize(g_surface.display, nullptr, nullptr)) return JNI_FALSE;
    eglBindAPI(EGL_OPENGL_ES_API);
    // The sizes are minimums. The pbuffer bit is needed because the surface made below is a
    // pbuffer, not a window.
    const EGLint config[] = {EGL_RED_SIZE,   8, EGL_GREEN_SIZE,   8, EGL_BLUE_SIZE,       8,
                             EGL_ALPHA_SIZE, 8, EGL_STENCIL_SIZE, 8, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                             EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(g_surface.display, config, &g_surface.config, 1, &count) || count == 0) return JNI_FALSE;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface.surface = eglCreatePbufferSurface(g_surface.display, g_surface.config, size);
    // The order matters: makeContext makes this surface current, so it runs only once the surface
    // exists.
    return g_surface.surface != EGL_NO_SURFACE && makeContext() ? JNI_TRUE : JNI_FALSE;
}

// Plays a lost context: the display and surface stay, while all GL objects of the old context go
// with it. On success the new, empty context is current.
JNIEXPORT jboolean JNICALL Java_hx_utils_NativeProbe_loseContext(JNIEnv*, jclass) {
    destroyContext();
    return makeContext() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_hx_utils_NativeProbe_pixelAt(JNIEnv*, jclass, jint x, jint y) {
    uint8_t p[4] = {};
    // The engine may have left another framebuffer bound; 0 is the pbuffer itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // Packs the pixel as RGBA with red in the top byte. Opaque red is 0xFF0000FF, which Java sees
    // as the negative int -16776961. The bytes are widened to unsigned before shifting so that red
    // does not overflow a signed int.
    return static_cast<jint>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

// The context goes first, so the surface is no longer current when it is destroyed. Both handles
// are reset, so a repeated call does nothing; the display stays initialised.
JNIEXPORT void JNICALL Java_hx_utils_NativeProbe_dropSurface(JNIEnv*, jclass) {
    destroyContext();
    if (g_surface.surface != EGL_NO_SURFACE) eglDestroySurface(g_surface.display, g_surface.surface);
    g_surface.surface = EGL_NO_SURFACE;
}

}  // extern "C"
