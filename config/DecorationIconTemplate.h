#pragma once

#include <string>

// One item of the room's decoration shop, keyed by its kind's letter
// (T, C, M, J, P, F, S, D) and its number.
struct DecorationIconTemplate {
    std::string key;
    int decorKind = 0;    // 1 table cloth, 2 chair, 3 cup mat, 4 juice jug, 5 teapot, 6 coffee pot, 7 saucer, 8 set
    int roomScrollX = 0;  // where the room scrolls to show a decoration set; 0 for the other kinds
    int heartPrice = 0;   // 0: free
    std::string iconFolder;  // ends in "/"
    std::string iconName;    // the icon is iconFolder + iconName + ".png"

    // Builds ConfigDataTemplate<DecorationIconTemplate> for the display language.
    static void InitData();
};
