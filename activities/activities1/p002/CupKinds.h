#pragma once

#include <string>

// What the drink scene's cup decides for its later steps. The cup the
// player puts on the dish carries its kind as its layout tag (100 to 103);
// the kind picks the plates, the drop targets and the pour animations of the
// mixture and accessory steps, and each choice on those plates is known by
// its own layout tag. Plain rules over the layout's names and tags: no
// scene graph here.
namespace CupKind {

constexpr int kCoffee = 100;  // milk or sugar, then milk art
constexpr int kTea = 101;     // something dropped in, then something beside the cup
constexpr int kCocoa = 102;   // milk or a nozzle topping, then ice
constexpr int kTall = 103;    // something dropped in, then a straw

bool isKind(int kind);

// How a mixture reaches the cup.
enum class Mixture {
    None,    // it never does: always a wrong drop
    Milk,    // poured from its bottle by the milk skeleton
    Fall,    // dropped in from above
    Nozzle,  // squeezed from a nozzle wiggled over the cup
};
Mixture mixtureOf(int kind, int tag);
// The coffee's sugar: it shows "coffee_sugar", not an in-cup picture.
bool isCoffeeSugar(int kind, int tag);

// The choices a plate offers: the layout sprites stem + 0 .. count - 1, or,
// with a null stem, the plate's own sprite children.
struct Choices {
    const char* stem;
    int count;
};
Choices mixtureChoices(int kind);
Choices accessoryChoices(int kind);

// The plates and wish tips of a step, by kind ("mixture100", "tip_step_two100").
std::string mixturePlate(int kind);
std::string accessoryPlate(int kind);
std::string mixtureTip(int kind);
std::string accessoryTip(int kind);
// The cup standing on the dish ("cup101"), handed to the completion.
std::string cupOnDish(int kind);
// The picture of a choice inside the cup on the dish: "cup" + kind + tag.
std::string inCupPicture(int kind, int tag);

// The drop area a mixture must meet; "" for one that is never placed.
std::string mixtureTarget(int kind, int tag);
// The shadow under a milk choice on its plate ("milk_shadow103"), "" for none.
std::string milkShadow(int kind, int tag);
// The coffee's milk-art jug shadow ("coffee_shadow200"), "" for other kinds.
std::string accessoryShadow(int kind, int tag);
// The coffee's accessory is poured as milk art; the others are placed near the cup.
bool isAccessoryMilk(int kind);

// The milk skeleton's pour of a milk mixture, and the skin it wears (null:
// the skin it has).
const char* milkAnimation(int kind, int tag);
const char* milkSkin(int kind, int tag);
// The milk art the coffee's accessory pours ("aniMilk2" in that skin).
const char* milkArtSkin(int tag);

}  // namespace CupKind
