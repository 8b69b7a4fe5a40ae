// The launch through the engine's native entry points, as the Java side
// makes it: the scale factors, what launch opens and asks for, the session
// timers and the foreground rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/launch/Splash.h"
#include "tests/shell/support/ShellTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using eng::NativeEntry;

// Plays the Java side's part by calling NativeEntry (surface, frame, pause, resume) and reads the
// outcome from the director, the user defaults and the requests recorded for Java. The first
// surface launches the game, and later ones only post that it is in the foreground. Work due after
// a launch or a long absence hangs on a two-second timer, so the tests look just before and just
// after it. Counter is a Ref because the notification center calls back into such objects.
class Counter : public eng::Ref {
public:
    void onPost(eng::Ref*) { ++count; }
    int count = 0;
};

// The game's own delegate, as the shell registered it with the native entry
// points when the program started.
class LaunchTest : public shelltest::ShellTest {
protected:
    // The native entry is shut down before the base fixture goes, so the next test's first surface
    // launches again instead of counting as a return.
    void TearDown() override {
        NativeEntry::shutdown();
        ShellTest::TearDown();
    }
    static bool splashIsRunning() {
        eng::Scene* scene = eng::Director::shared()->getRunningScene();
        // The null and empty checks must come before front(), which is undefined on an empty list.
        return scene && !scene->getChildren().empty() && dynamic_cast<Splash*>(scene->getChildren().front());
    }
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
};

TEST_F(LaunchTest, OnAFourByThreeSurfaceItSetsTheScaleAndStartsTheGameInTheSplash) {
    java.answer(HXAction::NativeVersion, "Y");
    // Set to false first, so that the true found below is the launch's doing.
    HXUtils::s_volume0Mute = false;
    NativeEntry::surfaceCreated(1024, 768);
    ASSERT_TRUE(NativeEntry::isLaunched());
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1024.0f / 1363.0f) << "a 4:3 frame shows 1024 design points across";
    EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
    EXPECT_DOUBLE_EQ(eng::Director::shared()->getAnimationInterval(), 1.0 / 60);
    NativeEntry::frame();
    EXPECT_TRUE(splashIsRunning());

    // The first frame waits for nothing it does not show: the save data
    // opens the frame after it, the sounds the frame after that.
    const std::string common = Common::sound.getSoundFilePath("Common:0002");
    EXPECT_TRUE(testsupport::readFile(dir.file("data.db")).empty()) << "the save data is not open yet";
    EXPECT_EQ(Common::sound.getFileUseCount(common), 0);
    NativeEntry::frame();
    EXPECT_TRUE(testsupport::readFile(dir.file("data.db")).size() > 0) << "the save data is open";
    EXPECT_EQ(Common::sound.getFileUseCount(common), 0);
    NativeEntry::frame();
    EXPECT_EQ(Common::sound.getFileUseCount(common), 1) << "the sound group Common is loaded";
    EXPECT_TRUE(HXUtils::s_volume0Mute) << "a muted channel plays at volume 0";
    EXPECT_EQ(sent(HXAction::NativeVersion), std::vector<std::string>{"2"});
    // The answer "Y" given above is stored as 1; the fallback 0 would show a key that was never
    // written.
    EXPECT_EQ(defaults.getIntegerForKey("IsNewTovanAndroidNativeVersion", 0), 1);
}

TEST_F(LaunchTest, ALaterSurfaceOnlySaysTheGameIsBackInTheForeground) {
    eng::RefPtr<Counter> foreground = eng::RefPtr<Counter>::adopt(new Counter());
    // Listening starts before the launch, so the count of 1 further down also proves that the
    // first surface posted nothing.
    eng::NotificationCenter::shared().addObserver(foreground.get(), ENG_CALLFUNC_O(Counter::onPost),
                                                  "event_come_to_foreground");
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    eng::Application* delegate = eng::Application::shared();
    eng::Scene* splash = eng::Director::shared()->getRunningScene();
    // Drops the requests of the first launch; otherwise the check for no second one would find
    // them.
    java.clear();

    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    EXPECT_EQ(foreground->count, 1);
    EXPECT_EQ(eng::Application::shared(), delegate) << "no second delegate";
    EXPECT_EQ(eng::Director::shared()->getRunningScene(), splash) << "no second splash";
    EXPECT_TRUE(sent(HXAction::NativeVersion).empty()) << "no second launch";
    // Unregisters the counter before its RefPtr lets go of it at the end of the test.
    eng::NotificationCenter::shared().removeAllObservers(foreground.get());
}

TEST_F(LaunchTest, TwoSecondsAfterLaunchTheSessionStartsWithTheBuildsSettingsNeverLogged) {
    // Capturing starts before the surface is created, so the search for settings covers the launch
    // itself as well as the timer.
    eng::LogCapture log;
    NativeEntry::surfaceCreated(1363, 768);
    stepTime(1.9);
    EXPECT_TRUE(sent(HXAction::UpdateMoreGameData).empty());
    EXPECT_TRUE(defaults.getBoolForKey("isFirstRunAfterInstall", true));
    // 1.9 + 0.2 = 2.1 s: the two steps enclose the two-second mark.
    stepTime(0.2);
    EXPECT_EQ(sent(HXAction::UpdateMoreGameData), std::vector<std::string>{std::string(",1,") + GameSettings::appKey()});
    EXPECT_EQ(sent(HXAction::CheckRatingOnStartup),
              std::vector<std::string>{std::string(",If you like this game please rate it to keep free updates coming. "
                                                   "Thanks!,market://details?id=") +
                                       GameSettings::packageId() + ",0"});
    EXPECT_EQ(sent(HXAction::PrepareAdsFullScreen), std::vector<std::string>{GameSettings::interstitialAdUnitId()});
    // Read with the fallback true, as before the timer, so false can only come from a stored
    // value.
    EXPECT_FALSE(defaults.getBoolForKey("isFirstRunAfterInstall", true));
    for (const char* setting : {GameSettings::appKey(), GameSettings::packageId(), GameSettings::interstitialAdUnitId()}) {
        EXPECT_FALSE(log.contains(setting)) << setting;
    }
}

TEST_F(LaunchTest, ALongAbsenceOfNinetySecondsStartsTheResumeTimer) {
    NativeEntry::surfaceCreated(1363, 768);
    // Lets the launch's own two-second timer run out, so its requests cannot mix with those of the
    // cases.
    stepTime(2.5);
    const struct {
        int64_t absenceMs;
        bool resumes;
    } cases[] = {{89999, false}, {90000, true}, {250000, true}, {1000, false}};
    // 89999 and 90000 ms pin the limit, which itself counts as long. The short absence at the end
    // shows that an earlier long one leaves nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.absenceMs) + " ms away");
        java.clear();
        // The launch stored false; putting true back makes any later write by a resume visible.
        defaults.setBoolForKey("isFirstRunAfterInstall", true);
        NativeEntry::pause();
        EXPECT_TRUE(eng::Director::shared()->isPaused());
        // Moves the clock without running frames, as the game is paused, so the absence itself
        // advances no timer by steps.
        eng::Clock::shared().advance(static_cast<double>(c.absenceMs) / 1000.0);
        eng::LogCapture log;
        NativeEntry::resume();
        EXPECT_FALSE(eng::Director::shared()->isPaused());
        // The log line and the timer exclude each other: the line appears exactly in the cases
        // that do not resume the session.
        EXPECT_EQ(log.contains("session resume less than: 90000"), !c.resumes);
        stepTime(1.9);
        EXPECT_TRUE(sent(HXAction::UpdateMoreGameData).empty());
        stepTime(0.2);
        EXPECT_EQ(sent(HXAction::UpdateMoreGameData).size(), c.resumes ? 1u : 0u);
        EXPECT_EQ(sent(HXAction::CheckRatingOnStartup).size(), c.resumes ? 1u : 0u);
        EXPECT_TRUE(sent(HXAction::PrepareAdsFullScreen).empty()) << "only launch prepares an advertisement";
        EXPECT_TRUE(defaults.getBoolForKey("isFirstRunAfterInstall", false)) << "nor does it touch the flag";
    }
}

}  // namespace
