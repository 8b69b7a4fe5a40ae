// The stand-in an image node shows for a picture that cannot be loaded:
// magenta inside a dark frame, one texture per size in the engine's cache.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// The size of a stand-in whose node gives none, and the sides it keeps
// within: a node as large as a layout may ask for would want gigabytes.
constexpr int kDefaultSide = 64;
constexpr int kMinSide = 4;
constexpr float kMaxSide = 2048;
constexpr int kFrameWidth = 2;

int standInSide(float side) {
    if (!(side >= 1)) return kDefaultSide;  // also not a number
    return std::max(kMinSide, static_cast<int>(std::min(side, kMaxSide)));
}

eng::Texture2D* missingImageTexture(const eng::Size& size) {
    const int width = standInSide(size.width);
    const int height = standInSide(size.height);
    const std::string key = "missing-image:" + std::to_string(width) + "x" + std::to_string(height);
    eng::TextureCache* cache = eng::TextureCache::shared();
    if (eng::Texture2D* cached = cache->textureForKey(key)) return cached;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame =
                x < kFrameWidth || y < kFrameWidth || x >= width - kFrameWidth || y >= height - kFrameWidth;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = p[2] = frame ? 60 : 255;
            p[1] = 0;
            p[3] = 255;
        }
    }
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    if (!image->initWithRawData(pixels.data(), width, height)) return nullptr;
    return cache->addImage(image.get(), key);
}

}  // namespace

void HXSprite::showMissingImage(const std::string& fileName, const eng::Size& size) {
    eng::Texture2D* texture = missingImageTexture(size);
    if (!texture || !initWithTexture(texture)) loadLazySpriteTexture();
    m_spriteFileName = fileName;
    // It shows a picture: it fades and tints as a loaded one does.
    m_spriteLoaded = true;
}
