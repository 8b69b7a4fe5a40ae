// What several activities read of the stand-in set and none owns (the
// manifest's activities-shared.json): every animation and skin any of them
// plays on the shared skeletons, the particle descriptions and the pictures
// one activity takes from another's folder.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

const bool kRegistered = assettest::registerAssets({
    .where = "activities' shared files",
    .files = {"particles/minigame_complete.plist", "particles/p004_clear.plist", "particles/08 oven_stream.plist",
              "particles/boiling.plist", "particles/fire.plist", "particles/fire_mid.plist", "particles/fire_big.plist",
              "particles/p014_boil_steam.plist", "particles/p014_boil_steam_black.plist",
              "game/03_minigame/P002/piece004.png", "game/03_minigame/P008/spoon.png",
              "game/03_minigame/P009/sugarPot_q.png", "game/03_minigame/P013/spoon.png"},
    .skeletons =
        {
            {"game/skeleton/P008/powderandsoda", {"aniPowder", "aniSoda", "aniSugar", "aniCoffee"}},
            {"game/skeleton/P002/milk",
             {"aniMilk1", "aniMilk2", "aniMilk3", "aniMilk4", "aniMilkbox", "aniWater"},
             {"milkBottle002", "artCoco001", "artCoco002", "artCoco003", "artcoffee001", "artcoffee002", "artcoffee003"}},
            {"game/skeleton/P009/egg/egg", {"aniEgg2", "aniEgg", "aniEggduan2"}},
            {"game/skeleton/P009/flour/flour", {"aniIn", "aniLoop", "aniOut"}},
            {"game/skeleton/P009/beater/beater", {"aniBeater"}},
            {"game/skeleton/P009/pot_flour/pot_flour", {"aniPot", "aniSpoon"}},
            {"game/skeleton/P014/kettle", {"aniTea", "aniKettle", "aniKettle2", "aniKettle3"}},
            {"game/skeleton/fire/fire", {"aniFire01", "aniFire02", "aniFire04"}},
        },
});

}  // namespace
