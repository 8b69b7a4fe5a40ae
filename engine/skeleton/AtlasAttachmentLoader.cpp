/*
 * Looks up an atlas region by path and wraps it in a new attachment, which the caller owns.
 */
#include "engine/skeleton/AtlasAttachmentLoader.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace eng {

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const std::string& name,
                                                                             const std::string& path) const {
    const AtlasRegion* region = m_atlas->findRegion(path);
    if (!region) {
        logPrint(LogPriority::Error, "skeleton", "attachment \"%s\": no region \"%s\" in the atlas", name.c_str(),
                 path.c_str());
        return nullptr;
    }
    // The attachment keeps this pointer and takes its initial size and texture coordinates from
    // the region.
    return std::make_unique<RegionAttachment>(name, path, region);
}

}  // namespace eng
