#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace eng {
class SkeletonAtlas;
class SkeletonData;
}  // namespace eng

// One read skeleton: the runtime's skeleton data with the atlas it was read
// against, in one reference-counted object that every node built from it
// shares. The skeleton-data cache holds one reference per entry; each node
// over the data holds its own.
class HXSkeletonData : public eng::Ref {
public:
    // Takes both; `atlas` may be null when the caller keeps the atlas alive.
    HXSkeletonData(std::unique_ptr<eng::SkeletonData> skeletonData, std::unique_ptr<eng::SkeletonAtlas> atlas);
    ~HXSkeletonData() override;

    // Reads the atlas and then the skeleton JSON over it (scale 1: the
    // reader's default); null, with a log line, when either cannot be read.
    // The new object starts with the caller's one reference.
    static HXSkeletonData* readFiles(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);

    const eng::SkeletonData* getSkeletonData() const { return m_skeletonData.get(); }
    const eng::SkeletonAtlas* getAtlas() const { return m_atlas.get(); }

private:
    // Declared so that the data, whose attachments point into the atlas's
    // regions, goes first.
    std::unique_ptr<eng::SkeletonAtlas> m_atlas;
    std::unique_ptr<eng::SkeletonData> m_skeletonData;
};
