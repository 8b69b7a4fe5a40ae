// The music, sound and advertising shortcuts (see Common.h), with the
// build's banner unit from the settings.
#include "shell/common/Common.h"

#include "engine/base/Log.h"
#include "shell/common/GameSettings.h"
#include "toolkit/utils/HXUtils.h"

void Common::playBgMusic(int index) {
    if (index == s_bgMusicIndex) return;
    s_bgMusicIndex = index;
    const std::string file = "sound/background" + std::to_string(index) + ".mp3";
    HXUtils::playBackgroundMusic(file.c_str());
}

void Common::playBgMusic(const char* name) {
    const std::string file = HXUtils::replace(name ? name : "", ".png", ".mp3");
    if (file == s_playingBgMusic) return;
    HXUtils::playBackgroundMusic(file.c_str());
    s_playingBgMusic = file;
}

void Common::stopBgMusic() { HXUtils::stopBackgroundMusic(); }

void Common::loadCommonEffect() { sound.preload("Common"); }

void Common::playSoundWithOne(const char* key) {
    if (!key || sound.isPlaying(key)) return;
    sound.play(key);
}

void Common::showAds() {
    // Negative x and y and empty sizes are the Java side's own placement codes.
    HXUtils::showAds(GameSettings::bannerAdUnitId(), '5', -2, -1, 0, 0, HXAlignmentViewport, eng::Size(0, 0));
}

eng::Size Common::getAdsSize() { return HXUtils::isAdsReallyVisible() ? HXUtils::getAdsSize('5') : eng::Size(0, 0); }

void Common::showChartBoost(bool, bool) {
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "showChartBoost", "show chart boost integration.");
    HXUtils::callaction_void(HXAction::ShowChartboost, "");
}
