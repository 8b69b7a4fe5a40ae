// The toast-sandwich activity's expectations of the stand-in set: the
// toaster layout with its slices and their markers, and the sandwich layout
// with the two plates' variants and items, the tool tray, the sticks with
// their shadows and the hint line; the pictures the code names itself (the
// carried "_q" pictures, the marks and crumbs of the cut).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const std::vector<assettest::LookedUpNode> kToaster = {
    {"switch_off", NodeNeed::Sprite}, {"switch_on", NodeNeed::Any},    {"light_off", NodeNeed::Any},
    {"finger_0", NodeNeed::Sprite},   {"toaster", NodeNeed::Any},      {"toaster_c", NodeNeed::Sprite},
    {"toaster_c_e", NodeNeed::Any},   {"toast001_a", NodeNeed::Sprite}, {"toast001_b", NodeNeed::Sprite},
    {"bread1", NodeNeed::Any},        {"bread2", NodeNeed::Any},       {"finger", NodeNeed::Sprite},
    {"dish", NodeNeed::Sprite},       {"toast100", NodeNeed::Any},     {"toast101", NodeNeed::Any},
};

const std::vector<assettest::LookedUpNode> kSandwich = joined({
    {{"plateVgtb", NodeNeed::Any}, {"plateMeat", NodeNeed::Any}, {"toast", NodeNeed::Sprite},
     {"toast2", NodeNeed::Sprite}, {"toast4", NodeNeed::Sprite}, {"tools", NodeNeed::Layer},
     {"knife", NodeNeed::Sprite}, {"hintLine", NodeNeed::Layer}},
    numberedNodes("plateVgtb", 0, 1, 1, NodeNeed::Any),
    numberedNodes("plateMeat", 0, 1, 1, NodeNeed::Any),
    numberedNodes("vgtb", 0, 5, 1, NodeNeed::Sprite),
    numberedNodes("meat", 0, 5, 1, NodeNeed::Sprite),
    numberedNodes("stick", 0, 2, 1, NodeNeed::Sprite),
    numberedNodes("stick", 20, 22, 1, NodeNeed::Any),
});

const bool kRegistered = assettest::registerAssets({
    .where = "toast-sandwich activity",
    .files = {"game/03_minigame/P006/point.png", "game/03_minigame/P006/toast001_c.png",
              "game/03_minigame/P006/toast001_d.png", "game/03_minigame/P006/item104_q.png",
              "game/03_minigame/P006/item105_q.png", "game/03_minigame/P006/knife_q.png",
              "particles/magic_complete.plist"},
    .layouts = {{"game/json/p006_001.json", kToaster}, {"game/json/p006_002.json", kSandwich}},
});

}  // namespace
