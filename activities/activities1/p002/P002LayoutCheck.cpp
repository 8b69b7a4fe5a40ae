// The drink scene's check of its layout when it is built (see P002.h):
// every step that a wish can lead to must be winnable, and the cup it ends
// with must name a drink the room serves. What fails is logged with the
// layout's name; the scene is then not built.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/activities1/p002/P002.h"
#include "engine/base/Log.h"
#include "shell/goods/ActivityGoods.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Follows the wishes the way play does: the cup plate gives the cup kinds, and each kind leads to
// its mixture plate and then its accessory plate. checkWishes hands back the wished tags that a
// choice carries, and checkKind turns those tags into the names of the targets and in-cup pictures
// that must exist. Results gather in flags instead of ending at the first failure, so one run
// reports as much as it can. A wish that fails is not followed further, since the names built from
// it would mean nothing.
constexpr const char* kTag = "P002";

const char* layoutName(const HXLayerJson* layout) { return layout ? layout->getJsonFileName().c_str() : ""; }

}  // namespace

bool P002::checkLayout() const {
    if (!jsonLayer) return false;
    // From here each check stands to the left of the && so that it still runs after an earlier one
    // has failed.
    bool sound = haveSprites({"dish", "dish_collision", "finger", "finger_0"});
    sound = layoutHas({"role", "plateCups", "tip_step_one"}) && sound;
    sound = layoutSkeleton("animaMilk") != nullptr && sound;
    // A set, so a kind wished for by two pictures is checked once.
    std::set<int> kinds;
    sound = checkWishes("tip_step_one", choicesOf("plateCups", {nullptr, 0}), kinds) && sound;
    for (const int kind : kinds) sound = checkKind(kind) && sound;
    return sound;
}

// Checks what follows once a cup of this kind stands on the dish. The kind is tested first because
// the node names below are built from it.
bool P002::checkKind(int kind) const {
    using namespace CupKind;
    if (!isKind(kind)) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: the cup tagged %d is no drink kind (100 to 103)",
                      layoutName(jsonLayer.get()), kind);
        return false;
    }
    bool sound = layoutSprite(cupOnDish(kind)) != nullptr;
    sound = layoutHas({mixturePlate(kind), accessoryPlate(kind)}) && sound;
    // A missing cup has already failed above, so the tag test is skipped for it. A negative result
    // means that the tag belongs to no served drink.
    if (const HXSprite* cup = jsonLayer->getSubSpriteByKey(cupOnDish(kind)); cup && drinkKindOfCupTag(cup->getTag()) < 0) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s is tagged %d, not a drink the room serves (303, 311, 318, 330)",
                      layoutName(jsonLayer.get()), cupOnDish(kind).c_str(), cup->getTag());
        sound = false;
    }

    std::set<int> mixtures;
    sound = checkWishes(mixtureTip(kind), choicesOf(mixturePlate(kind), mixtureChoices(kind)), mixtures) && sound;
    std::vector<std::string> needed;
    for (const int tag : mixtures) {
        // A tag can lie on the plate and still have no way into the cup for this kind. It is
        // logged and skipped, so no target or picture is asked for on its behalf.
        const Mixture way = mixtureOf(kind, tag);
        if (way == Mixture::None) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s wishes for %d, which never reaches the cup",
                          layoutName(jsonLayer.get()), mixtureTip(kind).c_str(), tag);
            sound = false;
            continue;
        }
        needed.push_back(mixtureTarget(kind, tag));
        // Coffee shows its milk and sugar in pictures of their own, the same two names the mixture
        // step fades in. The other mixtures use the picture named by kind and tag, so both places
        // must change together.
        if (way == Mixture::Milk && kind == kCoffee) needed.emplace_back("coffee_milk");
        else if (isCoffeeSugar(kind, tag)) needed.emplace_back("coffee_sugar");
        else needed.push_back(inCupPicture(kind, tag));
    }

    std::set<int> accessories;
    sound = checkWishes(accessoryTip(kind), choicesOf(accessoryPlate(kind), accessoryChoices(kind)), accessories) && sound;
    for (const int tag : accessories) {
        if (isAccessoryMilk(kind)) needed.emplace_back("milk_collision");
        needed.push_back(inCupPicture(kind, tag));
    }
    // The names may repeat here, which costs no more than a second lookup.
    return haveSprites(needed) && sound;
}

// Adds to tags even when it returns false, so the caller can go on with the wishes that did pass.
bool P002::checkWishes(const std::string& tip, const std::vector<HXSprite*>& choices, std::set<int>& tags) const {
    if (!layoutNode(tip)) return false;
    const std::vector<HXSprite*> pictures = wishPicturesOf(tip);
    if (pictures.empty()) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s has no wish picture (%s0, %s1, ...)",
                      layoutName(jsonLayer.get()), tip.c_str(), tip.c_str(), tip.c_str());
        return false;
    }
    bool sound = true;
    for (const HXSprite* picture : pictures) {
        const int tag = picture->getTag();
        // With wishes tagged 1 and 2 and choices tagged 2 and 3, tag 1 is logged, tag 2 goes into
        // tags and the result is false.
        const bool carried =
            std::any_of(choices.begin(), choices.end(), [tag](const HXSprite* choice) { return choice->getTag() == tag; });
        if (!carried) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s wishes for %d, which no choice of its plate carries",
                          layoutName(jsonLayer.get()), tip.c_str(), tag);
            sound = false;
            continue;
        }
        tags.insert(tag);
    }
    return sound;
}

// Looks up each name even after a miss; an empty list passes.
bool P002::haveSprites(const std::vector<std::string>& names) const {
    bool all = true;
    for (const std::string& name : names) all = layoutSprite(name) != nullptr && all;
    return all;
}
