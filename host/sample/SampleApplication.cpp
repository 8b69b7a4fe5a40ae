/*
 * Starts the director with the sample scene at 60 frames a second, and halts and restarts drawing
 * and sound as the application leaves the foreground and returns. The foreground handler undoes
 * the background handler's four calls, so a change to one needs its counterpart in the other.
 */
#include "host/sample/SampleApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "host/sample/SampleScene.h"

namespace host {

SampleApplication::~SampleApplication() { eng::AudioEngine::shared().end(); }

bool SampleApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::shared();
    // Set before the scene is built, because SampleScene::init() lays itself out from the visible
    // size.
    director->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(SampleScene::scene());
    return true;
}

void SampleApplication::applicationDidEnterBackground() {
    eng::Director::shared()->stopAnimation();
    eng::Director::shared()->pause();
    eng::AudioEngine::shared().pauseBackgroundMusic();
    eng::AudioEngine::shared().pauseAllEffects();
}

void SampleApplication::applicationWillEnterForeground() {
    eng::Director::shared()->resume();
    eng::Director::shared()->startAnimation();
    eng::AudioEngine::shared().resumeBackgroundMusic();
    eng::AudioEngine::shared().resumeAllEffects();
}

}  // namespace host
