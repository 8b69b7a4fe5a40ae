#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/RefPtr.h"
#include "toolkit/skeleton/HXSkeletonData.h"

// The process-wide map from skeleton JSON file name (exactly as the caller
// spells it) to its shared data, so that each skeleton is read once. The
// cache holds one reference per entry. Every lookup, insertion and purge
// holds the lock; skeleton files are read outside it.
class HXSkeletonDataCache {
public:
    // Created on the first call and never destroyed.
    static HXSkeletonDataCache* getInstance();
    virtual ~HXSkeletonDataCache();
    HXSkeletonDataCache(const HXSkeletonDataCache&) = delete;
    HXSkeletonDataCache& operator=(const HXSkeletonDataCache&) = delete;

    // The entry, or null; no reference is added.
    HXSkeletonData* getSkeletonData(const std::string& jsonFile);
    // The cached entry, or the skeleton read now and cached under `jsonFile`;
    // null (nothing cached) when either file cannot be read. No reference is
    // added for the caller.
    HXSkeletonData* addSkeletonData(const std::string& jsonFile, const std::string& atlasFile);
    // Adopts runtime objects the caller built: false, leaving both to the
    // caller, when `jsonFile` is cached already or the data is null.
    bool addSkeletonData(const std::string& jsonFile, std::unique_ptr<eng::SkeletonData>& skeletonData,
                         std::unique_ptr<eng::SkeletonAtlas>& atlas);
    // Releases every entry that only the cache still holds.
    void removeUnusedSkeletonData();

private:
    HXSkeletonDataCache() = default;

    std::mutex m_mutex;
    std::map<std::string, eng::RefPtr<HXSkeletonData>> m_entries;
};
