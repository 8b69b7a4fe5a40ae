#pragma once

#include <string>

// One picture of a room decoration or cake rack, keyed by the item key and
// the part it shows: ":first", ":second", ":firstwater" or ":secondwater"
// ("P003:second", "J006:firstwater", "R001:first").
struct DecorationTemplate {
    std::string key;
    int decorKind = 0;  // 1 table cloth, 2 chair, 3 cup mat, 4 juice jug, 5 teapot, 6 coffee pot, 7 saucer, 9 cake rack
    std::string folder;    // ends in "/"
    std::string fileName;  // the picture is folder + fileName

    // Builds ConfigDataTemplate<DecorationTemplate> for the display language.
    static void InitData();
};
