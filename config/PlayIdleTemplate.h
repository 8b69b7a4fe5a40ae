#pragma once

#include <string>

// One idle chain of a seated guest, keyed "001" to "006": three animations,
// each played for its time before the chain moves on.
struct PlayIdleTemplate {
    std::string key;
    std::string idleAnim1;
    float idleTime1 = 0;  // seconds
    std::string idleAnim2;
    float idleTime2 = 0;
    std::string idleAnim3;
    float idleTime3 = 0;
    int refreshSeconds = 0;  // period of the room's reshuffle of the chains

    // Builds ConfigDataTemplate<PlayIdleTemplate> for the display language.
    static void InitData();
};
