// The music, sound and advertising shortcuts (see Common.h).
#include "shell/common/Common.h"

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
