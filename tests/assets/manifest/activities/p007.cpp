// The macaron activity's expectations of the stand-in set: the shells, the
// bowl and the turner's panel; the shape placeholders, the shapes with their
// paths, the bottom shells, the tops and the piping bag with its skeleton;
// the macarons to decorate and the paged list of decorations.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// "macaron01" .. "macaron03", and the same with "_u".
const std::vector<assettest::LookedUpNode> kShells = joined(
    {numberedNodes("macaron", 1, 3, 2, NodeNeed::Sprite), numberedNodes("macaron", 1, 3, 2, NodeNeed::Sprite, "_u")});

const bool kRegistered = assettest::registerAssets({
    .where = "macaron activity",
    .files = {"game/03_minigame/P007/turner.png", "game/03_minigame/P007/nozzle.png",
              "game/03_minigame/P007/nozzle_q.png", "game/03_minigame/P007/macaron.png",
              "game/03_minigame/P007/macaron_u.png", "game/03_minigame/P007/filling.png", "base/none.png",
              "game/03_minigame/01_common/finger.png", "particles/minigame_complete.plist",
              "particles/magic_complete.plist"},
    .layouts = {{"game/json/p007.json",
                 joined({kShells,
                         {{"tool_panel", NodeNeed::Layer}, {"toolPos", NodeNeed::Any}, {"bowl02", NodeNeed::Sprite}}})},
                {"game/json/p007_001.json",
                 joined({kShells, numberedNodes("lineput", 1, 3, 3, NodeNeed::Sprite),
                         {{"nozzle", NodeNeed::Sprite}, {"hand", NodeNeed::Sprite}, {"pens", NodeNeed::Sprite},
                          {"tool_panel", NodeNeed::Any}, {"toolPos", NodeNeed::Any}}})},
                {"game/json/shape.json", numberedNodes("lineput", 1, 3, 3, NodeNeed::Layer)},
                {"game/json/p007_002.json",
                 joined({numberedNodes("parttenput", 1, 3, 2, NodeNeed::Sprite),
                         {{"scrollbar", NodeNeed::Any}, {"pageview", NodeNeed::List},
                          {"page_turning_left", NodeNeed::Sprite}, {"page_turning_right", NodeNeed::Sprite}}})}},
    .skeletons = {{"game/skeleton/P007/nozzle", {"aniStart", "aniEnd"}}},
});

}  // namespace
