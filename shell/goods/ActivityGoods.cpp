// The table of what each activity makes for the room (see ActivityGoods.h).
#include "shell/goods/ActivityGoods.h"

#include "shell/save/PlateState.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Scene ids are mapped to the drink served, the effect on a room good, the good's layout name and
// the dessert pictures. goodResultOf is the central choice: plateStateAfter and roomGoodName both
// switch on its answer, and it asks rackDessertOf about ids it does not name itself. The functions
// keep no state, and the two tables are read by index, so their order is part of the data.
constexpr DrinkCup kCups[] = {
    {"game/02_main/decoration/teapot/001_cup.png", "game/02_main/decoration/teapot/001_cup01.png"},
    {"game/02_main/decoration/juicejug/008_juiceglass.png", "game/02_main/decoration/juicejug/008_juiceglass01.png"},
    {"game/02_main/decoration/coffeepot/001_coffeecup.png", "game/02_main/decoration/coffeepot/001_coffeecup01.png"},
};

// Entries follow the scene ids from kSandwich to kPudding, one per id without gaps. With kSandwich
// at 6, id 7 reads entry 1, the macaron with 7 variants.
constexpr RackDessert kRackDesserts[] = {{"sandwich", 0}, {"macaron", 7}, {"scone", 0},
                                         {"waffle", 3},   {"cupcake", 6}, {"pudding", 5}};

}  // namespace

const DrinkCup* drinkCup(int drinkKind) {
    // The range test guards the index, and the value of each DrinkKind is its row in kCups; a new
    // kind needs its row at the same place.
    return drinkKind >= DrinkKind::kTea && drinkKind <= DrinkKind::kCoffee ? &kCups[drinkKind] : nullptr;
}

int drinkKindOfCupTag(int tag) {
    switch (tag) {
        case 303: case 318: return DrinkKind::kCoffee;
        case 311: return DrinkKind::kTea;
        case 330: return DrinkKind::kJuice;
        default: return -1;
    }
}

int drinkKindServed(int sceneId, int mixedKind) {
    switch (sceneId) {
        // drinkCup serves as the validity test here, so a mixedKind of 3 gives -1 rather than a
        // kind without a cup.
        case SceneId::kDrink: return drinkCup(mixedKind) ? mixedKind : -1;
        case SceneId::kTea: return DrinkKind::kTea;
        case SceneId::kJuice: return DrinkKind::kJuice;
        case SceneId::kCoffee: return DrinkKind::kCoffee;
        default: return -1;
    }
}

bool isDrinkActivity(int sceneId) {
    // This looks at the scene alone: kDrink counts as a drink activity even where drinkKindServed
    // answers -1 for its mixed kind.
    return sceneId == SceneId::kDrink || sceneId == SceneId::kTea || sceneId == SceneId::kJuice ||
           sceneId == SceneId::kCoffee;
}

GoodResult goodResultOf(int sceneId) {
    switch (sceneId) {
        case SceneId::kTeaTable: return GoodResult::LayPlate;
        case SceneId::kClearing: return GoodResult::ClearPlate;
        case SceneId::kCakeStand: return GoodResult::StandOnRack;
        case SceneId::kTea: return GoodResult::FillTeapot;
        case SceneId::kJuice: return GoodResult::FillJuiceJug;
        case SceneId::kCoffee: return GoodResult::FillCoffeePot;
        default: return rackDessertOf(sceneId) ? GoodResult::DessertsOnRack : GoodResult::None;
    }
}

int plateStateAfter(int sceneId) {
    switch (goodResultOf(sceneId)) {
        case GoodResult::LayPlate: return PlateState::kShown;
        case GoodResult::ClearPlate: return PlateState::kHidden;
        default: return -1;
    }
}

std::string roomGoodName(int sceneId, int plate, int rack) {
    switch (goodResultOf(sceneId)) {
        case GoodResult::LayPlate:
        // Plate 3 gives "cupmat03"; the rack number is ignored here, as the plate number is for
        // the racks.
        case GoodResult::ClearPlate: return HXUtils::stringAddInt("cupmat", plate, 2);
        case GoodResult::StandOnRack:
        case GoodResult::DessertsOnRack: return HXUtils::stringAddInt("cakeRack", rack, 2);
        case GoodResult::FillTeapot: return "teapot01";
        case GoodResult::FillJuiceJug: return "juicejug01";
        case GoodResult::FillCoffeePot: return "cofeepot01";
        // Named instead of a default label, so that compilers which warn about unhandled
        // enumerators can point here when GoodResult grows.
        case GoodResult::None: break;
    }
    return "";
}

const RackDessert* rackDessertOf(int sceneId) {
    return sceneId >= SceneId::kSandwich && sceneId <= SceneId::kPudding ? &kRackDesserts[sceneId - SceneId::kSandwich]
                                                                         : nullptr;
}
