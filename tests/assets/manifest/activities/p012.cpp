// The tea activity's expectations of the stand-in set: the boiling, teapot
// and serving layouts with their tools' shadows, the pictures the code makes
// itself, and the activity's tea and lemon skeletons (the shared kettle,
// milk, sugar and fire skeletons it plays are in shared.cpp).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// No run is used, since the only numbered pair, add_tea1 and add_tea2, is short enough to write
// out. teaBox and kettle are layers, each with a separate _shadow sprite. fire must be a skeleton
// node inside the layout itself; the entry says nothing about which animations are played on it.
// add accepts any node kind.
const std::vector<assettest::LookedUpNode> kBoiling = {
    {"teaBox", NodeNeed::Layer},         {"kettle", NodeNeed::Layer},        {"clock", NodeNeed::Layer},
    {"pot01", NodeNeed::Sprite},         {"onOff", NodeNeed::Sprite},        {"pointer", NodeNeed::Sprite},
    {"add_water", NodeNeed::Sprite},     {"add_water_red", NodeNeed::Sprite}, {"add_tea1", NodeNeed::Sprite},
    {"add_tea2", NodeNeed::Sprite},      {"fire", NodeNeed::Skeleton},       {"add", NodeNeed::Any},
    {"teaBox_shadow", NodeNeed::Sprite}, {"kettle_shadow", NodeNeed::Sprite},
};

// Each of the five teapots needs three nodes, such as teapot001 as a layer and teapot001_lid and
// teapot001_shadow as sprites. That is 15 nodes from the runs and 10 written out.
const std::vector<assettest::LookedUpNode> kTeapot = joined({
    numberedNodes("teapot", 1, 5, 3, NodeNeed::Layer),
    numberedNodes("teapot", 1, 5, 3, NodeNeed::Sprite, "_lid"),
    numberedNodes("teapot", 1, 5, 3, NodeNeed::Sprite, "_shadow"),
    {{"teapotpos", NodeNeed::Layer}, {"funnel", NodeNeed::Layer}, {"pot", NodeNeed::Layer},
     {"plate", NodeNeed::Sprite}, {"plateLong", NodeNeed::Sprite}, {"lidpos", NodeNeed::Sprite},
     {"lidpos_shadown", NodeNeed::Sprite}, {"tea", NodeNeed::Sprite}, {"funnel_shadow", NodeNeed::Sprite},
     {"pot_shadow", NodeNeed::Sprite}},
});

// The same five teapots are expected again, because a node list speaks for one layout only, but
// here without the _lid run. A sixth teapot would therefore mean raising the 5 in both tables, in
// five runs altogether.
const std::vector<assettest::LookedUpNode> kServing = joined({
    numberedNodes("teapot", 1, 5, 3, NodeNeed::Layer),
    numberedNodes("teapot", 1, 5, 3, NodeNeed::Sprite, "_shadow"),
    {{"milkBottle", NodeNeed::Layer}, {"sugarPot", NodeNeed::Layer}, {"sbowl", NodeNeed::Layer},
     {"teacup001", NodeNeed::Layer}, {"teacup002", NodeNeed::Layer}, {"01_water", NodeNeed::Sprite},
     {"02_water", NodeNeed::Sprite}, {"plate", NodeNeed::Sprite}, {"cupleft", NodeNeed::Sprite},
     {"cupright", NodeNeed::Sprite}, {"milkBottle_shadow", NodeNeed::Sprite}, {"sugarPot_shadow", NodeNeed::Sprite},
     {"sbowl_shadow", NodeNeed::Sprite}},
});

// The names after a node list belong to that layout alone, which is why potmovein stands under
// both p012.json and p012_001.json. The pictures from the P002, P008 and P009 folders are also
// registered in shared.cpp, so dropping one here doesn't remove it from the whole set. The three
// node lists have to be initialised before this call.
const bool kRegistered = assettest::registerAssets({
    .where = "tea activity",
    .files = {"game/03_minigame/01_common/finger.png", "particles/boiling.plist", "game/03_minigame/P008/spoon.png",
              "game/03_minigame/P009/sugarPot_q.png", "game/03_minigame/P002/piece004.png"},
    .layouts = {{"game/json/p012.json", kBoiling, {"potmovein", "teamovein", "kettlemovein"}},
                {"game/json/p012_001.json", kTeapot, {"platemovein", "platemoveout", "funnelmovein", "potmovein"}},
                {"game/json/p012_002.json", kServing}},
    .skeletons = {{"game/skeleton/P012/tea", {"aniTeabox", "aniPotwater"}},
                  {"game/skeleton/P012/lemon", {"aniLemon"}}},
});

}  // namespace
