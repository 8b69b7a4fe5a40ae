/*
 * Checks how the shared texture cache stores, shares, releases and loads textures, both at once
 * and in the background. A background request is decoded away from the GL thread, and its callback
 * runs in a later director frame, so these tests first wait for the decodes and then step frames.
 * Ownership is tested through RefPtr holders and reference counts, and the textures themselves by
 * lookup, by size and by drawing them. The cache and the director are shared objects that outlive
 * a single test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Texture2D;
using eng::TextureCache;

// Notes each finished load and the director's frame count at that moment. The pointers are not
// owned; a null entry stands for a load that failed.
class Receiver : public eng::Ref {
public:
    void loaded(Texture2D* texture) {
        calls.push_back(texture);
        frames.push_back(eng::Director::shared()->getTotalFrames());
    }
    std::vector<Texture2D*> calls;
    std::vector<unsigned> frames;
};

using TextureCacheTest = GLTest;

TEST_F(TextureCacheTest, SyncLoadsAreCachedByFullPathAndKnowTheirSize) {
    const std::string path = writePng("t.png", 12, 5, [](int, int) { return eng::Color4B{1, 2, 3, 255}; });
    TextureCache* cache = TextureCache::shared();
    Texture2D* first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second call decoded nothing new.
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->textureForKey(path), first);
    EXPECT_EQ(first->getPixelsWide(), 12);
    EXPECT_EQ(first->getPixelsHigh(), 5);
    EXPECT_EQ(first->getContentSize(), eng::Size(12, 5));
    EXPECT_TRUE(first->hasPremultipliedAlpha());
    EXPECT_NE(first->getName(), 0u);
}

TEST_F(TextureCacheTest, RemovedTexturesStayValidForTheirHolders) {
    TextureCache* cache = TextureCache::shared();
    const std::string a = writePng("a.png", 2, 2, [](int, int) { return eng::Color4B{}; });
    const std::string b = writePng("b.png", 2, 2, [](int, int) { return eng::Color4B{}; });
    // This reference is the only one outside the cache. Nothing but the cache keeps b, so the two
    // should fare differently below.
    eng::RefPtr<Texture2D> held = cache->addImage(a);
    cache->addImage(b);
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    const uint8_t px[4] = {9, 9, 9, 255};
    image->initWithRawData(px, 1, 1);
    Texture2D* keyed = cache->addImage(image.get(), "_K_HX_SC");
    ASSERT_NE(keyed, nullptr);
    // A key already in the cache is answered before the image matters, so null will do here.
    EXPECT_EQ(cache->addImage(nullptr, "_K_HX_SC"), keyed);

    // Drops the entries that only the cache refers to: b and the keyed texture go, while a stays
    // because of `held`.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey(a), held.get());
    EXPECT_EQ(cache->textureForKey(b), nullptr);
    EXPECT_EQ(cache->textureForKey("_K_HX_SC"), nullptr);

    cache->removeTextureForKey(a);
    EXPECT_EQ(cache->textureForKey(a), nullptr);
    // Removing the key gives up the cache's own reference and no more, so size and GL name still
    // answer.
    EXPECT_EQ(held->getPixelsWide(), 2);
    EXPECT_NE(held->getName(), 0u);
    // Loading again makes a new texture.
    EXPECT_NE(cache->addImage(a), held.get());
}

TEST_F(TextureCacheTest, BackgroundLoadsCompleteOnceInALaterFrame) {
    runScene();
    const std::string path = writePng("async.png", 3, 3, [](int, int) { return eng::Color4B{}; });
    const std::string broken = m_dir.file("broken.png");
    testsupport::writeFile(broken, "not an image");
    eng::RefPtr<Receiver> receiver = eng::RefPtr<Receiver>::adopt(new Receiver());
    TextureCache* cache = TextureCache::shared();
    // Read before the requests are made, to be compared with the count that the callback sees.
    const unsigned askedAt = eng::Director::shared()->getTotalFrames();
    cache->addImageAsync(path, receiver.get(), ENG_TEXTURE_LOADED(Receiver::loaded));
    cache->addImageAsync(path, receiver.get(), ENG_TEXTURE_LOADED(Receiver::loaded));
    // Three requests, of which two share a path and one cannot be decoded. Each is owed a callback
    // of its own.
    cache->addImageAsync(broken, receiver.get(), ENG_TEXTURE_LOADED(Receiver::loaded));
    cache->waitForAsyncDecodes();
    EXPECT_TRUE(receiver->calls.empty()) << "completions wait for the GL thread's frame";
    // Capturing starts only after the decodes are over, so the message about broken.png must come
    // from the completion and not from the decoding.
    eng::LogCapture log;
    stepFrames(3);
    ASSERT_EQ(receiver->calls.size(), 3u);
    EXPECT_NE(receiver->calls[0], nullptr);
    // Both requests for the path get one shared texture. The failed request, made last, is also
    // reported last, with null.
    EXPECT_EQ(receiver->calls[0], receiver->calls[1]);
    EXPECT_EQ(receiver->calls[2], nullptr);
    EXPECT_EQ(receiver->frames[0], askedAt) << "the first frame after the request completes it";
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    EXPECT_EQ(cache->textureForKey(path), receiver->calls[0]);

    // Already cached: done at once, inside the call.
    cache->addImageAsync(path, receiver.get(), ENG_TEXTURE_LOADED(Receiver::loaded));
    // No frame is stepped between request and check, so the callback must have run before
    // addImageAsync returned.
    ASSERT_EQ(receiver->calls.size(), 4u);
    EXPECT_EQ(receiver->calls[3], receiver->calls[0]);
}

// Half-transparent red over black reads half red, whichever way it came in
// (a background load premultiplies on its worker, once).
TEST_F(TextureCacheTest, ABackgroundLoadedPictureDrawsAsALoadedOne) {
    eng::Scene* scene = runScene();
    TextureCache* cache = TextureCache::shared();
    // Alpha 128 over black gives 255 * 128 / 255 = 128. Premultiplying twice would leave about 64,
    // well outside the tolerance of 1.
    const auto halfRed = [](int, int) { return eng::Color4B{255, 0, 0, 128}; };
    Texture2D* loaded = cache->addImage(writePng("loaded.png", 4, 4, halfRed));
    Texture2D* background = nullptr;
    // The callback writes to a local by reference, so it has to run before this test returns; the
    // wait and the step below see to that.
    cache->addImageAsync(writePng("background.png", 4, 4, halfRed), [&](Texture2D* t) { background = t; });
    cache->waitForAsyncDecodes();
    stepFrames(1);
    ASSERT_NE(background, nullptr);
    for (Texture2D* texture : {loaded, background}) {
        // The sprite before must go first, or the second picture would blend over red instead of
        // black.
        scene->removeAllChildren();
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        sprite->setScale(10);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(100, 100), eng::Color4B{128, 0, 0, 255}, 1));
    }
}

TEST_F(TextureCacheTest, BackgroundLoadsOutliveADirectorResetOrEnd) {
    TextureCache* cache = TextureCache::shared();
    // The request is still open when the director is reset or ended. In both cases the later step
    // must deliver it exactly once.
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "end" : "reset");
        runScene();
        const std::string path = writePng(end ? "end.png" : "reset.png", 2, 2, [](int, int) { return eng::Color4B{}; });
        eng::RefPtr<Receiver> receiver = eng::RefPtr<Receiver>::adopt(new Receiver());
        cache->addImageAsync(path, receiver.get(), ENG_TEXTURE_LOADED(Receiver::loaded));
        if (end) {
            eng::Director::shared()->end();
            stepFrames(1);  // every scene leaves
            ASSERT_TRUE(eng::Director::shared()->isEnded());
        } else {
            eng::Director::shared()->reset();
        }
        cache->waitForAsyncDecodes();
        stepFrames(1);
        ASSERT_EQ(receiver->calls.size(), 1u);
        EXPECT_EQ(receiver->calls[0], cache->textureForKey(path));
        EXPECT_NE(receiver->calls[0], nullptr);
        EXPECT_EQ(cache->pendingAsyncCount(), 0u);
        // The load held a reference to its target while it was pending. A count of 1 means that
        // only `receiver` is left.
        EXPECT_EQ(receiver->getReferenceCount(), 1u) << "the load let its target go";
        // Sets the shared director back, so that an ended one is not carried into what runs next.
        eng::Director::shared()->reset();
    }
}

TEST_F(TextureCacheTest, CallsFromAnotherThreadAreRefused) {
    const std::string path = writePng("w.png", 2, 2, [](int, int) { return eng::Color4B{}; });
    TextureCache* cache = TextureCache::shared();
    eng::LogCapture log;
    // A non-null marker, not to be dereferenced: finding null afterwards proves that the call
    // itself returned it.
    Texture2D* fromWorker = reinterpret_cast<Texture2D*>(1);
    std::thread worker([&] { fromWorker = cache->addImage(path); });
    // Joining before the checks makes the worker's write visible here and ends its use of the
    // locals.
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_TRUE(log.contains("GL thread"));
    // The same path loads from this thread, so it was the thread and not the file that was
    // refused.
    EXPECT_NE(cache->addImage(path), nullptr);
}

}  // namespace
}  // namespace rendertest
