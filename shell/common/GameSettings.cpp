// The build's settings (see GameSettings.h), handed in by the build.
#include "shell/common/GameSettings.h"

const char* GameSettings::appKey() { return GAME_APP_KEY; }
const char* GameSettings::packageId() { return GAME_PACKAGE_ID; }
const char* GameSettings::bannerAdUnitId() { return GAME_BANNER_AD_UNIT; }
const char* GameSettings::interstitialAdUnitId() { return GAME_INTERSTITIAL_AD_UNIT; }
