#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

// Sprite frames by name. Sheets come from a frame-description property list
// and its image; they stay until removed.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null for an unknown name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
};

}  // namespace eng
