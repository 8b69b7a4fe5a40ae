// The scone activity's expectations of the stand-in set: the dry-mix
// layout with its tools, track and contents, the dough layout with its
// tools, dough pictures, cutters, scones and tray, the oven layout, the
// pictures the stages load themselves and the three skeletons of its own
// (the powder-and-soda, milk and egg skeletons are the shared ones).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

// Adds two numbered runs to the names written out one by one. A run is given as prefix, first,
// last, digits and node kind, so the first one covers mix_001 to mix_005 and the second butter001
// to butter016. That makes 20 + 5 + 16 = 41 nodes. Plain butter and mix_powder, mix_soda and
// mix_salt don't fit a run and need their own entries.
const std::vector<assettest::LookedUpNode> kDryMix = joined({
    {{"spoon001", NodeNeed::Sprite}, {"spoon002", NodeNeed::Sprite}, {"salt", NodeNeed::Sprite},
     {"butter", NodeNeed::Sprite}, {"mixKnife", NodeNeed::Sprite}, {"spoon001_shadow", NodeNeed::Sprite},
     {"spoon002_shadow", NodeNeed::Sprite}, {"salt_shadow", NodeNeed::Sprite}, {"butter_shadow", NodeNeed::Sprite},
     {"mixKnife_shadow", NodeNeed::Sprite}, {"check", NodeNeed::Layer}, {"middle", NodeNeed::Sprite},
     {"knifePos", NodeNeed::Sprite}, {"rotatetip", NodeNeed::Sprite}, {"mixture", NodeNeed::Layer},
     {"mix", NodeNeed::Layer}, {"dough", NodeNeed::Sprite}, {"mix_powder", NodeNeed::Sprite},
     {"mix_soda", NodeNeed::Sprite}, {"mix_salt", NodeNeed::Sprite}},
    numberedNodes("mix_", 1, 5, 3, NodeNeed::Sprite),
    numberedNodes("butter", 1, 16, 3, NodeNeed::Sprite),
});

// Milk, cream and egg each need four sprites here: the plain name, the _shadow one, the pos_ one
// and the mix_ one, so a further ingredient of this kind means four entries. The runs with
// prefixes use three digits, as in die001, dieDone_001 and sconePut_001, and end at 3 together.
const std::vector<assettest::LookedUpNode> kDough = joined({
    {{"milk", NodeNeed::Sprite}, {"cream", NodeNeed::Sprite}, {"egg", NodeNeed::Sprite},
     {"milk_shadow", NodeNeed::Sprite}, {"cream_shadow", NodeNeed::Sprite}, {"egg_shadow", NodeNeed::Sprite},
     {"pos_milk", NodeNeed::Sprite}, {"pos_cream", NodeNeed::Sprite}, {"pos_egg", NodeNeed::Sprite},
     {"check", NodeNeed::Layer}, {"bowl", NodeNeed::Sprite}, {"bowl_2", NodeNeed::Sprite},
     {"mixture", NodeNeed::Layer}, {"dough", NodeNeed::Sprite}, {"mix_milk", NodeNeed::Sprite},
     {"mix_cream", NodeNeed::Sprite}, {"mix_egg", NodeNeed::Sprite}, {"bakeware_0", NodeNeed::Sprite}},
    numberedNodes("", 1, 6, 1, NodeNeed::Sprite),
    numberedNodes("die", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("", 1, 3, 3, NodeNeed::Sprite, "_a"),
    numberedNodes("", 1, 3, 3, NodeNeed::Sprite, "_c"),
    numberedNodes("dieDone_", 1, 3, 3, NodeNeed::Sprite),
    numberedNodes("sconePut_", 1, 3, 3, NodeNeed::Sprite),
});

// The run gives buttom001 to buttom003. buttom002_click has text after its number, so the run
// doesn't cover it and it is written out.
const std::vector<assettest::LookedUpNode> kOven = joined({
    {{"buttom002_click", NodeNeed::Sprite}, {"clock_b", NodeNeed::Sprite}, {"light_off", NodeNeed::Sprite},
     {"ovenin_red", NodeNeed::Sprite}, {"oven_shut", NodeNeed::Sprite}, {"oven_open", NodeNeed::Sprite},
     {"scone_a", NodeNeed::Sprite}, {"scone_b", NodeNeed::Sprite}, {"scone_c", NodeNeed::Sprite}},
    numberedNodes("buttom", 1, 3, 3, NodeNeed::Sprite),
});

// The call is made for its effect while the program's static objects are initialised. It has to
// stay below the node lists: objects in one file are initialised in order of definition, so
// further up it would read vectors not yet constructed. The designated fields must also keep the
// order in which the struct declares them. kOven's entry leaves out the third list, which then
// takes its default. The oven_stream particles are registered by the cupcake and shared files too,
// so one path may come from several places.
const bool kRegistered = assettest::registerAssets({
    .where = "scone activity",
    .files = {"game/03_minigame/P008/butter_a.png", "game/03_minigame/P008/knife.png",
              "game/03_minigame/P008/knife_q.png", "game/03_minigame/P008/arrowLine.png",
              "game/03_minigame/P008/mixstep2/dough_f.png", "game/03_minigame/01_common/finger.png",
              "particles/08 oven_stream.plist"},
    .layouts = {{"game/json/p008_001.json", kDryMix,
                 {"powmovein", "sodamovein", "buttermovein", "saltmovein", "powmoveout", "sodamoveout",
                  "saltmoveout"}},
                {"game/json/p008_002.json", kDough,
                 {"movein", "moveout", "diemovein", "bowmoveout", "diedonein", "bakemovein"}},
                {"game/json/p008_004.json", kOven}},
    .skeletons = {{"game/skeleton/P008/salt", {"aniSalt"}},
                  {"game/skeleton/P008/cream", {"aniOpen"}},
                  {"game/skeleton/P008/circle", {"aniCircle"}}},
});

}  // namespace
