#include "engine/skeleton/AtlasTextureHooks.h"

namespace eng {

// Until the renderer's texture cache exists, pages keep no texture.
AtlasPageHooks textureCacheAtlasPageHooks() { return {}; }

}  // namespace eng
