/*
 * Supplies the eight character rows, written out in full. Models that look alike share skeleton
 * files and differ only by skin: 2 and 3 use the same skeleton with skins "a" and "b", 4 to 6
 * another with "a", "b" and "c". Walk files are shared as well, so replacing one such file changes
 * several characters at once.
 */
#include "config/ModelTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"

namespace {

// Values are matched to the fields of ModelTemplate by position: key, number, type, animal flag,
// then skeleton, atlas, skin, walk skeleton and walk atlas. The last five are all strings, so
// swapping two of them still compiles and shows up only at run time.
std::vector<ModelTemplate> modelRows() {
    // The type numbers do not follow the model order: the dog (7) has type 5, the cat (8) type 4.
    return {
        {"model1", 1, 1, false, "game/skeleton/princess/princess.json", "game/skeleton/princess/princess.atlas",
         "hair10", "game/skeleton/mguest_walk/mguest_walk.json", "game/skeleton/mguest_walk/mguest_walk.atlas"},
        {"model2", 2, 2, false, "game/skeleton/mguest/mguest.json", "game/skeleton/mguest/mguest.atlas", "a",
         "game/skeleton/mguest_walk/mguest_walk.json", "game/skeleton/mguest_walk/mguest_walk.atlas"},
        {"model3", 3, 2, false, "game/skeleton/mguest/mguest.json", "game/skeleton/mguest/mguest.atlas", "b",
         "game/skeleton/mguest_walk/mguest_walk.json", "game/skeleton/mguest_walk/mguest_walk.atlas"},
        {"model4", 4, 3, false, "game/skeleton/fguest/fguest4.json", "game/skeleton/fguest/fguest4.atlas", "a",
         "game/skeleton/fguest_walk/fguest.json", "game/skeleton/fguest_walk/fguest.atlas"},
        {"model5", 5, 3, false, "game/skeleton/fguest/fguest4.json", "game/skeleton/fguest/fguest4.atlas", "b",
         "game/skeleton/fguest_walk/fguest.json", "game/skeleton/fguest_walk/fguest.atlas"},
        {"model6", 6, 3, false, "game/skeleton/fguest/fguest4.json", "game/skeleton/fguest/fguest4.atlas", "c",
         "game/skeleton/fguest_walk/fguest.json", "game/skeleton/fguest_walk/fguest.atlas"},
        {"model7", 7, 5, true, "game/skeleton/dog/dog.json", "game/skeleton/dog/dog.atlas", "a",
         "game/skeleton/dog/cemian.json", "game/skeleton/dog/cemian.atlas"},
        {"model8", 8, 4, true, "game/skeleton/cat/cat.json", "game/skeleton/cat/cat.atlas", "a",
         "game/skeleton/cat/catwalk.json", "game/skeleton/cat/catwalk.atlas"},
    };
}

}  // namespace

void ModelTemplate::InitData() { ConfigDataTemplate<ModelTemplate>::ensureBuilt(modelRows); }
