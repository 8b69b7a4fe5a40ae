#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <cjson/cJSON.h>

#include "engine/base/Ref.h"

namespace eng {
class SkeletonAtlas;
class SkeletonData;
class Texture2D;
}  // namespace eng
struct PreloadJsonResourceInfo;

// Called on the GL thread with the preloaded file's name and the caller's data.
using HXPreloadCallback = std::function<void(const std::string& file, void* userData)>;

// One preload request.
struct PreloadInfo {
    PreloadInfo();
    ~PreloadInfo();

    // The layout file, or the skeleton's JSON file.
    std::string file;
    // The skeleton's atlas file; empty for a layout.
    std::string atlasFile;
    void* userData = nullptr;
    HXPreloadCallback callback;
    // A result whose skeletons are still to be read (the second step only).
    std::unique_ptr<PreloadJsonResourceInfo> continuation;
};

// What a request needs, and how far it has come.
struct PreloadJsonResourceInfo {
    PreloadJsonResourceInfo();
    ~PreloadJsonResourceInfo();

    std::unique_ptr<PreloadInfo> request;
    // Images for the texture cache.
    std::set<std::string> images;
    // Skeleton JSON file -> atlas file.
    std::map<std::string, std::string> skeletons;
    // The skeletons were read.
    bool done = false;

    // The pixel size of each image once it is in the texture cache (GL
    // thread), which places the atlas regions the worker reads.
    std::map<std::string, std::pair<int, int>> imageSizes;
    // A skeleton the worker read, its atlas pages still without textures.
    struct Skeleton {
        std::string jsonFile;
        std::unique_ptr<eng::SkeletonData> data;
        std::unique_ptr<eng::SkeletonAtlas> atlas;
    };
    std::vector<Skeleton> read;
};

// Loads ahead of time what a layout file or a skeleton needs, so that
// building it later does not stall a frame: its images go into the texture
// cache and its skeleton data into the shared skeleton-data cache. A worker
// thread reads and parses the files; the engine's background loader decodes
// the images; the GL thread takes the results one at a time, gives atlas
// pages their textures, stores the skeletons and calls the caller back.
// Nothing that needs the GL thread (textures, reference counts, the
// scheduler) is touched on the worker.
//
// A layout without skeletons takes one pass (parse, images, callback); one
// with skeleton nodes, and every skeleton request, two (parse, images, then
// the skeletons read on the worker, then the callback). Callbacks come in
// the order results complete.
class HXLayerJsonPreload : public eng::Ref {
public:
    // Made on the first call, which starts the worker; never destroyed.
    static HXLayerJsonPreload* getInstance();

    // GL thread.
    void asyncPreload(const std::string& layoutFile, void* userData, HXPreloadCallback callback);
    void asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                           HXPreloadCallback callback);
    void asyncPreload(std::unique_ptr<PreloadInfo> request);

    // ---- the worker
    [[noreturn]] void parseJsonThreadRun();
    static void parseJson(PreloadJsonResourceInfo& result);
    static void parseJsonNode(const cJSON* node, PreloadJsonResourceInfo& result, bool sheets);
    static void parseSpineJson(PreloadJsonResourceInfo& result);
    static bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& result);
    // Reads the result's skeletons (second step).
    static void readSkeletons(PreloadJsonResourceInfo& result);

    // ---- the GL thread
    void onCheckPreloadTimer(float dt);
    void onAsyncLoadImageCallback(eng::Texture2D* texture);
    void onAsyncLoadImageAllCompleted(float dt);
    // Stores the read skeletons, then calls back and drops the request.
    void doCallback(std::unique_ptr<PreloadJsonResourceInfo> result);

    // Requests not yet taken back off the result queue (GL thread).
    int getPendingCount() const { return m_pendingCount; }
    // Waits until the worker has no request left (tests and loading screens;
    // what follows still runs in the frames).
    void waitForWorker();

private:
    HXLayerJsonPreload();
    ~HXLayerJsonPreload() override;
    std::unique_ptr<PreloadJsonResourceInfo> process(std::unique_ptr<PreloadInfo> request);

    std::deque<std::unique_ptr<PreloadInfo>> m_requests;
    std::mutex m_requestMutex;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> m_results;
    std::mutex m_resultMutex;
    // The worker sleeps on these while the request queue is empty; lock order:
    // the wait mutex before the request mutex.
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_working = false;

    // GL thread only.
    int m_pendingCount = 0;
    bool m_loading = false;
    std::unique_ptr<PreloadJsonResourceInfo> m_current;
    size_t m_loadedCount = 0;
};
