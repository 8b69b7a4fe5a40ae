/*
 * Gives tests an engine that moves only when they step it. SetUp captures the log, switches the
 * clock to manual and resets the director with a fixed window; the step helpers then advance the
 * clock and run the main loop by hand. Touches are given in design coordinates and turned into
 * window pixels on the way in. TearDown takes the engine down and then searches the captured log
 * for errors the test did not announce.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"

namespace testsupport {

using eng::Director;

void EngineTest::SetUp() {
    m_log = std::make_unique<eng::LogCapture>();
    m_expectedErrors.clear();
    m_failOnErrors = false;
    eng::Clock::shared().useManual();
    Director* director = Director::shared();
    director->reset();
    // Frame and design have the same size, so the scale is 1 and a design unit is one pixel.
    director->getOpenGLView()->setFrameSize(1363, 768);
    director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
}

void EngineTest::TearDown() {
    // The order matters: the reset and the drain may destroy objects, and errors logged while that
    // happens must still be in the capture when it is searched.
    Director::shared()->reset();
    eng::AutoreleasePool::shared().drain();
    failOnUnexpectedLines();
    m_log.reset();
}

void EngineTest::failOnUnexpectedLines() const {
    for (const eng::LogCapture::Line& line : m_log->lines()) {
        if (line.priority != eng::LogPriority::Error) continue;
        const bool fault = line.text.rfind(eng::kFaultPrefix, 0) == 0;
        // Lines that start with the fault prefix count in every test, other errors only where
        // m_failOnErrors is set. Either kind is excused when it contains one of the expected
        // texts.
        if (!fault && !m_failOnErrors) continue;
        const bool expected = std::any_of(m_expectedErrors.begin(), m_expectedErrors.end(), [&](const std::string& f) {
            return line.text.find(f) != std::string::npos;
        });
        if (!expected) ADD_FAILURE() << "an unexpected " << (fault ? "fault" : "error") << " line: " << line.tag << ": " << line.text;
    }
}

void EngineTest::stepFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the frame that follows already sees the new time.
        eng::Clock::shared().advance(dt);
        Director::shared()->mainLoop();
    }
}

void EngineTest::stepTime(double seconds) {
    // Frames last at most 0.1 s, and their lengths add up to the time asked for: 0.55 s becomes 6
    // frames of about 0.092 s. The 1e-9 stops a rounding error in the division from adding a
    // frame, and even 0 s runs one.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / 0.1 - 1e-9)));
    stepFrames(frames, seconds / frames);
}

eng::Scene* EngineTest::runScene() {
    eng::Scene* scene = eng::Scene::create();
    Director::shared()->runWithScene(scene);
    // The scene enters in the next frame; a zero-length one keeps the clock.
    stepFrames(1, 0);
    return scene;
}

eng::Point EngineTest::designToPixels(const eng::Point& design) {
    const eng::GLView* view = Director::shared()->getOpenGLView();
    const eng::Rect& vp = view->getViewPortRect();
    // Design y grows upwards and window y downwards, hence the subtraction from the frame height.
    // With the sizes from SetUp, (200, 300) becomes (200, 468).
    return {design.x * view->getScaleX() + vp.origin.x,
            view->getFrameSize().height - (design.y * view->getScaleY() + vp.origin.y)};
}

void EngineTest::touchBegin(int id, const eng::Point& at) {
    const eng::Point p = designToPixels(at);
    Director::shared()->getOpenGLView()->handleTouchesBegin(1, &id, &p.x, &p.y);
}

void EngineTest::touchMove(int id, const eng::Point& to) {
    const eng::Point p = designToPixels(to);
    Director::shared()->getOpenGLView()->handleTouchesMove(1, &id, &p.x, &p.y);
}

void EngineTest::touchEnd(int id, const eng::Point& at) {
    const eng::Point p = designToPixels(at);
    Director::shared()->getOpenGLView()->handleTouchesEnd(1, &id, &p.x, &p.y);
}

void EngineTest::touchCancel(int id, const eng::Point& at) {
    const eng::Point p = designToPixels(at);
    Director::shared()->getOpenGLView()->handleTouchesCancel(1, &id, &p.x, &p.y);
}

}  // namespace testsupport
