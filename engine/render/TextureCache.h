#pragma once

#include <condition_variable>
#include <memory>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

using SelTextureLoaded = void (Ref::*)(Texture2D*);
#define ENG_TEXTURE_LOADED(member) static_cast<eng::SelTextureLoaded>(&member)

// Textures by key: a file's full path, or a key the game gives an image.
// The cache holds one reference; a texture removed from it stays valid for
// whoever else holds it. It belongs to the GL thread (the thread that first
// asked for it): calls from other threads are refused with a log line.
class TextureCache : public Ref {
public:
    static TextureCache* shared();

    // The cached texture when the path was loaded before; otherwise the
    // file is decoded now. Null, with a log line, for a missing or broken image.
    Texture2D* addImage(const std::string& path);
    // Decodes on a worker thread; the completion runs on the GL thread in a
    // later frame, exactly once, with null for an image that cannot be
    // loaded. An image already cached completes at once, inside the call.
    // The target is retained until its completion ran. Loads outlive a
    // director reset or end: their completions run in the next frame.
    void addImageAsync(const std::string& path, Ref* target, SelTextureLoaded selector);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> completion);
    // A texture of `image` under `key` (the one cached under that key, if any).
    Texture2D* addImage(Image* image, const std::string& key);

    Texture2D* textureForKey(const std::string& key) const;
    // Files are keyed by full path; a name is resolved the same way here.
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Builds every cached texture again in the current GL context.
    void reloadAllTextures();
    size_t count() const { return m_textures.size(); }

    // Runs the completions of finished background loads (the scheduler calls it).
    void update(float dt) override;
    // Background loads not yet completed.
    size_t pendingAsyncCount() const;
    // Waits for the worker to finish decoding what it has been given
    // (tests and loading screens; completions still run in update()).
    void waitForAsyncDecodes();

private:
    TextureCache();
    ~TextureCache() override;
    struct Request {
        std::string fullPath;
        std::vector<std::function<void(Texture2D*)>> completions;
        RefPtr<Image> image;
        bool decoded = false;
    };
    std::string keyFor(const std::string& path) const;
    bool onOwnerThread(const char* operation) const;
    void startWorker();
    void workerLoop();
    void ensureScheduled();
    Texture2D* cacheImage(Image* image, const std::string& key);
    // A texture of an image decoded from `path` for the cache alone; the
    // image is left empty.
    Texture2D* cacheFile(Image& image, const std::string& path);

    std::map<std::string, RefPtr<Texture2D>> m_textures;

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<Request*> m_queue;         // waiting for the worker
    std::vector<std::unique_ptr<Request>> m_requests;  // every unfinished load, GL thread side
    std::thread::id m_owner = std::this_thread::get_id();
    bool m_workerRunning = false;
    std::thread m_worker;
};

}  // namespace eng
