// The room's stand-ins for missing pictures, over the engine's texture cache.
#include "room/welcome/RoomImages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "toolkit/touch/HXButton.h"

namespace {

// Magenta with a dark frame two pixels wide, made once per size.
eng::Texture2D* placeholderTexture(const eng::Size& size) {
    const int width = std::max(4, static_cast<int>(size.width));
    const int height = std::max(4, static_cast<int>(size.height));
    const std::string key = "room-placeholder:" + std::to_string(width) + "x" + std::to_string(height);
    eng::TextureCache* cache = eng::TextureCache::shared();
    if (eng::Texture2D* cached = cache->textureForKey(key)) return cached;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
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

template <class T>
T* createOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    if (T* made = T::create(file)) return made;
    eng::logPrint(eng::LogPriority::Error, "Welcome", "no image %s: a placeholder shows", file.c_str());
    T* standIn = T::create();
    eng::Texture2D* texture = placeholderTexture(standInSize);
    if (texture) standIn->initWithTexture(texture);
    standIn->setSpriteFileName(file);
    return standIn;
}

}  // namespace

HXSprite* createSpriteOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    return createOrPlaceholder<HXSprite>(file, standInSize);
}

HXButton* createButtonOrPlaceholder(const std::string& file, const eng::Size& standInSize) {
    return createOrPlaceholder<HXButton>(file, standInSize);
}
