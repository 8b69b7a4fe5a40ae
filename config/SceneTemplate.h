#pragma once

#include <string>
#include <string_view>

// One scene of the game: the activities "P001" to "P014", the dress-up scene
// "P015", the room "welcome", the intermediate scene "middle" and
// "completed".
struct SceneTemplate {
    std::string key;
    int sceneType = 0;  // 1 room, 2 intermediate, 3 completed, 4 activity or dress-up
    bool guestWish = false;
    int sceneId = 0;           // 1 to 18
    std::string dessertImage;  // a whole path or a stem for a three-digit variant; empty: none
    std::string tipImage;      // the wish-bubble picture; empty for scenes that are no activity

    // Builds ConfigDataTemplate<SceneTemplate> for the display language.
    static void InitData();

    // The id of the scene named `name`; -1 when no scene has that name.
    static int getSceneIdFromName(std::string_view name);
    // The type of the first scene in key order whose id is `sceneId`; -1
    // when no scene has that id.
    static int getSceneTypeFromId(int sceneId);
};
