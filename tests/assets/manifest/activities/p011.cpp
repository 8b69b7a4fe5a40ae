// The pudding's expectations of the stand-in set: the base's stove, pot,
// items with their pouring places and leavings, and ladle; the cup stage's
// plate slots, tray cups with their fillings, bowl and ladle; the freezer
// stage's freezer, plate places and pudding holder; the pictures the code
// names itself and what it plays on its own skeletons (the milk and fire
// skeletons are shared: what they play is registered with the shared files).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const std::vector<assettest::LookedUpNode> kBase = {
    {"pot01", NodeNeed::Sprite},          {"add", NodeNeed::Layer},
    {"onOff", NodeNeed::Sprite},          {"fire", NodeNeed::Skeleton},
    {"add_ladle", NodeNeed::Sprite},      {"mixstep_ladle", NodeNeed::Sprite},
    {"mixstep_01", NodeNeed::Sprite},     {"kettle", NodeNeed::Layer},
    {"sbowl", NodeNeed::Layer},           {"milkBox", NodeNeed::Layer},
    {"gelatin", NodeNeed::Layer},         {"kettle_spine", NodeNeed::Skeleton},
    {"sbowl_spine", NodeNeed::Skeleton},  {"milkBox_spine", NodeNeed::Skeleton},
    {"gelatin_spine", NodeNeed::Skeleton}, {"kettle_anipos", NodeNeed::Sprite},
    {"sbowl_anipos", NodeNeed::Sprite},   {"milkBox_anipos", NodeNeed::Sprite},
    {"gelatin_anipos", NodeNeed::Sprite}, {"kettle_add", NodeNeed::Sprite},
    {"sbowl_add", NodeNeed::Sprite},      {"milkBox_add", NodeNeed::Sprite},
    {"gelatin_add", NodeNeed::Sprite},    {"kettle_image", NodeNeed::Sprite},
    {"sbowl_image", NodeNeed::Sprite},    {"milkBox_image", NodeNeed::Sprite},
    {"gelatin_image", NodeNeed::Sprite},
};

const std::vector<assettest::LookedUpNode> kCups = joined({
    {{"plate", NodeNeed::Sprite}, {"plateLong", NodeNeed::Sprite}, {"bowl", NodeNeed::Sprite},
     {"bowlT", NodeNeed::Sprite}, {"soupLadle", NodeNeed::Sprite}, {"ladle_spine", NodeNeed::Skeleton},
     {"ladle_spine_rect", NodeNeed::Sprite}},
    numberedNodes("slot", 1, 6, 1, NodeNeed::Layer),
    numberedNodes("cup", 1, 6, 1, NodeNeed::Layer),
});

const std::vector<assettest::LookedUpNode> kFreezer = joined({
    {{"plate", NodeNeed::Sprite}, {"plate_spine", NodeNeed::Sprite}, {"freezer", NodeNeed::Sprite},
     {"freezer_inside", NodeNeed::Sprite}, {"freezer_open", NodeNeed::Sprite}, {"freezer_close", NodeNeed::Sprite},
     {"buttom", NodeNeed::Sprite}, {"timebutton", NodeNeed::Sprite}, {"frost02", NodeNeed::Sprite}},
    numberedNodes("place", 1, 6, 1, NodeNeed::Layer),
});

const bool kRegistered = assettest::registerAssets({
    .where = "pudding",
    .files = {"game/03_minigame/P011/dough_b.png", "game/03_minigame/P011/dough_c.png",
              "game/03_minigame/P011/dough_d.png", "game/03_minigame/P011/buttom_off.png",
              "game/03_minigame/01_common/finger.png", "particles/boiling.plist", "particles/magic_complete.plist",
              "game/02_main/dessert/pudding001.png", "game/02_main/dessert/pudding005.png"},
    .layouts = {{"game/json/p011.json", kBase}, {"game/json/p011_001.json", kCups},
                {"game/json/p011_002.json", kFreezer}},
    .skeletons = {{"game/skeleton/P011/sbowl", {"aniBoweggWhite"}},
                  {"game/skeleton/P011/gelatin", {"aniIn2", "aniLoop2", "aniOut2"}},
                  {"game/skeleton/P011/ladle", {"aniSpoon"}},
                  {"game/skeleton/P011/Pudding",
                   {"aniPuddingComal001", "aniPuddingComal002", "aniPuddingComal003", "aniPuddingComal004",
                    "aniPuddingComal005", "aniOver1", "aniOver2", "aniOver3", "aniOver4", "aniOver5"}}},
});

}  // namespace
