// The slot-texture atlas: its text, and the attachment the skeleton runtime
// cuts from it (over the atlas-page hook of the slot-texture registry).
#include "toolkit/skeleton/HXSlotTextureAtlas.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

namespace {

constexpr const char* kRegionName = "hxattachment";
// The registry name of an image whose own name the atlas text cannot carry.
constexpr const char* kAliasKey = "_slotTextureAlias_";

// "%f" of a number, however long it prints.
std::string printed(float value) {
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

// The atlas reader takes a line with a colon for a setting and trims blanks,
// so such a page name would not come back as written.
bool atlasCanCarry(const std::string& name) {
    if (name.empty() || name.find_first_of(":\n\r") != std::string::npos) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !blank(name.front()) && !blank(name.back());
}

}  // namespace

HXSlotTexture::HXSlotTexture() = default;
HXSlotTexture::~HXSlotTexture() = default;
HXSlotTexture::HXSlotTexture(HXSlotTexture&&) noexcept = default;
HXSlotTexture& HXSlotTexture::operator=(HXSlotTexture&&) noexcept = default;

std::string slotTextureAtlasText(const std::string& imageFile, const std::string& format, const eng::Size& size) {
    const std::string dimensions = printed(size.width) + ", " + printed(size.height) + "\n";
    std::string text = "\n";
    text += imageFile + "\n";
    text += "format: " + format + "\n";
    text += "filter: Nearest,Nearest\n";
    text += "repeat: none\n";
    text += std::string(kRegionName) + "\n";
    text += "  rotate: false\n";
    text += "  xy: 0, 0\n";
    text += "  size: " + dimensions;
    text += "  orig: " + dimensions;
    text += "  offset: 0, 0\n";
    text += "  index: -1\n";
    return text;
}

HXSlotTexture buildSlotTexture(const std::string& imageFile, const std::string& format) {
    HXSlotTexture result;
    eng::Texture2D* texture = slotAttachmentTextureFor(imageFile);
    if (!texture) return result;
    installSlotAttachmentTextureHook();
    const bool alias = !atlasCanCarry(imageFile);
    if (alias) _addSlotAttachmentTexture(kAliasKey, texture);
    const std::string text = slotTextureAtlasText(alias ? kAliasKey : imageFile, format, texture->getContentSize());
    result.atlas = eng::SkeletonAtlas::createFromText(text.data(), text.size(), "");
    if (alias) _removeSlotAttachmentTexture(kAliasKey);
    if (!result.atlas) {
        eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: no atlas for %s", "slotTexture", imageFile.c_str());
        return result;
    }
    result.attachment = eng::AtlasAttachmentLoader(*result.atlas).newRegionAttachment(kRegionName, kRegionName);
    if (!result.attachment) result.atlas.reset();
    return result;
}
