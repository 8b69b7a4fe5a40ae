// Covers shell/goods/ActivityGoods: what each of the fourteen activities
// makes for the room, as the completion and the room both read it.
#include <gtest/gtest.h>

#include <string>

#include "shell/goods/ActivityGoods.h"

namespace {

// Checks the lookups that turn a scene id into what the activity leaves in the room, and a cup tag
// into a drink. The first table puts every scene id through all the lookups, so that they agree
// with one another on each activity. The second follows the drink scene, whose result depends on
// the cup picked there and not on the id alone.
TEST(ActivityGoods, EachActivityMakesItsOwnThingForTheRoom) {
    const struct {
        // 0 and 15 lie just outside the fourteen activities and must yield nothing from any
        // lookup.
        int sceneId;
        GoodResult good;
        // Plate and rack get different numbers so that a mix-up shows: scene 3 must use the
        // plate's, "cupmat02", and scene 5 the rack's, "cakeRack01".
        const char* goodName;  // for plate 2 and rack 1
        int plateState;
        const char* rackDessert;  // null: none
        // Only scene 2 passes the given kind on; scene 12 answers tea although juice is handed in.
        int drinkKind;            // with the drink scene's kind made: juice
    } cases[] = {
        {1, GoodResult::None, "", -1, nullptr, -1},
        {2, GoodResult::None, "", -1, nullptr, DrinkKind::kJuice},
        {3, GoodResult::LayPlate, "cupmat02", 1, nullptr, -1},
        {4, GoodResult::ClearPlate, "cupmat02", 0, nullptr, -1},
        {5, GoodResult::StandOnRack, "cakeRack01", -1, nullptr, -1},
        {6, GoodResult::DessertsOnRack, "cakeRack01", -1, "sandwich", -1},
        {7, GoodResult::DessertsOnRack, "cakeRack01", -1, "macaron", -1},
        {8, GoodResult::DessertsOnRack, "cakeRack01", -1, "scone", -1},
        {9, GoodResult::DessertsOnRack, "cakeRack01", -1, "waffle", -1},
        {10, GoodResult::DessertsOnRack, "cakeRack01", -1, "cupcake", -1},
        {11, GoodResult::DessertsOnRack, "cakeRack01", -1, "pudding", -1},
        {12, GoodResult::FillTeapot, "teapot01", -1, nullptr, DrinkKind::kTea},
        {13, GoodResult::FillJuiceJug, "juicejug01", -1, nullptr, DrinkKind::kJuice},
        {14, GoodResult::FillCoffeePot, "cofeepot01", -1, nullptr, DrinkKind::kCoffee},
        {15, GoodResult::None, "", -1, nullptr, -1},
        {0, GoodResult::None, "", -1, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.sceneId));
        EXPECT_EQ(goodResultOf(c.sceneId), c.good);
        EXPECT_EQ(roomGoodName(c.sceneId, 2, 1), c.goodName);
        EXPECT_EQ(plateStateAfter(c.sceneId), c.plateState);
        const RackDessert* dessert = rackDessertOf(c.sceneId);
        // Both sides turn null into an empty string, since a std::string must not be built from
        // null and the comparison should be by content.
        EXPECT_EQ(dessert ? std::string(dessert->stem) : "", c.rackDessert ? c.rackDessert : "");
        EXPECT_EQ(drinkKindServed(c.sceneId, DrinkKind::kJuice), c.drinkKind);
        EXPECT_EQ(isDrinkActivity(c.sceneId), c.drinkKind >= 0);
    }
}

TEST(ActivityGoods, TheDrinkScenesCupTagPicksTheDrinkAndEachDrinkHasItsCup) {
    const struct {
        int tag;
        int kind;
        const char* cup;  // null: no drink
    } cases[] = {
        {303, DrinkKind::kCoffee, "game/02_main/decoration/coffeepot/001_coffeecup.png"},
        {318, DrinkKind::kCoffee, "game/02_main/decoration/coffeepot/001_coffeecup.png"},
        {311, DrinkKind::kTea, "game/02_main/decoration/teapot/001_cup.png"},
        {330, DrinkKind::kJuice, "game/02_main/decoration/juicejug/008_juiceglass.png"},
        {100, -1, nullptr},
        {-1, -1, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drinkKindOfCupTag(c.tag), c.kind) << c.tag;
        // Tag 311 gives kTea, scene 2 passes it on and the teapot's cup comes out. Tag 100 gives
        // -1, which passes through as -1 and finds no cup.
        const DrinkCup* cup = drinkCup(drinkKindServed(2, drinkKindOfCupTag(c.tag)));
        EXPECT_EQ(cup ? std::string(cup->cup) : "", c.cup ? c.cup : "") << c.tag;
    }
    // A kind past the known ones gives null, not a read beyond the cups.
    EXPECT_EQ(drinkCup(3), nullptr);
    EXPECT_STREQ(drinkCup(DrinkKind::kTea)->liquid, "game/02_main/decoration/teapot/001_cup01.png");
}

}  // namespace
