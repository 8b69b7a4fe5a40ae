/*
 * Drives the game from mainLoop(), with scene changes and shutdown done by request.
 * replaceScene(), pushScene() and popScene() edit the stack at once but only note the scene to
 * show in m_nextScene; setNextScene() makes the old scene leave and the new one enter later in the
 * frame. end() likewise sets a flag that the next mainLoop() answers with purge(). m_lastTime ties
 * the frames together: whatever should not count as game time moves it forward or asks for a zero
 * delta.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {
namespace {
Director* g_director = nullptr;
// The most a frame hands on: after a stall (a scene built on the frame
// thread, a slow disk) the game slows for a moment instead of skipping
// animations to their end.
constexpr double kMaxDeltaTime = 0.1;
}

Director* Director::shared() {
    // Created on first use and never destroyed, like every process-wide service.
    if (!g_director) g_director = new Director();
    return g_director;
}

// Never creates the director, so it is also null until shared() has run once.
Director* Director::sharedIfAlive() { return g_director; }

Director::Director()
    : m_scheduler(RefPtr<Scheduler>::adopt(new Scheduler())),
      m_actionManager(RefPtr<ActionManager>::adopt(new ActionManager())),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()),
      m_view(std::make_unique<GLView>()) {
    // The action manager is itself a scheduler target, so skipping the scheduler's update in a
    // paused frame stops actions as well as timers.
    m_scheduler->scheduleUpdateForTarget(m_actionManager.get(), Scheduler::kPrioritySystem, false);
    m_lastTime = Clock::shared().now();
}

Director::~Director() = default;

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logPrint(LogPriority::Error, "engine", "runWithScene: no scene");
        return;
    }
    // With a scene already shown or waiting, this is a plain replace: the clock and m_ended stay
    // as they are.
    if (m_runningScene || !m_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    m_lastTime = Clock::shared().now();
    m_ended = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logPrint(LogPriority::Error, "engine", "replaceScene: no scene");
        return;
    }
    // The scene replaced drops off the stack for good, so it gets cleanup() when it leaves.
    m_sendCleanupToScene = true;
    if (m_sceneStack.empty()) {
        m_sceneStack.emplace_back(scene);
    } else {
        // Only the top entry changes. The scene on screen stays alive through m_runningScene until
        // setNextScene() lets it go.
        m_sceneStack.back() = RefPtr<Scene>(scene);
    }
    // Of several requests before the change is made, the last one decides what is shown.
    m_nextScene.reset(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logPrint(LogPriority::Error, "engine", "pushScene: no scene");
        return;
    }
    // The scene below stays on the stack to come back later, so it leaves without cleanup().
    m_sendCleanupToScene = false;
    m_sceneStack.emplace_back(scene);
    m_nextScene.reset(scene);
}

// With A below B, a pop makes A the next scene and B gets cleanup(). With A alone the stack
// empties and the director ends; on an empty stack nothing happens.
void Director::popScene() {
    if (m_sceneStack.empty()) return;
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_sceneStack.back();
}

void Director::end() { m_purgeRequested = true; }

void Director::setNextScene() {
    // Taken out before any callback runs, so a scene change asked for inside onExit() or onEnter()
    // is not overwritten and waits for the next frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // A transition takes the running scene over and lets it go itself.
    if (m_runningScene && !nextIsTransition) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        if (m_sendCleanupToScene) m_runningScene->cleanup();
    }
    // Drops the director's hold on the old scene. An incoming transition keeps its own in
    // m_outScene.
    m_runningScene = next;
    // A scene that a finished transition led to is already running and must not enter twice. Its
    // onEnterTransitionDidFinish() came from the transition's onExit() above.
    if (!m_runningScene->isRunning()) {
        m_runningScene->onEnter();
        if (!nextIsTransition) m_runningScene->onEnterTransitionDidFinish();
    }
    // The time the change took (a new scene entering, an old one leaving) is
    // not handed to the scene's first frame.
    m_lastTime = Clock::shared().now();
}

// ---- the frame loop

void Director::calculateDeltaTime() {
    const double now = Clock::shared().now();
    if (m_restartDeltaTime) {
        // Time spent paused or in the background is not handed on.
        m_deltaTime = 0;
        m_restartDeltaTime = false;
    } else {
        // A step of 0.016 s passes unchanged, 2.5 s becomes 0.1, and a clock that went backwards
        // gives 0.
        m_deltaTime = static_cast<float>(std::clamp(now - m_lastTime, 0.0, kMaxDeltaTime));
    }
    m_lastTime = now;
}

// A requested end comes first, so it is served even while animation is stopped.
void Director::mainLoop() {
    if (m_purgeRequested) {
        purge();
        return;
    }
    if (!m_animating) return;
    // Runs in paused frames too, which keeps m_lastTime up to date.
    calculateDeltaTime();
    if (!m_paused) m_scheduler->update(m_deltaTime);
    // After the update, so that a change asked for by a timer or action is on screen in this very
    // frame.
    if (m_nextScene) setNextScene();
    drawScene();
    // Last, so that objects autoreleased during the frame live until it is drawn.
    AutoreleasePool::shared().drain();
    ++m_totalFrames;
}

void Director::drawScene() {
    if (m_renderer) m_renderer->beginFrame();
    if (m_runningScene) m_runningScene->visit(m_renderer, AffineTransform::identity());
    if (m_renderer) m_renderer->endFrame();
}

void Director::pause() {
    if (m_paused) return;
    m_paused = true;
}

void Director::resume() {
    if (!m_paused) return;
    m_paused = false;
    m_restartDeltaTime = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
    m_animating = true;
    // mainLoop() leaves m_lastTime alone while stopped, so the first step would otherwise cover
    // the whole stop, up to the cap.
    m_restartDeltaTime = true;
}

// ---- the window

Size Director::getWinSize() const { return m_view->getDesignResolutionSize(); }

Size Director::getWinSizeInPixels() const { return m_view->getFrameSize(); }

Size Director::getVisibleSize() const { return m_view->getVisibleSize(); }

Point Director::getVisibleOrigin() const { return m_view->getVisibleOrigin(); }

// ---- shutting down

void Director::purge() {
    m_purgeRequested = false;
    // The scene leaves while the scheduler, the actions and the dispatchers still hold their
    // entries; these are emptied only after its callbacks are done.
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    m_runningScene.reset();
    m_nextScene.reset();
    m_sceneStack.clear();
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_touchDispatcher->removeAllDelegates();
    m_keypadDispatcher->removeAllDelegates();
    AutoreleasePool::shared().drain();
    m_ended = true;
}

// Touches are cancelled before purge() removes the delegates, so that these still hear of it.
// purge() sets m_ended, hence it is cleared afterwards. The renderer, view sizes, clear colour and
// animation interval are kept.
void Director::reset() {
    m_view->cancelAllTouches();
    purge();
    m_ended = false;
    m_paused = false;
    m_animating = true;
    m_restartDeltaTime = false;
    m_scheduler->setTimeScale(1);
    m_lastTime = Clock::shared().now();
    m_totalFrames = 0;
    m_deltaTime = 0;
}

}  // namespace eng
