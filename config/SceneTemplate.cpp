/*
 * Supplies the scene table and two lookups on it. A name leads to its id through the table's
 * search by key, while an id leads to its type through a scan of the rows, because the map is
 * keyed by name. Both answer -1 when nothing matches, a value that no row uses as an id or a type.
 */
#include "config/SceneTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"

namespace {

std::vector<SceneTemplate> sceneRows() {
    // Ids must stay unique, or the lookup by id would reach only one of the rows that share one.
    // The "P" scenes carry the number in their key, and the three others continue with 16 to 18.
    return {
        {"P001", 4, true, 1, "", "game/04_UI/tip/tip_001.png"},
        {"P002", 4, true, 2, "", "game/04_UI/tip/tip_002.png"},
        {"P003", 4, false, 3, "", "game/04_UI/tip/tip_003.png"},
        {"P004", 4, false, 4, "", "game/04_UI/tip/tip_004.png"},
        {"P005", 4, false, 5, "", "game/04_UI/tip/tip_005.png"},
        {"P006", 4, true, 6, "game/02_main/dessert/sandwich.png", "game/04_UI/tip/tip_006.png"},
        {"P007", 4, true, 7, "game/02_main/dessert/macaron", "game/04_UI/tip/tip_007.png"},
        {"P008", 4, true, 8, "game/02_main/dessert/scone.png", "game/04_UI/tip/tip_008.png"},
        {"P009", 4, true, 9, "game/02_main/dessert/waffle", "game/04_UI/tip/tip_009.png"},
        {"P010", 4, true, 10, "game/02_main/dessert/cupcake", "game/04_UI/tip/tip_010.png"},
        {"P011", 4, true, 11, "game/02_main/dessert/pudding", "game/04_UI/tip/tip_011.png"},
        {"P012", 4, true, 12, "", "game/04_UI/tip/tip_012.png"},
        {"P013", 4, true, 13, "", "game/04_UI/tip/tip_013.png"},
        {"P014", 4, true, 14, "", "game/04_UI/tip/tip_014.png"},
        {"P015", 4, false, 15, "", "game/04_UI/tip/tip_cloth.png"},
        {"welcome", 1, false, 16, "", ""},
        {"middle", 2, false, 17, "", ""},
        {"completed", 3, false, 18, "", ""},
    };
}

}  // namespace

void SceneTemplate::InitData() { ConfigDataTemplate<SceneTemplate>::ensureBuilt(sceneRows); }

int SceneTemplate::getSceneIdFromName(std::string_view name) {
    // "P007" gives 7 and "welcome" gives 16.
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(name);
    return scene ? scene->sceneId : -1;
}

int SceneTemplate::getSceneTypeFromId(int sceneId) {
    // The loop below reads mapdata directly, so the table has to be built before it.
    InitData();
    for (const auto& [key, scene] : ConfigDataTemplate<SceneTemplate>::mapdata) {
        // For example, id 17 matches "middle" and gives type 2.
        if (scene.sceneId == sceneId) return scene.sceneType;
    }
    return -1;
}
