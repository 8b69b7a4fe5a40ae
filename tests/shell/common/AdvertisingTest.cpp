// The advertising shortcuts and the build's settings they carry.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace {

// Checks what the advertising shortcuts send to the platform, using a fake Java side that records
// the texts of each action and gives prepared answers. A test sets its answers first, calls the
// shortcut, then compares the recorded texts. The build's settings are checked separately, for
// their form.
class AdvertisingTest : public testsupport::EngineTest {
protected:
    testsupport::FakeJavaSide java;
};

TEST_F(AdvertisingTest, TheBannerGoesOutWithThePlatformsOwnPlacementCodesAndTheBannerUnit) {
    Common::showAds();
    // Comparing the whole vector also proves that one call sends exactly one request.
    EXPECT_EQ(java.textsFor(HXAction::ShowAds),
              std::vector<std::string>{std::string("5,-2,-1,0,0,") + GameSettings::bannerAdUnitId() + ",0,0"});
}

TEST_F(AdvertisingTest, TheBannerSizeIsAskedForOnlyWhileABannerIsReallyShown) {
    // A size is ready, but visibility has not been answered "Y", so the result stays 0 x 0 and the
    // size is not even asked for.
    java.answer(HXAction::AdsSize, "{200,100}");
    EXPECT_EQ(Common::getAdsSize(), eng::Size(0, 0));
    EXPECT_TRUE(java.textsFor(HXAction::AdsSize).empty());
    java.answer(HXAction::IsAdsReallyVisible, "Y");
    EXPECT_EQ(Common::getAdsSize(), eng::Size(200, 100)) << "pixels of a frame the design size";
    EXPECT_EQ(java.textsFor(HXAction::AdsSize), std::vector<std::string>{"5"});
}

TEST_F(AdvertisingTest, EveryInterstitialRequestIsSentAndLogged) {
    eng::LogCapture log;
    Common::showChartBoost(false, false);
    Common::showChartBoost(false, false);
    // Two equal calls give two entries; repeated requests are not merged.
    EXPECT_EQ(java.textsFor(HXAction::ShowChartboost), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(log.count("showChartBoost: show chart boost integration."), 2u);
}

TEST(GameSettings, TheBuildsValuesHaveTheFormsThePlatformExpects) {
    const std::regex adUnit("ca-app-pub-[0-9]{16}/[0-9]{10}");
    EXPECT_TRUE(std::regex_match(GameSettings::appKey(), std::regex("[A-Z0-9]{14}"))) << GameSettings::appKey();
    // At least one dot is needed: "a.b" matches, "a" does not.
    EXPECT_TRUE(std::regex_match(GameSettings::packageId(), std::regex("[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+")));
    EXPECT_TRUE(std::regex_match(GameSettings::bannerAdUnitId(), adUnit)) << GameSettings::bannerAdUnitId();
    EXPECT_TRUE(std::regex_match(GameSettings::interstitialAdUnitId(), adUnit)) << GameSettings::interstitialAdUnitId();
}

}  // namespace
