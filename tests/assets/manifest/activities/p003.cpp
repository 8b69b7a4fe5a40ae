// The tea table's expectations of the stand-in set: the table, the finger,
// the five target layers and their panels, and every picture the table can
// draw.
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::NodeNeed;

// Runs during static initialisation, so the list is in place before the tests start. The layout
// needs two sprites and ten layers: five targets and five panels. Panel names can't be formed by
// adding "_panel" to a target's name: the target "antepentium" and the panel "antependium_panel"
// are spelled differently, and beside "flower" there is "other_panel" but no "flower_panel". A
// change to any of these names has to be made in the layout and here alike.
const bool kRegistered = assettest::registerAssets({
    .where = "tea table",
    .files = {"game/03_minigame/P003/placemat001.png", "game/03_minigame/P003/placemat002.png",
              "game/03_minigame/P003/placemat003.png", "game/03_minigame/P003/dish001.png",
              "game/03_minigame/P003/dish002.png", "game/03_minigame/P003/dish003.png",
              "game/03_minigame/P003/teacup001.png", "game/03_minigame/P003/teacup002.png",
              "game/03_minigame/P003/teacup003.png", "game/03_minigame/P003/teapot001.png",
              "game/03_minigame/P003/teapot002.png", "game/03_minigame/P003/teapot003.png",
              "game/03_minigame/P003/flowers.png", "game/03_minigame/P003/napkin001.png",
              "game/03_minigame/P003/napkin002.png", "particles/minigame_complete.plist"},
    .layouts = {{"game/json/p003.json",
                 {{"teaware", NodeNeed::Sprite}, {"tips", NodeNeed::Sprite},
                  {"antepentium", NodeNeed::Layer}, {"plate", NodeNeed::Layer}, {"cup", NodeNeed::Layer},
                  {"teapot", NodeNeed::Layer}, {"flower", NodeNeed::Layer},
                  {"antependium_panel", NodeNeed::Layer}, {"plate_panel", NodeNeed::Layer},
                  {"cup_panel", NodeNeed::Layer}, {"teapot_panel", NodeNeed::Layer},
                  {"other_panel", NodeNeed::Layer}}}},
});

}  // namespace
