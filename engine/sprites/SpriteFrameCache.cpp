/*
 * Loads sprite sheets into a map of named frames. addSpriteFramesWithFile resolves the path,
 * checks the list and its image, then lets readFrame bring each entry of the four layouts to one
 * FrameGeometry from which the frame is built. m_frames owns the frames, while m_sheets only
 * remembers which names a sheet brought, so that they can be removed together. Both are keyed
 * consistently: the sheet's resolved full path is used for adding and for removing.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/containers/PlistReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/GeometryText.h"

namespace eng {
namespace {
const char* kTag = "SpriteFrameCache";

// Keeps the slash so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a bare
// name gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& extension) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot counts only after the last slash. "ui/menu.plist" becomes "ui/menu.png", but
    // "v1.2/menu" has its dot in the folder and becomes "v1.2/menu.png".
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? path.substr(0, dot) : path) + extension;
}

// The common form of all formats, with the rect's size upright as SpriteFrame expects it.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size original;
    std::vector<std::string> aliases;
};

// One frame's entry in the layout its format uses; false when it has none.
bool readFrame(const PlistValue& entry, int format, FrameGeometry& out) {
    switch (format) {
        case 0: {
            out.rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                            entry["height"].asFloat());
            out.offset = Point(entry["offsetX"].asFloat(), entry["offsetY"].asFloat());
            // The original size may be written negative; only its magnitude is used.
            out.original = Size(std::abs(entry["originalWidth"].asFloat()),
                                std::abs(entry["originalHeight"].asFloat()));
            break;
        }
        case 1:
        case 2: {
            if (!entry.contains("frame")) return false;
            out.rect = rectFromString(entry["frame"].text());
            // Format 1 shares this layout but has no rotation, so a rotated key in it is ignored.
            out.rotated = format == 2 && entry["rotated"].asBool();
            out.offset = pointFromString(entry["offset"].text());
            out.original = sizeFromString(entry["sourceSize"].text());
            break;
        }
        case 3: {
            if (!entry.contains("textureRect")) return false;
            const Rect texture = rectFromString(entry["textureRect"].text());
            const Size spriteSize =
                entry.contains("spriteSize") ? sizeFromString(entry["spriteSize"].text()) : texture.size;
            // The position comes from textureRect and the size from spriteSize, since Sprite swaps
            // the sides of a rotated region itself. Without spriteSize the size in textureRect is
            // used.
            out.rect = Rect(texture.origin, spriteSize);
            out.rotated = entry["textureRotated"].asBool();
            out.offset = pointFromString(entry["spriteOffset"].text());
            out.original = sizeFromString(entry["spriteSourceSize"].text());
            for (const PlistValue& alias : entry["aliases"].asArray()) out.aliases.push_back(alias.text());
            break;
        }
        default:
            return false;
    }
    // Without a usable original size the frame counts as untrimmed, so its content size equals the
    // region.
    if (out.original.width <= 0 || out.original.height <= 0) out.original = out.rect.size;
    // An empty region is reported as unreadable, and the caller logs and skips that frame alone.
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Lives as long as the process, like the textures its frames hold.
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The resolved path is also the key in m_sheets, so removal finds the sheet by the same
    // lookup.
    const std::string fullPath = FileUtils::shared().fullPathForFilename(plist);
    const std::optional<PlistValue> root = readPlistFile(fullPath);
    if (!root || !root->isDict()) {
        logPrint(LogPriority::Error, kTag, "sprite sheet %s cannot be read", plist.c_str());
        return false;
    }
    const PlistValue& metadata = (*root)["metadata"];
    // A list that states no format is read as format 0.
    const int format = metadata.contains("format") ? metadata["format"].asInt() : 0;
    if (format < 0 || format > 3) {
        logPrint(LogPriority::Error, kTag, "sprite sheet %s: format %d is not known", plist.c_str(), format);
        return false;
    }
    std::string imageFile = textureFile;
    if (imageFile.empty()) {
        const std::string named = metadata["textureFileName"].text();
        // For "ui/menu.plist", a metadata name "m.png" gives "ui/m.png" and no name gives
        // "ui/menu.png". An image passed by the caller is used as written.
        imageFile = named.empty() ? withExtension(fullPath, ".png") : folderOf(fullPath) + named;
    }
    Texture2D* texture = TextureCache::shared()->addImage(imageFile);
    if (!texture) {
        logPrint(LogPriority::Error, kTag, "sprite sheet %s: no image %s", plist.c_str(), imageFile.c_str());
        return false;
    }
    // Reached only after list, format and image have been accepted, so a failed call changes
    // neither map. Loading the same sheet again appends its names a second time, which is harmless
    // because erasing an absent name does nothing.
    std::vector<std::string>& names = m_sheets[fullPath];
    for (const auto& [name, entry] : (*root)["frames"].asDict()) {
        FrameGeometry geometry;
        if (!readFrame(entry, format, geometry)) {
            logPrint(LogPriority::Warn, kTag, "sprite sheet %s: frame %s skipped", plist.c_str(), name.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, geometry.rect, geometry.rotated,
                                                            geometry.offset, geometry.original);
        // A frame already stored under this name is replaced. Aliases share the one frame object,
        // so a change made through one name shows under the others.
        m_frames[name] = frame;
        names.push_back(name);
        for (const std::string& alias : geometry.aliases) {
            m_frames[alias] = frame;
            names.push_back(alias);
        }
    }
    return true;
}

// Null is ignored. The name is not recorded in m_sheets, so the frame belongs to no sheet.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
}

// The map keeps ownership of the returned frame; a caller that needs it past a removal must hold
// its own reference.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_sheets.find(FileUtils::shared().fullPathForFilename(plist));
    if (it == m_sheets.end()) return;
    for (const std::string& name : it->second) m_frames.erase(name);
    m_sheets.erase(it);
}

// Sprites already showing a frame go on drawing, because they hold the texture and copies of the
// region themselves.
void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the map's own reference. Sprites do not hold their frame, so one that is
        // on screen can still be dropped here. erase returns the next iterator, which keeps the
        // loop valid.
        it = it->second->getReferenceCount() == 1 ? m_frames.erase(it) : std::next(it);
    }
}

}  // namespace eng
