/*
 * Tests what the shared AudioEngine does itself, with a RecordingAudioBackend in place of a sound
 * device. The engine owns the back end while the fixture keeps a bare pointer to it, so a test
 * calls the engine and then asks the recorder what arrived. The engine and FileUtils are shared
 * objects that outlive a test, which is why TearDown puts volumes, resource root and search paths
 * back.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestSupport.h"

// The engine's own work above any device: names, ids and volumes.
namespace {

using eng::AudioEngine;
using eng::RecordingAudioBackend;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the local pointer empty. It is valid only until the
        // engine is given another back end.
        device = backend.get();
        AudioEngine::shared().setBackend(std::move(backend));
        device->clearCalls();
        m_oldRoot = eng::FileUtils::shared().getResourceRoot();
        m_oldPaths = eng::FileUtils::shared().getSearchPaths();
    }
    void TearDown() override {
        // Volumes survive a change of back end, so removing the recorder alone would let one
        // test's settings reach the next.
        AudioEngine::shared().setBackgroundMusicVolume(1);
        AudioEngine::shared().setEffectsVolume(1);
        AudioEngine::shared().setBackend(nullptr);
        eng::FileUtils::shared().setResourceRoot(m_oldRoot);
        eng::FileUtils::shared().setSearchPaths(m_oldPaths);
    }
    RecordingAudioBackend* device = nullptr;

private:
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

TEST_F(AudioEngineTest, FileNamesAreLookedUpThroughTheSearchPaths) {
    testsupport::TempDir assets;
    testsupport::writeFile(assets.file("hd/sound/button.mp3"), "x");
    eng::FileUtils::shared().setResourceRoot(assets.path());
    eng::FileUtils::shared().setSearchPaths({"hd"});

    const unsigned id = AudioEngine::shared().playEffect("sound/button.mp3");
    AudioEngine::shared().playBackgroundMusic("sound/button.mp3");
    const std::string full = eng::FileUtils::shared().fullPathForFilename("sound/button.mp3");
    // If the lookup gave the name back unchanged, the comparisons below could hold without any
    // search path having been used.
    ASSERT_NE(full, "sound/button.mp3");
    EXPECT_EQ(device->effectPath(id), full);
    EXPECT_EQ(device->musicPath(), full);
}

TEST_F(AudioEngineTest, IdsOfSoundsStillPlayingAreNotReused) {
    // Ids are unique among the sounds alive, whichever way they ended.
    const unsigned looping = AudioEngine::shared().playEffect("a.wav", true);
    const unsigned once = AudioEngine::shared().playEffect("b.wav");
    // The one-shot effect ends on the device's side, with no stop call to the engine.
    device->finishEffect(once);
    const unsigned third = AudioEngine::shared().playEffect("c.wav");
    EXPECT_NE(third, looping);
    EXPECT_NE(third, once);
    // The looping effect and the third one remain.
    EXPECT_EQ(device->activeEffectCount(), 2u);
}

TEST_F(AudioEngineTest, AFileThatFailsAnswersNoSound) {
    device->failOnFile("missing.wav");
    EXPECT_EQ(AudioEngine::shared().playEffect("missing.wav"), AudioEngine::kNoSound);
    EXPECT_EQ(device->activeEffectCount(), 0u);
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackEnd) {
    AudioEngine::shared().setBackgroundMusicVolume(0.3f);
    AudioEngine::shared().setEffectsVolume(0.6f);
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* nextDevice = next.get();
    AudioEngine::shared().setBackend(std::move(next));
    device = nullptr;  // gone with the engine's old back end
    EXPECT_FLOAT_EQ(nextDevice->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(nextDevice->effectsVolume(), 0.6f);
}

}  // namespace
