// The skeleton-data cache's background add, over the layout preloader.
#include "toolkit/layout/HXLayerJsonPreload.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

// Hands both file names to the layout preloader, whose completion reports only the JSON name and
// user data; the lambda keeps its own copy of the atlas name to add for the callback.
void HXSkeletonDataCache::addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile,
                                               void* userData, LoadedCallback callback) {
    HXLayerJsonPreload::getInstance()->asyncPreloadSpine(
        jsonFile, atlasFile, userData,
        [atlasFile, callback = std::move(callback)](const std::string& file, void* data) {
            if (callback) callback(file, atlasFile, data);
        });
}
