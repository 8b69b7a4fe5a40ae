/*
 * Creates textures from image files or ready images and keeps them in a map from key to texture. A
 * background load passes through a Request: addImageAsync() queues it, the worker decodes the file
 * to pixels, and update() turns the pixels into a texture and runs the completions on the owner
 * thread. m_mutex guards the requests, the queue and m_workerRunning, while the texture map is
 * used without it. The worker lasts only while the queue has entries, and the scheduler ticks the
 * cache only while requests remain.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {
namespace {
const char* kTag = "TextureCache";
}

TextureCache* TextureCache::shared() {
    // Lives as long as the process: textures may be released at exit.
    static TextureCache* cache = new TextureCache();
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // Destroying a std::thread that is still joinable terminates the process. The join waits until
    // the worker has emptied its queue.
    if (m_worker.joinable()) m_worker.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::shared().fullPathForFilename(path);
}

bool TextureCache::onOwnerThread(const char* operation) const {
    if (std::this_thread::get_id() == m_owner) return true;
    logPrint(LogPriority::Error, kTag, "%s refused: the texture cache is used on the GL thread only", operation);
    return false;
}

Texture2D* TextureCache::cacheImage(Image* image, const std::string& key) {
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithImage(image)) return nullptr;
    // The map changes only after the texture was built, so a failed image leaves no entry behind.
    m_textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::cacheFile(Image& image, const std::string& path) {
    // Premultiplied already when a worker decoded it; the pixels move over.
    image.premultiplyAlpha();
    // Read before takePixels() empties the image. Inside the call below, the order in which
    // arguments are evaluated would not be fixed.
    const int width = image.getWidth(), height = image.getHeight();
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithPixels(image.takePixels(), width, height)) return nullptr;
    texture->setSourcePath(path);
    m_textures[path] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty() || !onOwnerThread("addImage")) return nullptr;
    const std::string key = keyFor(path);
    if (Texture2D* cached = textureForKey(key)) return cached;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageFile(key)) {
        logPrint(LogPriority::Error, kTag, "no texture for %s: the image cannot be loaded", path.c_str());
        return nullptr;
    }
    return cacheFile(*image, key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!onOwnerThread("addImage")) return nullptr;
    if (Texture2D* cached = textureForKey(key)) return cached;
    if (!image) return nullptr;
    return cacheImage(image, key);
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, SelTextureLoaded selector) {
    // The lambda carries this reference into the request, which keeps the target alive until the
    // request is destroyed after its completions.
    RefPtr<Ref> keep(target);
    addImageAsync(path, [keep, selector](Texture2D* texture) {
        if (keep && selector) (keep.get()->*selector)(texture);
    });
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> completion) {
    if (!onOwnerThread("addImageAsync")) return;
    const std::string key = keyFor(path);
    if (Texture2D* cached = textureForKey(key)) {
        // Runs before the mutex is taken, so the completion may itself call addImageAsync()
        // without locking a mutex this thread already holds.
        if (completion) completion(cached);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& request : m_requests) {
        if (request->fullPath == key) {
            // A second request for a file joins the first, even when it is decoded but not yet
            // delivered: two calls for one path cost one decode and run two completions.
            request->completions.push_back(std::move(completion));
            return;
        }
    }
    auto request = std::make_unique<Request>();
    request->fullPath = key;
    request->completions.push_back(std::move(completion));
    // The queue borrows the pointer and m_requests owns the object. Moving the unique_ptr does not
    // move the Request, and update() takes out decoded requests only, so the pointer holds until
    // the worker is done with it.
    m_queue.push_back(request.get());
    m_requests.push_back(std::move(request));
    // Still under the lock: the worker decides to stop under the same lock, so it either sees the
    // new queue entry or has already cleared m_workerRunning and is replaced here.
    startWorker();
    ensureScheduled();
}

void TextureCache::ensureScheduled() {
    Scheduler* scheduler = Director::shared()->getScheduler();
    // A system tick, as the action manager's: a director reset or end stops
    // the game's timers, not the loads it asked for.
    if (!scheduler->isUpdateScheduled(this)) {
        scheduler->scheduleUpdateForTarget(this, Scheduler::kPrioritySystem, false);
    }
}

// Called with the mutex held.
void TextureCache::startWorker() {
    if (m_workerRunning) return;
    // A finished thread stays joinable, and assigning over it would terminate the process. The
    // join cannot deadlock although the mutex is held: the old worker cleared m_workerRunning
    // under that mutex and no longer needs it.
    if (m_worker.joinable()) m_worker.join();
    m_workerRunning = true;
    m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_queue.empty()) {
        Request* request = m_queue.front();
        m_queue.pop_front();
        const std::string path = request->fullPath;
        // Decoding runs unlocked, so the owner thread can queue loads and run update() meanwhile.
        lock.unlock();
        auto* image = new Image();
        if (image->initWithImageFile(path)) {
            // Off the frame thread: the texture takes the pixels as they are.
            image->premultiplyAlpha();
        } else {
            delete image;
            image = nullptr;
        }
        lock.lock();
        // A failed decode stores a null image and still counts as decoded, so update() delivers
        // null instead of waiting forever.
        request->image = RefPtr<Image>::adopt(image);
        request->decoded = true;
    }
    m_workerRunning = false;
    m_idle.notify_all();
}

void TextureCache::waitForAsyncDecodes() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns at once when no worker runs; the predicate also covers spurious wakeups.
    m_idle.wait(lock, [this] { return !m_workerRunning; });
}

size_t TextureCache::pendingAsyncCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void TextureCache::update(float) {
    std::vector<std::unique_ptr<Request>> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Moves decoded requests to the back with both groups in their old order: with A and C
        // decoded and B not, the list becomes B, A, C, and A completes before C.
        auto finished = std::stable_partition(m_requests.begin(), m_requests.end(),
                                              [](const auto& request) { return !request->decoded; });
        for (auto it = finished; it != m_requests.end(); ++it) done.push_back(std::move(*it));
        m_requests.erase(finished, m_requests.end());
        // A completion below that starts a new load schedules the cache again through
        // ensureScheduled().
        if (m_requests.empty()) Director::shared()->getScheduler()->unscheduleUpdateForTarget(this);
    }
    // The lock is released by now, so completions may start loads. These requests have left
    // m_requests, so a new load of the same path cannot append to the list being walked.
    for (auto& request : done) {
        // addImage() may have loaded the same file since the request was made; that texture is
        // then used and the decoded pixels are dropped.
        Texture2D* texture = textureForKey(request->fullPath);
        if (!texture && request->image) texture = cacheFile(*request->image, request->fullPath);
        if (!texture) logPrint(LogPriority::Error, kTag, "background load of %s failed", request->fullPath.c_str());
        // Holds the texture through all completions, as one of them may remove it from the cache.
        RefPtr<Texture2D> keep(texture);
        for (auto& completion : request->completions) {
            if (completion) completion(texture);
        }
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (!onOwnerThread("textureForKey")) return nullptr;
    auto it = m_textures.find(key);
    // The key is tried as given first, which finds keys chosen by the game, and only then as a
    // file name resolved to its full path.
    if (it == m_textures.end()) it = m_textures.find(keyFor(key));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (m_textures.erase(key) == 0) m_textures.erase(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of one is the map's own reference.
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : m_textures) texture->reload();
}

}  // namespace eng
