#pragma once

#include <string>

#include "assets/generator/AssetSet.h"
#include "assets/generator/Json.h"

// A bitmap font (the text .fnt the engine's bitmap-font label reads) and its
// page image from a "fonts" entry: the given characters in the DejaVu face,
// in the font's colour with a dark outline.
namespace assetgen {

void makeFont(const cJSON* entry, const std::string& where, AssetSet& set);

}  // namespace assetgen
