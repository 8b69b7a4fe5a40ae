// The scene ids, the look-ups through the scene table, the sound groups and
// the construction of the next scene from the registered entries.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace {

// Scenes the test registers, told apart by their tags.
eng::Scene* makeTagged(int tag) {
    eng::Scene* scene = eng::Scene::create();
    scene->setTag(tag);
    return scene;
}
eng::Scene* teaScene() { return makeTagged(12); }
eng::Scene* roomScene() { return makeTagged(16); }
eng::Scene* failingScene() { return nullptr; }

class SceneManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int id = 1; id <= 16; ++id) m_saved[static_cast<size_t>(id)] = SceneManager::sceneFactory(id);
        for (int id = 1; id <= 16; ++id) SceneManager::registerScene(id, nullptr);
        m_sound = std::make_unique<hxtest::SoundState>();
        Common::sound.clearAll();
        manager()->setPreNowAndNextScene(-1, -1, -1);
        m_start = runScene();
        m_start->setTag(1000);
    }
    void TearDown() override {
        for (int id = 1; id <= 16; ++id) SceneManager::registerScene(id, m_saved[static_cast<size_t>(id)]);
        Common::sound.clearAll();
        m_sound.reset();
        EngineTest::TearDown();
    }
    static SceneManager* manager() { return SceneManager::sharedSceneManager(); }
    // The running scene's tag after the replacement has taken effect.
    static int runningTag() {
        stepFrames(1);
        return eng::Director::shared()->getRunningScene()->getTag();
    }

    std::array<SceneManager::SceneFactory, 17> m_saved{};
    std::unique_ptr<hxtest::SoundState> m_sound;
    eng::Scene* m_start = nullptr;
};

TEST_F(SceneManagerTest, NamesIdsAndTypesComeFromTheSceneTable) {
    EXPECT_EQ(manager()->getSceneIdFromName("welcome"), 16);
    EXPECT_EQ(manager()->getSceneIdFromName("P012"), 12);
    EXPECT_EQ(manager()->getSceneIdFromName(nullptr), -1);
    struct Case {
        int id;
        int type;
    };
    for (const Case c : {Case{16, 1}, Case{17, 2}, Case{18, 3}, Case{15, 4}, Case{1, 4}, Case{0, -1}, Case{-1, -1},
                         Case{19, -1}}) {
        EXPECT_EQ(manager()->getSceneTypeFromId(c.id), c.type) << "id " << c.id;
    }
}

TEST_F(SceneManagerTest, ARoomExitMovesTheIdsOnAndShowsTheActivity) {
    SceneManager::registerScene(12, teaScene);
    manager()->setPreNowAndNextScene(-1, 16, "P012");
    manager()->gotoNextScene();
    EXPECT_EQ(manager()->getPreSceneId(), 16);
    EXPECT_EQ(manager()->getNowSceneId(), 12);
    EXPECT_EQ(manager()->getNextSceneId(), -1);
    EXPECT_EQ(runningTag(), 12);
    // The activity's sound group came with it.
    EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath("P012:0001")), 1);

    // A second call has no next id and changes nothing.
    manager()->gotoNextScene();
    EXPECT_EQ(manager()->getPreSceneId(), 16);
    EXPECT_EQ(manager()->getNowSceneId(), 12);
    EXPECT_EQ(runningTag(), 12);
}

TEST_F(SceneManagerTest, AnIdThatBuildsNothingLeadsBackToTheRoom) {
    SceneManager::registerScene(16, roomScene);
    SceneManager::registerScene(7, failingScene);
    for (const int next : {7, 3, 17, 0, 99}) {
        eng::LogCapture log;
        manager()->setPreNowAndNextScene(-1, 16, next);
        manager()->gotoNextScene();
        EXPECT_EQ(runningTag(), 16) << "id " << next;
        EXPECT_EQ(manager()->getNowSceneId(), 16) << "id " << next;
        EXPECT_EQ(manager()->getNextSceneId(), -1);
        EXPECT_TRUE(log.contains("back to the room")) << "id " << next;
        // An activity this build does not hold yet (3) is no error; a scene
        // that fails (7) or an id of no scene is.
        size_t errors = 0;
        for (const auto& line : log.lines()) errors += line.priority == eng::LogPriority::Error;
        EXPECT_EQ(errors, next == 3 ? 0u : 1u) << "id " << next;
    }
}

TEST_F(SceneManagerTest, WithoutARoomEntryTheRunningSceneStays) {
    eng::LogCapture log;
    manager()->setPreNowAndNextScene(-1, 16, 5);
    manager()->gotoNextScene();
    EXPECT_EQ(runningTag(), 1000);
    EXPECT_TRUE(log.contains("no scene for id 16"));
}

TEST_F(SceneManagerTest, OnlyIdsOfBuildableScenesCanBeRegistered) {
    EXPECT_FALSE(SceneManager::registerScene(0, teaScene));
    EXPECT_FALSE(SceneManager::registerScene(17, teaScene));
    EXPECT_EQ(SceneManager::sceneFactory(17), nullptr);
    EXPECT_TRUE(SceneManager::registerScene(1, teaScene));
    EXPECT_EQ(SceneManager::sceneFactory(1), &teaScene);
}

TEST_F(SceneManagerTest, EachSceneIdPreloadsItsOwnSoundGroup) {
    struct Case {
        int id;
        const char* key;  // a key of the group that must be loaded
    };
    for (const Case c : {Case{1, "P001:0001"}, Case{14, "P014:0001"}, Case{15, "Makeup:0001"}}) {
        Common::sound.clearAll();
        manager()->preloadSound(c.id);
        EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath(c.key)), 1) << c.key;
    }
    // The tea-table keys are written "p003", so the group "P003" finds none.
    Common::sound.clearAll();
    manager()->preloadSound(3);
    EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath("p003:0001")), 0);
    for (const int id : {0, 16, -1}) manager()->preloadSound(id);
    EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath("Common:0001")), 0);
}

}  // namespace
