#pragma once

#include <cstdint>

#include "engine/platform/Application.h"
#include "shell/launch/SessionTimer.h"

// The game's application delegate, which the engine's native entry points
// start on the first surface: it sets the design size and the scale
// factors, runs the splash (which opens the save data and loads the sound
// once its first frame is drawn), starts the session timer and sets the
// muted channels' volume; it pauses and resumes the game around the
// background and starts the resume timer after an absence of 90000 ms or
// more. It is the delegate the platform launches: its source registers it
// with the native entry points when the program starts.
class AppDelegate : public eng::Application {
public:
    static constexpr int64_t kLongAbsenceMs = 90000;
    // The native version the game tells the Java side.
    static constexpr int kNativeVersion = 2;

    AppDelegate() = default;
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    // When the game last went to the background (HXUtils::millisecond).
    int64_t m_backgroundTime = 0;
    SessionTimer m_sessionTimer;
};
