/*
 * Plays through the loss of a GL context: a first surface launches the application and draws a red
 * sprite, then the context is recreated and a second surface arrives. The same scene must draw the
 * same pixel again without a new launch, and observers must hear once that the game is back. The
 * application is made by a factory inside NativeEntry, so the test follows it through a static
 * launch counter and the pixels on screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "engine/platform/NativeEntry.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace {

using eng::Color4B;
using eng::Director;
using eng::NativeEntry;

// Counts the "back in the foreground" notifications.
class ForegroundCounter : public eng::Ref {
public:
    void onForeground(eng::Ref*) { ++count; }
    int count = 0;
};

// Launches a scene with one sprite from a red picture at (20, 20).
class SpriteApplication : public eng::Application {
public:
    // Keeps the picture's path, since the sprite is created later, at launch.
    explicit SpriteApplication(std::string picture) : m_picture(std::move(picture)) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        // The design size equals the surface size used below, so sprite positions and read pixels
        // share the same coordinates.
        Director::shared()->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* sprite = eng::Sprite::create(m_picture);
        sprite->setPosition(20, 20);
        scene->addChild(sprite);
        Director::shared()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Static because the test never holds the instance; it has to be zeroed before use.
    static inline int launches = 0;

private:
    std::string m_picture;
};

using NativeEntryContextLossTest = rendertest::GLTest;

TEST_F(NativeEntryContextLossTest, ALaterSurfaceRebuildsTexturesAndSaysTheGameIsBack) {
    const std::string red = writePng("red.png", 4, 4, [](int, int) { return Color4B{255, 0, 0, 255}; });
    SpriteApplication::launches = 0;
    // Must be set before the first surface, which launches the application. The path is captured
    // by value because the factory is kept beyond this statement.
    NativeEntry::setApplicationFactory([red] { return std::make_unique<SpriteApplication>(red); });
    eng::RefPtr<ForegroundCounter> counter = eng::RefPtr<ForegroundCounter>::adopt(new ForegroundCounter());
    eng::NotificationCenter::shared().addObserver(
        counter.get(), ENG_CALLFUNC_O(ForegroundCounter::onForeground), "event_come_to_foreground");

    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    ASSERT_TRUE(rendertest::colorNear(pixelAt(20, 20), Color4B{255, 0, 0, 255}));
    // A first surface is a launch and not a return, so no notification is due.
    EXPECT_EQ(counter->count, 0);

    // The device drops the context and makes a new one: every GL name is gone.
    ASSERT_TRUE(context()->recreate());
    // Textures must be rebuilt here, before the next frame draws with them.
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    EXPECT_TRUE(rendertest::colorNear(pixelAt(20, 20), Color4B{255, 0, 0, 255}));
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(SpriteApplication::launches, 1);

    // The observer is removed while the counter still exists, and the shared entry and factory are
    // cleared for later tests.
    eng::NotificationCenter::shared().removeAllObservers(counter.get());
    NativeEntry::shutdown();
    NativeEntry::setApplicationFactory(nullptr);
}

}  // namespace
