/*
 * Checks how HXUtils turns text answers from the Java side into device facts, yes/no flags,
 * package names, sizes and decisions to show an interstitial. A test gives the fake Java side an
 * answer for an action number, calls HXUtils, then compares the result or the recorded requests.
 * HXUtils keeps known answers and the interstitial counter in static members, so the fixture
 * resets them before each test. Tests that depend on stored UserDefaults keys remove those keys
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/UserDefaults.h"
#include "tests/toolkit/support/HXBridgeTest.h"

namespace {

class HXUtilsDevice : public hxtest::HXBridgeTest {
protected:
    void SetUp() override {
        HXBridgeTest::SetUp();
        forgetDevice();
        HXUtils::s_interstitialCounter = 0;
    }
    // Puts the remembered device answers back to unknown, so the next query asks the Java side
    // again. Unknown is an empty string for the texts, but the flags differ: two go back to -2 and
    // the iOS one to -1.
    static void forgetDevice() {
        HXUtils::s_deviceType.clear();
        HXUtils::s_platformStoreName.clear();
        HXUtils::s_tovanChannel.clear();
        HXUtils::s_isLowPerformanceDevice = -2;
        HXUtils::s_isIPhone5 = -2;
        HXUtils::s_isIosLowPerformanceDevice = -1;
    }
};

TEST_F(HXUtilsDevice, AnswersThatNeverChangeAreAskedUntilTheyAreKnown) {
    const struct {
        int action;
        std::string (*ask)();
    } cases[] = {{33, HXUtils::getDeviceType}, {78, HXUtils::getPlatformStoreName}, {126, HXUtils::getTovanChannel}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.ask(), "") << c.action;
        java.answer(c.action, "first");
        EXPECT_EQ(c.ask(), "first") << "an empty answer is asked again";
        java.answer(c.action, "second");
        EXPECT_EQ(c.ask(), "first") << "a known answer is kept";
        // Three asks make two requests: the empty reply and "first" each cost one, and the third
        // ask is served from the kept value.
        EXPECT_EQ(java.requestsFor(c.action).size(), 2u) << c.action;
    }
}

TEST_F(HXUtilsDevice, DeviceTypeTests) {
    const struct {
        const char* type;
        bool lowPerformance, iosLowPerformance, iPhone5, smallScreen;
    } cases[] = {
        {"Android", true, false, false, false},   {"AndroidTablet", true, false, false, false},
        {"iPhone", true, true, false, true},      {"iPhone5", false, false, true, true},
        {"iPad1", false, true, false, false},     {"Desktop", false, false, false, false},
    };
    for (const auto& c : cases) {
        forgetDevice();
        java.answer(33, c.type);
        EXPECT_EQ(HXUtils::isLowPerformanceDevice(), c.lowPerformance) << c.type;
        EXPECT_EQ(HXUtils::isIosLowPerformanceDevice(), c.iosLowPerformance) << c.type;
        EXPECT_EQ(HXUtils::isIPhone5(), c.iPhone5) << c.type;
        EXPECT_EQ(HXUtils::isSmallScreen(), c.smallScreen) << c.type;
    }
    // A test made before the Java side knew the type is made again later.
    forgetDevice();
    java.answer(33, "");
    EXPECT_FALSE(HXUtils::isLowPerformanceDevice());
    java.answer(33, "Android");
    EXPECT_TRUE(HXUtils::isLowPerformanceDevice());
    EXPECT_EQ(HXUtils::getDeviceOSVersion(), 0);
    EXPECT_TRUE(HXUtils::isIosRetina());
    EXPECT_EQ(HXUtils::getIOSDisplayScaleTimes(), 1);
}

TEST_F(HXUtilsDevice, YesNoAnswers) {
    // The actions read their text differently. 36, 57 and 64 take "Y" as yes, and "Yes" does not
    // pass for 36. 32 accepts "10" but not "0" or empty text. 79 is off for "0", yet "00" and an
    // empty answer leave it on.
    const struct {
        int action;
        bool (*ask)();
        const char* answer;
        bool expected;
    } cases[] = {
        {36, HXUtils::isAdsVisible, "Y", true},         {36, HXUtils::isAdsVisible, "Yes", false},
        {57, HXUtils::isAdsReallyVisible, "Y", true},   {57, HXUtils::isAdsReallyVisible, "", false},
        {64, HXUtils::isNetworkAvailable, "Y", true},   {64, HXUtils::isNetworkAvailable, "N", false},
        {32, HXUtils::backPressed, "1", true},          {32, HXUtils::backPressed, "10", true},
        {32, HXUtils::backPressed, "", false},          {32, HXUtils::backPressed, "0", false},
        {79, HXUtils::isMoreGameEnabled, "0", false},   {79, HXUtils::isMoreGameEnabled, "", true},
        {79, HXUtils::isMoreGameEnabled, "00", true},
    };
    for (const auto& c : cases) {
        java.answer(c.action, c.answer);
        EXPECT_EQ(c.ask(), c.expected) << c.action << " answered '" << c.answer << "'";
    }
}

TEST_F(HXUtilsDevice, FullPackageNames) {
    // The channel picks a suffix that is added unless the base name already ends with it. Only the
    // whole suffix counts: com.a.game ends in .game but still gets .game.huawei for HUAWEI_GAME.
    const struct {
        const char *channel, *base, *expected;
    } cases[] = {
        {"XIAOMI", "com.a.game", "com.a.game.mi"},
        {"XIAOMI", "com.a.game.mi", "com.a.game.mi"},  // already there
        {"OPPO", "com.a.game", "com.a.game.nearme.gamecenter"},
        {"HUAWEI_GAME", "com.a.game", "com.a.game.game.huawei"},
        {"GOOGLE", "com.a.game", "com.a.game"},  // no suffix for the channel
        {"", "com.a.game", "com.a.game"},
    };
    for (const auto& c : cases) {
        // The channel is kept once known, so without this the OPPO row would still get the XIAOMI
        // suffix.
        HXUtils::s_tovanChannel.clear();
        java.answer(126, c.channel);
        EXPECT_EQ(HXUtils::getFullPackageName(c.base), c.expected) << c.channel;
    }
}

TEST_F(HXUtilsDevice, TheNativeVersionAnswerMarksTheNewAdRule) {
    // The rule is remembered under this key. Removing it first gives a start without an old value,
    // and removing it at the end leaves none for other tests.
    eng::UserDefaults::shared().removeKey("IsNewTovanAndroidNativeVersion");
    HXUtils::setTovanNativeAndroidVersion(2);
    EXPECT_EQ(java.textsFor(136), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(HXUtils::isUseNewAndroidAdRule());
    java.answer(136, "Y");
    HXUtils::setTovanNativeAndroidVersion(2);
    EXPECT_TRUE(HXUtils::isUseNewAndroidAdRule());
    eng::UserDefaults::shared().removeKey("IsNewTovanAndroidNativeVersion");
}

TEST_F(HXUtilsDevice, TheBannerSizeComesBackInDesignPoints) {
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    view->setFrameSize(2726, 1536);
    // Pixels become points through a division by 2 here (2726 / 1363 and 1536 / 768), so {320,50}
    // comes back as 160 by 25.
    view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    java.answer(102, "{320,50}");
    const eng::Size size = HXUtils::getAdsSize('5');
    EXPECT_EQ(java.textsFor(102), (std::vector<std::string>{"5"}));
    EXPECT_FLOAT_EQ(size.width, 160);
    EXPECT_FLOAT_EQ(size.height, 25);
    java.answer(102, "nothing");
    EXPECT_EQ(HXUtils::getAdsSize('5'), eng::Size(0, 0)) << "an answer without a comma";
}

TEST_F(HXUtilsDevice, CountedInterstitials) {
    const struct {
        const char* what;
        int every;
        std::vector<bool> forced;  // per call
        // In the forced row, call 1 counts 1, call 2 shows and resets, calls 3 and 4 count 1 and
        // 2, and call 5 reaches 3 and shows.
        std::vector<int> shownOn;  // calls that sent action 31, from 1
    } cases[] = {
        {"every second call", 2, {false, false, false, false}, {2, 4}},
        {"every call", 1, {false, false, false}, {1, 2, 3}},
        {"a forced call shows and starts the count again", 3, {false, true, false, false, false}, {2, 5}},
    };
    for (const auto& c : cases) {
        HXUtils::s_interstitialCounter = 0;
        std::vector<int> shown;
        for (size_t call = 0; call < c.forced.size(); ++call) {
            java.clear();
            HXUtils::showChartboostOnAppResume(c.forced[call], false, c.every);
            if (!java.requestsFor(31).empty()) shown.push_back(static_cast<int>(call) + 1);
        }
        EXPECT_EQ(shown, c.shownOn) << c.what;
    }
    java.clear();
    HXUtils::showChartboostOnAppStartup(true, true, true, 1);
    EXPECT_TRUE(java.requests().empty()) << "skipped";
    HXUtils::showChartboostOnAppStartup(false, false, true, 5);
    EXPECT_EQ(java.textsFor(31), (std::vector<std::string>{"1"}));
}

TEST_F(HXUtilsDevice, ThePlayButtonShowsNoInterstitialOnTheFirstPlayNorTwiceWithinThreeSeconds) {
    eng::UserDefaults& store = eng::UserDefaults::shared();
    store.removeKey("isFirstPlay");
    HXUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_TRUE(java.requests().empty()) << "the first ever play only clears the flag";
    // The default passed here is true, so false proves that the key was written and is not just
    // absent.
    EXPECT_FALSE(store.getBoolForKey("isFirstPlay", true));
    eng::Clock::shared().advance(1.0);
    HXUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_TRUE(java.requests().empty()) << "within 3000 ms of the accepted call";
    eng::Clock::shared().advance(2.5);
    // This is 3.5 seconds after the accepted call but only 2.5 after the refused one, so the wait
    // runs from the accepted call and a refused one does not extend it.
    HXUtils::showChartboostOnPlayButton(false, false, false, 1);
    EXPECT_EQ(java.textsFor(31), (std::vector<std::string>{"1"}));
    store.removeKey("isFirstPlay");
}

}  // namespace
