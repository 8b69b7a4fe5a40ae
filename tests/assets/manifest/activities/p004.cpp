// The clearing activity's expectations of the stand-in set: its layout with
// the three tableware sets and racks, the rubbish and the bin, the plate to
// wash, the liquid, sponge and rag, the perfume and the hand; the pictures
// it makes itself (the tick, the bubbles, the rag's forms) and its two
// skeletons.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const std::vector<assettest::LookedUpNode> kClearing = joined({
    numberedNodes("tableware", 0, 2, 1, NodeNeed::Layer),
    numberedNodes("plate_tableware", 0, 2, 1, NodeNeed::Sprite),
    numberedNodes("anrrow", 0, 1, 1, NodeNeed::Sprite),
    numberedNodes("checkRight", 0, 2, 1, NodeNeed::Any),
    {{"rubbish", NodeNeed::Layer}, {"dustbin", NodeNeed::Sprite}, {"dustbin_pos", NodeNeed::Sprite},
     {"finger", NodeNeed::Sprite}, {"plateClean", NodeNeed::Sprite}, {"scour", NodeNeed::Skeleton},
     {"foam", NodeNeed::Sprite}, {"foam_pos", NodeNeed::Sprite}, {"foam_pos_2", NodeNeed::Sprite},
     {"foam_shadow", NodeNeed::Sprite}, {"dirty", NodeNeed::Any}, {"bounder_pos0", NodeNeed::Any},
     {"bounder_pos2", NodeNeed::Any}, {"rag", NodeNeed::Sprite}, {"perfume", NodeNeed::Sprite},
     {"perfume_pos", NodeNeed::Sprite}, {"hand", NodeNeed::Sprite}, {"hand_pos", NodeNeed::Sprite}},
});

const bool kRegistered = assettest::registerAssets({
    .where = "clearing activity",
    .files = {"game/03_minigame/P004/right.png", "game/03_minigame/P004/bubble.png",
              "game/03_minigame/P004/rag.png", "game/03_minigame/P004/rag_a.png", "game/03_minigame/P004/rag_b.png",
              "particles/magic.plist", "particles/p004_clear.plist"},
    .layouts = {{"game/json/p004.json", kClearing}},
    .skeletons = {{"game/skeleton/P004/perfume", {"aniPerfume"}}, {"game/skeleton/P004/scour", {"aniScour"}}},
});

}  // namespace
