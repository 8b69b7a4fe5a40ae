#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

// Sprite frames by name. Sheets come from a frame-description property list
// and its image; they stay until removed.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Reads the frames of a sheet's property list (texture-packer formats 0
    // to 3: rotated frames, trim offsets, aliases). The image is
    // `textureFile`, else the one the list's metadata names (beside the
    // list), else the list's own name with ".png". False, with a log line,
    // when the list or the image cannot be read; frames already cached stay.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null for an unknown name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // Frame names by the full path of the sheet they came from.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace eng
