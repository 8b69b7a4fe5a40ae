// Fuzz target: a sprite sheet's frame list, over a sheet image already in
// the texture cache (textures need no GL context to be cached).
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string image = [] {
        const uint8_t pixels[4 * 4 * 4] = {};
        eng::RefPtr<eng::Image> sheet = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        sheet->initWithRawData(pixels, 4, 4);
        const std::string key = fuzzsupport::scratchFolder() + "/sheet.png";
        eng::TextureCache::shared()->addImage(sheet.get(), key);
        return key;
    }();
    const std::string plist = fuzzsupport::writeScratchFile("sheet.plist", data, size);
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(plist, image);
    cache.removeSpriteFrames();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
