#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace skeletontest {

// Page hooks that give pages no texture and note the paths they were asked
// for; the previous hooks come back when the object goes.
class RecordingPageHooks {
public:
    RecordingPageHooks();
    ~RecordingPageHooks();
    RecordingPageHooks(const RecordingPageHooks&) = delete;
    RecordingPageHooks& operator=(const RecordingPageHooks&) = delete;

    const std::vector<std::string>& loaded() const { return m_log->loaded; }
    const std::vector<std::string>& disposed() const { return m_log->disposed; }

private:
    struct Log {
        std::vector<std::string> loaded, disposed;
    };
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
    eng::AtlasPageHooks m_previous;
};

std::string fixture(const std::string& name);

// The three-bone skeleton and its two-region atlas.
struct Hero {
    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
};
Hero loadHero(float scale = 1);

}  // namespace skeletontest
