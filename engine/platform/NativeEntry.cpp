/*
 * Turns the platform's surface, frame, touch, key and lifecycle events into calls on the director,
 * the view and the application. The first surfaceCreated() with a factory launches the game; a
 * later one, while the application lives, restores the GL context instead. Each frame() runs the
 * work queued by other threads before the director's loop. One state object holds the application,
 * the pause flag and the engine's own surface and renderer.
 */
#include "engine/platform/NativeEntry.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/AdoptedGLContext.h"
#include "engine/render/ContextRestore.h"
#include "engine/render/Renderer.h"
#include "engine/touch/KeypadDispatcher.h"

namespace eng {
namespace {

struct EntryState {
    NativeEntry::ApplicationFactory factory;
    std::unique_ptr<Application> application;
    bool paused = false;
    // The platform's context and the renderer on it, when the host brings
    // no renderer of its own.
    std::unique_ptr<AdoptedGLContext> surface;
    std::unique_ptr<Renderer> renderer;
};

EntryState& state() {
    // Never deleted, so no static destructor tears down the game or its GL objects at process
    // exit; shutdown() does that explicitly.
    static EntryState* s = new EntryState();
    return *s;
}

GLView* view() { return Director::shared()->getOpenGLView(); }

// A host that draws with a context of its own (the desktop's window or
// off-screen surface) hands the director its renderer first. Otherwise the
// engine draws with the context the platform made current for the surface.
void attachSurface(int width, int height) {
    Director* director = Director::shared();
    // A renderer other than the one kept here belongs to the host and is left in place. Our own
    // passes on, so that a new surface is adopted again.
    if (director->getRenderer() && director->getRenderer() != state().renderer.get()) return;
    if (!state().surface) state().surface = std::make_unique<AdoptedGLContext>();
    if (!state().surface->adopt(width, height)) {
        // With no usable context the director must not keep a renderer from the surface before.
        director->setRenderer(nullptr);
        return;
    }
    // Built once on the surface object and kept when a later context is adopted.
    if (!state().renderer) state().renderer = std::make_unique<Renderer>(state().surface.get());
    director->setRenderer(state().renderer.get());
}

void detachSurface() {
    Director* director = Director::shared();
    // The director lets go of the renderer before it is destroyed, and a host's renderer is not
    // touched. The renderer goes before the surface, whose raw pointer it was given.
    if (state().renderer && director->getRenderer() == state().renderer.get()) director->setRenderer(nullptr);
    state().renderer.reset();
    state().surface.reset();
}

// The surface came back with a new GL context: everything made in the old
// one is made again before the game hears it is back.
void restoreAfterContextLoss() {
    restoreGLContext();
    NotificationCenter::shared().postNotification("event_come_to_foreground");
}

}  // namespace

void NativeEntry::setApplicationFactory(ApplicationFactory factory) { state().factory = std::move(factory); }

void NativeEntry::surfaceCreated(int width, int height) {
    // Comes first, so that work posted on this thread during launch or restore runs at once
    // instead of waiting for a drain.
    FrameThreadQueue::shared().bindToCurrentThread();
    attachSurface(width, height);
    // An application that already exists means the surface was replaced, so it is kept and not run
    // again.
    if (state().application) {
        restoreAfterContextLoss();
        return;
    }
    if (!state().factory) {
        logPrint(LogPriority::Error, "engine", "surfaceCreated: no application to start");
        return;
    }
    // Set before the launch, so the application finds the view at its real size.
    view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Stored before run(), so isLaunched() is already true inside applicationDidFinishLaunching().
    // If the factory returns null, the next surfaceCreated() tries again.
    state().application = state().factory();
    state().paused = false;
    if (state().application) state().application->run();
}

void NativeEntry::surfaceChanged(int width, int height) {
    // An empty size is ignored and the last usable one stays.
    if (width <= 0 || height <= 0) return;
    if (state().surface) state().surface->resize(width, height);
    view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void NativeEntry::frame() {
    // Bound again on each frame, so the queue follows if the host calls from a different thread
    // than before.
    FrameThreadQueue::shared().bindToCurrentThread();
    FrameThreadQueue::shared().drain();
    Director::shared()->mainLoop();
}

void NativeEntry::touchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    view()->handleTouchesBegin(count, ids, xs, ys);
}

void NativeEntry::touchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    view()->handleTouchesMove(count, ids, xs, ys);
}

void NativeEntry::touchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    view()->handleTouchesEnd(count, ids, xs, ys);
}

void NativeEntry::touchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    view()->handleTouchesCancel(count, ids, xs, ys);
}

bool NativeEntry::keyBack() { return Director::shared()->getKeypadDispatcher()->dispatchKeypad(KeypadKey::Back); }

bool NativeEntry::keyMenu() { return Director::shared()->getKeypadDispatcher()->dispatchKeypad(KeypadKey::Menu); }

void NativeEntry::pause() {
    // Ignored before launch and when already paused, so the background and foreground hooks
    // alternate strictly even if the platform repeats an event.
    if (!state().application || state().paused) return;
    state().paused = true;
    // Touches in progress are cancelled before the application hears it is in the background.
    view()->cancelAllTouches();
    state().application->applicationDidEnterBackground();
}

void NativeEntry::resume() {
    if (!state().application || !state().paused) return;
    state().paused = false;
    state().application->applicationWillEnterForeground();
}

bool NativeEntry::isLaunched() { return state().application != nullptr; }

bool NativeEntry::isPaused() { return state().paused; }

void NativeEntry::shutdown() {
    // The application is destroyed while the renderer and surface still exist, so its destructor
    // can still use them. The factory is kept, so a later surfaceCreated() launches anew.
    state().application.reset();
    state().paused = false;
    detachSurface();
}

}  // namespace eng
