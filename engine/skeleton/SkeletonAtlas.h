#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

enum class AtlasFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};

// One image of an atlas. Its texture and pixel size come from the host's page
// hook when the atlas is read; the size line of the atlas text is the
// fallback while no texture says otherwise.
struct AtlasPage {
    std::string name;
    // The atlas's folder plus the page name: what the hook loads.
    std::string path;
    std::string format = "RGBA8888";
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    bool repeatX = false;
    bool repeatY = false;
    // Colours in the image are already multiplied by their alpha.
    bool premultipliedAlpha = false;
    int width = 0;
    int height = 0;
    // Set by the host's hook; the hook owns the reference it holds.
    Texture2D* texture = nullptr;
};

// A rectangle cut from a page. `width` and `height` are the packed image's
// own size (before the packer turned it); a rotated region lies in the page
// turned a quarter counter-clockwise, so it covers height x width pixels.
// The packer may have trimmed transparent borders: `offsetX`/`offsetY` place
// the packed part inside the original image, measured from its lower-left.
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    float offsetX = 0, offsetY = 0;
    bool rotate = false;
    int index = -1;
    // Texture coordinates of the region's corners in the page (v grows down).
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// What the runtime asks of its host for every page it reads: `load` gives the
// page its texture (and may set the page size from it), `dispose` lets it go
// when the atlas goes. The toolkit replaces the default pair, which loads the
// page image through the engine's texture cache.
struct AtlasPageHooks {
    std::function<void(AtlasPage& page, const std::string& path)> load;
    std::function<void(AtlasPage& page)> dispose;
};

void setAtlasPageHooks(AtlasPageHooks hooks);
// Back to the texture-cache pair.
void resetAtlasPageHooks();
AtlasPageHooks atlasPageHooks();

// The pages and regions of one atlas text (the packer's format, in its older
// "xy/size/orig/offset" spelling or its newer "bounds/offsets" one).
class SkeletonAtlas {
public:
    // Reads the file through the engine's file utilities; pages are found
    // beside it. None, with a log line, when the file is missing or broken.
    static std::unique_ptr<SkeletonAtlas> createFromFile(const std::string& path);
    // `directory` prefixes the page paths ("" for none).
    static std::unique_ptr<SkeletonAtlas> createFromText(const char* text, size_t length, const std::string& directory);
    // The same with `hooks` in place of the process's pair, for one atlas: a
    // worker thread reads an atlas this way without touching the texture
    // cache, and the pages get their textures on the GL thread afterwards.
    static std::unique_ptr<SkeletonAtlas> createFromFile(const std::string& path, const AtlasPageHooks& hooks);
    static std::unique_ptr<SkeletonAtlas> createFromText(const char* text, size_t length, const std::string& directory,
                                                         const AtlasPageHooks& hooks);
    ~SkeletonAtlas();
    SkeletonAtlas(const SkeletonAtlas&) = delete;
    SkeletonAtlas& operator=(const SkeletonAtlas&) = delete;

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return m_pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return m_regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    SkeletonAtlas() = default;
    bool parse(const char* text, size_t length, const std::string& directory);
    void loadPages(const AtlasPageHooks& hooks);

    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<std::unique_ptr<AtlasRegion>> m_regions;
    // The hook that gave the pages their textures takes them back.
    std::function<void(AtlasPage&)> m_dispose;
};

}  // namespace eng
