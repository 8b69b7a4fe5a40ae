#pragma once

#include <string>

// What each activity makes for the room, by scene id: the one table that
// the completion (shell/bases) writes by and the room (room/) reads by.
// Nothing here touches the save data or the scene graph.

// The drinks a guest is served in a cup.
namespace DrinkKind {
constexpr int kTea = 0;
constexpr int kJuice = 1;
constexpr int kCoffee = 2;
}  // namespace DrinkKind

// The pictures of a served drink: the cup, and the drink inside it.
struct DrinkCup {
    const char* cup;
    const char* liquid;
};

// The cup of a drink kind; null for another value.
const DrinkCup* drinkCup(int drinkKind);
// The drink kind the drink scene serves for its cup's layout tag: 303 and
// 318 coffee, 311 tea, 330 juice; -1 for any other tag.
int drinkKindOfCupTag(int tag);
// The drink kind a guest of the activity drinks: tea, juice and coffee for
// the pots' activities, `mixedKind` (the cup made) for the drink scene,
// -1 for an activity that makes food.
int drinkKindServed(int sceneId, int mixedKind);
bool isDrinkActivity(int sceneId);

// What an activity played from a room good does to that good.
enum class GoodResult {
    None,            // the matching and the drink: played for guests only
    LayPlate,        // the tapped plate becomes laid
    ClearPlate,      // the tapped plate becomes empty
    StandOnRack,     // the chosen stand fills the tapped cake rack
    DessertsOnRack,  // the activity's desserts fill the tapped cake rack
    FillTeapot,
    FillJuiceJug,
    FillCoffeePot,
};
GoodResult goodResultOf(int sceneId);
// The plate state a plate activity leaves (1 laid, 0 empty); -1 for another activity.
int plateStateAfter(int sceneId);

// The room good's layout name over which the room shows the heart the
// activity earned: "cupmat" + the plate's two digits, "cakeRack" + the
// rack's two digits, "teapot01", "juicejug01", "cofeepot01"; "" for an
// activity played for guests only.
std::string roomGoodName(int sceneId, int plate, int rack);

// The dessert a cake-rack activity makes: the picture stem under
// "game/02_main/dessert/" and its number of variants (0: one picture,
// stem + ".png"; n: stem + 001 .. n + ".png").
struct RackDessert {
    const char* stem;
    int variants;
};
// Null for an activity that makes no rack dessert (ids outside 6 to 11).
const RackDessert* rackDessertOf(int sceneId);
