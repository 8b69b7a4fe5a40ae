// The cupcake activity's expectations of the stand-in set: the three
// layouts of its steps, the spoon's pictures the code names by suffix, and
// the oil can's skeleton (the shared skeletons it plays are in shared.cpp).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const std::vector<assettest::LookedUpNode> kBowl = joined({
    {{"bowl01", NodeNeed::Any}, {"suger_bowl", NodeNeed::Sprite}, {"beater", NodeNeed::Any},
     {"beater_e", NodeNeed::Any}, {"finger", NodeNeed::Any}},
    numberedNodes("stuff", 0, 7, 1, NodeNeed::Sprite),
    numberedNodes("material", 100, 104, 1, NodeNeed::Any),
});

const std::vector<assettest::LookedUpNode> kCups = {
    {"plateLong", NodeNeed::Any}, {"plate", NodeNeed::Sprite}, {"bowl", NodeNeed::Sprite},
    {"bowl_pos", NodeNeed::Any},  {"spoon", NodeNeed::Sprite}, {"finger", NodeNeed::Any},
};

const std::vector<assettest::LookedUpNode> kOven = {
    {"plate_pos", NodeNeed::Any},       {"plate_pos_oven", NodeNeed::Any}, {"oven", NodeNeed::Any},
    {"oven_close", NodeNeed::Any},      {"oven_close_0", NodeNeed::Any},   {"oven_open", NodeNeed::Any},
    {"oven_inside_hot", NodeNeed::Any}, {"oven_button_0", NodeNeed::Any},  {"oven_button", NodeNeed::Sprite},
    {"timebutton", NodeNeed::Any},      {"finger", NodeNeed::Any},         {"finger_2", NodeNeed::Any},
    {"plateCake", NodeNeed::Any},       {"cake_in_puff", NodeNeed::Any},
};

const bool kRegistered = assettest::registerAssets({
    .where = "cupcake activity",
    .files = {"game/03_minigame/P010/spoon.png", "game/03_minigame/P010/spoon_paste.png",
              "game/03_minigame/P010/spoon_h.png", "particles/08 oven_stream.plist"},
    .layouts = {{"game/json/p010.json", kBowl}, {"game/json/p010_001.json", kCups}, {"game/json/p010_002.json", kOven}},
    .skeletons = {{"game/skeleton/P010/oilcan/oilcan", {"aniOilcan01", "aniOilcan02", "aniOilcan03"}}},
});

}  // namespace
