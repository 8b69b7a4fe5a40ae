#pragma once

#include <string>

#include "assets/generator/AssetSet.h"
#include "assets/generator/Json.h"

// A particle description (the property list the engine's particle system
// reads) from a "particles" entry; its texture is a picture of the set in
// the same folder.
namespace assetgen {

std::string makeParticles(const cJSON* entry, const std::string& where, AssetSet& set);

}  // namespace assetgen
