#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class RegionAttachment;
class SkeletonAtlas;
}  // namespace eng

// The one-region atlas text that hangs a single image on a skeleton slot:
// a page named by the image, one region "hxattachment" covering it whole.
std::string slotTextureAtlasText(const std::string& imageFile, const std::string& format, const eng::Size& size);

// A region attachment over a whole image, with the atlas it was cut from;
// the attachment points into the atlas, so it is declared (and goes) first.
struct HXSlotTexture {
    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::RegionAttachment> attachment;
    ~HXSlotTexture();
    HXSlotTexture();
    HXSlotTexture(HXSlotTexture&&) noexcept;
    HXSlotTexture& operator=(HXSlotTexture&&) noexcept;
};

// The attachment named "hxattachment" for the image (from the slot-texture
// registry, else the texture cache); an empty result, with a log line, when
// no texture can be found.
HXSlotTexture buildSlotTexture(const std::string& imageFile, const std::string& format);
