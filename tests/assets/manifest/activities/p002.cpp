// The drink activity's expectations of the stand-in set: its one layout
// with the guest's placeholder, the dish and the cups on it, the plates and
// the choices it names, the drop areas, the pictures in the cup, the
// shadows, the wish bubbles with their pictures, the finger and the pointer,
// and the milk skeleton (shared: what it plays is registered with the
// shared files).
#include "tests/assets/manifest/AssetExpectations.h"

namespace {

using assettest::joined;
using assettest::NodeNeed;
using assettest::numberedNodes;

const std::vector<assettest::LookedUpNode> kDrink = joined({
    {{"role", NodeNeed::Any}, {"animaMilk", NodeNeed::Skeleton}, {"plateCups", NodeNeed::Any},
     {"dish", NodeNeed::Sprite}, {"dish_collision", NodeNeed::Sprite}, {"finger", NodeNeed::Sprite},
     {"finger_0", NodeNeed::Sprite}, {"tip_step_one", NodeNeed::Any}, {"milk_collision", NodeNeed::Sprite},
     {"lowCups_collision", NodeNeed::Sprite}, {"highCups_collision", NodeNeed::Sprite},
     {"nozzle_collision", NodeNeed::Sprite}, {"coffee_milk", NodeNeed::Sprite}, {"coffee_sugar", NodeNeed::Sprite}},
    // The cups on the dish, the plates and the bubbles, by cup kind.
    numberedNodes("cup", 100, 103, 0, NodeNeed::Sprite),
    numberedNodes("mixture", 100, 103, 0, NodeNeed::Any),
    numberedNodes("accessory", 100, 103, 0, NodeNeed::Any),
    numberedNodes("tip_step_two", 100, 103, 0, NodeNeed::Any),
    numberedNodes("tip_step_thr", 100, 103, 0, NodeNeed::Any),
    // The wish pictures: each bubble's pictures 0 .. n - 1.
    numberedNodes("tip_step_one", 0, 3, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_two100", 0, 5, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_two101", 0, 3, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_two102", 0, 5, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_two103", 0, 3, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_thr100", 0, 2, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_thr101", 0, 2, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_thr102", 0, 2, 0, NodeNeed::Sprite),
    numberedNodes("tip_step_thr103", 0, 2, 0, NodeNeed::Sprite),
    // The choices the scene names; the other plates offer their children.
    numberedNodes("mixture100", 0, 11, 0, NodeNeed::Sprite),
    numberedNodes("cocoCup", 0, 5, 0, NodeNeed::Sprite),
    numberedNodes("coffeeCup", 0, 2, 0, NodeNeed::Sprite),
    numberedNodes("ice", 0, 8, 0, NodeNeed::Sprite),
    numberedNodes("pipe", 0, 2, 0, NodeNeed::Sprite),
    // Where the milks count, and the shadows under the milks and jugs.
    numberedNodes("milk_collision", 103, 105, 0, NodeNeed::Sprite),
    numberedNodes("milk_shadow", 103, 105, 0, NodeNeed::Sprite),
    numberedNodes("coco_shadow", 100, 102, 0, NodeNeed::Sprite),
    numberedNodes("coffee_shadow", 200, 202, 0, NodeNeed::Sprite),
    // The pictures in the cup on the dish: "cup" + kind + the choice's tag.
    numberedNodes("cup100", 200, 202, 0, NodeNeed::Sprite),
    numberedNodes("cup101", 100, 103, 0, NodeNeed::Sprite),
    numberedNodes("cup101", 200, 202, 0, NodeNeed::Sprite),
    numberedNodes("cup102", 100, 105, 0, NodeNeed::Sprite),
    numberedNodes("cup102", 200, 202, 0, NodeNeed::Sprite),
    numberedNodes("cup103", 100, 103, 0, NodeNeed::Sprite),
    numberedNodes("cup103", 200, 202, 0, NodeNeed::Sprite),
});

const bool kRegistered = assettest::registerAssets({
    .where = "drink activity",
    .layouts = {{"game/json/p002.json", kDrink}},
});

}  // namespace
