// The cake-stand activity's expectations of the stand-in set: the table
// with the placemat's place and the six layout stands, the two trays with
// the placemats, the paging arrows; the stands' and desserts' pictures the
// lists are made of, the stands' shadows and the slot marker.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const bool kRegistered = assettest::registerAssets({
    .where = "cake-stand activity",
    .files = {"game/03_minigame/P005/cakeRack001.png", "game/03_minigame/P005/cakeRack002.png",
              "game/03_minigame/P005/cakeRack003.png", "game/03_minigame/P005/cakeRack004.png",
              "game/03_minigame/P005/cakeRack005.png", "game/03_minigame/P005/cakeRack006.png",
              "game/03_minigame/P005/cakeRack001_y.png", "game/03_minigame/P005/cakeRack002_y.png",
              "game/03_minigame/P005/cakeRack003_y.png", "game/03_minigame/P005/cakeRack004_y.png",
              "game/03_minigame/P005/cakeRack005_y.png", "game/03_minigame/P005/cakeRack006_y.png",
              "game/03_minigame/01_common/dessert001.png", "game/03_minigame/01_common/dessert002.png",
              "game/03_minigame/01_common/dessert003.png", "game/03_minigame/01_common/dessert004.png",
              "game/03_minigame/01_common/dessert005.png", "game/03_minigame/01_common/dessert006.png",
              "game/03_minigame/01_common/dessert007.png", "game/03_minigame/01_common/dessert008.png",
              "game/03_minigame/01_common/dessert009.png", "game/03_minigame/01_common/dessert010.png",
              "game/03_minigame/P005/tip.png", "particles/minigame_complete.plist"},
    .layouts = {{"game/json/p005.json",
                 joined({numberedNodes("placemat", 1, 3, 3, NodeNeed::Sprite),
                         numberedNodes("cakeRack", 1, 6, 3, NodeNeed::Sprite),
                         {{"plateLong001", NodeNeed::Sprite}, {"plateLong002", NodeNeed::Sprite},
                          {"placemat_ex", NodeNeed::Sprite}, {"anrrow0", NodeNeed::Sprite},
                          {"anrrow1", NodeNeed::Sprite}}})}},
});

}  // namespace
