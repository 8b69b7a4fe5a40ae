#pragma once

#include <string>

#include "RZFramework/RZLibrary/audio/RZAudioControllerT.h"
#include "config/ConfigDataTemplate.h"
#include "config/SoundTemplate.h"
#include "engine/base/Geometry.h"

// The shortcuts every screen shares: the background music by number, the one
// keyed sound controller through which every sound key of the game plays,
// and the advertising requests. Stands on the toolkit's audio and platform
// bridge and on the framework's keyed sound controller. Main thread only.
class Common {
public:
    Common() = delete;

    // The game's single keyed sound controller, over the sound table.
    static inline RZAudioControllerT<SoundTemplate> sound;
    // The number started last by playBgMusic(int); -1 before the first.
    static inline int s_bgMusicIndex = -1;
    // The file started last by playBgMusic(const char*).
    static inline std::string s_playingBgMusic;

    // Plays "sound/background<index>.mp3" looping, unless it is the number
    // started last (even when something else stopped the music since).
    static void playBgMusic(int index);
    // Plays `name` with ".png" turned into ".mp3", unless it is the file
    // started last by this call.
    static void playBgMusic(const char* name);
    static void stopBgMusic();
    // Preloads the sound group "Common".
    static void loadCommonEffect();
    // Plays `key` unless its timed sound is still running.
    static void playSoundWithOne(const char* key);

    // Asks the Java side for the advertising banner (the build's banner unit).
    static void showAds();
    // The banner's size in design points while one is really shown, else (0, 0).
    static eng::Size getAdsSize();
    // Asks the Java side for a full-screen interstitial; the flags change
    // nothing (every caller passes false, false).
    static void showChartBoost(bool, bool);
};
