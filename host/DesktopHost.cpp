#include "host/DesktopHost.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/desktop/FrameMemory.h"
#include "engine/desktop/SDLMixerBackend.h"
#include "engine/desktop/SDLWindowContext.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "host/DesktopJavaSide.h"
#include "host/ScriptRecorder.h"
#include "toolkit/utils/HXUtils.h"

namespace host {

using Kind = InputEvent::Kind;

namespace {

// The signal that asked the run to stop (SIGINT, SIGTERM), or 0, and the
// monotonic second it came in.
volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_stopSecond = 0;

std::sig_atomic_t monotonicSecond() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::sig_atomic_t>(now.tv_sec);
}

// A second stop a second or more after the first ends the run at once (a
// player pressing Ctrl-C again). One that follows at once is the same stop
// sent twice, as timeout sends it to the program and to its process group.
void onStopSignal(int signal) {
    if (g_stopSignal && monotonicSecond() - g_stopSecond >= 1) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    if (!g_stopSignal) g_stopSecond = monotonicSecond();
    g_stopSignal = signal;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options, eng::NativeEntry::ApplicationFactory application)
    : m_options(std::move(options)),
      m_application(std::move(application)),
      m_mouse([this](Kind kind, int finger, const eng::Point& at) { mouseInput(kind, finger, at); }) {}

DesktopHost::~DesktopHost() { finish(); }

bool DesktopHost::start() {
    // Ctrl-C and SIGTERM (timeout, CI) end the run at the next frame, the
    // game leaving as when the window closes; a second one a second later
    // ends it at once.
    // SDL's own handlers would only queue an event that a run without a
    // window never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    g_stopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    stop.sa_flags = 0;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &m_oldInterrupt);
    sigaction(SIGTERM, &stop, &m_oldTerminate);
    m_signalsHandled = true;

    eng::FileUtils& files = eng::FileUtils::shared();
    if (!m_options.assets.empty()) files.setResourceRoot(m_options.assets);
    if (!m_options.writable.empty()) files.setWritablePath(m_options.writable);
    // Frame-stepped runs repeat exactly: the same clock and the same dice
    // each time, the engine's and the game's.
    if (m_options.fixedStep) eng::Clock::shared().useManual();
    if (m_options.fixedStep || m_options.seed >= 0) {
        const auto seed = m_options.seed >= 0 ? static_cast<uint32_t>(m_options.seed) : kRandomSeed;
        eng::Random::shared().seed(seed);
        HXUtils::fixRandomSeed(seed);
    }

    DesktopSettings settings(files.getWritablePath());
    settings.load(m_options.settings.empty() ? files.getWritablePath() + "desktop.conf" : m_options.settings);
    m_javaSide = std::make_unique<DesktopJavaSide>(std::move(settings));
    eng::JavaSide::setCurrent(m_javaSide.get());

    if (!m_options.script.empty()) {
        std::string error;
        m_script = InputScript::load(m_options.script, HostOptions::kStep, error);
        if (!m_script) {
            eng::logPrint(eng::LogPriority::Error, "host", "%s", error.c_str());
            m_exitCode = 2;
            return false;
        }
    }
    if (!m_options.record.empty()) {
        m_recorder = std::make_unique<ScriptRecorder>(m_options.record, HostOptions::kStep);
        if (!m_recorder->isOpen()) {
            eng::logPrint(eng::LogPriority::Error, "host", "cannot write the recording %s", m_options.record.c_str());
            m_exitCode = 2;
            return false;
        }
    }

    eng::keepFrameMemory();
    if (m_options.headless) {
        // Mesa's software renderer takes a thread per core by default: runs
        // side by side (tests, CI) would each take the whole machine. The
        // pictures do not depend on the count.
        setenv("LP_NUM_THREADS", kHeadlessRenderThreads, 0);
        m_context = eng::EGLHeadlessContext::create(m_options.width, m_options.height);
    } else {
        auto window = eng::SDLWindowContext::create(kTitle, m_options.width, m_options.height);
        if (window) {
            m_window = window->window();
            SDL_SetWindowResizable(m_window, SDL_TRUE);
            SDL_GL_SetSwapInterval(1);
        }
        m_context = std::move(window);
    }
    if (!m_context) {
        eng::logPrint(eng::LogPriority::Error, "host", "no GL ES 2 surface: the game cannot be drawn%s",
                      m_options.headless ? "" : " (--headless plays it off screen, without a window)");
        m_exitCode = 1;
        return false;
    }
    // The sound device is looked for while the game starts; no frame waits for it.
    auto audio = std::make_unique<eng::SDLMixerBackend>();
    audio->openInBackground();
    eng::AudioEngine::shared().setBackend(std::move(audio));
    m_renderer = std::make_unique<eng::Renderer>(m_context.get());
    eng::Director::shared()->setRenderer(m_renderer.get());

    eng::NativeEntry::setApplicationFactory(m_application);
    const eng::Size pixels = m_context->pixelSize();
    eng::NativeEntry::surfaceCreated(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    m_started = eng::NativeEntry::isLaunched();
    if (!m_started) {
        m_exitCode = 1;
        return false;
    }
    // The first scene enters with the first frame: it is drawn before any
    // input comes, as on a device, so that a touch at once finds it.
    eng::NativeEntry::frame();
    m_nextFrameAt = std::chrono::steady_clock::now();
    return true;
}

bool DesktopHost::runFrame() {
    if (!m_started || eng::Director::shared()->isEnded()) return false;
    // Input in the order it came, and a screenshot ends a frame's input: it
    // shows what came before it, drawn, and what follows waits for the next
    // frame.
    if (m_window) {
        SDL_Event event;
        while (m_screenshots.empty() && SDL_PollEvent(&event)) handleEvent(event);
    }
    if (g_stopSignal && !m_quit) {
        eng::logPrint(eng::LogPriority::Info, "host", "stopped by signal %d", static_cast<int>(g_stopSignal));
        m_quit = true;
        m_exitCode = 128 + g_stopSignal;
    }
    if (m_quit) {
        eng::Director::shared()->end();
        eng::NativeEntry::frame();  // the scenes leave
        return endRun();
    }
    if (m_script) {
        while (m_screenshots.empty() && m_script->peek() && m_script->peek()->frame <= m_frame) {
            const InputEvent event = m_script->peek()->event;
            m_script->pop();
            deliver(event);
        }
    }
    if (m_options.fixedStep) eng::Clock::shared().advance(HostOptions::kStep);
    eng::NativeEntry::frame();
    takeScreenshots();
    ++m_frame;
    if (m_window) pace();
    if (isFinished() || eng::Director::shared()->isEnded()) return endRun();
    return true;
}

bool DesktopHost::isFinished() const {
    if (m_options.frames >= 0) return m_frame >= m_options.frames;
    // Off screen nobody closes a window: a script ends the run (its last
    // wait played out), else one frame does.
    if (m_options.headless) return !m_script || (!m_script->peek() && m_frame >= m_script->endFrame());
    return false;
}

bool DesktopHost::endRun() {
    if (m_script) {
        for (const std::string& file : m_script->screenshotsAhead()) {
            eng::logPrint(eng::LogPriority::Error, "host", "screenshot %s not taken: the run ended at frame %ld first",
                          file.c_str(), m_frame);
            m_exitCode = 1;
        }
    }
    return false;
}

void DesktopHost::finish() {
    if (m_started) {
        // The scenes leave while the application still stands; then it goes.
        eng::Director::shared()->end();
        eng::Director::shared()->mainLoop();
        eng::NativeEntry::shutdown();
        m_started = false;
    }
    eng::NativeEntry::setApplicationFactory(nullptr);
    HXUtils::releaseRandomSeed();
    if (m_javaSide) eng::JavaSide::setCurrent(nullptr);
    eng::Director::shared()->setRenderer(nullptr);
    if (m_signalsHandled) {
        sigaction(SIGINT, &m_oldInterrupt, nullptr);
        sigaction(SIGTERM, &m_oldTerminate, nullptr);
        m_signalsHandled = false;
    }
    // The GL objects die with the surface: the caches let go of them.
    eng::SpriteFrameCache::shared().removeSpriteFrames();
    eng::TextureCache::shared()->removeAllTextures();
    eng::GLProgramCache::shared().removeAll();
    m_renderer.reset();
    m_context.reset();
    m_window = nullptr;
}

void DesktopHost::pace() {
    // One frame per 1/60 s of wall time, whether or not the display syncs.
    m_nextFrameAt += std::chrono::microseconds(16667);
    const auto now = std::chrono::steady_clock::now();
    if (m_nextFrameAt < now) {
        m_nextFrameAt = now;
        return;
    }
    std::this_thread::sleep_until(m_nextFrameAt);
}

// ---- input

void DesktopHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    m_mouse.reset();
                    eng::NativeEntry::pause();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: eng::NativeEntry::resume(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const eng::Size pixels = m_context->pixelSize();
                    eng::NativeEntry::surfaceChanged(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
                    break;
                }
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !eng::NativeEntry::isPaused()) {
                m_mouse.buttonDown({float(e.button.x), float(e.button.y)}, (SDL_GetModState() & KMOD_CTRL) != 0);
            }
            break;
        case SDL_MOUSEMOTION: m_mouse.motion({float(e.motion.x), float(e.motion.y)}); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) m_mouse.buttonUp({float(e.button.x), float(e.button.y)});
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) deliver({Kind::KeyBack, 0, {}, {}});
            if (e.key.keysym.sym == SDLK_F1) deliver({Kind::KeyMenu, 0, {}, {}});
            if (e.key.keysym.sym == SDLK_F12) {
                char name[32];
                std::snprintf(name, sizeof name, "screenshot-%03d.png", ++m_liveScreenshots);
                deliver({Kind::Screenshot, 0, {}, name});
            }
            break;
        default: break;
    }
}

void DesktopHost::mouseInput(Kind kind, int finger, const eng::Point& windowPoint) {
    // Window points to drawable pixels (they differ on high-density screens).
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const eng::Size pixels = m_context->pixelSize();
    const eng::Point at(windowPoint.x * pixels.width / float(windowW), windowPoint.y * pixels.height / float(windowH));
    deliver({kind, finger, toDesign(at), {}});
}

// Live and played input take one road, in design points, so that a
// recording plays back exactly as it went.
void DesktopHost::deliver(const InputEvent& event) {
    if (m_recorder) m_recorder->record(m_frame, event);
    const eng::Point p = toPixels(event.at);
    const int id = event.finger;
    switch (event.kind) {
        case Kind::FingerDown: eng::NativeEntry::touchesBegin(1, &id, &p.x, &p.y); break;
        case Kind::FingerMove: eng::NativeEntry::touchesMove(1, &id, &p.x, &p.y); break;
        case Kind::FingerUp: eng::NativeEntry::touchesEnd(1, &id, &p.x, &p.y); break;
        case Kind::KeyBack: eng::NativeEntry::keyBack(); break;
        case Kind::KeyMenu: eng::NativeEntry::keyMenu(); break;
        case Kind::Screenshot: m_screenshots.push_back(event.file); break;
    }
}

eng::Point DesktopHost::toPixels(const eng::Point& design) const {
    const eng::GLView* view = eng::Director::shared()->getOpenGLView();
    const eng::Rect& viewport = view->getViewPortRect();
    return {design.x * view->getScaleX() + viewport.origin.x,
            view->getFrameSize().height - (design.y * view->getScaleY() + viewport.origin.y)};
}

eng::Point DesktopHost::toDesign(const eng::Point& pixels) const {
    return eng::Director::shared()->getOpenGLView()->convertViewToGL(pixels);
}

// ---- screenshots

std::string DesktopHost::screenshotPath(const std::string& file) const {
    if (eng::FileUtils::isAbsolutePath(file) || m_options.screenshotDir.empty()) return file;
    return (std::filesystem::path(m_options.screenshotDir) / file).string();
}

// A screenshot that cannot be taken makes the run fail: whoever asked for
// it (a test, a script) waits for the file.
void DesktopHost::takeScreenshots() {
    for (const std::string& file : m_screenshots) {
        const std::string path = screenshotPath(file);
        if (eng::Director::shared()->isEnded()) {
            eng::logPrint(eng::LogPriority::Error, "host", "screenshot %s not taken: the game has ended", path.c_str());
            m_exitCode = 1;
            continue;
        }
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(eng::newImageOfFrame());
        if (image && image->saveToFile(path)) {
            eng::logPrint(eng::LogPriority::Info, "host", "screenshot %s", path.c_str());
        } else {
            eng::logPrint(eng::LogPriority::Error, "host", "screenshot %s could not be written", path.c_str());
            m_exitCode = 1;
        }
    }
    m_screenshots.clear();
}

}  // namespace host
