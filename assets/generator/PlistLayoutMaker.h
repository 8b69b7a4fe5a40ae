#pragma once

#include <string>

#include "assets/generator/AssetSet.h"
#include "assets/generator/Json.h"

// A property-list layout (a root sprite with named sub-sprites and named
// rectangles) from a "plistLayouts" entry. Sub-sprites and rectangles take
// their indexes in the order listed.
namespace assetgen {

std::string makePlistLayout(const cJSON* entry, const std::string& where, AssetSet& set);

}  // namespace assetgen
