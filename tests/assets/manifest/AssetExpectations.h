#pragma once

#include <span>
#include <string>
#include <vector>

#include "tests/assets/manifest/LayoutExpectations.h"

// What the code of one part of the game expects of the stand-in set: the
// files it names itself, the nodes it looks up in its layouts and what it
// plays on its skeletons. Each part registers its own from a source of its
// own at static initialisation (an activity: activities/pNNN.cpp), so that
// parts added side by side never edit a shared table; the tests check every
// registration.
//
//     const bool kRegistered = assettest::registerAssets({.where = "drink activity",
//         .files = {"game/json/p002.json"}, .layouts = {...}, .skeletons = {...}});
namespace assettest {

struct SkeletonExpectation {
    std::string data;  // the skeleton's files without ".json" / ".atlas"
    std::vector<std::string> animations;
    std::vector<std::string> skins{};
    // Slots the code hangs pictures on: each needs a region in the set-up pose.
    std::vector<std::string> dressedSlots{};
};

struct AssetExpectations {
    std::string where;                         // the part, for messages
    std::vector<std::string> files{};          // files the code names itself
    std::vector<LayoutExpectation> layouts{};  // looked-up nodes by layout
    std::vector<SkeletonExpectation> skeletons{};
};

// Adds a part's expectations; answers true, so that a namespace-scope
// constant can hold the call.
bool registerAssets(AssetExpectations part);
bool registerAssets(std::span<const AssetExpectations> parts);
// Every registration, in no particular order.
const std::vector<AssetExpectations>& registeredAssets();

// The layouts and the skeletons of every registration, each one list.
std::vector<LayoutExpectation> expectedLayouts();
std::vector<SkeletonExpectation> expectedSkeletons();

}  // namespace assettest
