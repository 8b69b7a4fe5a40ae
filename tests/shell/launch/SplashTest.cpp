// The splash: the skeletons it loads, the room it builds through the room's
// registered entry, and its wait of at least 3000 ms from its creation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/launch/Splash.h"
#include "tests/shell/support/ShellTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace {

constexpr int kRoomTag = 1616;

// The room stand-in: building it takes s_buildMs on the clock.
int64_t s_buildMs = 0;
int s_builds = 0;
eng::Scene* testRoom() {
    ++s_builds;
    eng::Clock::shared().advance(static_cast<double>(s_buildMs) / 1000.0);
    eng::Scene* scene = eng::Scene::create();
    scene->setTag(kRoomTag);
    return scene;
}

class SplashTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        s_builds = 0;
    }
    // Runs the splash; the milliseconds from its creation to the frame the
    // room runs in (-1 when it does not come within 10 s).
    int64_t runSplash() {
        const int64_t created = eng::Clock::shared().milliseconds();
        eng::Director::shared()->runWithScene(Splash::scene());
        for (int frame = 0; frame < 600; ++frame) {
            if (runningSceneTag() == kRoomTag) return eng::Clock::shared().milliseconds() - created;
        }
        return -1;
    }
    // The skeleton files the splash loads: the characters' two each and the carriage.
    static std::set<std::string> skeletonFiles() {
        std::set<std::string> files{"game/skeleton/carriage/carriage.json"};
        for (int n = 1; n <= 8; ++n) {
            const ModelTemplate* model = ConfigDataTemplate<ModelTemplate>::find("model" + std::to_string(n));
            files.insert(model->skeletonJson);
            files.insert(model->walkJson);
        }
        return files;
    }
};

TEST_F(SplashTest, TheRoomComesOnceThreeSecondsHavePassedOrAtOnceAfterALongerLoad) {
    Splash::registerFirstEntryRoom(testRoom);
    const struct {
        int64_t buildMs;
        int64_t earliest, latest;  // the room's frame, from the splash's creation
    } cases[] = {
        {1200, 3000, 3000 + 50},  // about 1800 ms of waiting after the build
        {3500, 3500, 3500 + 50},  // no wait: the frame after the build (the sounds') hands it over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buildMs) + " ms of loading");
        java.clear();
        s_buildMs = c.buildMs;
        const int64_t shownAfter = runSplash();
        EXPECT_GE(shownAfter, c.earliest);
        EXPECT_LE(shownAfter, c.latest);
        EXPECT_EQ(sent(HXAction::SplashEnded), std::vector<std::string>{""}) << "told once, when the room is handed over";
        stepFrames(30);
        EXPECT_EQ(sent(HXAction::SplashEnded).size(), 1u);
    }
    EXPECT_EQ(s_builds, 2) << "one room per splash";
}

TEST_F(SplashTest, ItLoadsEveryCharactersSkeletonsAndTheCarriageOnce) {
    Splash::registerFirstEntryRoom(testRoom);
    s_buildMs = 0;
    ASSERT_GE(runSplash(), 3000);
    const std::set<std::string> files = skeletonFiles();
    EXPECT_EQ(files.size(), 10u) << "records share their files";
    std::vector<const void*> loaded;
    for (const std::string& file : files) {
        loaded.push_back(HXSkeletonDataCache::getInstance()->getSkeletonData(file));
        EXPECT_TRUE(loaded.back()) << file;
    }
    Splash::addSkeletonIntoCash();
    std::vector<const void*> again;
    for (const std::string& file : files) again.push_back(HXSkeletonDataCache::getInstance()->getSkeletonData(file));
    EXPECT_EQ(again, loaded) << "a second call loads nothing new";
}

TEST_F(SplashTest, WithoutTheRoomsEntryItSaysSoAndStays) {
    eng::LogCapture log;
    EXPECT_EQ(runSplash(), -1);
    EXPECT_TRUE(log.contains("the room has no entry"));
    EXPECT_TRUE(sent(HXAction::SplashEnded).empty());
}

}  // namespace
