// The waffles' expectations of the stand-in set: the batter, iron and jam
// layouts with every node their stages look up, the closed irons, the spoon
// and its sugar, the finger, the jam drops, and what the stages play on the
// iron's own skeletons (the shared egg, flour, milk, sugar, beater, jug and
// fire skeletons are in shared.cpp).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// Numbers have two digits in this layout, so the runs mean egg01 to egg04 and mix01 to mix04; with
// a 3 there they would ask for egg001 instead. Plain egg is a separate sprite. mixstep is the one
// entry in these waffle tables with NodeNeed::Any, which leaves its node kind open.
const std::vector<assettest::LookedUpNode> kBatter = joined({
    {{"eggBox", NodeNeed::Sprite}, {"flourBox", NodeNeed::Sprite}, {"milkBox", NodeNeed::Sprite},
     {"sugarPot", NodeNeed::Sprite}, {"beater01", NodeNeed::Sprite}, {"bowl01", NodeNeed::Sprite},
     {"bowl02", NodeNeed::Sprite}, {"egg", NodeNeed::Sprite}, {"flour", NodeNeed::Sprite}, {"milk", NodeNeed::Sprite},
     {"sugar", NodeNeed::Sprite}, {"flourBoxShowdown", NodeNeed::Sprite}, {"milkBoxShowdown", NodeNeed::Sprite},
     {"beaterShowdown", NodeNeed::Sprite}, {"beater", NodeNeed::Layer}, {"add", NodeNeed::Layer},
     {"mixstep", NodeNeed::Any}},
    numberedNodes("egg", 1, 4, 2, NodeNeed::Sprite),
    numberedNodes("mix", 1, 4, 2, NodeNeed::Sprite),
});

// The two comal runs differ only in the suffix: comal001 to comal003, then comal001_a to
// comal003_a. The four Image runs form a grid of 4 x 3 = 12 sprites, from Image01_001 to
// Image04_003, with the first number fixed in the prefix because a run counts only one number.
const std::vector<assettest::LookedUpNode> kIron = joined({
    {{"onOff", NodeNeed::Sprite}, {"plateLong", NodeNeed::Sprite}, {"cooker", NodeNeed::Sprite},
     {"potT", NodeNeed::Sprite}, {"bar001", NodeNeed::Sprite}, {"bartxt", NodeNeed::Sprite}, {"pot", NodeNeed::Layer},
     {"bar", NodeNeed::Layer}},
    numberedNodes("comal", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("comal", 1, 3, 3, NodeNeed::Sprite, "_a"),
    numberedNodes("Image01_", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("Image02_", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("Image03_", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("Image04_", 1, 3, 3, NodeNeed::Sprite),
});

// The digits change within a name: the waffle has three and its numbered sprites two, so the layer
// Waffle001 goes with Waffle001_01 to Waffle001_04. Three waffles with four sprites each give 12.
// The jam and shadow runs go back to three digits, jam001 to jam004.
const std::vector<assettest::LookedUpNode> kJam = joined({
    {{"plateLong", NodeNeed::Sprite}, {"dish", NodeNeed::Sprite}},
    numberedNodes("Waffle", 1, 3, 3, NodeNeed::Layer),
    numberedNodes("Waffle001_", 1, 4, 2, NodeNeed::Sprite),
    numberedNodes("Waffle002_", 1, 4, 2, NodeNeed::Sprite),
    numberedNodes("Waffle003_", 1, 4, 2, NodeNeed::Sprite),
    numberedNodes("jam", 1, 4, 3, NodeNeed::Sprite),
    numberedNodes("shadow", 1, 4, 3, NodeNeed::Sprite),
});

// The lists here keep step with the tables above: three comal pictures and three animations on
// each comal skeleton for comal001 to comal003, three waffle pictures for the three Waffle layers,
// and four jamBottle pictures for jam001 to jam004. A change to one of these counts should be
// checked against the others. The node lists must be defined before this call, which reads them
// during static initialisation.
const bool kRegistered = assettest::registerAssets({
    .where = "waffles",
    .files = {"game/03_minigame/P009/comal001_c.png", "game/03_minigame/P009/comal002_c.png",
              "game/03_minigame/P009/comal003_c.png", "game/03_minigame/P009/jamBottle001_q.png",
              "game/03_minigame/P009/jamBottle002_q.png", "game/03_minigame/P009/jamBottle003_q.png",
              "game/03_minigame/P009/jamBottle004_q.png", "game/03_minigame/01_common/finger.png",
              "game/02_main/dessert/waffle001.png", "game/02_main/dessert/waffle002.png",
              "game/02_main/dessert/waffle003.png"},
    .layouts = {{"game/json/p009.json", kBatter}, {"game/json/p009_001.json", kIron}, {"game/json/p009_002.json", kJam}},
    .skeletons = {{"game/skeleton/P009/comal/comal2", {"aniClose01", "aniClose02", "aniClose03"}},
                  {"game/skeleton/P009/comal/comal", {"aniOverturn01", "aniOverturn02", "aniOverturn03"}},
                  {"game/skeleton/P009/waffle_vapour/waffle_vapour", {"aniVapour"}}},
});

}  // namespace
