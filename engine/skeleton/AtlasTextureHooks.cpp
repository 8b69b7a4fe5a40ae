/*
 * Supplies the pair of functions that give an atlas page its texture and take it away again.
 * Loading goes through the shared texture cache, applies the page's filter and wrap settings and
 * holds a reference until the page is disposed.
 */
#include "engine/skeleton/AtlasTextureHooks.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Pages are drawn without mipmaps, so the mipmap filters read as their
// base filter.
GLenum glFilter(AtlasFilter filter) {
    switch (filter) {
        case AtlasFilter::Nearest:
        case AtlasFilter::MipMapNearestNearest:
        case AtlasFilter::MipMapNearestLinear:
            return GL_NEAREST;
        default:
            return GL_LINEAR;
    }
}

void loadPageTexture(AtlasPage& page, const std::string& path) {
    // On failure the page's texture and size fields are left as they were.
    Texture2D* texture = TextureCache::shared()->addImage(path);
    if (!texture) {
        logPrint(LogPriority::Error, "skeleton", "atlas page \"%s\": no image at \"%s\"; its regions stay empty",
                 page.name.c_str(), path.c_str());
        return;
    }
    // Keeps the texture alive for the page, whatever the cache does; disposePageTexture gives this
    // reference back.
    texture->retain();
    texture->setTexParameters(glFilter(page.minFilter), glFilter(page.magFilter),
                              page.repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE, page.repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    page.texture = texture;
    page.width = texture->getPixelsWide();
    page.height = texture->getPixelsHigh();
}

void disposePageTexture(AtlasPage& page) {
    if (page.texture) page.texture->release();
    // Cleared so that a second dispose does not release the reference twice.
    page.texture = nullptr;
}

}  // namespace

AtlasPageHooks textureCacheAtlasPageHooks() { return {loadPageTexture, disposePageTexture}; }

}  // namespace eng
