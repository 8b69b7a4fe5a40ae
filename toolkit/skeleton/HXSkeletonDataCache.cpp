// The shared skeleton-data cache over HXSkeletonData.
#include "toolkit/skeleton/HXSkeletonDataCache.h"

#include <vector>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

HXSkeletonDataCache* HXSkeletonDataCache::getInstance() {
    // A local static: a first call from two threads still makes one cache.
    static HXSkeletonDataCache* const instance = new HXSkeletonDataCache();
    return instance;
}

HXSkeletonDataCache::~HXSkeletonDataCache() { removeUnusedSkeletonData(); }

HXSkeletonData* HXSkeletonDataCache::getSkeletonData(const std::string& jsonFile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_entries.find(jsonFile);
    return found == m_entries.end() ? nullptr : found->second.get();
}

HXSkeletonData* HXSkeletonDataCache::addSkeletonData(const std::string& jsonFile, const std::string& atlasFile) {
    if (HXSkeletonData* cached = getSkeletonData(jsonFile)) return cached;
    auto data = eng::RefPtr<HXSkeletonData>::adopt(HXSkeletonData::readFiles(jsonFile, atlasFile));
    if (!data) return nullptr;
    HXSkeletonData* stored = data.get();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have stored the same name meanwhile: the later wins.
    m_entries[jsonFile] = std::move(data);
    return stored;
}

bool HXSkeletonDataCache::addSkeletonData(const std::string& jsonFile,
                                          std::unique_ptr<eng::SkeletonData>& skeletonData,
                                          std::unique_ptr<eng::SkeletonAtlas>& atlas) {
    if (!skeletonData) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.count(jsonFile)) return false;
    m_entries[jsonFile] =
        eng::RefPtr<HXSkeletonData>::adopt(new HXSkeletonData(std::move(skeletonData), std::move(atlas)));
    return true;
}

void HXSkeletonDataCache::removeUnusedSkeletonData() {
    // Released after the lock: destroying the data releases page textures,
    // which must not happen while other threads wait on the cache.
    std::vector<eng::RefPtr<HXSkeletonData>> unused;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second->getReferenceCount() == 1) {
                unused.push_back(std::move(it->second));
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
}
