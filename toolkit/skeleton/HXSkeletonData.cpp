// Shared skeleton data; reads through the engine's atlas and skeleton JSON
// readers, whose atlas pages get their textures from the toolkit's page hook.
#include "toolkit/skeleton/HXSkeletonData.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

// Reads an atlas and the skeleton JSON over it, and binds the two into one object. The atlas comes
// first because the JSON reader works against it, and each stage is held by a local owner, so a
// failure at the second stage frees the atlas too.
HXSkeletonData::HXSkeletonData(std::unique_ptr<eng::SkeletonData> skeletonData,
                               std::unique_ptr<eng::SkeletonAtlas> atlas)
    : m_atlas(std::move(atlas)), m_skeletonData(std::move(skeletonData)) {}

// Defined here, where the atlas and data types are complete, as their owning pointers need.
HXSkeletonData::~HXSkeletonData() = default;

HXSkeletonData* HXSkeletonData::readFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    // Before the atlas is read, since its pages get their textures during the read.
    installSlotAttachmentTextureHook();
    std::unique_ptr<eng::SkeletonAtlas> atlas = eng::SkeletonAtlas::createFromFile(atlasFile);
    if (!atlas) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: no atlas %s for %s", "readSkeletonFiles",
                      atlasFile.c_str(), jsonFile.c_str());
        return nullptr;
    }
    eng::SkeletonJsonReader reader(*atlas, scale);
    std::unique_ptr<eng::SkeletonData> data = reader.readSkeletonDataFile(jsonFile);
    if (!data) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: no skeleton %s", "readSkeletonFiles", jsonFile.c_str());
        return nullptr;
    }
    return new HXSkeletonData(std::move(data), std::move(atlas));
}
