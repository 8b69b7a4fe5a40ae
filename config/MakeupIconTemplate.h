#pragma once

#include <string>

// One item of the dress-up scene's menu, keyed by its category's letter
// (A, C, D, G, H) and its number 001 to 010.
struct MakeupIconTemplate {
    std::string key;
    int category = 0;        // 1 accessory, 2 crown, 3 dress, 4 gloves, 5 hair
    std::string heartPrice;  // decimal text; empty for a free item
    std::string iconFolder;  // ends in "/"
    std::string iconName;    // the icon is iconFolder + iconName + ".png"

    // Builds ConfigDataTemplate<MakeupIconTemplate> for the display language.
    static void InitData();
};
