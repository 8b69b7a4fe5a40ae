// The build's settings (see GameSettings.h), handed in by the build.
#include "shell/common/GameSettings.h"

// Hands out the build's settings, each getter returning one macro that the build defines. There is
// no check or fallback at run time, so a changed value needs a rebuild, and a macro left undefined
// stops the compilation here.
const char* GameSettings::appKey() { return GAME_APP_KEY; }
const char* GameSettings::packageId() { return GAME_PACKAGE_ID; }
const char* GameSettings::bannerAdUnitId() { return GAME_BANNER_AD_UNIT; }
const char* GameSettings::interstitialAdUnitId() { return GAME_INTERSTITIAL_AD_UNIT; }
const char* GameSettings::socialAppId() { return GAME_SOCIAL_APP_ID; }
const char* GameSettings::storeSearchLink() { return GAME_STORE_SEARCH_LINK; }
const char* GameSettings::feedbackAddress() { return GAME_FEEDBACK_ADDRESS; }
const char* GameSettings::makerVideoPage() { return GAME_MAKER_VIDEO_PAGE; }
const char* GameSettings::awardPage() { return GAME_AWARD_PAGE; }
const char* GameSettings::parentsPage() { return GAME_PARENTS_PAGE; }
const char* GameSettings::privacyPage() { return GAME_PRIVACY_PAGE; }
