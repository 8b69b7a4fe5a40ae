// The application delegate (see AppDelegate.h). Stands on the engine's
// director and audio, the toolkit's music and platform requests and the
// splash.
#include "shell/launch/AppDelegate.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/NativeEntry.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/launch/Splash.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// The phone's library is entered only through the native entry points: the
// game's delegate is the one they launch from the start.
[[maybe_unused]] const bool g_registered = [] {
    eng::NativeEntry::setApplicationFactory([] { return std::make_unique<AppDelegate>(); });
    return true;
}();

}  // namespace

AppDelegate::~AppDelegate() { eng::AudioEngine::shared().end(); }

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::shared();
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FixedHeight);
    const eng::Size visible = director->getVisibleSize();
    TO_SCALE_WIDTH = visible.width / kDesignWidth;
    TO_SCALE_HEIGHT = visible.height / kDesignHeight;
    director->setAnimationInterval(1.0 / 60);

    // The splash opens the save data and loads the sounds once its first frame is drawn.
    director->runWithScene(Splash::scene());
    m_sessionTimer.sessionStart();
    HXUtils::setVolume0ToMute(true);
    HXUtils::setTovanNativeAndroidVersion(kNativeVersion);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director* director = eng::Director::shared();
    director->stopAnimation();
    director->pause();
    HXUtils::pauseMusic();
    m_backgroundTime = HXUtils::millisecond();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director* director = eng::Director::shared();
    director->resume();
    director->startAnimation();
    HXUtils::resumeMusic();
    if (HXUtils::millisecond() - m_backgroundTime >= kLongAbsenceMs) {
        m_sessionTimer.sessionResume();
    } else {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s %d", "applicationWillEnterForeground",
                      "session resume less than:", static_cast<int>(kLongAbsenceMs));
    }
}
