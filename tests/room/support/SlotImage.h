/*
 * Lets a test ask which picture a skeleton slot shows: one helper follows the slot to its
 * attachment, region and page texture, and the other compares the end of the path found there.
 */
#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/Slot.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace roomtest {

// The picture a slot shows through a slot texture ("" for the skeleton's
// own attachment or none).
inline std::string slotImageOf(HXSkeletonAnimation* skeleton, const std::string& slotName) {
    eng::Slot* slot = skeleton->findSlot(slotName);
    const eng::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    if (!attachment || attachment->getType() != eng::Attachment::Type::Region) return "";
    const eng::AtlasRegion* region = static_cast<const eng::RegionAttachment*>(attachment)->getRegion();
    // The page is checked here because the lines below dereference it.
    if (!region || !region->page || region->name != "hxattachment") return "";
    eng::Texture2D* texture = region->page->texture;
    return texture ? texture->getSourcePath() : region->page->name;
}

inline bool slotShows(HXSkeletonAnimation* skeleton, const std::string& slotName, const std::string& image) {
    // An empty image matches anything, even a slot showing nothing, so pass a real name.
    return slotImageOf(skeleton, slotName).ends_with(image);
}

}  // namespace roomtest
