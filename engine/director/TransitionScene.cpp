/*
 * Runs a transition as a scene of its own that holds the old and the new scene and passes
 * entering, leaving and drawing on to them. The director makes it the running scene; update() then
 * raises the progress until finish() asks the director for the new scene. That change brings
 * onExit() and cleanup() back here, where m_finished tells a completed transition from one cut
 * short.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    return autoreleasedIfInit(transition, transition->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    if (scene == Director::shared()->getRunningScene()) {
        logPrint(LogPriority::Error, "engine", "a transition cannot lead to the scene already shown");
        return false;
    }
    // A negative duration counts as zero, and the transition then ends on its first update.
    m_duration = std::max(0.0f, duration);
    m_inScene.reset(scene);
    // The old scene is the one running at creation, not the one running when the transition
    // enters.
    m_outScene.reset(Director::shared()->getRunningScene());
    if (!m_outScene) {
        // Nothing shown yet: an empty scene stands in for the old one.
        m_outScene.reset(Scene::create());
        // Entered by hand so that it is running like a real old scene, and onExit() can make it
        // leave.
        m_outScene->onEnter();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The director skips the leaving calls when a transition comes in, so the old scene gets the
    // first one here and its onExit() at the end.
    m_outScene->onExitTransitionDidStart();
    // The new scene runs from the start but stays hidden until hideOutShowIn().
    m_inScene->setVisible(false);
    m_inScene->onEnter();
    m_elapsed = 0;
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    // With a duration of 0.5 s, 0.2 s elapsed gives 0.4. The cap makes the last step exactly 1,
    // and a zero duration never reaches the division.
    const float progress =
        m_duration > 0 ? static_cast<float>(std::min(1.0, m_elapsed / m_duration)) : 1.0f;
    onProgress(progress);
    if (progress >= 1.0f) finish();
}

void TransitionScene::onProgress(float progress) {
    if (progress >= 1.0f) hideOutShowIn();
}

void TransitionScene::hideOutShowIn() {
    m_inScene->setVisible(true);
    m_outScene->setVisible(false);
}

void TransitionScene::finish() {
    m_finished = true;
    unscheduleUpdate();
    m_inScene->setVisible(true);
    // The old scene may still be on the stack below and be shown again, so it must not stay
    // hidden.
    m_outScene->setVisible(true);
    // Only a request: the director makes the change after this scheduler update, in the same
    // frame.
    Director::shared()->replaceScene(m_inScene.get());
}

void TransitionScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    // Another scene takes over before this transition ended: it stands
    // still, and never hands over to its own scene.
    unscheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The old scene leaves before the new one is told that the transition is over.
    if (m_outScene->isRunning()) m_outScene->onExit();
    if (m_finished) {
        m_inScene->onEnterTransitionDidFinish();
    } else if (m_inScene->isRunning()) {
        // Cut short: the scene it led to never shows, and leaves with it.
        m_inScene->onExitTransitionDidStart();
        m_inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (Director::shared()->isSendCleanupToScene()) m_outScene->cleanup();
    // After a completed transition the new scene lives on, so it is cleaned up only when cut
    // short.
    if (!m_finished) m_inScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // The transition's own children come last, so a fade's colour layer lies over both scenes.
    m_outScene->visit(renderer, parentToWorld);
    m_inScene->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    return autoreleasedIfInit(transition, transition->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    // Alpha starts at 0, so the layer hides nothing before the first progress step.
    m_layer = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    if (!m_layer) return false;
    addChild(m_layer, 1);
    return true;
}

void TransitionFade::onProgress(float progress) {
    // First half: the old scene goes dark; second half: the new one comes up.
    const float shade = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    // Progress 0.25 and 0.75 both give shade 0.5 and opacity 128; at 0.5 it is 255, fully covered.
    m_layer->setOpacity(static_cast<uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255 + 0.5f));
    // A long frame can jump from 0.4 to 0.6, so the test is not for the exact middle, and the flag
    // keeps the swap to one time.
    if (progress >= 0.5f && !m_swapped) {
        m_swapped = true;
        hideOutShowIn();
    }
}

}  // namespace eng
