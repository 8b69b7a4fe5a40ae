#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/platform/FrameThreadQueue.h"
#include "tests/support/TestSupport.h"

namespace {

// Every test starts on the manual clock and with its own writable folder.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        eng::Clock::shared().useManual();
        // The test's thread runs the frames: replies sent on it are carried out at once.
        eng::FrameThreadQueue::shared().bindToCurrentThread();
        m_writable = std::make_unique<testsupport::TempDir>();
        setenv("GAME_WRITABLE_DIR", m_writable->path().c_str(), 1);
    }
    void TearDown() override { m_writable.reset(); }

private:
    std::unique_ptr<testsupport::TempDir> m_writable;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // No shader cache on disk: tests leave the user's cache alone, and Mesa's
    // cache writer thread can still be busy when LeakSanitizer stops the
    // process at exit, which crashes the sanitizer's tracer.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment());
    return RUN_ALL_TESTS();
}
