#pragma once

// The values the maker assigns to this build of the game: the application's
// key and package id, the advertising unit ids, the social network's
// application id and the maker's addresses. They are set when the build is
// configured (the CMake cache variables GAME_APP_KEY, GAME_PACKAGE_ID,
// GAME_BANNER_AD_UNIT, GAME_INTERSTITIAL_AD_UNIT, GAME_SOCIAL_APP_ID,
// GAME_STORE_SEARCH_LINK, GAME_FEEDBACK_ADDRESS, GAME_MAKER_VIDEO_PAGE,
// GAME_AWARD_PAGE, GAME_PARENTS_PAGE and GAME_PRIVACY_PAGE, see
// shell/CMakeLists.txt) and leave the game only inside platform requests:
// nothing logs them.
class GameSettings {
public:
    GameSettings() = delete;

    // 14 upper-case letters and digits.
    static const char* appKey();
    // The package id in the platform's store, before the channel's suffix.
    static const char* packageId();
    // The ad network's publisher prefix, a 16-digit publisher number, a
    // slash and a 10-digit unit number.
    static const char* bannerAdUnitId();
    static const char* interstitialAdUnitId();
    // The social network's application id (16 digits) for photo uploads.
    static const char* socialAppId();
    // The platform store's search link for the maker's applications.
    static const char* storeSearchLink();
    // Where players' feedback e-mails go.
    static const char* feedbackAddress();
    // The maker's page on a short-video platform, and its award page.
    static const char* makerVideoPage();
    static const char* awardPage();
    // The parents' page and the privacy page of the first-entry room.
    static const char* parentsPage();
    static const char* privacyPage();
};
