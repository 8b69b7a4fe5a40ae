#pragma once

#include <string>

// The timing of the room's guest cycle, in its one row "guest".
struct GuestTemplate {
    std::string key;
    float delay = 0;     // seconds before a guest is created
    float interval = 0;  // seconds after it before the next cycle

    // Builds ConfigDataTemplate<GuestTemplate> for the display language.
    static void InitData();
};
