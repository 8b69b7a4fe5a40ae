#pragma once

#include <string>

#include "assets/generator/AssetSet.h"
#include "assets/generator/Json.h"

// A skeleton from a "skeletons" entry: the skeleton JSON, its atlas and the
// atlas page, beside each other ("<data>.json", "<data>.atlas", "<data>.png").
// The figure is one "body" slot on a "body" bone whose origin is at its feet;
// every named slot gets a bone of its own; each skin dresses a slot; every
// animation moves the body for its duration and may fire events and show
// or hide slots.
namespace assetgen {

void makeSkeleton(const cJSON* entry, const std::string& where, AssetSet& set);

}  // namespace assetgen
