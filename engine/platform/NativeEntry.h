#pragma once

#include <functional>
#include <memory>

#include "engine/platform/Application.h"

namespace eng {

// The calls the platform makes into the engine, one path for all callers:
// the Java side's renderer on a device (through the JNI entry points), the
// desktop host and the tests. Every call is made on the frame loop's
// thread; the first one makes its thread that thread.
class NativeEntry {
public:
    using ApplicationFactory = std::function<std::unique_ptr<Application>()>;
    // Makes the game's application delegate at launch.
    static void setApplicationFactory(ApplicationFactory factory);

    // The drawing surface exists, and its GL context is current on this
    // thread. Unless the host gave the director a renderer of its own, the
    // engine adopts that context (a new generation of GL names each call)
    // and draws with it. The first call sets the frame size and starts the
    // application; a later one follows a lost GL context: it restores the
    // GL state, programs and textures and posts "event_come_to_foreground".
    static void surfaceCreated(int width, int height);
    // The surface took a new size (a resized window, a turned device).
    static void surfaceChanged(int width, int height);
    // One frame: replies handed over from other threads, then the director.
    static void frame();

    // Fingers in frame pixels, y down, with the platform's finger ids.
    static void touchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    static void touchesMove(int count, const int ids[], const float xs[], const float ys[]);
    static void touchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    static void touchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    // True when something took the key.
    static bool keyBack();
    static bool keyMenu();

    // The application goes to the background and comes back. Fingers still
    // down are cancelled on the way out. Before launch, and for a resume
    // without a pause, nothing happens.
    static void pause();
    static void resume();

    static bool isLaunched();
    static bool isPaused();

    // Ends the application: its delegate is destroyed (the game's shuts the
    // audio down) and an adopted context is let go. A later surfaceCreated
    // launches anew.
    static void shutdown();
};

}  // namespace eng
