#pragma once

#include <string>

// One character of the room, keyed "model" and its number in one digit:
// 1 the princess, 2 and 3 boys, 4 to 6 girls, 7 the dog, 8 the cat.
struct ModelTemplate {
    std::string key;
    int modelNo = 0;
    int modelType = 0;  // 1 princess, 2 boy, 3 girl, 4 cat, 5 dog
    bool isAnimal = false;
    std::string skeletonJson;
    std::string skeletonAtlas;
    std::string skin;
    std::string walkJson;  // the skeleton shown while the character walks
    std::string walkAtlas;

    // Builds ConfigDataTemplate<ModelTemplate> for the display language.
    static void InitData();
};
