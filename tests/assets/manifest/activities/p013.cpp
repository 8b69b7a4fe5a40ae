// The juice activity's expectations of the stand-in set: the table fruits,
// the basket, the sink with its tap and the glass bowl, and the pictures
// and skeletons of picking and washing; the juicer's parts, the bottles,
// the jug with the juice it clips, the bowl's placeholder, and the
// pictures and skeletons of the juicer stage (the milk pouring is shared).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// The eight fruits, unwashed and washed, and the other pictures the code names.
const std::vector<std::string> kFiles = [] {
    std::vector<std::string> files = {
        "game/03_minigame/P013/dropWater001.png", "game/03_minigame/P013/dropWater002.png",
        "game/03_minigame/P013/lid_y.png",        "game/03_minigame/P013/spoon.png",
        "game/03_minigame/P013/spoon_honey.png",  "game/03_minigame/P013/juicepot_b.png",
        "game/03_minigame/01_common/finger.png",  "particles/magic_complete.plist"};
    for (int n = 1; n <= 8; ++n) {
        const std::string stem = "game/03_minigame/P013/fruit00" + std::to_string(n);
        files.push_back(stem + "_z.png");
        files.push_back(stem + ".png");
    }
    return files;
}();

const bool kRegistered = assettest::registerAssets({
    .where = "juice activity",
    .files = kFiles,
    .layouts = {{"game/json/p013.json",
                 joined({numberedNodes("fruit", 1, 8, 3, NodeNeed::Layer),
                         {{"smallBasket", NodeNeed::Layer}, {"smallbasket02", NodeNeed::Sprite},
                          {"table_02", NodeNeed::Layer}, {"scullery01", NodeNeed::Sprite},
                          {"scullery03", NodeNeed::Sprite}, {"off", NodeNeed::Sprite}, {"glassbowl", NodeNeed::Layer},
                          {"glassbowl01", NodeNeed::Sprite}}})},
                {"game/json/p013_001.json",
                 {{"glassBowl", NodeNeed::Layer}, {"juicer", NodeNeed::Layer}, {"juicer01", NodeNeed::Sprite},
                  {"juicer02", NodeNeed::Sprite}, {"juicer03", NodeNeed::Sprite}, {"juicer04", NodeNeed::Sprite},
                  {"juicerButton", NodeNeed::Sprite}, {"milkBottle", NodeNeed::Sprite}, {"shadow", NodeNeed::Sprite},
                  {"honeyBottle", NodeNeed::Sprite}, {"juicepot", NodeNeed::Layer}, {"juicepot02", NodeNeed::Sprite},
                  {"juicepot03", NodeNeed::Sprite}}}},
    .skeletons = {{"game/skeleton/P013/scullery", {"aniSculleryopen", "aniScullerycircle"}},
                  {"game/skeleton/P013/spoonhoney", {"aniHoney"}},
                  {"game/skeleton/P013/juicer", {"aniJuicer", "aniJuicerpour"}}},
});

}  // namespace
