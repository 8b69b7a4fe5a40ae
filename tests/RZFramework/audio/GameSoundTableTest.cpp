#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "RZFramework/RZLibrary/audio/RZAudioControllerT.h"
#include "config/ConfigDataTemplate.h"
#include "config/SoundTemplate.h"
#include "tests/RZFramework/audio/AudioControllerFixture.h"

namespace {

using GameSound = RZAudioControllerT<SoundTemplate>;
using Table = ConfigDataTemplate<SoundTemplate>;

class GameSoundTable : public rztest::AudioControllerTest {
protected:
    static std::set<std::string> groups() {
        SoundTemplate::InitData();
        std::set<std::string> out;
        for (const auto& [key, record] : Table::mapdata) out.insert(key.substr(0, key.find(':')));
        return out;
    }
};

TEST_F(GameSoundTable, EveryKeyOfTheGamePlaysOneOfItsFiles) {
    GameSound sound;
    SoundTemplate::InitData();
    size_t keys = 0, silent = 0;
    for (const auto& [key, record] : Table::mapdata) {
        ++keys;
        const std::vector<std::string> files = RZAudioController::soundFiles(record.files);
        const unsigned id = sound.play(key, 0, 0, record.loop);
        if (files.empty()) {
            ++silent;
            EXPECT_EQ(id, GameSound::kNoEffect) << key;
            continue;
        }
        ASSERT_NE(id, GameSound::kNoEffect) << key;
        const std::string played = device().effectPath(id);
        EXPECT_NE(std::find(files.begin(), files.end(), played), files.end()) << key << " played " << played;
        sound.stop(key);
    }
    EXPECT_EQ(keys, 287u);
    EXPECT_EQ(silent, 5u) << "the rows of the table that list no file";
    sound.clearAll();
}

// Six keys the activities play have no row: they play nothing and answer
// the not-found id, and neither playing nor stopping them reaches the device.
TEST_F(GameSoundTable, TheKeysWithoutARowPlayNothing) {
    GameSound sound;
    for (const char* key : {"Common:0004", "Common:0005", "Common:0026", "P004:0006", "P004:0009", "P006:0008"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(GameSound::hasSoundKey(key));
        EXPECT_EQ(sound.play(key), GameSound::kNoEffect);
        EXPECT_EQ(sound.play(key, 1, 0.5f, true), GameSound::kNoEffect);
        stepFrames(60);
        sound.stop(key);
        HXUtils::stopEffect(sound.play(key));
        EXPECT_EQ(sound.findConParam(key), nullptr);
        EXPECT_TRUE(device().calls().empty());
    }
}

TEST_F(GameSoundTable, EveryGroupLoadsAndUnloadsAllItsFiles) {
    GameSound sound;
    for (const std::string& group : groups()) sound.preload(group);
    std::set<std::string> files;
    for (const auto& [key, record] : Table::mapdata) {
        for (const std::string& file : RZAudioController::soundFiles(record.files)) files.insert(file);
    }
    for (const std::string& file : files) EXPECT_TRUE(device().isEffectLoaded(file)) << file;
    EXPECT_EQ(HXUtils::s_effectVector.size(), files.size()) << "one registration per file";

    for (const std::string& group : groups()) sound.clear(group);
    for (const std::string& file : files) {
        EXPECT_FALSE(device().isEffectLoaded(file)) << file;
        EXPECT_EQ(sound.getFileUseCount(file), 0) << file;
    }
}

TEST_F(GameSoundTable, TheRoomsGroupsShareThePrincessVoices) {
    GameSound sound;
    sound.preload("Homepage");
    sound.preload("Brewlynn");
    sound.clear("Homepage");
    EXPECT_TRUE(device().isEffectLoaded("sound/V_Mirel_057.mp3")) << "Brewlynn:0001 lists it too";
    EXPECT_FALSE(device().isEffectLoaded("sound/V_Mirel_064.mp3")) << "Homepage:0000 alone lists it";
    sound.clear("Brewlynn");
    EXPECT_FALSE(device().isEffectLoaded("sound/V_Mirel_057.mp3"));
}

// The game keeps its controller as a static object. Leaving the process must
// not reach the engine from that object's destructor: the child below ends
// with an effect looping and a group loaded, and the handler it registered
// before the controller was built (so it runs after its destructor) fails
// the exit when the audio device heard anything after exit() began.
size_t g_callsAtExit = 0;

void checkNothingReachedTheDevice() {
    auto& device = static_cast<eng::RecordingAudioBackend&>(eng::AudioEngine::shared().backend());
    std::_Exit(device.calls().size() == g_callsAtExit ? 0 : 3);
}

TEST_F(GameSoundTable, AStaticControllerEndsWithoutTouchingTheEngine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(checkNothingReachedTheDevice);
            static GameSound sound;
            sound.preload("Common");
            sound.play("P009:0001");
            stepFrames(12);
            g_callsAtExit = device().calls().size();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
