// The drink scene's rules by cup kind and choice tag (see CupKinds.h).
#include "activities/activities1/p002/CupKinds.h"

namespace CupKind {
namespace {

// The tags of the coffee's sugar and milk, and of the cocoa's milk and nozzles.
constexpr int kFirstSugar = 100, kLastSugar = 102;
// The same tag means different things by cup: 100 is a sugar for coffee but a milk for cocoa, and
// 103 is a coffee milk or a cocoa nozzle. A tag can only be read together with its kind.
constexpr int kFirstCoffeeMilk = 103, kLastCoffeeMilk = 105;
constexpr int kFirstCocoaMilk = 100, kLastCocoaMilk = 102;
constexpr int kFirstNozzle = 103, kLastNozzle = 105;

bool within(int tag, int first, int last) { return tag >= first && tag <= last; }

// The number is added without padding, so "cup" and 2 give "cup2".
std::string withNumber(const char* stem, int number) { return stem + std::to_string(number); }

}  // namespace

bool isKind(int kind) { return kind >= kCoffee && kind <= kTall; }

// The tag decides only for coffee and cocoa, where one outside both ranges gives None. Tea and the
// tall cup give Fall for any tag.
Mixture mixtureOf(int kind, int tag) {
    switch (kind) {
        case kCoffee:
            if (within(tag, kFirstCoffeeMilk, kLastCoffeeMilk)) return Mixture::Milk;
            return within(tag, kFirstSugar, kLastSugar) ? Mixture::Fall : Mixture::None;
        case kCocoa:
            if (within(tag, kFirstCocoaMilk, kLastCocoaMilk)) return Mixture::Milk;
            return within(tag, kFirstNozzle, kLastNozzle) ? Mixture::Nozzle : Mixture::None;
        case kTea:
        case kTall: return Mixture::Fall;
        default: return Mixture::None;
    }
}

bool isCoffeeSugar(int kind, int tag) { return kind == kCoffee && within(tag, kFirstSugar, kLastSugar); }

// Kinds with no entry, tea and the tall cup among them, get a null name and 0, so the name must be
// tested before use.
Choices mixtureChoices(int kind) {
    switch (kind) {
        case kCoffee: return {"mixture100", 12};
        case kCocoa: return {"cocoCup", 6};
        default: return {nullptr, 0};
    }
}

Choices accessoryChoices(int kind) {
    switch (kind) {
        case kCoffee: return {"coffeeCup", 3};
        case kCocoa: return {"ice", 9};
        case kTall: return {"pipe", 3};
        default: return {nullptr, 0};
    }
}

std::string mixturePlate(int kind) { return withNumber("mixture", kind); }
std::string accessoryPlate(int kind) { return withNumber("accessory", kind); }
std::string mixtureTip(int kind) { return withNumber("tip_step_two", kind); }
std::string accessoryTip(int kind) { return withNumber("tip_step_thr", kind); }
std::string cupOnDish(int kind) { return withNumber("cup", kind); }
// Kind and tag are joined with nothing between them: kind 1 with tag 103 gives "cup1103".
std::string inCupPicture(int kind, int tag) { return withNumber("cup", kind) + std::to_string(tag); }

// Each coffee milk has a target of its own, such as milk_collision104, while the cocoa milks share
// one. An empty name means the tag has no target for this cup.
std::string mixtureTarget(int kind, int tag) {
    switch (mixtureOf(kind, tag)) {
        case Mixture::Milk: return kind == kCoffee ? withNumber("milk_collision", tag) : "milk_collision";
        case Mixture::Fall: return kind == kTall ? "highCups_collision" : "lowCups_collision";
        case Mixture::Nozzle: return "nozzle_collision";
        case Mixture::None: break;
    }
    return "";
}

// The kind is tested through mixtureOf first, so a sugar or nozzle tag gives an empty name. Coffee
// with 105 gives milk_shadow105, cocoa with 100 gives coco_shadow100.
std::string milkShadow(int kind, int tag) {
    if (mixtureOf(kind, tag) != Mixture::Milk) return "";
    return withNumber(kind == kCoffee ? "milk_shadow" : "coco_shadow", tag);
}

std::string accessoryShadow(int kind, int tag) { return kind == kCoffee ? withNumber("coffee_shadow", tag) : ""; }

bool isAccessoryMilk(int kind) { return kind == kCoffee; }

// The tag matters for coffee alone, and there any tag but 103 and 104 ends at aniMilk3.
const char* milkAnimation(int kind, int tag) {
    if (kind != kCoffee) return "aniMilk2";
    if (tag == 103) return "aniMilk1";
    return tag == 104 ? "aniMilk2" : "aniMilk3";
}

// Null stands for no skin name, as for coffee with 103 or 105. Every kind other than coffee
// follows the cocoa tags, with the third skin as the fallback.
const char* milkSkin(int kind, int tag) {
    if (kind == kCoffee) return tag == 104 ? "milkBottle002" : nullptr;
    if (tag == 100) return "artCoco001";
    return tag == 101 ? "artCoco002" : "artCoco003";
}

// These tags start at 200, apart from the milk tags above; any tag but 200 and 201 gets the third
// skin.
const char* milkArtSkin(int tag) {
    if (tag == 200) return "artcoffee001";
    return tag == 201 ? "artcoffee002" : "artcoffee003";
}

}  // namespace CupKind
