#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the game: holds the scene on screen and the scenes pushed below it,
// and drives one frame per mainLoop() call from whoever hosts the engine:
// timers and actions, then a scene change that was asked for, then drawing,
// then the autorelease pool.
class Director : public Ref {
public:
    static Director* shared();
    // Null once the process is shutting down.
    static Director* sharedIfAlive();

    // ---- scenes
    void runWithScene(Scene* scene);
    // Takes effect in the same frame, before drawing. A transition scene
    // leads from the running scene to its own.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene below; with none left, the director ends.
    void popScene();
    // Ends the game at the next frame: every scene leaves and isEnded() turns true.
    void end();
    bool isEnded() const { return m_ended; }
    Scene* getRunningScene() const { return m_runningScene.get(); }
    Scene* getNextScene() const { return m_nextScene.get(); }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }

    // ---- the frame loop
    void mainLoop();
    // While paused no timer or action runs; frames still draw.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // While stopped mainLoop() does nothing.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // The time handed to this frame: since the last frame or the last scene
    // change, at most 1/10 s.
    float getDeltaTime() const { return m_deltaTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }

    // ---- the window
    GLView* getOpenGLView() const { return m_view.get(); }
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // ---- services
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }
    // Who draws frames; none in headless logic runs (transforms are still walked).
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // Back to a fresh state: no scenes, no timers, actions, touches or keys
    // (tests start from here).
    void reset();

private:
    Director();
    ~Director() override;
    void setNextScene();
    void drawScene();
    void calculateDeltaTime();
    void purge();

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_sendCleanupToScene = true;
    bool m_purgeRequested = false;
    bool m_ended = false;

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    std::unique_ptr<GLView> m_view;
    Renderer* m_renderer = nullptr;
    Color4F m_clearColor{0, 0, 0, 1};

    bool m_paused = false;
    bool m_animating = true;
    bool m_restartDeltaTime = false;
    double m_animationInterval = 1.0 / 60;
    double m_lastTime = 0;
    float m_deltaTime = 0;
    unsigned m_totalFrames = 0;
};

// The running director's window size in points: what most placing code asks for.
inline Size winSize() { return Director::shared()->getWinSize(); }

}  // namespace eng
