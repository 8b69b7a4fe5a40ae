// The coffee activity's expectations of the stand-in set: the grinding
// stage's beans, mill and cup, the kettle stage's switch, needle and the
// markers of its fire and steam, the brewing stage's spoon, cup, filter,
// kettle and pots, and what the three stages play on the mill's and the
// coffee pot's skeletons (the kettle's and the spoonful's are shared).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::NodeNeed;

const std::vector<assettest::LookedUpNode> kGrinding = {
    {"coffee", NodeNeed::Sprite},     {"coffee_shadow", NodeNeed::Sprite}, {"funnel", NodeNeed::Sprite},
    {"lid", NodeNeed::Sprite},        {"lid_shadow", NodeNeed::Sprite},    {"switch", NodeNeed::Sprite},
    {"switch_on", NodeNeed::Sprite},  {"light_off", NodeNeed::Sprite},     {"cup", NodeNeed::Sprite},
    {"coffeeBack", NodeNeed::Sprite}, {"coffeeTop", NodeNeed::Sprite},
};

const std::vector<assettest::LookedUpNode> kKettle = {
    {"switch_on", NodeNeed::Sprite}, {"switch_off", NodeNeed::Sprite}, {"hand", NodeNeed::Sprite},
    {"fire", NodeNeed::Layer},       {"stream", NodeNeed::Layer},
};

const std::vector<assettest::LookedUpNode> kBrewing = {
    {"spoon", NodeNeed::Sprite},      {"spoon_shadow", NodeNeed::Sprite}, {"hit_001", NodeNeed::Sprite},
    {"cup", NodeNeed::Sprite},        {"cup_top", NodeNeed::Sprite},      {"coffeeBack", NodeNeed::Sprite},
    {"coffeeTop", NodeNeed::Sprite},  {"paper", NodeNeed::Layer},         {"white", NodeNeed::Sprite},
    {"yellow", NodeNeed::Sprite},     {"brown", NodeNeed::Sprite},        {"funnel_top", NodeNeed::Sprite},
    {"kettle", NodeNeed::Sprite},     {"hand", NodeNeed::Sprite},         {"coffee", NodeNeed::Sprite},
    {"stream", NodeNeed::Sprite},     {"coffeePot", NodeNeed::Layer},     {"coffeepot2", NodeNeed::Sprite},
};

const bool kRegistered = assettest::registerAssets({
    .where = "coffee activity",
    .files = {"game/03_minigame/01_common/finger.png", "button/back.png", "particles/fire.plist",
              "particles/fire_mid.plist", "particles/fire_big.plist", "particles/p014_boil_steam.plist",
              "particles/p014_boil_steam_black.plist"},
    .layouts = {{"game/json/p014_001.json", kGrinding},
                {"game/json/p014_002.json", kKettle},
                {"game/json/p014_003.json", kBrewing}},
    .skeletons = {{"game/skeleton/P014/coffeemill",
                   {"aniIn", "aniIn2", "aniOpen01", "aniOpen02", "aniOpen03", "aniOpen04", "aniliangbei2"}},
                  {"game/skeleton/P014/coffeepot", {"aniCoffeepot", "aniCoffeepot2"}}},
});

}  // namespace
