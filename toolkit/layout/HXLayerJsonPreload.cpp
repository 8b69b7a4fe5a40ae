// The preloader's queues: the worker loop that turns requests into results,
// and the GL thread's side that loads a result's images, stores its
// skeletons and calls back. The files are read in HXLayerJsonPreloadFiles.cpp.
#include "toolkit/layout/HXLayerJsonPreload.h"

#include <algorithm>
#include <thread>

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

PreloadInfo::PreloadInfo() = default;
PreloadInfo::~PreloadInfo() = default;
PreloadJsonResourceInfo::PreloadJsonResourceInfo() = default;
PreloadJsonResourceInfo::~PreloadJsonResourceInfo() = default;

HXLayerJsonPreload* HXLayerJsonPreload::getInstance() {
    // Never destroyed: its worker runs for the life of the process.
    static HXLayerJsonPreload* const instance = new HXLayerJsonPreload();
    return instance;
}

HXLayerJsonPreload::HXLayerJsonPreload() {
    std::thread([this] { parseJsonThreadRun(); }).detach();
}

HXLayerJsonPreload::~HXLayerJsonPreload() = default;

// ---- requests (GL thread)

void HXLayerJsonPreload::asyncPreload(const std::string& layoutFile, void* userData, HXPreloadCallback callback) {
    // A request without an atlas file is a layout's.
    asyncPreloadSpine(layoutFile, std::string(), userData, std::move(callback));
}

void HXLayerJsonPreload::asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                                           HXPreloadCallback callback) {
    auto request = std::make_unique<PreloadInfo>();
    request->file = jsonFile;
    request->atlasFile = atlasFile;
    request->userData = userData;
    request->callback = std::move(callback);
    asyncPreload(std::move(request));
}

void HXLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
    if (!request) return;
    {
        // Signalled under the wait mutex: the worker cannot miss it between
        // finding the queue empty and going to sleep.
        std::lock_guard<std::mutex> wait(m_waitMutex);
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_requests.push_back(std::move(request));
        }
        m_wake.notify_one();
    }
    ++m_pendingCount;
    // Every frame while results are due (scheduling again keeps the timer).
    eng::Director::shared()->getScheduler()->scheduleSelector(ENG_SCHEDULE(HXLayerJsonPreload::onCheckPreloadTimer),
                                                              this, 0, false);
}

// ---- the worker

void HXLayerJsonPreload::parseJsonThreadRun() {
    for (;;) {
        std::unique_ptr<PreloadInfo> request;
        {
            std::unique_lock<std::mutex> wait(m_waitMutex);
            for (;;) {
                {
                    std::lock_guard<std::mutex> lock(m_requestMutex);
                    if (!m_requests.empty()) {
                        request = std::move(m_requests.front());
                        m_requests.pop_front();
                        break;
                    }
                }
                m_working = false;
                m_idle.notify_all();
                m_wake.wait(wait);
            }
            m_working = true;
        }
        std::unique_ptr<PreloadJsonResourceInfo> result = process(std::move(request));
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results.push_back(std::move(result));
    }
}

std::unique_ptr<PreloadJsonResourceInfo> HXLayerJsonPreload::process(std::unique_ptr<PreloadInfo> request) {
    if (request->continuation) {
        // The second step: the page images are in the texture cache now.
        std::unique_ptr<PreloadJsonResourceInfo> result = std::move(request->continuation);
        readSkeletons(*result);
        result->done = true;
        return result;
    }
    auto result = std::make_unique<PreloadJsonResourceInfo>();
    result->request = std::move(request);
    if (!result->request->atlasFile.empty()) parseSpineJson(*result);
    else parseJson(*result);
    return result;
}

void HXLayerJsonPreload::waitForWorker() {
    std::unique_lock<std::mutex> wait(m_waitMutex);
    m_idle.wait(wait, [this] {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        return !m_working && m_requests.empty();
    });
}

// ---- the GL thread

void HXLayerJsonPreload::onCheckPreloadTimer(float) {
    if (m_loading) return;
    std::unique_ptr<PreloadJsonResourceInfo> result;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_results.empty()) return;
        result = std::move(m_results.front());
        m_results.pop_front();
    }
    if (result->done) {
        doCallback(std::move(result));
    } else {
        m_loading = true;
        m_current = std::move(result);
        m_loadedCount = 0;
        if (m_current->images.empty()) {
            onAsyncLoadImageCallback(nullptr);
        } else {
            // A copy: an image already cached completes inside the call.
            const std::set<std::string> images = m_current->images;
            for (const std::string& path : images) {
                eng::TextureCache::shared()->addImageAsync(path, [this, path](eng::Texture2D* texture) {
                    if (texture) m_current->imageSizes[path] = {texture->getPixelsWide(), texture->getPixelsHigh()};
                    onAsyncLoadImageCallback(texture);
                });
            }
        }
    }
    if (--m_pendingCount == 0) {
        eng::Director::shared()->getScheduler()->unscheduleSelector(
            ENG_SCHEDULE(HXLayerJsonPreload::onCheckPreloadTimer), this);
    }
}

void HXLayerJsonPreload::onAsyncLoadImageCallback(eng::Texture2D*) {
    const size_t wanted = std::max<size_t>(m_current->images.size(), 1);
    if (++m_loadedCount != wanted) return;
    // In a later frame, once.
    eng::Director::shared()->getScheduler()->scheduleSelector(
        ENG_SCHEDULE(HXLayerJsonPreload::onAsyncLoadImageAllCompleted), this, 0, 0, 0, false);
}

void HXLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
    std::unique_ptr<PreloadJsonResourceInfo> result = std::move(m_current);
    m_loading = false;
    if (result->skeletons.empty()) {
        doCallback(std::move(result));
        return;
    }
    auto second = std::make_unique<PreloadInfo>();
    second->continuation = std::move(result);
    asyncPreload(std::move(second));
}

void HXLayerJsonPreload::doCallback(std::unique_ptr<PreloadJsonResourceInfo> result) {
    // The pages take their textures here, on the GL thread, from the images
    // the first pass put in the texture cache; then the cache adopts them.
    installSlotAttachmentTextureHook();
    const eng::AtlasPageHooks hooks = eng::atlasPageHooks();
    for (PreloadJsonResourceInfo::Skeleton& skeleton : result->read) {
        if (hooks.load) {
            for (const auto& page : skeleton.atlas->getPages()) hooks.load(*page, page->path);
        }
        // A skeleton cached meanwhile stays; this copy goes.
        HXSkeletonDataCache::getInstance()->addSkeletonData(skeleton.jsonFile, skeleton.data, skeleton.atlas);
    }
    result->read.clear();
    const PreloadInfo& request = *result->request;
    if (request.callback) request.callback(std::string(request.file), request.userData);
}
