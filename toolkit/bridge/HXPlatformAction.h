#pragma once

// The numbered actions of the platform protocol, as the Java side knows
// them: requests the game sends and the replies the Java side sends back
// unasked. Both ends use these numbers; the argument texts are built by the
// request functions of HXUtils.
namespace eng {
class Ref;
}

namespace HXAction {
enum : int {
    OpenURL = 1,
    SendEMail = 2,
    MessageYesNo = 3,
    AlbumFolder = 5,  // answer: the photo album's folder
    Message = 7,
    FacebookUploadPhoto = 8,
    ShowAds = 12,
    HideAds = 13,
    SplashEnded = 14,
    Quit = 16,           // also a reply: the application ends
    AlbumSavePicture = 17,
    Version = 18,        // answer: the application's version text
    ShowMoreGameButton = 19,
    HideMoreGameButton = 20,
    UpdateMoreGameData = 21,
    CheckRatingOnStartup = 22,
    PromptForRating = 23,
    SetMoreGameFolder = 24,
    ShowMoreGameDialog = 25,
    ListAssetFolder = 28,  // answer: "name|" for each file
    ShowAwardDialog = 29,
    ShowARCamera = 30,
    ShowChartboost = 31,
    BackPressed = 32,
    DeviceType = 33,
    AlbumRefresh = 34,
    IsAdsVisible = 36,
    TemporaryFolder = 40,  // answer: the folder for files to share
    PrepareAdsFullScreen = 41,
    ShowAdsFullScreen = 42,
    UmengEvent = 43,
    TalkingStartRecord = 45,
    TalkingStopRecord = 46,
    TalkingStartPlayLast = 47,
    TalkingStopPlaying = 48,
    ClearLocalNotifications = 49,
    AddLocalNotification = 50,
    PauseAudio = 54,     // reply
    ResumeAudio = 55,    // reply
    Notification = 56,   // reply: "name,payload" posted as a notification
    IsAdsReallyVisible = 57,
    ForParentDialog = 63,
    IsNetworkAvailable = 64,
    AdvertisingId = 65,
    MacAddress = 66,
    DeviceUdid = 67,
    RestoreAudio = 76,   // reply
    StoreName = 78,
    IsMoreGameEnabled = 79,
    MoreGameDialogClickCallback = 83,
    RateClickCallback = 86,
    ChartboostParentControl = 97,
    AdsSize = 102,
    Channel = 126,
    CrossInterstitial = 135,
    NativeVersion = 136,
    UseReplacementInterstitial = 143,
    MoreButton = 7000,
};

// A reply with this tag purges unused textures, whatever its action.
constexpr int kPurgeTexturesTag = 15;
}  // namespace HXAction

// The member function that receives a reply: (the request's tag, the text).
using HXActionCallback = void (eng::Ref::*)(int tag, const char* value);
#define HX_ACTION_CALLBACK(member) static_cast<HXActionCallback>(&member)

// Where an interstitial is shown, sent with action 31.
enum HXChartboostLocation : int {
    HXChartboostLocationStartup = 1,  // start-up and the play button
    HXChartboostLocationResume = 2,
};
