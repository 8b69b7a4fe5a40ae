#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/Attachment.h"

namespace eng {

class SkeletonAtlas;

// Makes region attachments over the regions of one atlas; the atlas must
// outlive them.
class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const SkeletonAtlas& atlas) : m_atlas(&atlas) {}

    // Null, with a log line, when the atlas has no region named `path`.
    std::unique_ptr<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) const;

private:
    const SkeletonAtlas* m_atlas;
};

}  // namespace eng
