#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NativeEntry.h"
#include "host/HostOptions.h"
#include "host/InputScript.h"
#include "host/MouseFingers.h"

union SDL_Event;
struct SDL_Window;

namespace eng {
class GLContext;
class Renderer;
}  // namespace eng

namespace host {

class DesktopJavaSide;
class ScriptRecorder;

// The desktop program around the engine, standing where the Java side
// stands on a device: it owns the window (or an off-screen surface), calls
// the same native entry points, turns mouse and keys into fingers and keys,
// plays and records scripts, and takes screenshots.
class DesktopHost {
public:
    DesktopHost(HostOptions options, eng::NativeEntry::ApplicationFactory application);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Surface, engine, launch and the first frame. False (with a log line)
    // when the game cannot start; exitCode() says why.
    bool start();
    // One frame: window events, script input, the frame, its screenshots.
    // False once the game is over. A screenshot that could not be taken
    // makes the exit code 1; SIGINT or SIGTERM ends the run at the next
    // frame with 128 plus the signal.
    bool runFrame();
    int exitCode() const { return m_exitCode; }
    // Frames run so far.
    long frame() const { return m_frame; }
    DesktopJavaSide& javaSide() { return *m_javaSide; }

    static constexpr const char* kTitle = "Princess Guest Room";
    static constexpr uint32_t kRandomSeed = 5489;
    // Mesa's llvmpipe threads of a headless run, unless LP_NUM_THREADS is set.
    static constexpr const char* kHeadlessRenderThreads = "4";

private:
    void handleEvent(const SDL_Event& event);
    void mouseInput(InputEvent::Kind kind, int finger, const eng::Point& windowPoint);
    void deliver(const InputEvent& event);
    void takeScreenshots();
    void pace();
    bool isFinished() const;
    // The run is over: screenshots the script still held are reported. False.
    bool endRun();
    void finish();
    eng::Point toPixels(const eng::Point& design) const;
    eng::Point toDesign(const eng::Point& pixels) const;
    std::string screenshotPath(const std::string& file) const;

    HostOptions m_options;
    eng::NativeEntry::ApplicationFactory m_application;
    std::unique_ptr<eng::GLContext> m_context;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<eng::Renderer> m_renderer;
    std::unique_ptr<DesktopJavaSide> m_javaSide;
    std::optional<InputScript> m_script;
    std::unique_ptr<ScriptRecorder> m_recorder;
    MouseFingers m_mouse;
    std::vector<std::string> m_screenshots;  // to take after this frame
    int m_liveScreenshots = 0;
    long m_frame = 0;
    bool m_started = false;
    bool m_quit = false;
    int m_exitCode = 0;
    std::chrono::steady_clock::time_point m_nextFrameAt;
    struct sigaction m_oldInterrupt {}, m_oldTerminate {};
    bool m_signalsHandled = false;
};

}  // namespace host
