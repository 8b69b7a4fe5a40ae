#pragma once

#include <map>
#include <string>
#include <utility>

#include "assets/generator/AssetSet.h"
#include "assets/generator/Json.h"

// A UI-editor layout file from a "layouts" entry: the node tree under a
// root panel, and the keyframe animations. Positions in the manifest are in
// the parent's own space (from its lower-left corner); the file measures
// them from the parent's anchor point, as the editor does. Every image,
// skeleton and font a node names is recorded as a reference of the set.
namespace assetgen {

// Picture sizes by file, which place the children of image nodes.
using ImageSizes = std::map<std::string, std::pair<double, double>>;

std::string makeLayout(const cJSON* entry, const std::string& where, const ImageSizes& images, AssetSet& set);

}  // namespace assetgen
