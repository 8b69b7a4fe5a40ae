/*
 * Drives the static NativeEntry calls as a platform host would and checks what reaches an
 * application and a probe layer. Both append lines to one vector held by the fixture, so a test
 * can compare a whole sequence of callbacks and input with a single expectation. The fixture
 * installs a factory, and the application is built from it when a surface is created, not before.
 * Tests that expect touches in the log run one frame between the surface and the first touch.
 */
#include "engine/platform/NativeEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/InputProbeLayer.h"

namespace {

using eng::Director;
using eng::NativeEntry;

// Launches the way the game does: design size with the fixed height, one scene.
class ProbeApplication : public eng::Application {
public:
    // The log is borrowed from the fixture and must outlive the application, because the
    // destructor still writes to it.
    explicit ProbeApplication(std::vector<std::string>* log) : m_log(log) {}
    ~ProbeApplication() override { m_log->push_back("destroyed"); }
    bool applicationDidFinishLaunching() override {
        m_log->push_back("launch");
        // The height stays 768 points and the width follows the frame. A 1363 x 768 frame gives 1
        // pixel per point, a 2726 x 1536 frame gives 2.
        Director::shared()->getOpenGLView()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Scene* scene = eng::Scene::create();
        // The callback captures the log pointer by value rather than this application, so it stays
        // usable even if the layer outlives the application.
        scene->addChild(testsupport::InputProbeLayer::create([log = m_log](const std::string& line) { log->push_back(line); }));
        Director::shared()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        m_log->push_back("background");
        Director::shared()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        m_log->push_back("foreground");
        Director::shared()->startAnimation();
    }

private:
    std::vector<std::string>* m_log;
};

class NativeEntryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeEntry::setApplicationFactory([this] { return std::make_unique<ProbeApplication>(&log); });
    }
    void TearDown() override {
        // Shutdown comes first, while the log member still exists for the destructor's "destroyed"
        // line. The factory is cleared next because its lambda captures this fixture, which is
        // about to go away.
        NativeEntry::shutdown();
        NativeEntry::setApplicationFactory(nullptr);
        EngineTest::TearDown();
    }
    // Passes one finger as arrays of length one, so the pointers hold just for the duration of the
    // call. Coordinates are frame pixels with y counted from the top.
    static void touch(void (*entry)(int, const int[], const float[], const float[]), int id, float x, float y) {
        entry(1, &id, &x, &y);
    }
    std::vector<std::string> log;
};

TEST_F(NativeEntryTest, TheFirstSurfaceSetsTheFrameAndLaunchesOnce) {
    EXPECT_FALSE(NativeEntry::isLaunched());
    NativeEntry::surfaceCreated(1024, 768);
    EXPECT_TRUE(NativeEntry::isLaunched());
    EXPECT_EQ(log, std::vector<std::string>{"launch"});
    const eng::GLView* view = Director::shared()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), eng::Size(1024, 768));
    // A 4:3 frame shows 1024 design points across under the fixed height.
    EXPECT_EQ(Director::shared()->getVisibleSize(), eng::Size(1024, 768));

    // A later call follows a lost context: no second launch, the frame stays.
    NativeEntry::surfaceCreated(2048, 1536);
    EXPECT_EQ(log, std::vector<std::string>{"launch"});
    EXPECT_EQ(view->getFrameSize(), eng::Size(1024, 768));
}

TEST_F(NativeEntryTest, WithoutAnApplicationNothingLaunches) {
    NativeEntry::setApplicationFactory(nullptr);
    NativeEntry::surfaceCreated(1024, 768);
    EXPECT_FALSE(NativeEntry::isLaunched());
}

TEST_F(NativeEntryTest, FramesRunTheDirector) {
    NativeEntry::surfaceCreated(1363, 768);
    // Read after the launch, so the test depends on the two frames alone and not on where the
    // shared counter stood.
    const unsigned before = Director::shared()->getTotalFrames();
    NativeEntry::frame();
    NativeEntry::frame();
    EXPECT_EQ(Director::shared()->getTotalFrames(), before + 2);
    ASSERT_NE(Director::shared()->getRunningScene(), nullptr);
}

TEST_F(NativeEntryTest, TouchesArriveInDesignPointsWithTheirIds) {
    // Twice the design height: 2 pixels per point, y counted from the top.
    NativeEntry::surfaceCreated(2726, 1536);
    NativeEntry::frame();
    // The y of 1436 from the top is 100 pixels above the bottom, so at 2 pixels per point this is
    // logged as 100,50.
    touch(NativeEntry::touchesBegin, 3, 200, 1536 - 100);
    const int ids[] = {3, 9};
    const float xs[] = {400, 10};
    const float ys[] = {1536 - 300, 10};
    // The unknown finger is dropped without spoiling the batch: finger 3 still moves, to 400 / 2 =
    // 200 and 300 / 2 = 150.
    NativeEntry::touchesMove(2, ids, xs, ys);  // 9 never went down
    touch(NativeEntry::touchesEnd, 3, 600, 1536 - 500);
    touch(NativeEntry::touchesBegin, 4, 0, 1536);
    touch(NativeEntry::touchesCancel, 4, 20, 1516);
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "began 3 100,50", "moved 3 200,150", "ended 3 300,250",
                                             "began 4 0,0", "cancelled 4 10,10"}));
}

TEST_F(NativeEntryTest, KeysReachTheKeyPadAndSayWhetherTheyWereTaken) {
    EXPECT_FALSE(NativeEntry::keyBack());
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    EXPECT_TRUE(NativeEntry::keyBack());
    EXPECT_TRUE(NativeEntry::keyMenu());
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "back", "menu"}));
}

TEST_F(NativeEntryTest, PauseAndResumeAlternate) {
    // Calls before the launch leave no trace: they log nothing, and the application does not start
    // out paused.
    NativeEntry::pause();  // before launch
    NativeEntry::resume();
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::resume();  // not paused
    NativeEntry::pause();
    NativeEntry::pause();
    EXPECT_TRUE(NativeEntry::isPaused());
    NativeEntry::resume();
    NativeEntry::resume();
    EXPECT_FALSE(NativeEntry::isPaused());
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "background", "foreground"}));
}

TEST_F(NativeEntryTest, GoingToTheBackgroundCancelsFingersStillDown) {
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::frame();
    touch(NativeEntry::touchesBegin, 1, 10, 758);
    // The log shows the order inside pause(): the finger is cancelled at its last position before
    // the application hears of the background.
    NativeEntry::pause();
    NativeEntry::resume();
    // The same finger id can go down again after the return.
    touch(NativeEntry::touchesBegin, 1, 20, 748);
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "began 1 10,10", "cancelled 1 10,10", "background",
                                             "foreground", "began 1 20,20"}));
}

TEST_F(NativeEntryTest, ShutdownDestroysTheApplicationAndTheNextSurfaceLaunchesAgain) {
    NativeEntry::surfaceCreated(1363, 768);
    NativeEntry::shutdown();
    EXPECT_FALSE(NativeEntry::isLaunched());
    EXPECT_EQ(eng::Application::shared(), nullptr);
    // Both launches use the same shared Director, so it is reset before the second runWithScene.
    Director::shared()->reset();
    NativeEntry::surfaceCreated(1363, 768);
    // The second application is still alive here; its own "destroyed" line comes in TearDown,
    // after this check.
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "destroyed", "launch"}));
}

}  // namespace
