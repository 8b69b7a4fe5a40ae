// The slot-attachment texture registry and the atlas-page hook over it; the
// texture-cache half of the hook is the engine's own.
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/AtlasTextureHooks.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace {

// Maps names to in-memory textures and puts that map in front of the texture cache, both for atlas
// pages and for direct lookups by image name. Once the hook is installed, a page whose path is
// listed takes the listed texture, and any other goes to the engine's loader.
std::map<std::string, eng::Texture2D*>& registry() {
    static std::map<std::string, eng::Texture2D*> textures;
    return textures;
}

void loadPage(eng::AtlasPage& page, const std::string& path) {
    eng::Texture2D* texture = _getSlotAttachmentTexture(path);
    if (!texture) {
        eng::textureCacheAtlasPageHooks().load(page, path);
        return;
    }
    // The registry holds no reference, so the page takes its own and can outlive the listing,
    // which slot textures drop right after the atlas is built.
    texture->retain();
    page.texture = texture;
    page.width = texture->getPixelsWide();
    page.height = texture->getPixelsHigh();
}

}  // namespace

void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture) {
    if (texture) registry().emplace(name, texture);
}

void _removeSlotAttachmentTexture(const std::string& name) { registry().erase(name); }

eng::Texture2D* _getSlotAttachmentTexture(const std::string& name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

void _clearSlotAttachmentTexture() { registry().clear(); }

eng::Texture2D* slotAttachmentTextureFor(const std::string& name) {
    if (eng::Texture2D* texture = _getSlotAttachmentTexture(name)) return texture;
    eng::Texture2D* texture = eng::TextureCache::shared()->addImage(name);
    if (!texture) eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: no image %s", "slotTexture", name.c_str());
    return texture;
}

void installSlotAttachmentTextureHook() {
    static const bool installed = [] {
        // Only loading is replaced; disposal stays the engine's for listed and cached textures
        // alike. The static's initializer runs once, so later calls change nothing.
        eng::setAtlasPageHooks({loadPage, eng::textureCacheAtlasPageHooks().dispose});
        return true;
    }();
    (void)installed;
}
