#pragma once

#include "assets/generator/AssetSet.h"
#include "assets/generator/Manifest.h"

// The whole stand-in set from the manifest: pictures, layouts, skeletons,
// bitmap fonts, particle descriptions, property-list layouts, sounds and
// music. Throws ManifestError for a bad entry or a file named but not made.
namespace assetgen {

AssetSet buildAssetSet(const Manifest& manifest);

}  // namespace assetgen
