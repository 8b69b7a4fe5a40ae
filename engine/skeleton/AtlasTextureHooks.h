#pragma once

#include "engine/skeleton/SkeletonAtlas.h"

namespace eng {

// The default page hooks: each page image is loaded through the engine's
// texture cache (which shares it with every other user of that file); the
// page keeps one reference and takes its pixel size from the texture.
AtlasPageHooks textureCacheAtlasPageHooks();

}  // namespace eng
