// The music shortcuts and the play-once helper over the game's sound table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "shell/common/Common.h"
#include "tests/support/EngineTest.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace {

// Checks the music and sound shortcuts by reading the calls a recording audio device received. The
// state in Common is static and outlives a test, so SetUp resets it after creating the sound
// state, and TearDown clears the sounds while that state still exists. The tests then compare file
// names or counts of started sounds.
class CommonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_sound = std::make_unique<hxtest::SoundState>();
        // Without this reset, a number or name left by an earlier test could make the first play
        // look like a repeat.
        Common::s_bgMusicIndex = -1;
        Common::s_playingBgMusic.clear();
        Common::sound.clearAll();
    }
    void TearDown() override {
        Common::sound.clearAll();
        m_sound.reset();
        EngineTest::TearDown();
    }
    std::vector<std::string> paths(const std::string& what) const {
        std::vector<std::string> out;
        for (const auto& call : m_sound->device->calls()) {
            if (call.what == what) out.push_back(call.path);
        }
        return out;
    }
    // Turns "a/b.mp3" into "b.mp3". With no slash, rfind gives npos, which wraps to 0 when 1 is
    // added, so the whole name is returned.
    static std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    std::vector<std::string> musicFiles() const {
        std::vector<std::string> out;
        for (const std::string& path : paths("playMusic")) out.push_back(fileName(path));
        return out;
    }

    std::unique_ptr<hxtest::SoundState> m_sound;
};

TEST_F(CommonTest, MusicByNumberPlaysOnlyWhenTheNumberChanges) {
    Common::playBgMusic(1);
    Common::playBgMusic(1);
    Common::playBgMusic(3);
    Common::playBgMusic(4);
    Common::playBgMusic(3);
    // Five requests, 1, 1, 3, 4, 3, give four plays: only the immediate repeat is dropped, and
    // returning to 3 after 4 counts as a change.
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"background1.mp3", "background3.mp3", "background4.mp3",
                                                      "background3.mp3"}));
    // Stopping the music does not make the last number new again.
    Common::stopBgMusic();
    Common::playBgMusic(3);
    EXPECT_EQ(musicFiles().size(), 4u);
}

TEST_F(CommonTest, MusicByNameTakesTheMp3BesideAPictureName) {
    Common::playBgMusic("bg.png");
    Common::playBgMusic("bg.png");
    // One entry for two calls: the repeat is dropped for names as well.
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"bg.mp3"});
}

TEST_F(CommonTest, PlayingOnceWaitsForATimedSoundToEnd) {
    // A key started with a duration is still playing until the tick ends it.
    Common::sound.play("Common:0002", 1.5f, 0, false);
    const size_t started = paths("playEffect").size();
    ASSERT_EQ(started, 1u);
    Common::playSoundWithOne("Common:0002");
    EXPECT_EQ(paths("playEffect").size(), started);
    // The 120 frames have to outlast the 1.5 s duration, so that the tick ends the sound and the
    // key may start again.
    stepFrames(120);
    Common::playSoundWithOne("Common:0002");
    EXPECT_EQ(paths("playEffect").size(), started + 1);
}

TEST_F(CommonTest, TheCommonGroupIsPreloaded) {
    const std::string file = Common::sound.getSoundFilePath("Common:0002");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(Common::sound.getFileUseCount(file), 0);
    Common::loadCommonEffect();
    // Preloading raises the file's use count from 0 to 1, while a file of the Makeup group stays
    // at 0.
    EXPECT_EQ(Common::sound.getFileUseCount(file), 1);
    EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath("Makeup:0001")), 0);
}

}  // namespace
