#pragma once

#include <cstdint>
#include <string>

// One sound key of the game: the files it plays and how. Keys are a group,
// ":" and a number, with a suffix for keys of one kind of guest
// ("Common:0001", "Common:0019_girl"); files are paths joined by ":" (an
// empty text plays nothing).
struct SoundTemplate {
    std::string key;
    std::string playMode;
    std::string files;
    float duration = 0;  // seconds until the sound is stopped; 0: to its end
    float delay = 0;     // seconds before it starts; 0: at once
    bool loop = false;
    float extra1 = 1.0f;  // carried by every row, read by nothing
    int32_t extra2 = 0;
    int32_t extra3 = 0;

    // Builds ConfigDataTemplate<SoundTemplate> for the display language.
    static void InitData();
};
