// The matching activity's expectations of the stand-in set: three matching
// layouts of eight pieces and their outlines, the dessert-and-jam table, the
// jam jars' pour frames and the jam skeleton.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// The pieces and their outlines.
const std::vector<assettest::LookedUpNode> kMatching =
    joined({numberedNodes("t", 1, 8, 3, NodeNeed::Sprite), numberedNodes("t", 1, 8, 3, NodeNeed::Sprite, "_1")});

const std::vector<assettest::LookedUpNode> kDessertsAndJam = joined({
    {{"role_0", NodeNeed::Any}, {"sweetsdish", NodeNeed::Sprite}, {"dessertex_001", NodeNeed::Sprite},
     {"dessertex_002", NodeNeed::Sprite}, {"bubble", NodeNeed::Sprite}, {"food", NodeNeed::Sprite},
     {"jam1", NodeNeed::Sprite}, {"jam2", NodeNeed::Sprite}, {"dish002", NodeNeed::Sprite}, {"jamslef", NodeNeed::Sprite}},
    numberedNodes("dessert", 1, 8, 3, NodeNeed::Sprite),
    numberedNodes("jam", 1, 3, 3, NodeNeed::Sprite),
});

const bool kRegistered = assettest::registerAssets({
    .where = "matching activity",
    .files = {"game/03_minigame/P001/wrong.png", "game/03_minigame/P001/jam1/001.png", "game/03_minigame/P001/jam1/002.png",
              "game/03_minigame/P001/jam2/001.png", "game/03_minigame/P001/jam2/002.png",
              "game/03_minigame/P001/jam3/001.png", "game/03_minigame/P001/jam3/002.png", "particles/magic.plist"},
    .layouts = {{"game/json/p001_001.json", kMatching, {"movein"}},
                {"game/json/p001_002.json", kMatching, {"movein"}},
                {"game/json/p001_003.json", kMatching, {"movein"}},
                {"game/json/p001.json", kDessertsAndJam, {"movein1", "moveout1", "movein2"}}},
    .skeletons = {{"game/skeleton/P001/jam", {"aniJam1", "aniJam2", "aniJam3"}}},
});

}  // namespace
